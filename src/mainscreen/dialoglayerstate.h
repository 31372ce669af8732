#pragma once

#include "mainscreencontext.h"
#include <core/choralinkitem.h>
#include <core/choralinkitemlistmodel.h>
#include <core/textentrystate.h>
#include <dialogs/choralinkpopupdialogstate.h>

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class UrlLauncher;

// The main screen's dialog layer: which server dialog is asked for and which is open, what it
// shows, and how it closes.
//
// A request flag (set when the user's action expects a popup) lets the next publish of the
// window open the layer; the active flag then keeps later publishes of that window flowing into
// the open dialog until it is closed. Closing hides the layer at once and clears the active
// flags when the view's fade has ended, so that the dialog does not vanish before it has faded.
//
// The layer shows its items with a popup dialog (`dialog`), which exists while something is
// open under the layer; the dialog's commands come back through the main screen's handlers.
class DialogLayerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main screen's controller owns its dialog layer.")
    // The layer is on screen (a one-line notice is shown as a transient message instead).
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    // Something is open under the layer, shown or fading out.
    Q_PROPERTY(bool open READ open NOTIFY changed)
    Q_PROPERTY(ChoralinkItemListModel* items READ items CONSTANT)
    Q_PROPERTY(ChoralinkPopUpDialogState* dialog READ dialog CONSTANT)
    Q_PROPERTY(TextEntryState* popUpTextController READ popUpTextController CONSTANT)
    Q_PROPERTY(TextEntryState* popUpPasswordController READ popUpPasswordController CONSTANT)

public:
    // How long a one-line notice stays at the bottom of the screen.
    static constexpr int toastMs = 2000;

    // `urls` opens the url entries' addresses; none opens nothing.
    explicit DialogLayerState(MainScreenContext context, UrlLauncher* urls = nullptr,
                              DialogTimings timings = {}, QObject* parent = nullptr);

    bool shown() const;
    bool open() const;
    ChoralinkItemListModel* items() { return &m_itemsModel; }
    ChoralinkPopUpDialogState* dialog() { return &m_dialog; }
    // The dialog's text field (the edit entry), a login's user name and password fields. The
    // user name has a field of its own: a dialog with an edit and a sign-in would otherwise
    // offer the edit's text as the user name.
    TextEntryState* popUpTextController() { return &m_text; }
    TextEntryState* popUpUserNameController() { return &m_userName; }
    TextEntryState* popUpPasswordController() { return &m_password; }
    // A login answer was sent and the server's confirmation is still to come.
    bool loginPending() const { return m_loginPending; }

    // The layer is on screen (the back button hides it first).
    bool dialogVisible() const { return m_dialogVisible; }
    // What the layer shows or waits for: the popup window "6" (or the client's "Send
    // Action"), the timer window "5", the bluetooth window "10", the group window "7".
    bool popUpActive() const { return m_popUpActive; }
    bool popUpRequested() const { return m_popUpRequested; }
    bool alarmActive() const { return m_alarmActive; }
    bool alarmRequested() const { return m_alarmRequested; }
    bool bluetoothActive() const { return m_bluetoothActive; }
    bool bluetoothRequested() const { return m_bluetoothRequested; }
    bool groupActive() const { return m_groupActive; }
    // The entries the layer shows.
    const ChoralinkItemList& popUpItems() const { return m_popUpItems; }

    // Publishes of the dialog windows: each opens the layer when it was asked for or is open.
    void onTimerPublished(const ChoralinkItemList& items);
    void onBluetoothPublished(const ChoralinkItemList& items);
    // The group window was published: an open group dialog shows the new values (the volumes
    // the server confirmed).
    void onGroupPublished(const ChoralinkItemList& items);
    void onPopupPublished(const ChoralinkItemList& items);
    // A new browse list arrived: a pending login has succeeded.
    void onBrowserPublished();

    // The user's action expects a popup from the server; `consoleLine` names why.
    void requestPopup(const QString& consoleLine);
    // The user went elsewhere (back, the favourites, the expanded player): no popup, timer or
    // bluetooth dialog is expected any more.
    void withdrawRequests();
    // The page changes (back, the favourites): the popup asked for is no longer expected.
    void withdrawPopupRequest();
    // An entry's popup action (a context menu, the timer or bluetooth dialog, a dialog's
    // answer): marks what is expected and sends it. A login answer is sent marked as carrying
    // a password and never written to the console: the dialog marks its login answers, and
    // while the open dialog is a sign-in every answer counts as one.
    void popUpTap(const QString& popupAction, bool carriesPassword = false);
    // The group volume dialog from the group window; false when it cannot open now.
    bool openGroup();
    // The free-text "Send Action" dialog.
    void showSendAction();

    // The view's close request: a tap on the dimmed layer, Escape, a dialog's own close. After
    // a login dialog that was not answered the server's page is left for its home menu.
    Q_INVOKABLE void close();
    // The layer's fade has ended; once hidden, the dialogs are forgotten.
    Q_INVOKABLE void fadeEnded();
    // The back button hides the layer (the fade's end then forgets the dialogs).
    void hide();
    // The link dropped or a new one was made: nothing asked for or open survives it, and a
    // sign-in in progress is forgotten.
    void resetSession();
    // The language changed.
    void retranslate() { m_dialog.retranslate(); }

signals:
    void changed();
    // A one-line notice as a transient message at the bottom of the screen.
    void toastRequested(const QString& text, int durationMs);
    // The dialog has faded out and is forgotten.
    void closed();
    // A dialog's control asks the root application to redraw everything.
    void updateRequested();

private:
    void openWith(const ChoralinkItemList& items, bool& requested, bool& active,
                  const QString& consoleLine);
    void setPopUpItems(const ChoralinkItemList& items);
    void announce();
    // The open dialog is the server's sign-in dialog.
    bool showsLogin() const;

    MainScreenContext m_context;
    ChoralinkAppModel& m_model;
    ChoralinkItemList m_popUpItems;
    ChoralinkItemListModel m_itemsModel;
    TextEntryState m_text;
    TextEntryState m_userName;
    TextEntryState m_password;
    ChoralinkPopUpDialogState m_dialog;
    bool m_dialogVisible = false;
    bool m_popUpActive = false;
    bool m_popUpRequested = false;
    bool m_alarmActive = false;
    bool m_alarmRequested = false;
    bool m_bluetoothActive = false;
    bool m_bluetoothRequested = false;
    bool m_groupActive = false;
    bool m_loginPending = false;
    // The open dialog was made by the client (group volume, "Send Action"), not published by
    // the server, so the kind of the server's last popup says nothing about it.
    bool m_madeByClient = false;
};
