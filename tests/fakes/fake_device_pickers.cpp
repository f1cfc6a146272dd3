#include "fakes/fake_device_pickers.h"

namespace velmora::testing {

QCoro::Task<QStringList> FakeDevicePickers::pickFiles(QString title, QString filterLabel, QStringList extensions) {
    openings.append(Opening{title, filterLabel, extensions});
    // A copy: QCoro moves from a non-const lvalue given to co_return.
    QStringList answer = filesAnswer;
    co_return answer;
}

QCoro::Task<QString> FakeDevicePickers::pickFolder(QString title) {
    openings.append(Opening{title, QString(), QStringList()});
    QString answer = folderAnswer;
    co_return answer;
}

} // namespace velmora::testing
