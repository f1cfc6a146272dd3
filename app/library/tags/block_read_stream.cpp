#include "library/tags/block_read_stream.h"

#include <algorithm>

namespace velmora {

BlockReadStream::BlockReadStream(const QString& path)
    : m_file(path),
#ifdef _WIN32
      m_name(path.toStdWString()) {
#else
      m_name(QFile::encodeName(path)) {
#endif
    if (m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) m_size = m_file.size();
}

bool BlockReadStream::isOpen() const { return m_file.isOpen(); }

// The tag library picks the reader for a stream by the extension of its name.
TagLib::FileName BlockReadStream::name() const {
#ifdef _WIN32
    return TagLib::FileName(m_name.c_str());
#else
    return TagLib::FileName(m_name.constData());
#endif
}

const BlockReadStream::Block& BlockReadStream::blockAt(qint64 offset) {
    const qint64 start = offset - offset % kBlockBytes;
    for (const Block& block : m_blocks) {
        if (block.start == start) return block;
    }
    Block& replaced = m_blocks[m_nextToReplace];
    m_nextToReplace = (m_nextToReplace + 1) % m_blocks.size();
    replaced.start = start;
    replaced.bytes = m_file.seek(start) ? m_file.read(kBlockBytes) : QByteArray();
    return replaced;
}

TagLib::ByteVector BlockReadStream::readBlock(unsigned long length) {
    if (!isOpen() || m_position < 0) return {};
    TagLib::ByteVector result;
    // A large read (a picture, a whole tag) goes straight to the disk, into
    // the one buffer it is handed over in.
    if (qint64(length) > kBlockBytes) {
        if (!m_file.seek(m_position)) return {};
        const qint64 size = std::min<qint64>(qint64(length), std::max<qint64>(m_size - m_position, 0));
        result.resize(static_cast<unsigned int>(size));
        const qint64 read = size > 0 ? m_file.read(result.data(), size) : 0;
        result.resize(static_cast<unsigned int>(std::max<qint64>(read, 0)));
        m_position += result.size();
        return result;
    }
    qint64 wanted = qint64(length);
    while (wanted > 0) {
        const Block& block = blockAt(m_position);
        const qint64 inside = m_position - block.start;
        const qint64 available = std::min<qint64>(wanted, block.bytes.size() - inside);
        if (available <= 0) break;
        result.append(TagLib::ByteVector(block.bytes.constData() + inside, static_cast<unsigned int>(available)));
        m_position += available;
        wanted -= available;
    }
    return result;
}

void BlockReadStream::seek(long offset, Position from) {
    switch (from) {
        case Beginning:
            m_position = offset;
            break;
        case Current:
            m_position += offset;
            break;
        case End:
            m_position = m_size + offset;
            break;
    }
}

long BlockReadStream::tell() const { return long(m_position); }

long BlockReadStream::length() { return long(m_size); }

} // namespace velmora
