#include "dialoglayerstate.h"

#include "applogging.h"
#include <core/choralinkconnection.h>
#include <core/protocol.h>

namespace Marker = Protocol::Marker;
namespace Window = Protocol::Window;
DialogLayerState::DialogLayerState(MainScreenContext context, UrlLauncher* urls,
                                   DialogTimings timings, QObject* parent)
    : QObject(parent), m_context(context), m_model(context.model),
      m_dialog({.items = &m_itemsModel,
                .text = &m_text,
                .userName = &m_userName,
                .password = &m_password,
                .urls = urls,
                .texts = &context.texts,
                .timings = timings}) {
    // The dialog's own answers: a further dialog asked for, closing. Its plain commands go
    // through the main screen's tap handler (MainWidgetState), its redraw request to the
    // root application.
    connect(&m_dialog, &ChoralinkPopUpDialogState::popUpTapped, this, &DialogLayerState::popUpTap);
    connect(&m_dialog, &ChoralinkPopUpDialogState::closeRequested, this, &DialogLayerState::close);
    connect(&m_dialog, &ChoralinkPopUpDialogState::updateRequested, this,
            &DialogLayerState::updateRequested);
}

bool DialogLayerState::open() const {
    return m_popUpActive || m_alarmActive || m_bluetoothActive || m_groupActive;
}

bool DialogLayerState::shown() const {
    // A one-line notice of the server is shown as a transient message, never in the layer.
    const bool notice = !m_madeByClient && m_model.popup() == Protocol::popupKindToast;
    return m_dialogVisible && open() && !notice;
}

void DialogLayerState::setPopUpItems(const ChoralinkItemList& items) {
    m_popUpItems = items;
    m_itemsModel.setItems(items);
}

void DialogLayerState::announce() {
    // The dialog has its entries while something is open, shown or fading out.
    m_dialog.setShown(open());
    emit changed();
}

bool DialogLayerState::showsLogin() const {
    // What the open dialog shows decides, not the popup window the server published last: a
    // sign-in dialog answered long ago stays stored there while other dialogs come and go.
    return m_popUpActive && !m_madeByClient && !m_popUpItems.isEmpty() &&
           m_popUpItems.first()->isKind(ChoralinkItemType::Login);
}

void DialogLayerState::openWith(const ChoralinkItemList& items, bool& requested, bool& active,
                                const QString& consoleLine) {
    m_madeByClient = false;
    setPopUpItems(items);
    requested = false;
    active = true;
    m_dialogVisible = true;
    logMainWidget(consoleLine);
    announce();
}

void DialogLayerState::onTimerPublished(const ChoralinkItemList& items) {
    if (m_alarmRequested || m_alarmActive) {
        openWith(items, m_alarmRequested, m_alarmActive, QStringLiteral("timer now"));
    }
}

void DialogLayerState::onBluetoothPublished(const ChoralinkItemList& items) {
    if (m_bluetoothRequested || m_bluetoothActive) {
        openWith(items, m_bluetoothRequested, m_bluetoothActive, QStringLiteral("bt now"));
    }
}

void DialogLayerState::onGroupPublished(const ChoralinkItemList& items) {
    // Only the open group dialog follows its window; nothing opens it but the user.
    if (m_groupActive && !items.isEmpty()) {
        setPopUpItems(items);
        announce();
    }
}

void DialogLayerState::onPopupPublished(const ChoralinkItemList& items) {
    if (!m_popUpRequested && !m_popUpActive) {
        return;
    }
    // A sign-in refused comes back as the sign-in again: the user name stays for the retry,
    // only the password is typed anew.
    const bool signInAgain =
        m_loginPending && !items.isEmpty() && items.first()->isKind(ChoralinkItemType::Login);
    m_madeByClient = false;
    m_text.clear();
    if (!signInAgain) {
        m_userName.clear();
    }
    m_password.clear();
    for (const ChoralinkItemPtr& item : items) {
        if (item->isKind(ChoralinkItemType::Edit)) {
            // The edit starts with the current text, all selected, ready to be typed over; set
            // before the rows are made, so that the field starts with it.
            m_text.setText(item->caption());
            m_text.selectAll();
            break;
        }
    }
    setPopUpItems(items);
    m_popUpRequested = false;
    m_popUpActive = true;
    m_dialogVisible = true;
    logMainWidget(QStringLiteral("popup now"));

    // A notice with a single line is a transient message, not a dialog.
    if (m_model.popup() == Protocol::popupKindToast && m_popUpItems.size() == 1) {
        m_popUpActive = false;
        m_dialogVisible = false;
        if (m_loginPending) {
            // The server confirmed the login; the login dialog's page is done with.
            m_loginPending = false;
            if (ChoralinkConnection* connection = m_model.connection()) {
                connection->home();
            }
        }
        emit toastRequested(m_popUpItems.first()->caption(), toastMs);
    }
    announce();
}

