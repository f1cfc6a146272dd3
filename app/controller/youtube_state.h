#pragma once

#include <QVariant>
#include <QtQmlIntegration>

#include "controller/area_state.h"
#include "controller/record_list_model.h"

namespace velmora {

// The YouTube page: the results of the last search and how it went.
class YouTubeState : public velmora::AreaState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Reached through the controller")
    Q_PROPERTY(velmora::RecordListModel* results READ results CONSTANT)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY isSearchingChanged)
    Q_PROPERTY(QVariant searchError READ searchError NOTIFY searchErrorChanged)
    Q_PROPERTY(QString lastQuery READ lastQuery NOTIFY lastQueryChanged)
    // Under a failed search: why yt-dlp could not be used, or null.
    Q_PROPERTY(QVariant searchNotice READ searchNotice NOTIFY searchNoticeChanged)

public:
    YouTubeState(AppController& controller, QObject* parent);

    RecordListModel* results() const;
    bool isSearching() const;
    QVariant searchError() const;
    QString lastQuery() const;
    QVariant searchNotice() const;

    Q_INVOKABLE void search(const QString& query);

Q_SIGNALS:
    void isSearchingChanged();
    void searchErrorChanged();
    void lastQueryChanged();
    void searchNoticeChanged();
};

} // namespace velmora
