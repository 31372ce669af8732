#include "clientwindow.h"

#include <QQuickItem>
#include <QQuickWindow>

ClientWindow::ClientWindow(const QString& preferencesPath, MainWidgetState::Options options)
    : m_shell(std::make_unique<ClientShell>(preferencesPath, std::move(options))),
      m_engine(std::make_unique<QQmlApplicationEngine>()) {
    m_engine->setNetworkAccessManagerFactory(&m_pictures);
    // Where the modules' qmldir files are in the resources (later Qt versions look there
    // by themselves).
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
}

ClientWindow::~ClientWindow() {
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
    return m_window != nullptr;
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
