import QtQuick
import Choralink.Ui
import Choralink.Drawer

// The drawer's first row: the logo's balls, the brand picture, and the client's name and
// version under it.
Item {
    id: row
    required property string rowName
    readonly property DrawerList list: ListView.view as DrawerList
    readonly property ChoralinkDrawerState drawer: list ? list.drawer : null

    objectName: rowName
    width: list ? list.width : 0
    height: Theme.drawerLogoRowHeight

    ChoralinkLogo {
        objectName: "drawerLogoBalls"
        x: Theme.drawerLogoX
        y: Theme.drawerLogoY
        width: Theme.drawerLogoSize
        height: Theme.drawerLogoSize
    }
    Image {
        x: Theme.drawerBrandX
        y: Theme.drawerBrandY
        height: Theme.drawerBrandHeight
        fillMode: Image.PreserveAspectFit
        source: "qrc:/assets/TavikLumenoLogoNew.png"
        asynchronous: true
    }
    Row {
        x: Theme.drawerVersionX
        y: Theme.drawerVersionY
        Text {
            text: row.drawer ? row.drawer.nameText : ""
            color: Theme.text
            font.pixelSize: Theme.fontTiny
        }
        Text {
            text: row.drawer ? row.drawer.versionText : ""
            color: Theme.text
            font.pixelSize: Theme.fontTiny
        }
    }
}