void DialogLayerState::onBrowserPublished() {
    if (m_loginPending) {
        m_loginPending = false;
        logMainWidget(QStringLiteral("finished login successfully"));
    }
}

void DialogLayerState::requestPopup(const QString& consoleLine) {
    m_popUpRequested = true;
    logMainWidget(consoleLine);
    announce();
}

void DialogLayerState::withdrawRequests() {
    m_popUpRequested = false;
    m_alarmRequested = false;
    m_bluetoothRequested = false;
    announce();
}

void DialogLayerState::withdrawPopupRequest() {
    m_popUpRequested = false;
    announce();
}

void DialogLayerState::popUpTap(const QString& popupAction, bool carriesPassword) {
    // A login answer carries the password: it is sent, never shown.
    const bool loginAnswer = carriesPassword || showsLogin();
    logMainWidget(QStringLiteral("MainWidget: onPopUpTap: ") +
                  (loginAnswer ? QString() : popupAction));
    if (popupAction.contains(Marker::popupAlarm)) {
        m_alarmRequested = true;
        logMainWidget(QStringLiteral("_model.alarmRequested = true"));
    } else if (popupAction.contains(Marker::bluetooth)) {
        m_bluetoothRequested = true;
        logMainWidget(QStringLiteral("_model.bluetoothRequested = true"));
    } else {
        m_popUpRequested = true;
        logMainWidget(QStringLiteral("_model.popUpRequested = true"));
        if (loginAnswer) {
            m_loginPending = true;
        }
    }
    announce();
    m_model.sendAction(popupAction, loginAnswer);
}

bool DialogLayerState::openGroup() {
    const ChoralinkItemList& group = m_model.window(QString(Window::group));
    if (m_popUpActive || m_groupActive || group.isEmpty()) {
        return false;
    }
    logMainWidget(QStringLiteral("groupRequested"));
    m_madeByClient = true;
    setPopUpItems(group);
    m_groupActive = true;
    m_dialogVisible = true;
    announce();
    return true;
}

void DialogLayerState::showSendAction() {
    if (m_popUpActive) {
        return;
    }
    m_madeByClient = true;
    m_text.clear();
    m_popUpActive = true;
    m_dialogVisible = true;
    ChoralinkItemPtr caption = makeChoralinkItem();
    caption->itemType = int(ChoralinkItemType::Caption);
    caption->setCaption(m_context.texts.translate(u"Send Action"));
    ChoralinkItemPtr edit = makeChoralinkItem();
    edit->itemType = int(ChoralinkItemType::Edit);
    setPopUpItems({caption, edit});
    announce();
}

void DialogLayerState::close() {
    if (!m_dialogVisible) {
        return;
    }
    const bool unansweredLogin = showsLogin() && !m_popUpRequested;
    m_dialogVisible = false;
    announce();
    // A login dialog closed without an answer leaves the service's page for the home menu.
    if (unansweredLogin) {
        if (ChoralinkConnection* connection = m_model.connection()) {
            connection->home();
        }
    }
}

void DialogLayerState::hide() {
    m_dialogVisible = false;
    announce();
}

void DialogLayerState::fadeEnded() {
    if (m_dialogVisible || !open()) {
        return;
    }
    m_popUpActive = false;
    m_alarmActive = false;
    m_bluetoothActive = false;
    m_groupActive = false;
    announce();
    emit closed();
}

void DialogLayerState::resetSession() {
    m_popUpActive = false;
    m_popUpRequested = false;
    m_bluetoothActive = false;
    m_bluetoothRequested = false;
    m_groupActive = false;
    m_alarmRequested = false;
    m_alarmActive = false;
    // Without an open dialog the layer has nothing to show; left set, the next back press
    // would only hide an empty layer.
    m_dialogVisible = false;
    m_loginPending = false;
    m_madeByClient = false;
    m_text.clear();
    m_userName.clear();
    m_password.clear();
    setPopUpItems({});
    announce();
}
