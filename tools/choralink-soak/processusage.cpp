#include "processusage.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

ProcessUsage ProcessUsage::now() {
    ProcessUsage usage;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    if (fds.exists()) {
        // The listing opens a descriptor of its own while it reads; it is not counted, as it is
        // closed again by the time the count is used.
        usage.openFileDescriptors =
            int(fds.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size()) - 1;
    }
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (statm.open(QIODevice::ReadOnly)) {
        // Total and resident size, in pages.
        const QList<QByteArray> fields = statm.readAll().split(' ');
        bool ok = false;
        const qint64 pages = fields.size() > 1 ? fields.at(1).toLongLong(&ok) : 0;
        if (ok) {
            usage.residentBytes = pages * qint64(::sysconf(_SC_PAGESIZE));
        }
    }
    return usage;
}
