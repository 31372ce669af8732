/*
 * Assembles the client's state objects around one main controller and wires them together with
 * signal connections, so that most of the control flow here is one object's signal calling
 * another's slot. The navigation drives the screens: a push opens the state behind speaker setup,
 * room diagnostics or settings, and the matching close signal shuts it again. Browser items travel
 * from the controller to the browser state, and taps travel back. Construction builds everything
 * but leaves the controller idle until start(), which also hooks up the life cycle. Teardown first
 * cuts that life cycle feed, then closes speaker setup, then disposes the controller.
 */
#include "clientshell.h"

#include "desktopurllauncher.h"
#include "guilifecyclesource.h"
#include "platformapplauncher.h"
#include "qtbluetoothadapterprobe.h"
#include <ble/qtblebackend.h>
#include <ble/simulatedblebackend.h>
#include <core/choralinkconnection.h>
#include <core/ipaddress.h>
#include <mainscreen/lifecycleeventhandler.h>

// The QML properties for these objects are CONSTANT, so each is made here once and not replaced
// during the shell's life.
ClientShell::ClientShell(const QString& preferencesPath, MainWidgetState::Options options,
                         SpeakerSetupOptions speakerSetup, QObject* parent)
    : QObject(parent), m_texts(nullptr), m_appState(preferencesPath),
      m_urlLauncher(std::make_unique<DesktopUrlLauncher>()),
      m_appLauncher(std::make_unique<PlatformAppLauncher>()),
      m_bluetoothAdapters(std::make_unique<QtBluetoothAdapterProbe>()),
      m_speakerSetupOptions(speakerSetup) {
    // The path argument wins over one already in the options, so the root state and the controller
    // work on the same preferences.
    options.preferencesPath = preferencesPath;
    // Read before options is moved from below; the room diagnostics state needs it afterwards.
    const quint16 debugConsolePort = options.endpoints.debugConsolePort;
    // A launcher or probe passed in by the caller is kept, and only a null one is filled in. The
    // options carry raw pointers to objects the shell owns; those members are declared before
    // m_main and so are destroyed after it.
    if (options.urlLauncher == nullptr) {
        options.urlLauncher = m_urlLauncher.get();
    }
    if (options.appLauncher == nullptr) {
        options.appLauncher = m_appLauncher.get();
    }
    if (options.bluetoothAdapters == nullptr) {
        options.bluetoothAdapters = m_bluetoothAdapters.get();
    }
    // Comes before the states below, as they take a reference to the controller or its parts. They
    // are also declared after m_main, so they are destroyed while it still exists.
    m_main = m_appState.createMainWidget(std::move(options), this);
    m_titleBar = std::make_unique<TitleBarState>(*m_main);
    m_playerFooter = std::make_unique<PlayerFooterState>(*m_main);
    m_playlistHeader = std::make_unique<PlaylistHeaderState>(*m_main);
    m_splash = std::make_unique<SplashScreenState>(*m_main);
    m_navigation = std::make_unique<NavigationState>(*m_main->navigation(),
                                                     NavigationState::platformBackMayQuit());
    m_roomDebug = std::make_unique<RoomDebugState>(debugConsolePort);
    m_settings =
        std::make_unique<AppSettingsState>(AppSettingsState::Inputs{.model = m_main->model(),
                                                                    .texts = &m_main->texts(),
                                                                    .urls = m_urlLauncher.get(),
                                                                    .timings = {},
                                                                    .dialogTimings = {}});

    // A language switch redraws every text: the views re-read theirs, the browser its labels.
    ChoralinkTexts::install(&m_texts);
    // The order matters: m_texts gets the new locale before textsChanged goes out, since listeners
    // read their texts again on that signal. Setting the same translate function again is what
    // hands the browser its labels in the new language.
    connect(&m_appState, &ChoralinkAppState::localeChanged, this, [this](const QLocale& locale) {
        m_texts.setLocale(locale);
        m_browser.setTranslate([this](QStringView key) { return m_main->translate(key); });
        emit textsChanged();
    });
    // The bind steps dereference the navigation, settings and controller, so they run once all of
    // those exist.
    bindBrowser();
    bindSpeakerSetup();
    bindRoomDebug();
    bindSettings();
}

// Picks the backend on demand: the caller's if given, otherwise one of the shell's own, made on
// the first call and reused after that. The simulatedSpeaker choice therefore counts only at that
// first call.
BleBackend* ClientShell::speakerBackend() {
    if (m_speakerSetupOptions.backend != nullptr) {
        return m_speakerSetupOptions.backend;
    }
    if (!m_ownBleBackend) {
        if (m_speakerSetupOptions.simulatedSpeaker) {
            m_ownBleBackend = std::make_unique<SimulatedBleBackend>();
        } else {
            m_ownBleBackend = std::make_unique<QtBleBackend>();
        }
    }
    return m_ownBleBackend.get();
}

