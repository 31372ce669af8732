import QtQuick
import Choralink.Ui
import Choralink.Dialogs

// An option of an open choice: the one shown is marked, the one the keyboard reached is lit.
Rectangle {
    id: option
    required property string modelData
    required property int index
    readonly property OptionList list: ListView.view as OptionList

    objectName: "option" + index
    width: list ? list.width : 0
    height: Theme.dialogRowHeight
    color: list && list.options.highlighted === index ? Theme.highlight : "transparent"
    Accessible.role: Accessible.ListItem
    Accessible.name: modelData
    Accessible.selected: list ? list.options.current === index : false
    Accessible.onPressAction: option.list.options.choose(option.index)

    Text {
        anchors.fill: parent
        anchors.leftMargin: Theme.spacingM
        anchors.rightMargin: Theme.spacingM
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: option.modelData
        color: Theme.text
        font.pixelSize: Theme.entry.pixelSize
        font.bold: option.list ? option.list.options.current === option.index : false
    }
    MouseArea {
        anchors.fill: parent
        onClicked: option.list.options.choose(option.index)
    }
}
