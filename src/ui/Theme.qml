pragma Singleton
import QtQuick

// The one theme of the client: colours, text styles and control looks.
QtObject {
    readonly property color primary: "#1B6C90"
    readonly property color primaryDark: "#155570"
    readonly property color primaryLight: "#228BB7"
    readonly property color background: "#000000"
    readonly property color dialogBackground: Qt.rgba(0x3A / 255, 0x3A / 255, 0x3A / 255, 0.95)
    readonly property color highlight: Qt.rgba(1, 1, 1, 0.25)
    readonly property color unselected: Qt.rgba(0x1B / 255, 0x6C / 255, 0x90 / 255, 0.7)
    readonly property color text: "#FFFFFF"
    // The keyboard's focus ring: bright on the dark and on the blue surfaces.
    readonly property color focusRing: "#FFC400"
    readonly property color dimText: Qt.rgba(1, 1, 1, 0.54)
    readonly property color faintText: Qt.rgba(1, 1, 1, 0.10)
    // Where a picture is still loading.
    readonly property color placeholder: Qt.rgba(1, 1, 1, 0.08)
    readonly property int iconSize: 20
    readonly property int themeChangeMs: 200

    // Text styles: large bold, dim, bold, entry, small, faint small.
    readonly property font largeBold: Qt.font({ pixelSize: 16, bold: true })
    readonly property font dim: Qt.font({ pixelSize: 15 })
    readonly property font bold: Qt.font({ pixelSize: 14, bold: true })
    readonly property font entry: Qt.font({ pixelSize: 14 })
    readonly property font small: Qt.font({ pixelSize: 12 })
    readonly property font faintSmall: Qt.font({ pixelSize: 12 })

    readonly property string iconFont: "ChoralinkIcons"
}
