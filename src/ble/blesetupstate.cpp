/*
 * Drives the speaker setup screen as a state machine: each step holds a status line, a busy flag
 * and a list of entries, and input comes back as action strings matched by prefix. From open() the
 * path runs through scan, connection, device status, WiFi scan, network choice and join to
 * starting a server or client program. Backend and link signals push it forward, and single-shot
 * timers end waits that get no answer. Handlers check the current step first, so a late signal
 * cannot pull the screen back. m_device stands for a connection or an attempt at one, and
 * dropLink() clears it; failures pass through shutdown(), which can be run repeatedly.
 */
#include "blesetupstate.h"

#include "blelink.h"
#include "blepermissions.h"
#include <bleprotocol/bledevicenames.h>
#include <bleprotocol/blelogging.h>
#include <bleprotocol/bleprotocol.h>

namespace {

// Action ids of the entries and the popup; the rest of an action follows the id.
const QString kConnect = QStringLiteral("ble:connect:");
// The rest is a position in m_wifiItems, so "ble:wifi:2" means the third network listed.
const QString kWifi = QStringLiteral("ble:wifi:");
const QString kSsid = QStringLiteral("wifi:ssid:");
// The typed passphrase itself follows this id, so an action that starts with it must not be logged
// whole.
const QString kPassword = QStringLiteral("wifi:password:");
const QString kDiscover = QStringLiteral("ble:discover:");
const QString kLumeno = QStringLiteral("ble:lumeno:");
const QString kRescan = QStringLiteral("ble:rescan:");
const QString kServerWord = QStringLiteral("server");
const QString kClientWord = QStringLiteral("client");

// Kinds of entries, for the symbol beside them.
const QString kBluetooth = QStringLiteral("bluetooth");
const QString kWifiChoice = QStringLiteral("wifi");

// The console shows a typed passphrase as this.
const QString kMasked = QStringLiteral("********");

void log(const QString& line) {
    qCInfo(lcBle).noquote() << line;
}

ChoralinkItemPtr entry(const QString& caption, const QString& info, const QString& action,
                       const QString& choice) {
    auto item = std::make_shared<ChoralinkItem>();
    item->setCaption(caption);
    item->setInfo(info);
    item->setAction(action);
    item->setChoice(choice);
    return item;
}

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

} // namespace

BleSetupState::BleSetupState(BackendSource backend, Translate translate, Options options,
                             QObject* parent)
    : QObject(parent), m_backendSource(std::move(backend)), m_translate(std::move(translate)),
      m_options(options) {
    // Each timer measures one wait and is started again by the code that needs another; a
    // repeating one would fire into later steps.
    m_connectTimer.setSingleShot(true);
    m_adapterTimer.setSingleShot(true);
    m_closeTimer.setSingleShot(true);
    m_replyTimer.setSingleShot(true);
    connect(&m_replyTimer, &QTimer::timeout, this, &BleSetupState::onReplyTimeout);
    connect(&m_connectTimer, &QTimer::timeout, this, &BleSetupState::onConnectTimeout);
    connect(&m_adapterTimer, &QTimer::timeout, this, &BleSetupState::pollAdapter);
    // m_isServer is read when the timer fires, not here; the Started reply sets it before it
    // starts this timer.
    connect(&m_closeTimer, &QTimer::timeout, this, [this] {
        emit finished(m_isServer ? QStringLiteral("success-server")
                                 : QStringLiteral("success-client"));
    });
}

BleSetupState::BleSetupState(BackendSource backend, Translate translate, QObject* parent)
    : BleSetupState(std::move(backend), std::move(translate), Options{}, parent) {}

// Destroying a screen that is still open has to end the connection, wipe what was typed and give
// back a radio that was switched on here. After close() there is nothing left to do.
BleSetupState::~BleSetupState() {
    if (m_step != Step::Closed) {
        close();
    }
}

// The key doubles as the English text: it is shown when there is no translate function or when
// that function has nothing for it.
QString BleSetupState::translated(QStringView key) const {
    const QString text = m_translate ? m_translate(key) : QString();
    return text.isEmpty() ? key.toString() : text;
}

QString BleSetupState::quotedDevice() const {
    return quoted(m_device ? m_device->name : QString());
}

