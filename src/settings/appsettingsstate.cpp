/*
 * Backs the settings screen by turning user input either into a client setting, stored through the
 * preferences and the model, or into a command sent to the server with the model's sendAction().
 * The callbacks wired in setupRows() build each server command from the row's current item plus a
 * suffix or option number. Nothing is written back into the row: the model's windowPublished
 * signal leads to refreshRows(), which reads the items again. Remote access takes a detour through
 * the screen's own dialog, and changes to users, zones or client update raise a timed notice from
 * which the device can be restarted. The open flag and the address-filling flag decide which
 * incoming signals count as belonging to a visit or as user edits.
 */
#include "appsettingsstate.h"

#include "settingslogging.h"
#include <core/choralinkconnection.h>
#include <core/choralinklocalizations.h>
#include <core/choralinkpreferences.h>
#include <core/ipaddress.h>
#include <core/protocol.h>
#include <ui/glyph.h>

namespace Setting = Protocol::Setting;
namespace Suffix = Protocol::Suffix;

// inputs.model is dereferenced and kept as a reference, so it must not be null and must outlive
// this object. The dialog receives pointers to the entry model and text fields, which works
// because the header declares them before m_dialog. The row lambdas run only on refresh(), so the
// server rows stay hidden until the first publish or open().
AppSettingsState::AppSettingsState(Inputs inputs, QObject* parent)
    : QObject(parent), m_model(*inputs.model), m_lookups(m_model), m_inputs(inputs),
      m_dialog({.items = &m_popUpItemsModel,
                .text = &m_popUpText,
                .userName = &m_popUpUserName,
                .password = &m_popUpPassword,
                .urls = inputs.urls,
                .texts = inputs.texts,
                .timings = inputs.dialogTimings}),
      m_theme(SettingsRow::Kind::Choice, [this] { return m_themeItem; }),
      m_language(SettingsRow::Kind::Choice, [this] { return m_lookups.getLocaleChoiceItem(); }),
      m_lanLatency(SettingsRow::Kind::Choice,
                   [this] { return m_lookups.getLanLatencyChoiceItem(); }),
      m_wlanLatency(SettingsRow::Kind::Choice,
                    [this] { return m_lookups.getWlanLatencyChoiceItem(); }),
      m_multicast(SettingsRow::Kind::Switch, [this] { return m_lookups.getWlanMulticastItem(); }),
      m_device(SettingsRow::Kind::Choice, [this] { return m_lookups.getDeviceChoiceItem(); }),
      m_users(SettingsRow::Kind::Choice, [this] { return m_lookups.getDeviceUsersChoiceItem(); }),
      m_zones(SettingsRow::Kind::Choice, [this] { return m_lookups.getDeviceZonesChoiceItem(); }),
      m_remoteAccess(SettingsRow::Kind::Switch, [this] { return m_lookups.getRportCheckItem(); }),
      m_clientId(SettingsRow::Kind::Text, [this] { return m_lookups.getRportInfoItem(); }),
      m_bluetooth(SettingsRow::Kind::Switch, [this] { return m_lookups.getBleCheckItem(); }),
      m_clientUpdate(SettingsRow::Kind::Switch,
                     [this] { return m_lookups.getClientUpdateCheckItem(); }),
      m_clearManifest(SettingsRow::Kind::Button,
                      [this] { return m_lookups.getClearManifestItem(); }),
      m_clearWlan(SettingsRow::Kind::Button, [this] { return m_lookups.getClearWlanItem(); }),
      m_factoryReset(SettingsRow::Kind::Button,
                     [this] { return m_lookups.getFactoryResetItem(); }) {
    m_noticeTimer.setObjectName(QStringLiteral("applyNoticeTimer"));
    m_noticeTimer.setSingleShot(true);
    m_noticeTimer.setInterval(m_inputs.timings.applyNotice);
    connect(&m_noticeTimer, &QTimer::timeout, this, &AppSettingsState::hideNotice);

    connect(&m_model, &ChoralinkAppModel::windowPublished, this,
            &AppSettingsState::onWindowPublished);
    // The connection state has no handler of its own here; the signal is passed on so that the
    // view reads the properties again.
    connect(&m_model, &ChoralinkAppModel::connectionStateChanged, this, &AppSettingsState::changed);
    connect(&m_address, &TextEntryState::textChanged, this, &AppSettingsState::onAddressEdited);

    // The dialog has two ways out: plain actions go through onActionTap(), while popup answers go
    // through onPopUpTap(), which also learns whether the text holds a password.
    connect(&m_dialog, &ChoralinkPopUpDialogState::actionTapped, this,
            [this](const QString& text) { onActionTap(text); });
    connect(&m_dialog, &ChoralinkPopUpDialogState::popUpTapped, this,
            &AppSettingsState::onPopUpTap);
    connect(&m_dialog, &ChoralinkPopUpDialogState::closeRequested, this,
            &AppSettingsState::closePopUp);
    // A redraw asked for by the dialog changes nothing here: the rows follow the window.
    setupRows();
}

