import QtQuick
import Choralink.Ui
import Choralink.Drawer
import Choralink.MainScreen

// The user, room and zone menu: a panel hanging from the title bar over the screen dimmed in
// the primary colour, below the caption that opened it (on a narrow screen at the left for the
// users and at the right for the rooms and zones). The panel's content is the menu's own view;
// a tap beside it closes it.
ModalLayer {
    id: layer
    objectName: "menuLayer"
    required property MenuLayerState menus
    readonly property ChoralinkPopupMenuState menu: menus.menu
    // The panel hangs from the title bar's lower edge.
    property real titleBarHeight: Theme.titleBarHeight

    shown: menus.shown
    fadeMs: Theme.menuFadeMs
    dimColor: Theme.menuScrim
    onDimmedTapped: menu.tapOutside()
    onCardTapped: menu.tapPanel()
    onFadeEnded: menus.fadeEnded()
    onShownChanged: if (shown) panel.list.forceActiveFocus()
    // Made when first asked for, already shown.
    Component.onCompleted: if (shown) panel.list.forceActiveFocus()

    cardCentred: false
    cardX: menu.panelX
    cardY: menu.topOffset
    cardResizeMs: menu.resizeMs
    card.width: menu.panelWidth
    card.height: menu.panelHeight
    card.radius: Theme.radiusM
    card.color: Theme.primary

    Binding { target: layer.menu; property: "topOffset"; value: layer.titleBarHeight }
    Binding { target: layer.menu; property: "screenHeight"; value: layer.height }
    Binding { target: layer.menu; property: "screenWidth"; value: layer.width }

    // The panel's shadow: black at half opacity, 3 down, soft at the edges.
    Rectangle {
        z: -1
        anchors.fill: parent
        anchors.margins: -Theme.spacingXs
        anchors.topMargin: Theme.menuShadowOffset - Theme.spacingXs
        anchors.bottomMargin: -Theme.spacingXs - Theme.menuShadowOffset
        radius: Theme.radiusM + Theme.spacingXs
        color: Theme.menuShadowOuter
    }
    Rectangle {
        z: -1
        anchors.fill: parent
        anchors.margins: -Theme.spacingXxs
        anchors.topMargin: Theme.menuShadowOffset - Theme.spacingXxs
        anchors.bottomMargin: -Theme.spacingXxs - Theme.menuShadowOffset
        radius: Theme.radiusM + Theme.spacingXxs
        color: Theme.menuShadowInner
    }

    ChoralinkPopupMenu {
        id: panel
        objectName: "popupMenu"
        anchors.fill: parent
        menu: layer.menu
    }
}