// Depends on m_popup, so showPopup() sets that field before it asks for the title.
QString BleSetupState::popupTitle() const {
    switch (m_popup) {
    case Popup::Ssid:
        return translated(u"Enter WiFi SSID");
    case Popup::Passphrase:
        return translated(u"Enter WiFi passphrase");
    case Popup::None:
        break;
    }
    return {};
}

// With no popup open this still returns the passphrase field, so callers have to check m_popup
// first, as submitPopup() does.
TextEntryState* BleSetupState::popupEntry() {
    return m_popup == Popup::Ssid ? &m_ssidEntry : &m_passphraseEntry;
}

// Fetches the backend once and keeps it. The early return also keeps the signals from being
// connected twice, which would run each handler twice per answer. If the source returns null,
// m_backend stays null and the next discover asks again.
void BleSetupState::bindBackend() {
    if (m_backend || !m_backendSource) {
        return;
    }
    m_backend = m_backendSource();
    if (!m_backend) {
        return;
    }
    connect(m_backend, &BleBackend::scanFinished, this, &BleSetupState::onScanFinished);
    connect(m_backend, &BleBackend::scanFailed, this, &BleSetupState::onScanFailed);
    connect(m_backend, &BleBackend::connected, this, &BleSetupState::onConnected);
    connect(m_backend, &BleBackend::connectFailed, this, &BleSetupState::onConnectFailed);
    connect(m_backend, &BleBackend::disconnected, this, &BleSetupState::onDisconnected);
}

// --- States

void BleSetupState::setStep(Step step, const QString& status, bool busy,
                            const ChoralinkItemList& entries) {
    m_step = step;
    m_status = status;
    m_busy = busy;
    m_entries.setItems(entries);
    emit changed();
}

void BleSetupState::busyWith(Step step, const QString& status) {
    setStep(step, status, true, {});
}

ChoralinkItemPtr BleSetupState::discoverEntry() const {
    return entry(translated(u"Press discover button on device for 2s"),
                 translated(u"Tap BT-icon as soon as device is discoverable"), kDiscover,
                 kBluetooth);
}

// Used for the start and for failures alike: the screen is idle and offers the discover entry,
// which is the way to begin again.
void BleSetupState::chooseInitial(Step step, const QString& status) {
    setStep(step, status, false, {discoverEntry()});
}

// Resets what an earlier run left in the lists, the choices and the popup, and shows the start
// step. It does not scan; that waits for a tap on the discover entry.
void BleSetupState::open() {
    BlePermissions::request();
    m_deviceItems.clear();
    m_wifiItems.clear();
    m_wifiOpen.clear();
    m_scanResults.clear();
    m_askSsid = false;
    m_chosenWifi = -1;
    m_isServer = false;
    m_joinedSsid.clear();
    m_popup = Popup::None;
    m_passphraseShown = false;
    chooseInitial(Step::Start, translated(u"Connect Tavik-Choralink device"));
}

// The order matters: timers and link are stopped first, so that nothing can move the step on while
// the data is cleared, and Closed is set last, with a single changed(). A second call returns at
// once.
void BleSetupState::close() {
    if (m_step == Step::Closed) {
        return;
    }
    m_closeTimer.stop();
    m_adapterTimer.stop();
    shutdown();
    // Nothing typed outlives the screen, least of all the passphrase.
    m_ssidEntry.clear();
    m_passphraseEntry.clear();
    m_command = BleCommand{};
    m_popup = Popup::None;
    m_popupItems.setItems({});
    m_passphraseShown = false;
    m_deviceItems.clear();
    m_wifiItems.clear();
    m_wifiOpen.clear();
    setStep(Step::Closed, QString(), false, {});
}

// --- Input

void BleSetupState::tapEntry(int row) {
    // The local pointer keeps the tapped item alive while its handler replaces the entries, this
    // item included. A row without an item is ignored.
    if (const ChoralinkItemPtr item = m_entries.itemAt(row)) {
        onActionTap(item->action());
    }
}