AppSettingsState::~AppSettingsState() = default;

void AppSettingsState::setupRows() {
    m_theme.onChoose([this](SettingsRow&, int option) { chooseTheme(option); });
    refreshTheme();
    // Language: positions count from 1; the option already shown is not sent again.
    m_language.onChoose([this](SettingsRow& row, int option) {
        // selected() counts from 0 while the command counts from 1, so the comparison uses the raw
        // option. Choosing the third entry gives option 2 and sends the item's action followed by
        // 3.
        if (option == row.selected()) {
            return;
        }
        logSettings(QStringLiteral("select locale: ") + QString::number(option + 1));
        // item() is not null here, because SettingsRow::choose() calls back only while the row is
        // shown, and a choice row is shown only with an item.
        onActionTap(row.item()->action() + QString::number(option + 1));
    });
    // Latencies: sent also for the option already shown (the server applies it again).
    const auto latency = [this](SettingsRow& row, int option) {
        logSettings(QStringLiteral("select latency: ") + QString::number(option + 1));
        onActionTap(row.item()->action() + QString::number(option + 1));
    };
    m_lanLatency.onChoose(latency);
    m_wlanLatency.onChoose(latency);
    const auto onOff = [this](SettingsRow& row, bool on) {
        onActionTap(row.item()->action() + (on ? Suffix::on : Suffix::off));
    };
    m_multicast.onToggle(onOff);
    m_bluetooth.onToggle(onOff);
    // The switch sends its command first and then raises the notice offering the restart.
    m_clientUpdate.onToggle([this, onOff](SettingsRow& row, bool on) {
        onOff(row, on);
        showNotice();
    });
    m_device.onChoose([this](SettingsRow& row, int option) {
        // The notice goes even when the same device is picked again, because this comes before the
        // comparison.
        hideNotice();
        if (option == row.selected()) {
            return;
        }
        logSettings(QStringLiteral("select device: ") + QString::number(option + 1));
        onActionTap(row.item()->action() + QString::number(option + 1));
        // A new device kind folds the reset buttons away, so that they have to be asked for again.
        if (m_showResetButtons) {
            m_showResetButtons = false;
            emit changed();
        }
    });
    // Users and zones count their options from 0, unlike the other choices.
    const auto deviceChoice = [this](SettingsRow& row, int option) {
        if (option == row.selected()) {
            return;
        }
        // With option 2 chosen the command ends in 2, where the language row would send 3.
        onActionTap(row.item()->action() + QString::number(option));
        showNotice();
    };
    m_users.onChoose(deviceChoice);
    m_zones.onChoose(deviceChoice);
    // The switch itself moves only when the server publishes the item again.
    m_remoteAccess.onToggle([this](SettingsRow& row, bool on) {
        // No command goes out yet: the text is handed to the dialog and is sent only when the user
        // confirms there.
        showPopUp(row.item()->action() + (on ? Suffix::remoteAuth : Suffix::remoteOff));
        // checked() still returns the published value, so this signal lets a view that has already
        // moved its switch read the old position again.
        emit row.changed();
    });
    // The bool is ignored because press() passes true for buttons; the item's action is the whole
    // command.
    const auto pressButton = [this](SettingsRow& row, bool) {
        onActionTap(row.item()->action());
    };
    m_clearManifest.onToggle(pressButton);
    m_clearWlan.onToggle(pressButton);
    m_factoryReset.onToggle(pressButton);
}

