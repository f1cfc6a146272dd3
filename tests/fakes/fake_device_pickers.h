#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "library/device/device_pickers.h"

namespace velmora::testing {

// Dialogs that answer at once with what the test scripted, and remember how
// they were opened.
class FakeDevicePickers final : public DevicePickers {
public:
    struct Opening {
        QString title;
        QString filterLabel;
        QStringList extensions;
    };

    // The answers of every later dialog; empty stands for "cancelled".
    QStringList filesAnswer;
    QString folderAnswer;
    QList<Opening> openings;

    QCoro::Task<QStringList> pickFiles(QString title, QString filterLabel, QStringList extensions) override;
    QCoro::Task<QString> pickFolder(QString title) override;
};

} // namespace velmora::testing
