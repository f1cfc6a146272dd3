#pragma once

#include "records/enums.h"

#include <QMetaType>
#include <QString>

#include <optional>

namespace velmora {

// The defaults are the state of a download that has just been started: a
// sliver of progress so the bar shows at once, and the format assumed until
// the real one is chosen.
struct DownloadTaskFields {
    QString videoId{};
    QString title{};
    QString artist{};
    int durationSeconds = 0;
    std::optional<QString> thumbnailUrl{};
    double progress = 0.01;
    DownloadStatus status = DownloadStatus::Downloading;
    QString formatLabel = QStringLiteral("M4A");
    int bitrateKbps = 160;
    std::optional<QString> errorMessage{};
};

// Unset means "keep". An error, once reported, stays on the task.
struct DownloadTaskChanges {
    std::optional<double> progress{};
    std::optional<QString> formatLabel{};
    std::optional<int> bitrateKbps{};
    std::optional<QString> errorMessage{};
};

// What the screens show for one download into the vault. Never stored;
// the controller keeps one per video id and replaces it on every step.
class DownloadTaskItem {
    Q_GADGET
    Q_PROPERTY(QString videoId READ videoId CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString artist READ artist CONSTANT)
    Q_PROPERTY(int durationSeconds READ durationSeconds CONSTANT)
    // QML has no "none"; an absent text reads as "".
    Q_PROPERTY(QString thumbnailUrl READ thumbnailUrlText CONSTANT)
    Q_PROPERTY(double progress READ progress CONSTANT)
    Q_PROPERTY(velmora::DownloadStatus status READ status CONSTANT)
    Q_PROPERTY(QString formatLabel READ formatLabel CONSTANT)
    Q_PROPERTY(int bitrateKbps READ bitrateKbps CONSTANT)
    Q_PROPERTY(QString errorMessage READ errorMessageText CONSTANT)

public:
    DownloadTaskItem() = default;
    explicit DownloadTaskItem(DownloadTaskFields fields);

    const QString& videoId() const { return m_fields.videoId; }
    const QString& title() const { return m_fields.title; }
    const QString& artist() const { return m_fields.artist; }
    int durationSeconds() const { return m_fields.durationSeconds; }
    const std::optional<QString>& thumbnailUrl() const { return m_fields.thumbnailUrl; }
    double progress() const { return m_fields.progress; }
    DownloadStatus status() const { return m_fields.status; }
    const QString& formatLabel() const { return m_fields.formatLabel; }
    int bitrateKbps() const { return m_fields.bitrateKbps; }
    const std::optional<QString>& errorMessage() const { return m_fields.errorMessage; }

    QString thumbnailUrlText() const { return m_fields.thumbnailUrl.value_or(QString()); }
    QString errorMessageText() const { return m_fields.errorMessage.value_or(QString()); }

    // Every update is a step of the download and names the state it leads
    // to; which video is being downloaded never changes.
    DownloadTaskItem copyWith(DownloadStatus status, const DownloadTaskChanges& changes = {}) const;

private:
    DownloadTaskFields m_fields;
};

} // namespace velmora

Q_DECLARE_METATYPE(velmora::DownloadTaskItem)
