#pragma once

#include "cachednetworkaccessfactory.h"
#include "clientshell.h"
#include "speakersetupoptions.h"
#include <mainscreen/mainwidgetstate.h>

#include <QQmlApplicationEngine>
#include <QString>

#include <memory>

class QQuickItem;
class QQuickWindow;

// The running client in its real window: the state objects, the QML engine with the picture
// cache, and the main window from the shell module. The program, its screenshot tool, the view
// tests and the view benchmarks all make the client this one way.
class ClientWindow {
public:
    ClientWindow(const QString& preferencesPath, MainWidgetState::Options options,
                 SpeakerSetupOptions speakerSetup = {});
    ~ClientWindow();

    // Loads the window at its size and place of the last run (when they still fit the screens);
    // false when the QML could not be created.
    bool load();
    // Starts the controller: preferences, connection, life cycle.
    void start();

    ClientShell& shell() { return *m_shell; }
    QQmlApplicationEngine& engine() { return *m_engine; }
    QQuickWindow* window() const { return m_window; }
    // The pictures' network access; its limits may be changed before load().
    CachedNetworkAccessFactory& pictures() { return m_pictures; }

    // The item with this objectName anywhere in the window, or nullptr.
    QQuickItem* find(const QString& objectName) const;

    static QUrl mainUrl();

private:
    // Keeps the window's size and place for the next run.
    void storePlacement() const;

    QString m_preferencesPath;
    CachedNetworkAccessFactory m_pictures; // outlives the engine that uses it
    std::unique_ptr<ClientShell> m_shell;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow* m_window = nullptr;
};