// Entries and popups both end up here. The id selects the step and mid() passes on all that
// follows it, colons included: "ble:connect:x:y" connects to "x:y", and "wifi:ssid:ble:rescan:"
// sets the network name "ble:rescan:". An action without a known id does nothing but leave a log
// line.
void BleSetupState::onActionTap(const QString& action) {
    // Ids are matched at the start of the action, so nothing typed into a popup can look like
    // another id.
    log(QStringLiteral("_onActionTap: ") +
        (action.startsWith(kPassword) ? kPassword + kMasked : action));
    if (action.startsWith(kConnect)) {
        connectDevice(action.mid(kConnect.size()));
    } else if (action.startsWith(kWifi)) {
        chooseNetwork(action.mid(kWifi.size()));
    } else if (action.startsWith(kSsid)) {
        m_command.ssid = action.mid(kSsid.size());
        askPassphraseOrJoin();
    } else if (action.startsWith(kPassword)) {
        m_command.pw = action.mid(kPassword.size());
        wifiConnect();
    } else if (action == kDiscover) {
        discover();
    } else if (action.startsWith(kLumeno)) {
        startProgram(action.mid(kLumeno.size()));
    } else if (action == kRescan) {
        triggerWifiScan();
    }
}

// Turns the typed text into an action and sends it the same way as a tap. Empty text leaves the
// popup open.
void BleSetupState::submitPopup() {
    if (m_popup == Popup::None) {
        return;
    }
    const QString text = popupEntry()->text();
    if (text.isEmpty()) {
        return;
    }
    // Text and id must both be taken before m_popup is reset, since both depend on it. The popup
    // is closed before the action runs because the action may open the next one: a submitted
    // network name "home" leads through askPassphraseOrJoin() to the passphrase popup, which
    // closing afterwards would remove.
    const QString id = m_popup == Popup::Ssid ? kSsid : kPassword;
    m_popup = Popup::None;
    m_passphraseShown = false;
    m_popupItems.setItems({});
    emit changed();
    onActionTap(id + text);
}

// Cancels without an action: the typed text stays in its field and the network list stays on
// screen, so choosing the same network again can go on with the same passphrase.
void BleSetupState::closePopup() {
    if (m_popup == Popup::None) {
        return;
    }
    m_popup = Popup::None;
    m_passphraseShown = false;
    m_popupItems.setItems({});
    emit changed();
}

// Returns whether there was a popup to close, so a caller can tell a used-up request from one it
// still has to handle.
bool BleSetupState::dismissPopup() {
    if (!popupVisible()) {
        return false;
    }
    closePopup();
    return true;
}

void BleSetupState::togglePassphraseShown() {
    m_passphraseShown = !m_passphraseShown;
    emit changed();
}

// Only reports the wish to leave. The link and the timers stay as they are until close() or the
// destructor runs.
void BleSetupState::back() {
    emit finished(QStringLiteral("0"));
}

// --- Discover, adapter, scan

void BleSetupState::discover() {
    // The radio is first touched when the user asks for a scan.
    bindBackend();
    // A new search gives up the previous device first; otherwise its link and reply timer would
    // live on beside the scan.
    dropLink();
    busyWith(Step::Scanning, translated(u"Scanning for Tavik-Choralink device.."));
    turnOnAdapter();
}

// Reaches scan() directly when the radio is on, or through pollAdapter() when it has to be
// switched on first. The other ways out end in a step that is not busy.
void BleSetupState::turnOnAdapter() {
    if (!m_backend || !m_backend->hasAdapter()) {
        setStep(Step::NoAdapter, translated(u"No BLE-Aapter found!"), false, {});
        return;
    }
    if (m_backend->isAdapterOn()) {
        scan();
        return;
    }
    if (!m_backend->canSwitchAdapter()) {
        // Here the user switches the radio on; the discover entry stays to try again then.
        setStep(Step::AdapterOff, QStringLiteral("Can't enable BLE-Adapter!"), false,
                {discoverEntry()});
        return;
    }
    // Remembers that the radio was switched on from here, so that shutdown() switches it off again
    // but leaves alone one that was already on.
    m_adapterTurnedOn = true;
    m_backend->switchAdapter(true);
    m_adapterLooks = 0;
    pollAdapter();
}

