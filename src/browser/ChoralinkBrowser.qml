import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.Browser

// The browser: the entries of the browse or favourites window as a cover grid or as cards.
// The browser state decides the layout, the held-back list, the scroll target and every
// command; this file lays out, animates and forwards input by row.
Item {
    id: root
    required property ChoralinkBrowserState browser
    // Another layer covers the whole list (the expanded player): the keyboard passes it by.
    property bool covered: false

    Binding {
        target: root.browser
        property: "screenSize"
        value: Qt.size(root.Window.width, root.Window.height)
    }

    // Tells the state which scroll controller has a list attached.
    Binding { target: root.browser; property: "ownListAttached"; value: grid.own; delayed: true }
    Binding { target: root.browser; property: "browseListAttached"; value: !grid.own; delayed: true }

    BrowserGrid {
        id: grid
        objectName: "browserList"
        browser: root.browser
        anchors.fill: parent
        anchors.leftMargin: Theme.spacingL
        anchors.rightMargin: Theme.spacingL
        clip: true
        topMargin: Theme.spacingXxl
        bottomMargin: Theme.spacingXxl
        model: root.browser.items
        reuseItems: true
        cacheBuffer: Theme.browserCacheBuffer
        interactive: root.browser.draggedRow < 0
        // Tab reaches the list as one stop; the keys then move between its cards.
        activeFocusOnTab: !root.covered
        keyNavigationEnabled: false
        Keys.onPressed: event => {
            event.accepted = listKeys.handle(event.key, event.modifiers, grid.currentIndex)
        }
        ListKeyHandler {
            id: listKeys
            count: grid.count
            columns: grid.columns
            pageRows: grid.height / grid.cellHeight
            onMoveRequested: row => {
                grid.currentIndex = row
                grid.positionViewAtIndex(row, GridView.Contain)
            }
            onActivateRequested: row => root.browser.tapEntry(row)
            onMenuRequested: row => root.browser.openMore(row)
        }
        // In the margin beside the cards, so that it covers none of their buttons.
        ScrollBar.vertical: ListScrollBar {
            parent: root
            anchors.top: grid.top
            anchors.bottom: grid.bottom
            anchors.left: grid.right
        }

        readonly property bool own: root.browser.usesOwnScroll
        readonly property ScrollPosition controller: own ? root.browser.ownScrollController
                                                         : root.browser.scrollController
        readonly property int columns: root.browser.isGridView ? root.browser.gridColumns
                                                               : root.browser.cardColumns
        cellWidth: width / columns
        cellHeight: root.browser.isGridView ? cellWidth : Theme.cardHeight + 2 * Theme.cardMargin

        opacity: root.browser.fadedOut ? 0 : 1
        Behavior on opacity {
            NumberAnimation {
                duration: root.browser.fadeDuration
                onRunningChanged: if (!running) root.browser.fadeAnimationEnded()
            }
        }

        function report() {
            if (controller)
                controller.update(contentY + topMargin, 0, Math.max(0, contentHeight + topMargin + bottomMargin - height))
        }
        onContentYChanged: report()
        onContentHeightChanged: report()
        onHeightChanged: report()
        onOwnChanged: report()
        Component.onDestruction: {
            root.browser.ownListAttached = false
            root.browser.browseListAttached = false
        }

        NumberAnimation {
            id: scrollAnimation
            target: grid
            property: "contentY"
            easing.type: Easing.Linear
        }
        // Another list starts at its top, as a new page does; the same list refreshed stays
        // where it is. The rows are changed in place rather than reset, so the view would keep
        // the old list's position by itself.
        Connections {
            target: root.browser.items
            function onListReplaced() {
                scrollAnimation.stop()
                grid.cancelFlick()
                grid.forceLayout()
                grid.contentY = grid.originY - grid.topMargin
                grid.currentIndex = 0
            }
        }
        Connections {
            target: root.browser
            function onScrollRequested(ownList: bool, offset: real, durationMs: int) {
                scrollAnimation.stop()
                scrollAnimation.to = Math.min(offset, Math.max(0, grid.contentHeight - grid.height + grid.bottomMargin)) - grid.topMargin
                scrollAnimation.duration = durationMs
                scrollAnimation.start()
            }
        }

        // The cover grid and the cards have their own delegates, so a cell is one plain item.
        delegate: root.browser.isGridView ? tileDelegate : cardDelegate
        Component {
            id: tileDelegate
            BrowserTile {}
        }
        Component {
            id: cardDelegate
            BrowserCard {}
        }
    }

    // Strips along the top and bottom edge scroll the list while a dragged entry is held there.
    DropArea {
        objectName: "topEdge"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: Theme.edgeScrollStrip
        enabled: root.browser.dragging
        onEntered: root.browser.edgeScrollStart(false)
        onExited: root.browser.edgeScrollEnd()
        onDropped: root.browser.edgeScrollEnd()
    }
    DropArea {
        objectName: "bottomEdge"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Theme.edgeScrollStrip
        enabled: root.browser.dragging
        onEntered: root.browser.edgeScrollStart(true)
        onExited: root.browser.edgeScrollEnd()
        onDropped: root.browser.edgeScrollEnd()
    }
}
