#pragma once

#include <QObject>
#include <QString>

#include <functional>

class ChoralinkMixerState;
class NavigationState;
class PlayerFooterState;
class TitleBarState;

// What the tray icon shows and does: the active room's title as its tooltip, a menu with
// play/pause, next, mute and quit, a click that brings the window up or puts it away, and
// whether closing the window keeps the client running. The menu's entries act through the
// states of the on-screen controls (the footer's transport controls, the mixer's mute, the
// navigation's quit), so they follow the same rules and send the same commands.
class TrayState : public QObject {
    Q_OBJECT

public:
    enum class Entry { PlayPause, Next, Mute, Quit };
    enum class Click { Show, Hide };

    TrayState(TitleBarState& titleBar, PlayerFooterState& footer, ChoralinkMixerState& mixer,
              NavigationState& navigation, std::function<QString(QStringView)> translate,
              QObject* parent = nullptr);

    static constexpr QLatin1StringView programName{"Choralink"};

    // The active room's or zone's title; the program's name while there is none.
    QString toolTip() const;
    QString text(Entry entry) const;
    bool isEnabled(Entry entry) const;
    // The mute entry is checked while the room is muted.
    bool isChecked(Entry entry) const;
    void trigger(Entry entry);

    // A click on the icon: a window in front with the keyboard goes away, any other comes up.
    static Click click(bool windowVisible, bool windowActive);

    void setTrayPresent(bool present);
    void setKeepRunning(bool on);
    // Closing the window hides it instead of ending the client: only with a tray to come back
    // from and when the user chose so.
    bool closeHides() const { return m_trayPresent && m_keepRunning; }

signals:
    void changed();

private:
    TitleBarState& m_titleBar;
    PlayerFooterState& m_footer;
    ChoralinkMixerState& m_mixer;
    NavigationState& m_navigation;
    std::function<QString(QStringView)> m_translate;
    bool m_trayPresent = false;
    bool m_keepRunning = false;
};