// Looks at the radio, then waits and looks again until it is on. With adapterPollAttempts at 3,
// the looks at counts 0, 1 and 2 each start the timer and the fourth, at count 3, gives up: four
// looks, three waits. The step check drops a tick that arrives after the flow has moved on.
void BleSetupState::pollAdapter() {
    if (m_step != Step::Scanning || !m_backend) {
        return;
    }
    if (m_backend->isAdapterOn()) {
        log(QStringLiteral("Bluetooth radio enabled"));
        scan();
        return;
    }
    if (m_adapterLooks >= m_options.timings.adapterPollAttempts) {
        setStep(Step::AdapterOff, QStringLiteral("Can't enable BLE-Adapter!"), false,
                {discoverEntry()});
        return;
    }
    log(QStringLiteral("Wait ble adapter to be enabled: %1").arg(m_adapterLooks));
    ++m_adapterLooks;
    m_adapterTimer.start(m_options.timings.adapterPoll);
}

void BleSetupState::scan() {
    log(QStringLiteral("Scan for BLE perephial.."));
    m_backend->startScan(m_options.timings.scanLimit);
}

void BleSetupState::onScanFinished(const QList<BleScanResult>& results) {
    if (m_step != Step::Scanning) {
        return;
    }
    log(QStringLiteral("BLE Scan finished"));
    log(QStringLiteral("Update BLE scan: %1 devices found!").arg(results.size()));
    // The full list is kept, unrecognised devices included; connectDevice() later looks up the
    // tapped id in it to get the name back.
    m_scanResults = results;
    m_deviceItems.clear();
    for (const BleScanResult& result : results) {
        if (!BleDeviceNames::isRecognised(result.name)) {
            continue;
        }
        log(QStringLiteral("Tavik-Choralink device found: ") + result.id);
        const QString rssi = QStringLiteral("RSSI: %1").arg(result.rssi);
        // The detail line for id "x1" at -60 reads "x1 - RSSI: -60", or just "RSSI: -60" with the
        // ios option. The action carries the id in both cases.
        m_deviceItems.append(entry(result.name,
                                   m_options.ios ? rssi : result.id + QStringLiteral(" - ") + rssi,
                                   kConnect + result.id, kBluetooth));
    }
    if (m_deviceItems.isEmpty()) {
        chooseInitial(Step::NothingFound, translated(u"No Tavik-Choralink device found!"));
        return;
    }
    setStep(Step::DeviceList, translated(u"Please choose your Choralink device"), false,
            m_deviceItems);
}

void BleSetupState::onScanFailed(const QString& error) {
    if (m_step != Step::Scanning) {
        return;
    }
    log(QStringLiteral("BLE scan failed: ") + error);
    // A failed scan found nothing; the discover entry lets the user try again.
    chooseInitial(Step::NothingFound, translated(u"No Tavik-Choralink device found!"));
}

// --- Connect

void BleSetupState::connectDevice(const QString& id) {
    m_device.reset();
    for (const BleScanResult& result : std::as_const(m_scanResults)) {
        if (result.id == id) {
            m_device = result;
        }
    }
    if (!m_device || !m_backend) {
        chooseInitial(Step::ConnectFailed, translated(u"Error connect: Please try again!"));
        shutdown();
        return;
    }
    m_connectTimedOut = false;
    busyWith(Step::Connecting, translated(u"Connecting to Tavik-Choralink device.."));
    log(QStringLiteral("Connecting to ") + quotedDevice());
    // Step and timer are set before the backend is asked, so its answer finds the Connecting step
    // that onConnected() and onConnectFailed() require.
    m_connectTimer.start(m_options.timings.connectLimit);
    m_backend->connectDevice(id);
}

void BleSetupState::onConnectTimeout() {
    if (m_step != Step::Connecting) {
        return;
    }
    m_connectTimedOut = true;
    // Logged before shutdown(), which resets m_device; afterwards the quoted name would be empty.
    log(QStringLiteral("Timeout Connecting to ") + quotedDevice());
    chooseInitial(Step::ConnectFailed, translated(u"Error connect: Please try again!"));
    shutdown();
}

void BleSetupState::onConnectFailed(const QString& error) {
    if (m_step != Step::Connecting) {
        return;
    }
    m_connectTimer.stop();
    log(QStringLiteral("Error connecting to %1: %2").arg(quotedDevice(), error));
    chooseInitial(Step::ConnectFailed, translated(u"Error connect: Please try again!"));
    shutdown();
}

