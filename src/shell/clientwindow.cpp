#include "clientwindow.h"

#include "windowplacement.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

ClientWindow::ClientWindow(const QString& preferencesPath, MainWidgetState::Options options,
                           SpeakerSetupOptions speakerSetup)
    : m_preferencesPath(preferencesPath),
      m_shell(std::make_unique<ClientShell>(preferencesPath, std::move(options), speakerSetup)),
      m_engine(std::make_unique<QQmlApplicationEngine>()) {
    m_engine->setNetworkAccessManagerFactory(&m_pictures);
    // Where the modules' qmldir files are in the resources (later Qt versions look there
    // by themselves).
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
}

ClientWindow::~ClientWindow() {
    storePlacement();
    // The views go before the states they show.
    m_engine.reset();
}

QUrl ClientWindow::mainUrl() {
    return QUrl(QStringLiteral("qrc:/qt/qml/Choralink/Shell/Main.qml"));
}

bool ClientWindow::load() {
    m_engine->setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(m_shell.get())}});
    m_engine->load(mainUrl());
    if (m_engine->rootObjects().isEmpty()) {
        return false;
    }
    m_window = qobject_cast<QQuickWindow*>(m_engine->rootObjects().constFirst());
    if (m_window == nullptr) {
        return false;
    }
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens << screen->availableGeometry();
    }
    if (const std::optional<QRect> geometry =
            WindowPlacement(m_preferencesPath).restore(screens, m_window->minimumSize())) {
        m_window->setGeometry(*geometry);
    }
    return true;
}

void ClientWindow::storePlacement() const {
    // A maximised, full-screen or minimised window keeps the normal place stored before.
    if (m_window == nullptr || m_window->windowStates() != Qt::WindowNoState) {
        return;
    }
    WindowPlacement(m_preferencesPath).save(m_window->geometry());
}

void ClientWindow::start() {
    if (m_window != nullptr) {
        // Entries a publish replaced are freed once the frame that shows the new ones is out,
        // queued so that the frame's other listeners do not wait for it.
        QObject::connect(m_window, &QQuickWindow::frameSwapped, m_shell->model(),
                         &ChoralinkAppModel::releaseReplacedItems, Qt::QueuedConnection);
    }
    m_shell->start(m_window);
}

QQuickItem* ClientWindow::find(const QString& objectName) const {
    return m_window ? m_window->findChild<QQuickItem*>(objectName) : nullptr;
}
