import QtQuick

// A layer made the first time it is needed, and kept from then on.
Loader {
    id: layer
    property bool needed: false
    property string url
    property var properties: ({})
    property bool made: false

    active: made
    onNeededChanged: if (needed && !made) {
        setSource(url, properties)
        made = true
    }
}
