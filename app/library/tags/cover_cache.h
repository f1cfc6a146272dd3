#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>

#include <atomic>
#include <optional>

namespace velmora {

// The pictures found inside media files, kept as files of their own so that
// the library's rows only name them. A picture is stored once under the hash
// of its bytes (the twelve tracks of an album share one file) and scaled down
// to at most kMaxCoverSide pixels on its longer side. Blocks on the disk and
// decodes pictures: use it off the UI thread; any thread may call it.
class CoverCache {
public:
    static constexpr int kMaxCoverSide = 512;

    explicit CoverCache(QString directory);

    QString directory() const { return m_directory; }

    // The cached file for these picture bytes, written first when missing;
    // nothing when the bytes are no picture Qt can read.
    std::optional<QString> store(const QByteArray& picture);

    // Deletes every cached picture that `inUse` does not name, but for those
    // written in the last minutes; how many went.
    int removeUnused(const QSet<QString>& inUse);

private:
    std::optional<QString> storeHashed(const QByteArray& picture);
    std::optional<QString> write(const QString& base, const QByteArray& picture) const;

    QString m_directory;
    QMutex m_mutex;
    // Hashes already settled this run, and their files (nothing: not a
    // picture), so an album's second track costs no look at the disk.
    QHash<QByteArray, std::optional<QString>> m_known;
    // Counts the tidy-ups, so that what a thread remembers of an earlier
    // picture is not trusted past one.
    std::atomic<int> m_generation = 0;
};

} // namespace velmora
