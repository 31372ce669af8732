#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class MainNavigation;

// Which screen is on top of the window: the main screen, or one of the side screens pushed over
// it (settings, speaker setup, room diagnostics). The window's one StackView follows it.
//
// Back (Escape, the system Back key) goes through the main screen's back rules; a side screen
// that the rules leave to the platform is closed here. Where nothing is left to go back to, the
// system Back key of a phone keeps the double press to quit; on the desktop Escape then does
// nothing, and the window closes with its close button or Ctrl+Q.
class NavigationState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The client makes its navigation.")
    Q_PROPERTY(Screen top READ top NOTIFY changed)
    Q_PROPERTY(int depth READ depth NOTIFY changed)
    Q_PROPERTY(QString roomDebugAddress READ roomDebugAddress NOTIFY changed)

public:
    enum class Screen { Main, Settings, SpeakerSetup, RoomDiagnostics };
    Q_ENUM(Screen)

    // `backMayQuit`: a back press at the top asks to quit (phones) or does nothing (desktop).
    NavigationState(MainNavigation& mainNavigation, bool backMayQuit, QObject* parent = nullptr);

    Screen top() const { return m_stack.constLast(); }
    int depth() const { return int(m_stack.size()); }
    // The server address the room diagnostics screen was opened for.
    QString roomDebugAddress() const { return m_roomDebugAddress; }

    // The screen at a position of the stack, 0 being the main screen.
    Q_INVOKABLE NavigationState::Screen screenAt(int index) const;

    // What a side screen closes itself before it goes (its own popup): true when back was spent
    // on it. The window's back is a shortcut, so it arrives here wherever the keyboard is.
    using ScreenBack = std::function<bool()>;
    void setScreenBack(Screen screen, ScreenBack back);

    // Escape or the system Back key.
    Q_INVOKABLE void back();
    // A side screen closes itself (its back arrow, its own finish) with a result.
    Q_INVOKABLE void close(const QString& result = QString());
    // Ctrl+Q: the program ends.
    Q_INVOKABLE void quit();

    // The platform's choice: phones keep the double press to quit.
    static bool platformBackMayQuit();

signals:
    void changed();
    void pushed(NavigationState::Screen screen);
    void popped();
    // After popped(): which screen went.
    void screenClosed(NavigationState::Screen screen);

private:
    void push(Screen screen);
    void pop(const QString& result);

    MainNavigation& m_mainNavigation;
    bool m_backMayQuit;
    QList<Screen> m_stack{Screen::Main};
    QMap<Screen, ScreenBack> m_screenBacks;
    QString m_roomDebugAddress;
};