// Hands the connection to a new BleLink, which looks for the setup service and then signals ready;
// that starts the exchange with getDeviceInfo(). The link keeps its own copy of the device name
// and is a child of this object, though dropLink() normally deletes it earlier.
void BleSetupState::onConnected() {
    if (m_step != Step::Connecting || !m_device) {
        return;
    }
    m_connectTimer.stop();
    busyWith(Step::Connected, translated(u"Connected to") + u' ' + quotedDevice());
    // A device without the setup service, or one that never switches its notifications on,
    // would leave the screen turning for ever.
    m_replyTimer.start(m_options.timings.replyLimit);
    m_link = new BleLink(*m_backend, m_device->name, m_options.android, this);
    connect(m_link, &BleLink::ready, this, &BleSetupState::getDeviceInfo);
    connect(m_link, &BleLink::replyReceived, this, &BleSetupState::onReply);
    m_link->start();
}

// A disconnect that follows dropLink() finds no device and is ignored. In the Joined step the
// program has been started and the close timer ends the screen, so losing the link there is no
// failure.
void BleSetupState::onDisconnected() {
    if (!m_device || m_step == Step::Joined || m_step == Step::Closed) {
        return;
    }
    // The device went away in the middle of the flow: nothing more will answer.
    log(QStringLiteral("Disconnected from ") + quotedDevice());
    chooseInitial(Step::ConnectFailed, translated(u"Error connect: Please try again!"));
    shutdown();
}

// --- The exchange

void BleSetupState::getDeviceInfo() {
    busyWith(Step::ReadingStatus, translated(u"Get device info from") + u' ' + quotedDevice());
    send(BleCommand{.cmd = BleProtocol::deviceStatus.toString()});
}

// Needs a link: getDeviceInfo() is called by the link's own signal, and the other callers check
// m_link first. Starting a running timer restarts it, so each command gets the full reply limit.
void BleSetupState::send(const BleCommand& command) {
    m_link->send(command);
    m_replyTimer.start(m_options.timings.replyLimit);
}

// Covers two waits: the one from connecting until the link is ready, when no command has been sent
// yet and the log names the setup service, and the one after each command.
void BleSetupState::onReplyTimeout() {
    if (!m_link) {
        return;
    }
    // The speaker stopped answering: nothing more will come over this link.
    log(QStringLiteral("Timeout waiting for the reply to ") +
        (m_link->lastCommand().isEmpty() ? QStringLiteral("the setup service")
                                         : m_link->lastCommand()));
    chooseInitial(Step::ConnectFailed, translated(u"Error connect: Please try again!"));
    shutdown();
}

// Moves the flow on by the kind of reply. An unexpected message leaves the reply timer running, so
// stray data cannot hide that the awaited answer is missing; the other kinds stop it, except a
// network, which restarts it.
void BleSetupState::onReply(const BleReply& reply) {
    using Kind = BleReply::Kind;
    if (reply.kind == Kind::Network) {
        // A scan's answer comes network by network; each one shows the speaker still answers.
        m_replyTimer.start(m_options.timings.replyLimit);
    } else if (reply.kind != Kind::Unexpected) {
        m_replyTimer.stop();
    }
    switch (reply.kind) {
    case Kind::Unexpected:
    case Kind::StatusError:
        // Only the console line: the screen stays where it is, the back button leads on.
        break;
    case Kind::Status:
        if (reply.isWired()) {
            // A wired device needs no WiFi, so the flow ends here and the link is given up.
            chooseInitial(Step::Wired, translated(u"Device already connected via LAN interface"));
            shutdown();
        } else {
            triggerWifiScan();
        }
        break;
    case Kind::Network:
        addNetwork(reply);
        break;
    case Kind::ScanDone:
        setStep(Step::NetworkList, translated(u"Please choose your WiFi-Network"), false,
                networkEntries());
        break;
    case Kind::ScanError:
        setStep(Step::JoinFailed, translated(u"Error connect") + u' ' + reply.result, false,
                networkEntries());
        break;
    case Kind::Joined:
        log(QStringLiteral("bleReceiveHandler: Wifi connected!"));
        // If the reply names no network, the name from the command is used; wifiConnect() clears
        // only the passphrase, so the name is still there. It is shown again once the program has
        // started.
        m_joinedSsid = reply.ssid.isEmpty() ? m_command.ssid : reply.ssid;
        // The passphrase has done its work.
        m_passphraseEntry.clear();
        showTargetChoice(translated(u"Please choose target applicaion"));
        break;
    case Kind::WrongPassphrase:
        // The field is masked: a retry typed over a kept text would send both run together.
        m_passphraseEntry.clear();
        setStep(Step::WrongPassphrase, translated(u"Wrong password! Please try again.."), false,
                networkEntries());
        break;
    case Kind::JoinFailed:
        // A failure that names a hidden network makes the next choice ask for the network name
        // first, instead of taking it from the list.
        m_askSsid = reply.result.contains(BleProtocol::hiddenManaged);
        setStep(Step::JoinFailed, translated(u"Error connect") + u' ' + reply.result, false,
                networkEntries());
        break;
    case Kind::Started:
        m_isServer = reply.cmd == BleProtocol::startServer;
        // Step::Joined is set here, after the program has started, and not at the Joined reply,
        // which leads to TargetChoice. onDisconnected() relies on this.
        busyWith(Step::Joined, translated(u"Connected to") + u' ' + m_joinedSsid);
        m_closeTimer.start(m_options.timings.closeDelay);
        break;
    case Kind::StartFailed:
        showTargetChoice(translated(u"Error connect") + u' ' + reply.result);
        break;
    }
}

