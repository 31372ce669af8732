/*
 * Asks Android for the Bluetooth scan and connect permissions and logs each answer; on other
 * platforms the call does nothing.
 */
#include "blepermissions.h"

#ifdef Q_OS_ANDROID
#include <bleprotocol/blelogging.h>

#include <QCoreApplication>
#include <QtCore/private/qandroidextras_p.h>

// Qt 6.4 reports granted or denied, not "denied for good"; the settings page is therefore not
// opened from here.
void BlePermissions::request() {
    const char* permissions[] = {"android.permission.BLUETOOTH_SCAN",
                                 "android.permission.BLUETOOTH_CONNECT"};
    for (const char* permission : permissions) {
        // The request returns at once and the answer is handled later in the application object's
        // thread, so a return from request() does not mean that anything was granted.
        QtAndroidPrivate::requestPermission(QString::fromLatin1(permission))
            .then(qApp, [](QtAndroidPrivate::PermissionResult result) {
                qCInfo(lcBle).noquote()
                    << (result == QtAndroidPrivate::Authorized
                            ? QStringLiteral("Permission granted")
                            : QStringLiteral("Permission denied. Show a dialog and again ask for "
                                             "the permission"));
            });
    }
}
#else
void BlePermissions::request() {}
#endif
