#pragma once

#include "blebackend.h"
#include "bletimings.h"
#include <bleprotocol/blecommand.h>
#include <bleprotocol/blereply.h>
#include <core/choralinkitem.h>
#include <core/choralinkitemlistmodel.h>
#include <core/textentrystate.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class BleLink;

// The speaker setup screen's decisions: find a new device over Bluetooth LE, connect, read its
// network status, let the user choose a Wi-Fi network and type its passphrase, join, choose
// whether the device runs the server or a room client, start it and close with the result
// ("success-server", "success-client", or "0" for the back button).
//
// The screen shows `status`, the `entries` to tap and, while `busy`, the turning logo. The
// entry popup (network name or passphrase) edits `popupEntry`; the passphrase is masked unless
// `passphraseShown`. The state owns both texts and clears them when the screen closes.
class BleSetupState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The client makes the speaker setup.")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(Step step READ step NOTIFY changed)
    Q_PROPERTY(ChoralinkItemListModel* entries READ entries CONSTANT)
    Q_PROPERTY(bool popupVisible READ popupVisible NOTIFY changed)
    Q_PROPERTY(QString popupTitle READ popupTitle NOTIFY changed)
    Q_PROPERTY(bool popupMasked READ popupMasked NOTIFY changed)
    Q_PROPERTY(bool passphraseShown READ passphraseShown NOTIFY changed)
    Q_PROPERTY(TextEntryState* popupEntry READ popupEntry NOTIFY changed)
    // The popup as the dialogs' popup takes it: one edit item (kind 7) whose info is the
    // title, whose action is the id the typed text is appended to, and whose checked is 0 (the
    // OK button shown). The screen's own field is drawn from the properties above today.
    Q_PROPERTY(ChoralinkItemListModel* popupItems READ popupItems CONSTANT)

public:
    // What the user sees, one value per row of the screen's states.
    enum class Step {
        Closed,
        Start,
        Scanning,
        NoAdapter,
        AdapterOff,
        NothingFound,
        DeviceList,
        Connecting,
        Connected,
        ConnectFailed,
        ReadingStatus,
        Wired,
        WifiScan,
        NetworkList,
        Joining,
        WrongPassphrase,
        JoinFailed,
        TargetChoice,
        Starting,
        Joined,
    };
    Q_ENUM(Step)

    // The network list of one scan holds at most this many networks; the speaker's later ones
    // are dropped (a scan in a city sees a few dozen).
    static constexpr qsizetype maxNetworks = 64;

    using Translate = std::function<QString(QStringView)>;
    // Gives the backend at the first scan (the radio is not touched before).
    using BackendSource = std::function<BleBackend*()>;

    struct Options {
        BleTimings timings;
        // How the platform writes to "pi-lumeno" devices and names devices in entries.
        bool android = false;
        bool ios = false;
    };

    BleSetupState(BackendSource backend, Translate translate, Options options,
                  QObject* parent = nullptr);
    BleSetupState(BackendSource backend, Translate translate, QObject* parent = nullptr);
    ~BleSetupState() override;

    QString title() const { return QStringLiteral("Tavik Connect"); }
    const QString& status() const { return m_status; }
    bool busy() const { return m_busy; }
    Step step() const { return m_step; }
    ChoralinkItemListModel* entries() { return &m_entries; }
    bool popupVisible() const { return m_popup != Popup::None; }
    QString popupTitle() const;
    bool popupMasked() const { return m_popup == Popup::Passphrase; }
    bool passphraseShown() const { return m_passphraseShown; }
    TextEntryState* popupEntry();
    ChoralinkItemListModel* popupItems() { return &m_popupItems; }

    // The screen was opened: the start state.
    void open();
    // The screen is gone (any reason): the device is let go and every text is cleared.
    void close();

    // A tap on the entry of a row.
    Q_INVOKABLE void tapEntry(int row);
    // The id of a step with its rest ("ble:connect:" + identifier, ...).
    void onActionTap(const QString& action);
    // The popup's OK: an empty text is refused.
    Q_INVOKABLE void submitPopup();
    Q_INVOKABLE void closePopup();
    // Back (Escape, the system Back key) while the popup is shown: only the popup closes.
    // False when there was none to close.
    bool dismissPopup();
    Q_INVOKABLE void togglePassphraseShown();
    // The back arrow.
    Q_INVOKABLE void back();

    // For tests: what the flow holds.
    const ChoralinkItemList& wifiItems() const { return m_wifiItems; }
    const BleLink* link() const { return m_link; }
    bool connectTimedOut() const { return m_connectTimedOut; }
    TextEntryState& ssidEntry() { return m_ssidEntry; }
    TextEntryState& passphraseEntry() { return m_passphraseEntry; }

signals:
    void changed();
    // The screen closes with this result.
    void finished(const QString& result);

private:
    enum class Popup { None, Ssid, Passphrase };

    void bindBackend();
    void setStep(Step step, const QString& status, bool busy, const ChoralinkItemList& entries);
    void busyWith(Step step, const QString& status);
    void chooseInitial(Step step, const QString& status);
    ChoralinkItemPtr discoverEntry() const;
    QString translated(QStringView key) const;
    QString quotedDevice() const;

    void discover();
    void turnOnAdapter();
    void pollAdapter();
    void scan();
    void onScanFinished(const QList<BleScanResult>& results);
    void onScanFailed(const QString& error);
    void connectDevice(const QString& id);
    void onConnectTimeout();
    void onConnected();
    void onConnectFailed(const QString& error);
    void onDisconnected();
    void getDeviceInfo();
    // Writes a command and waits for its answer, for no longer than the reply limit.
    void send(const BleCommand& command);
    void onReply(const BleReply& reply);
    void onReplyTimeout();
    void triggerWifiScan();
    void addNetwork(const BleReply& reply);
    ChoralinkItemList networkEntries() const;
    void chooseNetwork(const QString& position);
    void askPassphraseOrJoin();
    void showPopup(Popup popup);
    void wifiConnect();
    void showTargetChoice(const QString& status);
    void startProgram(const QString& word);
    void shutdown();
    void dropLink();

    BackendSource m_backendSource;
    Translate m_translate;
    Options m_options;
    QPointer<BleBackend> m_backend;

    Step m_step = Step::Closed;
    QString m_status;
    bool m_busy = false;
    ChoralinkItemListModel m_entries;
    ChoralinkItemListModel m_popupItems;
    ChoralinkItemList m_deviceItems;
    ChoralinkItemList m_wifiItems;
    QList<bool> m_wifiOpen;
    // Networks of this scan that did not fit into the list.
    qsizetype m_droppedNetworks = 0;
    QList<BleScanResult> m_scanResults;
    std::optional<BleScanResult> m_device;
    BleLink* m_link = nullptr;
    bool m_adapterTurnedOn = false;
    int m_adapterLooks = 0;
    BleCommand m_command;
    qsizetype m_chosenWifi = -1;
    bool m_askSsid = false;
    bool m_connectTimedOut = false;
    bool m_isServer = false;
    QString m_joinedSsid;
    Popup m_popup = Popup::None;
    bool m_passphraseShown = false;
    TextEntryState m_ssidEntry;
    TextEntryState m_passphraseEntry;
    QTimer m_connectTimer;
    QTimer m_adapterTimer;
    QTimer m_closeTimer;
    // Runs while the speaker owes an answer: its setup service after connecting, then the reply
    // to each command (restarted by every network of a scan).
    QTimer m_replyTimer;
};