// Reached from the status reply and from the rescan entry. m_wifiItems and m_wifiOpen are cleared
// together because one position indexes both, and the old choice is dropped since its position may
// now mean another network.
void BleSetupState::triggerWifiScan() {
    if (!m_link) {
        return;
    }
    // Every scan starts a new list: positions are the device's scan positions.
    m_wifiItems.clear();
    m_wifiOpen.clear();
    m_droppedNetworks = 0;
    m_chosenWifi = -1;
    busyWith(Step::WifiScan, translated(u"Trigger WiFi scan on") + u' ' + quotedDevice());
    send(BleCommand{.cmd = BleProtocol::wifiScan.toString()});
}

// Collects one network without touching the screen, which stays busy until ScanDone shows the
// list. Above maxNetworks the rest is dropped, so a device that goes on sending cannot make the
// list grow without end; only the first drop is logged.
void BleSetupState::addNetwork(const BleReply& reply) {
    if (m_wifiItems.size() >= maxNetworks) {
        if (m_droppedNetworks++ == 0) {
            log(QStringLiteral("bleReceiveHandler: more than %1 networks, the rest dropped")
                    .arg(maxNetworks));
        }
        return;
    }
    // The size before the append is the new item's index: the first network gets "0" and the
    // action "ble:wifi:0". Both lists must therefore grow by one here, in the same call.
    const QString position = QString::number(m_wifiItems.size());
    QString info =
        translated(u"Strength") + QStringLiteral(": ") + reply.strength + QStringLiteral("/ 100");
    if (!reply.security.isEmpty()) {
        info +=
            QStringLiteral(" - ") + translated(u"Security") + QStringLiteral(": ") + reply.security;
    }
    ChoralinkItemPtr item = entry(reply.networkName, info, kWifi + position, kWifiChoice);
    const bool byPath = m_device && BleDeviceNames::namesNetworksByPath(m_device->name);
    // This text is not for display: chooseNetwork() sends it as the command's path. Depending on
    // the device name it is the network's own path or its position.
    item->setText(byPath ? reply.networkPath : position);
    m_wifiItems.append(item);
    m_wifiOpen.append(reply.isOpenNetwork());
}

// The rescan entry is added to a copy, so m_wifiItems holds networks only and its positions stay
// valid.
ChoralinkItemList BleSetupState::networkEntries() const {
    ChoralinkItemList list = m_wifiItems;
    // A network that was not seen the first time may be there now.
    list.append(entry(translated(u"Trigger WiFi scan on") + u' ' + quotedDevice(), QString(),
                      kRescan, kWifiChoice));
    return list;
}

// Checks the position before using it as an index: text that is no number, a negative value, one
// past the end or a missing link is ignored.
void BleSetupState::chooseNetwork(const QString& position) {
    bool ok = false;
    const qsizetype index = position.toLongLong(&ok);
    if (!ok || index < 0 || index >= m_wifiItems.size() || !m_link) {
        return;
    }
    if (index != m_chosenWifi) {
        // Another network: what was typed for the last one does not belong to it.
        m_passphraseEntry.clear();
    }
    m_chosenWifi = index;
    const ChoralinkItemPtr& item = m_wifiItems.at(index);
    // A fresh command, so no name or passphrase from an earlier choice is carried over; the popups
    // then fill in what is missing.
    m_command = BleCommand{.cmd = BleProtocol::wifiConnect.toString(), .path = item->text()};
    if (m_askSsid) {
        m_ssidEntry.clear();
        showPopup(Popup::Ssid);
        return;
    }
    m_command.ssid = item->caption();
    askPassphraseOrJoin();
}