// The visit flags are reset before the rows are read, so refreshRows() finds the reset buttons
// already closed.
void AppSettingsState::open() {
    m_open = true;
    m_expert = false;
    m_showResetButtons = false;
    closePopUp();
    hideNotice();
    // setText() can raise textChanged, which runs onAddressEdited(). The flag keeps that call from
    // storing the address again and handing it to the connection.
    m_fillingAddress = true;
    m_address.setText(m_model.serverIp().value_or(QString()));
    m_fillingAddress = false;
    refreshRows();
    emit changed();
}

void AppSettingsState::close() {
    // Once this is false, a toast popup from the server is no longer passed on by
    // onWindowPublished().
    m_open = false;
    hideNotice();
    closePopUp();
    // What was typed and not taken leaves with the screen.
    m_fillingAddress = true;
    m_address.clear();
    m_fillingAddress = false;
}

QString AppSettingsState::titleGlyph() {
    return Glyph::glyphText(Glyph::menu);
}

void AppSettingsState::refreshTheme() {
    m_themeItem->itemType = int(ChoralinkItemType::Choice);
    // The item takes its options as one text with a semicolon after each name, so a single theme N
    // becomes "N;". With selected at 0 that one option is in range, which the row needs in order
    // to be shown.
    m_themeItem->setChoice(themes().join(QLatin1Char(';')) + QLatin1Char(';'));
    m_themeItem->selected = 0;
    m_theme.refresh();
}

// Besides the theme's name, addressReason() depends on the language, so changed() has to follow
// even though no setting moved.
void AppSettingsState::retranslate() {
    refreshTheme();
    emit changed();
    m_dialog.retranslate();
}

QStringList AppSettingsState::themes() const {
    const QString name = choralinkAppThemeStoredName(ChoralinkAppTheme::Dark);
    // Without texts the stored name itself is shown.
    return {m_inputs.texts ? m_inputs.texts->translate(name) : name};
}

QString AppSettingsState::addressReason() const {
    // The texts of this screen that the shared text table does not have.
    const bool german = m_inputs.texts && m_inputs.texts->locale().language() == QLocale::German;
    const IpAddressCheck check = checkIpAddress(m_address.text());
    // A valid text has no reason of its own and gets the one for NotAnAddress, so use
    // addressInvalid() to tell whether the field is in error.
    return ipAddressReason(check == IpAddressCheck::Valid ? IpAddressCheck::NotAnAddress : check,
                           german, QString(addressExample));
}

bool AppSettingsState::addressInvalid() const {
    return !m_address.text().isEmpty() && !::isValidIp(m_address.text());
}

void AppSettingsState::onWindowPublished(const QString& window) {
    if (window == Protocol::Window::settings) {
        refreshRows();
    } else if (window == Protocol::Window::popup && m_open &&
               m_model.popup() == Protocol::popupKindToast) {
        // The answer to a command of this screen (a refused remote-access login, a reset done).
        const ChoralinkItemList& items = m_model.window(QString(Protocol::Window::popup));
        // Only a popup of exactly one entry becomes a toast; with none or several, nothing is
        // emitted.
        if (items.size() == 1) {
            emit toastRequested(items.first()->caption(),
                                int(m_inputs.timings.serverNotice.count()));
        }
    }
}

void AppSettingsState::refreshRows() {
    // The theme row is left out because its item is made here and not found in the settings
    // window; refreshTheme() looks after it.
    for (SettingsRow* row : {&m_language, &m_lanLatency, &m_wlanLatency, &m_multicast, &m_device,
                             &m_users, &m_zones, &m_remoteAccess, &m_clientId, &m_bluetooth,
                             &m_clientUpdate, &m_clearManifest, &m_clearWlan, &m_factoryReset}) {
        row->refresh();
    }
    // The reset buttons go with the reset row.
    if (m_showResetButtons && !m_clearManifest.shown()) {
        // If a publish no longer has the clear-manifest item, the flag falls too. Otherwise the
        // buttons would already be unfolded when the item came back.
        m_showResetButtons = false;
        emit changed();
    }
}

