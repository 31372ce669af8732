import QtQuick
import Choralink.Browser

// The browser's grid view. Its delegates reach the browser state through it (GridView.view),
// so that they use nothing outside their own file.
GridView {
    required property ChoralinkBrowserState browser
}