// An open network is joined at once with an empty passphrase. Otherwise the popup opens, and its
// submit comes back through onActionTap() to wifiConnect().
void BleSetupState::askPassphraseOrJoin() {
    if (m_chosenWifi >= 0 && m_chosenWifi < m_wifiOpen.size() && m_wifiOpen.at(m_chosenWifi)) {
        m_command.pw.clear();
        wifiConnect();
        return;
    }
    showPopup(Popup::Passphrase);
}

// The popup is a list of one item that carries the title and the action id; the typed text lives
// in the field popupEntry() returns. The passphrase starts out hidden each time.
void BleSetupState::showPopup(Popup popup) {
    m_popup = popup;
    m_passphraseShown = false;
    auto item = std::make_shared<ChoralinkItem>();
    item->itemType = int(ChoralinkItemType::Edit);
    item->setInfo(popupTitle());
    item->setAction(popup == Popup::Ssid ? kSsid : kPassword);
    item->checked = 0;
    m_popupItems.setItems({item});
    emit changed();
}

// The check on cmd stops a join for which no network was chosen, such as after close() has emptied
// the command.
void BleSetupState::wifiConnect() {
    if (!m_link || m_command.cmd != BleProtocol::wifiConnect) {
        return;
    }
    send(m_command);
    // The command is on its way; the passphrase is kept only in its field, for a retry.
    m_command.pw.clear();
    // A network name is asked for only for the choice right after a hidden network's failure;
    // this join's answer decides anew.
    m_askSsid = false;
    busyWith(Step::Joining, translated(u"Connecting to") + u' ' + quoted(m_command.ssid));
}

void BleSetupState::showTargetChoice(const QString& status) {
    // The names' keys are the old descriptions ("Choralink server application" is the text of
    // "Includes users/sources/room + menu-server"); the descriptions have keys of their own.
    setStep(Step::TargetChoice, status, false,
            {entry(translated(u"Includes users/sources/room + menu-server"),
                   translated(u"Server target description"), kLumeno + kServerWord, QString()),
             entry(translated(u"Just a Choralink room client"),
                   translated(u"Client target description"), kLumeno + kClientWord, QString())});
}

// "server" starts the server; whatever else follows the id starts the client. The reply, Started
// or StartFailed, decides between closing the screen and offering the choice again.
void BleSetupState::startProgram(const QString& word) {
    if (!m_link) {
        return;
    }
    send(BleCommand{.cmd = word == kServerWord ? BleProtocol::startServer.toString()
                                               : BleProtocol::startClient.toString()});
    busyWith(Step::Starting, translated(u"Starting Choralink system.."));
}

// --- Shut down

void BleSetupState::dropLink() {
    m_replyTimer.stop();
    if (m_link) {
        m_link->disconnect(this);
        // A reply being handled may still be on the link's stack.
        m_link->deleteLater();
        m_link = nullptr;
    }
    // m_device is set as soon as an attempt begins, so this also ends a connection still being
    // made. It is reset last, because it is the sign that there is something to end.
    if (m_device && m_backend) {
        m_backend->disconnectDevice();
    }
    m_device.reset();
}

// Ends scan, link and radio in that order, so the connection is closed while the radio is still
// on. The step is left alone; callers set the one to show.
void BleSetupState::shutdown() {
    log(QStringLiteral("_shutdown"));
    m_connectTimer.stop();
    if (m_backend) {
        m_backend->stopScan();
    }
    dropLink();
    // Only a radio switched on from here and still on is switched off. The flag is cleared below,
    // so a second call does not switch it again. With this object as the timer's context, the log
    // line is dropped if the object is destroyed first.
    if (m_adapterTurnedOn && m_backend && m_backend->isAdapterOn()) {
        m_backend->switchAdapter(false);
        QTimer::singleShot(m_options.timings.adapterOffWait, this,
                           [] { log(QStringLiteral("Bluetooth radio disabled")); });
    }
    m_adapterTurnedOn = false;
}