void AppSettingsState::chooseTheme(int index) {
    if (index != 0) {
        return;
    }
    // There is one theme; choosing it stores its name and tells the root application.
    if (ChoralinkPreferences* preferences = m_model.preferences()) {
        // Without preferences the theme still changes in the model but is not stored.
        preferences->setTheme(choralinkAppThemeStoredName(ChoralinkAppTheme::Dark));
    }
    m_model.setAppTheme(ChoralinkAppTheme::Dark);
    emit changed();
}

void AppSettingsState::setStaticIp(bool on) {
    // Static address and automatic lookup are opposites: on = true stores autoIpLookup as false.
    if (on == staticIp()) {
        return;
    }
    logSettings(QStringLiteral("set autoIp prefs to ") + boolText(on));
    if (ChoralinkPreferences* preferences = m_model.preferences()) {
        preferences->setAutoIpLookup(!on);
    }
    m_model.setAutoIpLookup(!on);
    // The connection takes the new way of finding the server at once: the link that is up
    // stays (this screen lives on it), and the next connect, a reconnect tick after a loss,
    // looks the server up or goes to the fixed address.
    if (ChoralinkConnection* connection = m_model.connection()) {
        // No address (nullopt) stands for looking the server up. With the switch on, the model's
        // address is passed, and that may itself be unset.
        connection->setServerIp(on ? m_model.serverIp() : std::nullopt);
    }
}

void AppSettingsState::onAddressEdited() {
    const QString& text = m_address.text();
    // Filling the field with the address in use is not a change of it.
    if (!m_fillingAddress && ::isValidIp(text)) {
        takeAddress(text);
    }
    emit changed();
}

void AppSettingsState::takeAddress(const QString& text) {
    logSettings(QStringLiteral("AppSettingsState: controller.text=") + text);
    if (ChoralinkPreferences* preferences = m_model.preferences()) {
        preferences->setServerIp(text);
    }
    // The start screen's field shows the stored address from the model.
    m_model.setServerIp(text);
    ChoralinkConnection* connection = m_model.connection();
    // While lookup is on, the address is only remembered; setStaticIp(true) later reads it from
    // the model and passes it on.
    if (connection && !m_model.autoIpLookup()) {
        connection->setServerIp(text);
    }
}

bool AppSettingsState::useServer(const QString& address) {
    if (!::isValidIp(address)) {
        return false;
    }
    // The address first, so that the switch hands the new one to the connection.
    takeAddress(address);
    // If the switch is already on, this returns at once, and takeAddress() has by then given the
    // connection the address itself.
    setStaticIp(true);
    // A closed screen needs no filling, as open() reads the address from the model. The flag
    // avoids taking the same address a second time.
    if (m_open) {
        m_fillingAddress = true;
        m_address.setText(address);
        m_fillingAddress = false;
    }
    emit changed();
    return true;
}

void AppSettingsState::setExpert(bool on) {
    if (on == m_expert) {
        return;
    }
    logSettings(QStringLiteral("set _expertSettings to ") + boolText(on));
    m_expert = on;
    emit changed();
}

bool AppSettingsState::keepRunningInTray() const {
    const ChoralinkPreferences* preferences = m_model.preferences();
    return preferences != nullptr && preferences->keepRunningInTray();
}

bool AppSettingsState::trackNotifications() const {
    const ChoralinkPreferences* preferences = m_model.preferences();
    return preferences != nullptr && preferences->trackNotifications();
}

// These flags only say whether the switches are offered; the stored values behind them stay as
// they are.
void AppSettingsState::offerDesktopSwitches(bool tray, bool notifications) {
    m_trayOffered = tray;
    m_notificationsOffered = notifications;
    emit changed();
}

void AppSettingsState::setKeepRunningInTray(bool on) {
    ChoralinkPreferences* preferences = m_model.preferences();
    // Without preferences the current value reads as false, so a request for true would pass the
    // comparison. The null test has to stop it before the store below.
    if (preferences == nullptr || on == keepRunningInTray()) {
        return;
    }
    logSettings(QStringLiteral("set keepRunningInTray to ") + boolText(on));
    preferences->setKeepRunningInTray(on);
    emit changed();
}

