#pragma once

#include <QFile>
#include <QString>

#include <taglib/tiostream.h>

#include <array>
#include <string>

namespace velmora {

// A media file opened for reading tags, read from the disk a large block at
// a time. The tag library asks for a few bytes here and there (a header, a
// frame, the file's end) and the stock stream pays a seek and a read for
// each; here most of them are answered from the blocks already read. Files
// that shrink while being read give fewer bytes, never an error.
class BlockReadStream : public TagLib::IOStream {
public:
    explicit BlockReadStream(const QString& path);

    bool isOpen() const override;
    TagLib::FileName name() const override;
    TagLib::ByteVector readBlock(unsigned long length) override;
    void seek(long offset, Position from = Beginning) override;
    long tell() const override;
    long length() override;

    // Tags are only read: every change is refused by doing nothing.
    void writeBlock(const TagLib::ByteVector&) override {}
    void insert(const TagLib::ByteVector&, unsigned long = 0, unsigned long = 0) override {}
    void removeBlock(unsigned long = 0, unsigned long = 0) override {}
    bool readOnly() const override { return true; }
    void truncate(long) override {}

private:
    static constexpr qint64 kBlockBytes = 64 * 1024;

    struct Block {
        qint64 start = -1;
        QByteArray bytes;
    };
    // The block holding `offset`, read when it is not one of those kept.
    const Block& blockAt(qint64 offset);

    QFile m_file;
    // The name as the tag library takes it, kept for as long as it may look.
#ifdef _WIN32
    std::wstring m_name;
#else
    QByteArray m_name;
#endif
    qint64 m_size = 0;
    qint64 m_position = 0;
    // The start and the end of a file are what tags are read from.
    std::array<Block, 4> m_blocks;
    std::size_t m_nextToReplace = 0;
};

} // namespace velmora
