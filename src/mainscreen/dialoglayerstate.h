#pragma once

#include "choralinkitem.h"
#include "choralinkitemlistmodel.h"
#include "mainscreencontext.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The main screen's dialog layer: which server dialog is asked for and which is open, what it
// shows, and how it closes.
//
// A request flag (set when the user's action expects a popup) lets the next publish of the
// window open the layer; the active flag then keeps later publishes of that window flowing into
// the open dialog until it is closed. Closing hides the layer at once and clears the active
// flags when the view's fade has ended, so that the dialog does not vanish before it has faded.
class DialogLayerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main screen's controller owns its dialog layer.")
    // The layer is on screen (a one-line notice is shown as a transient message instead).
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    // Something is open under the layer, shown or fading out.
    Q_PROPERTY(bool open READ open NOTIFY changed)
    Q_PROPERTY(ChoralinkItemListModel* items READ items CONSTANT)

public:
    // How long a one-line notice stays at the bottom of the screen.
    static constexpr int toastMs = 2000;

    explicit DialogLayerState(MainScreenContext context, QObject* parent = nullptr);

    bool shown() const;
    bool open() const;
    ChoralinkItemListModel* items() const;
    // A login answer was sent and the server's confirmation is still to come.
    bool loginPending() const { return m_loginPending; }

    // Publishes of the dialog windows: each opens the layer when it was asked for or is open.
    void onTimerPublished(const ChoralinkItemList& items);
    void onBluetoothPublished(const ChoralinkItemList& items);
    void onPopupPublished(const ChoralinkItemList& items);
    // A new browse list arrived: a pending login has succeeded.
    void onBrowserPublished();

    // The user's action expects a popup from the server; `consoleLine` names why.
    void requestPopup(const QString& consoleLine);
    // An entry's popup action (a context menu, the timer or bluetooth dialog, a dialog's
    // answer): marks what is expected and sends it. A login answer is sent marked as carrying
    // a password and never written to the console.
    void popUpTap(const QString& popupAction);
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
    // The connection changed: nothing asked for or open survives it.
    void reset();

signals:
    void changed();
    // A one-line notice as a transient message at the bottom of the screen.
    void toastRequested(const QString& text, int durationMs);
    // The dialog has faded out and is forgotten.
    void closed();

private:
    void openWith(const ChoralinkItemList& items, bool& requested, bool& active,
                  const QString& consoleLine);
    void announce();
    bool popupIsLogin() const;

    MainScreenContext m_context;
    ChoralinkAppModel& m_model;
    bool m_loginPending = false;
    // The open dialog was made by the client (group volume, "Send Action"), not published by
    // the server, so the kind of the server's last popup says nothing about it.
    bool m_madeByClient = false;
};
