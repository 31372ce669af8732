#include "qmlsetup.h"

#include <ui/choralinkpalette.h>

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

// The modules are static libraries; their plugins are registered here, in a file that the
// program always links because it calls prepareChoralinkApplication().
Q_IMPORT_QML_PLUGIN(Choralink_UiPlugin)
Q_IMPORT_QML_PLUGIN(Choralink_BrowserPlugin)
Q_IMPORT_QML_PLUGIN(Choralink_DialogsPlugin)
Q_IMPORT_QML_PLUGIN(Choralink_DrawerPlugin)
Q_IMPORT_QML_PLUGIN(Choralink_PlayerPlugin)
Q_IMPORT_QML_PLUGIN(Choralink_MainScreenPlugin)
Q_IMPORT_QML_PLUGIN(Choralink_BleSetupPlugin)
Q_IMPORT_QML_PLUGIN(Choralink_RoomDebugPlugin)
Q_IMPORT_QML_PLUGIN(Choralink_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Choralink_ShellPlugin)

void chooseChoralinkControlStyle() {
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE")) {
        qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    }
}

void prepareChoralinkApplication() {
    QGuiApplication::setPalette(choralinkPalette());
    // The icon font is registered by the glyphs' first use, after the first frame.
}