void ClientShell::bindSpeakerSetup() {
    BleSetupState::Options options;
    options.timings = m_speakerSetupOptions.timings;
#ifdef Q_OS_ANDROID
    options.android = true;
#endif
#ifdef Q_OS_IOS
    options.ios = true;
#endif
    // The backend is passed as a function rather than an object, so building the shell does not by
    // itself create a Bluetooth backend.
    m_bleSetup = std::make_unique<BleSetupState>(
        [this] { return speakerBackend(); },
        [this](QStringView key) { return m_main->translate(key); }, options);
    // The screen opens with the navigation's push and closes with its result; whatever takes
    // it off the stack (back, a lost connection) lets the device go.
    connect(m_navigation.get(), &NavigationState::pushed, this,
            [this](NavigationState::Screen screen) {
                if (screen == NavigationState::Screen::SpeakerSetup) {
                    m_bleSetup->open();
                }
            });
    connect(m_navigation.get(), &NavigationState::screenClosed, this,
            [this](NavigationState::Screen screen) {
                if (screen == NavigationState::Screen::SpeakerSetup) {
                    m_bleSetup->close();
                }
            });
    // Back closes the entry popup first; the screen and its device stay.
    m_navigation->setScreenBack(NavigationState::Screen::SpeakerSetup,
                                [this] { return m_bleSetup->dismissPopup(); });
    connect(m_bleSetup.get(), &BleSetupState::finished, this, [this](const QString& result) {
        // A result closes the navigation's top screen only if that is still speaker setup; a
        // result arriving after the user has moved on would otherwise close an unrelated screen.
        if (m_navigation->top() == NavigationState::Screen::SpeakerSetup) {
            m_navigation->close(result);
        }
    });
}

void ClientShell::bindRoomDebug() {
    // The screen's connection lives while the navigation shows the screen.
    connect(m_navigation.get(), &NavigationState::pushed, this,
            [this](NavigationState::Screen screen) {
                if (screen == NavigationState::Screen::RoomDiagnostics) {
                    // The address is read from the navigation at the moment of the push, so each
                    // opening uses the current one.
                    m_roomDebug->open(m_navigation->roomDebugAddress());
                }
            });
    connect(m_navigation.get(), &NavigationState::screenClosed, this,
            [this](NavigationState::Screen screen) {
                if (screen == NavigationState::Screen::RoomDiagnostics) {
                    m_roomDebug->close();
                }
            });
}

void ClientShell::bindSettings() {
    connect(m_navigation.get(), &NavigationState::pushed, this,
            [this](NavigationState::Screen screen) {
                if (screen == NavigationState::Screen::Settings) {
                    m_settings->open();
                }
            });
    connect(m_navigation.get(), &NavigationState::screenClosed, this,
            [this](NavigationState::Screen screen) {
                if (screen == NavigationState::Screen::Settings) {
                    m_settings->close();
                }
            });
    connect(this, &ClientShell::textsChanged, m_settings.get(), &AppSettingsState::retranslate);
}

void ClientShell::bindBrowser() {
    // The browser shows what the controller publishes and reports its taps back to it.
    m_browser.setScrollController(m_main->model()->browseScrollController());
    m_browser.setTranslate([this](QStringView key) { return m_main->translate(key); });
    connect(m_main.get(), &MainWidgetState::browserItemsUpdated, this,
            [this](const QString& window, bool inFolder) {
                // The signal carries only the window's name; the items are looked up in the model
                // when it arrives.
                m_browser.updateItems(m_main->model()->window(window), inFolder);
            });
    connect(m_main.get(), &MainWidgetState::browserFadeOut, &m_browser,
            &ChoralinkBrowserState::updateFadeOut);
    connect(m_main.get(), &MainWidgetState::browserFadeIn, &m_browser,
            &ChoralinkBrowserState::cancelFadeOut);
    connect(m_main.get(), &MainWidgetState::browserScrollTo, &m_browser,
            &ChoralinkBrowserState::scrollTo);
    connect(&m_browser, &ChoralinkBrowserState::actionTapped, m_main.get(),
            &MainWidgetState::onActionTap);
    connect(&m_browser, &ChoralinkBrowserState::popUpTapped, m_main.get(),
            &MainWidgetState::onPopUpTap);
}

ClientShell::~ClientShell() {
    // Life cycle changes must not reach the controller or the room diagnostics while they are
    // being taken down.
    for (const QMetaObject::Connection& feed : std::as_const(m_lifecycleFeed)) {
        QObject::disconnect(feed);
    }
    m_bleSetup->close();
    m_main->dispose();
}

bool ClientShell::useServer(const QString& address) {
    const ChoralinkConnection* connection = model()->connection();
    // No connection object counts the same as a link that is down.
    if (connection != nullptr && connection->isConnected()) {
        return m_settings->useServer(address);
    }
    // Checked before the splash state is touched, so a rejected text leaves the fixed-address flag
    // as it was.
    if (!isValidIp(address)) {
        return false;
    }
    m_splash->setFixedAddress(true);
    return m_splash->submitAddress(address);
}

void ClientShell::start(QWindow* window) {
    m_main->start();
    if (LifecycleEventHandler* handler = m_main->lifecycleHandler()) {
        // This assignment replaces the list, so the room diagnostics connection is appended after
        // it. Call start() once: a second call would drop the earlier handles, which the
        // destructor needs for disconnecting.
        m_lifecycleFeed = GuiLifecycleSource::watch(*handler, window);
        // The room debug screen's connection pauses and resumes with the menu-server's.
        m_lifecycleFeed << connect(
            handler, &LifecycleEventHandler::stateChanged, this,
            [this](LifecycleEventHandler::State state) { m_roomDebug->onLifecycle(state); });
    }
}
