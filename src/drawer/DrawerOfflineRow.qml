import QtQuick
import Choralink.Ui
import Choralink.Drawer

// The drawer's warning that all users are offline: a warning glyph and the text.
Item {
    id: row
    required property string rowName
    required property string glyph
    required property string caption
    required property string accessibleName
    readonly property DrawerList list: ListView.view as DrawerList

    objectName: rowName
    width: list ? list.width : 0
    height: Theme.drawerOfflineRowHeight

    Row {
        leftPadding: Theme.spacingS
        topPadding: Theme.spacingS
        Accessible.role: Accessible.StaticText
        Accessible.name: row.accessibleName
        Text {
            width: Theme.drawerOfflineGlyphBox
            height: Theme.drawerOfflineGlyphBox
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: row.glyph
            color: Theme.alert
            font.pixelSize: Theme.glyphBar
        }
        Text {
            height: Theme.drawerOfflineGlyphBox
            verticalAlignment: Text.AlignVCenter
            text: row.caption
            color: Theme.text
            font.pixelSize: Theme.fontEntry
            font.bold: true
        }
    }
}
