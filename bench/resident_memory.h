#pragma once

#include <QFile>
#include <QString>

// Resident memory of a process as the kernel counts it, in kilobytes (0 when
// the process is gone). Linux only, like the benchmarks that print it.
inline qint64 residentKilobytes(const QString& pid = QStringLiteral("self")) {
    // Files under /proc report no size, so they are read whole rather than line by line.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}