void AppSettingsState::setTrackNotifications(bool on) {
    ChoralinkPreferences* preferences = m_model.preferences();
    if (preferences == nullptr || on == trackNotifications()) {
        return;
    }
    logSettings(QStringLiteral("set trackNotifications to ") + boolText(on));
    preferences->setTrackNotifications(on);
    emit changed();
}

// Shows or folds the buttons only; a command goes out when one of them is pressed.
void AppSettingsState::setShowResetButtons(bool on) {
    if (on == m_showResetButtons) {
        return;
    }
    logSettings(QStringLiteral("set _showResetButtons to ") + boolText(on));
    m_showResetButtons = on;
    emit changed();
}

void AppSettingsState::showNotice() {
    // A new notice replaces the one shown and stays its full time.
    m_noticeShown = true;
    // Starting a running QTimer restarts it, so a second change within the interval gets the whole
    // interval again.
    m_noticeTimer.start();
    emit changed();
}

// Also the timer's timeout slot. It emits only when a notice was shown, so open(), close() and the
// device row can call it at any time.
void AppSettingsState::hideNotice() {
    m_noticeTimer.stop();
    if (m_noticeShown) {
        m_noticeShown = false;
        emit changed();
    }
}

void AppSettingsState::applyNow() {
    if (!m_noticeShown) {
        return;
    }
    // The restart command is looked up at the moment of the tap. If the window has no restart
    // button the text is empty, onActionTap() drops it, and the notice still closes.
    onActionTap(m_lookups.getDeviceRestartAction());
    hideNotice();
}

void AppSettingsState::onActionTap(const QString& text) {
    if (text.isEmpty()) {
        return;
    }
    logSettings(QStringLiteral("AppSettingsState: _onActionTap: ") + text);
    m_model.sendAction(text);
}

// In the log call + binds tighter than ?:, so the text is appended only in the branch without a
// password. Keep it that way when changing the line.
void AppSettingsState::onPopUpTap(const QString& text, bool carriesPassword) {
    // An empty command (the confirmation's Cancel) sends nothing.
    if (text.isEmpty()) {
        return;
    }
    // A login answer carries the password: it is sent marked and never written out.
    logSettings(carriesPassword ? QStringLiteral("AppSettingsState: _onPopUpTap: ")
                                : QStringLiteral("AppSettingsState: _onPopUpTap: ") + text);
    m_model.sendAction(text, carriesPassword);
}

// The command's content selects the entries: a login for switching on, a confirmation for
// switching off. Any other command leaves the list empty, and the dialog is then hidden instead of
// shown.
void AppSettingsState::showPopUp(const QString& command) {
    const auto translate = [this](QStringView key) {
        return m_inputs.texts ? m_inputs.texts->translate(key) : key.toString();
    };
    const auto entry = [](ChoralinkItemType kind, const QString& caption, const QString& action) {
        ChoralinkItemPtr item = makeChoralinkItem();
        item->itemType = int(kind);
        item->setCaption(caption);
        item->setAction(action);
        return item;
    };
    ChoralinkItemList items;
    if (command.contains(Setting::remoteAuthCommand)) {
        items << entry(ChoralinkItemType::Login, translate(u"Remote Access"), command);
    } else if (command.contains(Setting::remoteOffCommand)) {
        // Only OK carries the command. The question and Cancel have an empty action, which
        // onPopUpTap() ignores.
        items << entry(ChoralinkItemType::Text, translate(u"Disable remote access?"), QString())
              << entry(ChoralinkItemType::Button, translate(u"OK"), command)
              << entry(ChoralinkItemType::Button, translate(u"Cancel"), QString());
    }
    // The fields are emptied before the dialog is shown, so a new login never starts with what was
    // typed into the last one.
    m_popUpText.clear();
    m_popUpUserName.clear();
    m_popUpPassword.clear();
    m_popUpItems = items;
    m_popUpItemsModel.setItems(m_popUpItems);
    m_dialog.setShown(!items.isEmpty());
}

void AppSettingsState::closePopUp() {
    // Hidden first, so that the dialog is not on show while its fields and entries are emptied.
    m_dialog.setShown(false);
    // The password leaves memory with the dialog.
    m_popUpPassword.clear();
    m_popUpText.clear();
    m_popUpUserName.clear();
    m_popUpItems.clear();
    m_popUpItemsModel.setItems(m_popUpItems);
}
