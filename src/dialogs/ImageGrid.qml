import QtQuick
import Choralink.Dialogs

// The pictures of the image-only actions, five to a row. Its cells reach the dialog through it
// (GridView.view).
GridView {
    required property ChoralinkPopUpDialogState dialog
}
