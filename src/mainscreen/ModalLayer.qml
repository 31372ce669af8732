import QtQuick
import Choralink.Ui

// A dimmed layer over the page that takes every click and key while it is shown, so that
// nothing reaches the page below. A click on the dimmed part asks to close; the content goes
// into the layer's card, centred unless the layer places it. The fade's end is reported, so the
// state can forget what was shown.
FocusScope {
    id: layer
    property bool shown: false
    property int fadeMs: Theme.dialogFadeMs
    // A layer whose content dims the screen itself leaves its own dimming out.
    property color dimColor: Theme.scrim
    default property alias content: card.data
    property alias card: card
    // A card placed by the layer (cardX, cardY) instead of centred, and how long its size takes
    // to follow a change.
    property bool cardCentred: true
    property real cardX: 0
    property real cardY: 0
    property int cardResizeMs: 0
    signal dimmedTapped()
    // A tap inside the card that no control took.
    signal cardTapped()
    signal fadeEnded()

    // Bound after creation, so that a layer made to be shown at once fades in like any other.
    opacity: 0
    Component.onCompleted: {
        opacity = Qt.binding(() => layer.shown ? 1 : 0)
        if (shown)
            forceActiveFocus()
    }
    // Shown, it takes every input from its first frame on, also before its fade has begun.
    visible: shown || opacity > 0
    focus: shown
    Behavior on opacity {
        NumberAnimation {
            duration: layer.fadeMs
            onRunningChanged: if (!running) layer.fadeEnded()
        }
    }
    onShownChanged: {
        if (shown)
            forceActiveFocus()
        else if (opacity === 0)
            unfadedEnd.start() // hidden before it was ever drawn: no fade will end
    }
    // Reports that end once the change that hid the layer is through: the report changes the
    // state that `shown` is bound to.
    Timer {
        id: unfadedEnd
        interval: 0
        onTriggered: layer.fadeEnded()
    }

    // Keys meant for the page below stop here; back (Escape) is the window's shortcut.
    Keys.onPressed: (event) => { event.accepted = true }

    Rectangle {
        anchors.fill: parent
        color: layer.dimColor
    }
    MouseArea {
        objectName: "dimmedArea"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: Texts.text("Close", Texts.revision)
        onClicked: layer.dimmedTapped()
        onWheel: (wheel) => { wheel.accepted = true }
    }
    Rectangle {
        id: card
        anchors.centerIn: layer.cardCentred ? parent : undefined
        x: layer.cardX
        y: layer.cardY
        width: parent.width - 2 * Theme.spacingXl
        radius: Theme.radiusXl
        color: Theme.dialogBackground
        Behavior on width {
            enabled: layer.cardResizeMs > 0
            NumberAnimation { duration: layer.cardResizeMs }
        }
        Behavior on height {
            enabled: layer.cardResizeMs > 0
            NumberAnimation { duration: layer.cardResizeMs }
        }
        // A tap inside the card that no control takes does not close the layer.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            // It only keeps taps from the page below; nothing to announce.
            Accessible.ignored: true
            onClicked: layer.cardTapped()
            onWheel: (wheel) => { wheel.accepted = true }
        }
    }
}
