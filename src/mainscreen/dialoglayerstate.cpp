#include "dialoglayerstate.h"

#include "applogging.h"
#include "choralinkconnection.h"
#include "protocol.h"

namespace Marker = Protocol::Marker;
namespace Window = Protocol::Window;
using Group = ChoralinkAppModel::StateGroup;

DialogLayerState::DialogLayerState(MainScreenContext context, QObject* parent)
    : QObject(parent), m_context(context), m_model(context.model) {
    // The popup kind (a notice or a dialog) is part of the browse state.
    connect(&m_model, &ChoralinkAppModel::dialogLayerChanged, this, &DialogLayerState::changed);
    connect(&m_model, &ChoralinkAppModel::browseStateChanged, this, &DialogLayerState::changed);
}

bool DialogLayerState::open() const {
    const ChoralinkAppModel& m = m_model;
    return m.popUpActive || m.alarmActive || m.bluetoothActive || m.groupActive;
}

bool DialogLayerState::shown() const {
    // A one-line notice of the server is shown as a transient message, never in the layer.
    const bool notice = !m_madeByClient && m_model.popup == Protocol::popupKindToast;
    return m_model.dialogVisible && open() && !notice;
}

ChoralinkItemListModel* DialogLayerState::items() const {
    return m_model.popUpItemsModel();
}

void DialogLayerState::announce() {
    m_model.notify(Group::DialogLayer);
}

bool DialogLayerState::popupIsLogin() const {
    const ChoralinkItemList& popup = m_model.window(QString(Window::popup));
    return !popup.isEmpty() && popup.first()->isKind(ChoralinkItemType::Login);
}

void DialogLayerState::openWith(const ChoralinkItemList& items, bool& requested, bool& active,
                                const QString& consoleLine) {
    m_madeByClient = false;
    m_model.setPopUpItems(items);
    requested = false;
    active = true;
    m_model.dialogVisible = true;
    logMainWidget(consoleLine);
    announce();
}

void DialogLayerState::onTimerPublished(const ChoralinkItemList& items) {
    if (m_model.alarmRequested || m_model.alarmActive) {
        openWith(items, m_model.alarmRequested, m_model.alarmActive, QStringLiteral("timer now"));
    }
}

void DialogLayerState::onBluetoothPublished(const ChoralinkItemList& items) {
    if (m_model.bluetoothRequested || m_model.bluetoothActive) {
        openWith(items, m_model.bluetoothRequested, m_model.bluetoothActive,
                 QStringLiteral("bt now"));
    }
}

void DialogLayerState::onPopupPublished(const ChoralinkItemList& items) {
    ChoralinkAppModel& m = m_model;
    if (!m.popUpRequested && !m.popUpActive) {
        return;
    }
    m_madeByClient = false;
    m.popUpText()->clear();
    m.popUpPassword()->clear();
    m.setPopUpItems(items);
    m.popUpRequested = false;
    m.popUpActive = true;
    m.dialogVisible = true;
    for (const ChoralinkItemPtr& item : items) {
        if (item->isKind(ChoralinkItemType::Edit)) {
            // The edit starts with the current text, all selected, ready to be typed over.
            m.popUpText()->setText(item->caption);
            m.popUpText()->selectAll();
            break;
        }
    }
    logMainWidget(QStringLiteral("popup now"));

    // A notice with a single line is a transient message, not a dialog.
    if (m.popup == Protocol::popupKindToast && m.popUpItems().size() == 1) {
        m.popUpActive = false;
        m.dialogVisible = false;
        if (m_loginPending) {
            // The server confirmed the login; the login dialog's page is done with.
            m_loginPending = false;
            if (m.connection) {
                m.connection->home();
            }
        }
        emit toastRequested(m.popUpItems().first()->caption, toastMs);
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
    m_model.popUpRequested = true;
    logMainWidget(consoleLine);
    announce();
}

void DialogLayerState::popUpTap(const QString& popupAction) {
    ChoralinkAppModel& m = m_model;
    // While a login dialog is open its answer carries the password: it is sent, never shown.
    const bool loginAnswer = popupIsLogin();
    logMainWidget(QStringLiteral("MainWidget: onPopUpTap: ") +
                  (loginAnswer ? QString() : popupAction));
    if (popupAction.contains(Marker::popupAlarm)) {
        m.alarmRequested = true;
        logMainWidget(QStringLiteral("_model.alarmRequested = true"));
    } else if (popupAction.contains(Marker::bluetooth)) {
        m.bluetoothRequested = true;
        logMainWidget(QStringLiteral("_model.bluetoothRequested = true"));
    } else {
        m.popUpRequested = true;
        logMainWidget(QStringLiteral("_model.popUpRequested = true"));
        if (loginAnswer) {
            m_loginPending = true;
        }
    }
    announce();
    m.sendAction(popupAction, loginAnswer);
}

bool DialogLayerState::openGroup() {
    ChoralinkAppModel& m = m_model;
    const ChoralinkItemList& group = m.window(QString(Window::group));
    if (m.popUpActive || m.groupActive || group.isEmpty()) {
        return false;
    }
    logMainWidget(QStringLiteral("groupRequested"));
    m_madeByClient = true;
    m.setPopUpItems(group);
    m.groupActive = true;
    m.dialogVisible = true;
    announce();
    return true;
}

void DialogLayerState::showSendAction() {
    ChoralinkAppModel& m = m_model;
    if (m.popUpActive) {
        return;
    }
    m_madeByClient = true;
    m.popUpText()->clear();
    m.popUpActive = true;
    m.dialogVisible = true;
    ChoralinkItemPtr caption = makeChoralinkItem();
    caption->itemType = int(ChoralinkItemType::Caption);
    caption->caption = m_context.texts.translate(u"Send Action");
    ChoralinkItemPtr edit = makeChoralinkItem();
    edit->itemType = int(ChoralinkItemType::Edit);
    m.setPopUpItems({caption, edit});
    announce();
}

void DialogLayerState::close() {
    ChoralinkAppModel& m = m_model;
    if (!m.dialogVisible) {
        return;
    }
    m.dialogVisible = false;
    announce();
    // A login dialog closed without an answer leaves the service's page for the home menu.
    if (popupIsLogin() && !m.popUpRequested && m.connection) {
        m.connection->home();
    }
}

void DialogLayerState::hide() {
    m_model.dialogVisible = false;
    announce();
}

void DialogLayerState::fadeEnded() {
    ChoralinkAppModel& m = m_model;
    if (m.dialogVisible || !open()) {
        return;
    }
    m.popUpActive = false;
    m.alarmActive = false;
    m.bluetoothActive = false;
    m.groupActive = false;
    announce();
    emit closed();
}

void DialogLayerState::reset() {
    ChoralinkAppModel& m = m_model;
    m.popUpActive = false;
    m.popUpRequested = false;
    m.bluetoothActive = false;
    m.bluetoothRequested = false;
    m.groupActive = false;
    m.alarmRequested = false;
    m.alarmActive = false;
    // Without an open dialog the layer has nothing to show; left set, the next back press
    // would only hide an empty layer.
    m.dialogVisible = false;
    announce();
}
