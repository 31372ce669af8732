#pragma once

#include "playertimings.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ChoralinkAppModel;
class ChoralinkLocalizations;

// The player bar at the foot of the main screen, for the active room or zone: the power button
// (tap: on or standby; long press: the power-off menu), the now-playing area and the favourites
// button. It is also where a dragged list entry is dropped to play it. It owns the player's
// views: whether the full player is shown (expanded), whether the playlist is, and whether the
// power-off menu is open; the main screen's handlers ask it to change them.
class ChoralinkPlayerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main screen owns the player bar.")
    Q_PROPERTY(bool powerSquare READ powerSquare NOTIFY changed)
    Q_PROPERTY(bool powerLit READ powerLit NOTIFY changed)
    Q_PROPERTY(bool powerGlow READ powerGlow NOTIFY changed)
    Q_PROPERTY(QString powerName READ powerName NOTIFY changed)
    Q_PROPERTY(bool expanded READ expanded NOTIFY changed)
    Q_PROPERTY(QString line1 READ line1 NOTIFY changed)
    Q_PROPERTY(QString line2 READ line2 NOTIFY changed)
    Q_PROPERTY(QString artworkUrl READ artworkUrl NOTIFY changed)
    Q_PROPERTY(QString favoritesGlyph READ favoritesGlyph NOTIFY changed)
    Q_PROPERTY(bool powerOffMenuOpen READ powerOffMenuOpen NOTIFY changed)
    Q_PROPERTY(QString userOffText READ userOffText NOTIFY changed)
    Q_PROPERTY(QString systemOffText READ systemOffText NOTIFY changed)
    Q_PROPERTY(int marqueePixelsPerSecond READ marqueePixelsPerSecond CONSTANT)
    Q_PROPERTY(int marqueeGap READ marqueeGap CONSTANT)
    Q_PROPERTY(int marqueeRampMs READ marqueeRampMs CONSTANT)
    Q_PROPERTY(int marqueePauseMs READ marqueePauseMs CONSTANT)

public:
    // What closed the power-off menu.
    enum PowerOffChoice { NoChoice, UserOff, SystemOff };
    Q_ENUM(PowerOffChoice)

    ChoralinkPlayerState(ChoralinkAppModel& model, const ChoralinkLocalizations& texts,
                         PlayerTimings timings = {}, QObject* parent = nullptr);

    bool powerSquare() const;
    bool powerLit() const;
    bool powerGlow() const;
    // "Power Kitchen on": the control's name for assistive technology.
    QString powerName() const;
    // The full player view is shown.
    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    // Toggled by the playlist button.
    bool playlistExpanded() const { return m_playlistExpanded; }
    void togglePlaylist();
    // The favourites are shown at their top: the favourites button says so.
    void setFavoritesTop(bool top);
    QString line1() const;
    QString line2() const;
    QString artworkUrl() const;
    QString favoritesGlyph() const;
    bool powerOffMenuOpen() const { return m_powerOffMenuOpen; }
    QString userOffText() const;
    QString systemOffText() const;
    int marqueePixelsPerSecond() const { return m_timings.marqueePixelsPerSecond; }
    int marqueeGap() const { return m_timings.marqueeGap; }
    int marqueeRampMs() const { return int(m_timings.marqueeRamp.count()); }
    int marqueePauseMs() const { return int(m_timings.marqueePause.count()); }

    // A press on the power button begins. While the power-off menu is open, the press only
    // closes the menu: the tap or the hold it becomes does nothing else.
    Q_INVOKABLE void powerPressed();
    // Tap on the power button: the active room's power command.
    Q_INVOKABLE void powerTap();
    // Long press on the power button: whether the power-off menu opens.
    Q_INVOKABLE bool powerHeld();
    Q_INVOKABLE void openPowerOffMenu();
    Q_INVOKABLE void closePowerOffMenu(int choice);
    // Back while the power-off menu is open: the menu closes without a choice.
    bool dismissPowerOffMenu();
    Q_INVOKABLE void nowPlayingTap();
    // A dragged list entry over the bar, and dropped on it: it is played.
    Q_INVOKABLE void entryEntered(const QString& caption);
    Q_INVOKABLE void entryDropped(const QString& action, const QString& caption);
    // The link dropped or a new one was made: the power-off menu is gone.
    void resetSession();

signals:
    void changed();
    // A command of the bar for the main screen's tap handler (power, a dropped entry).
    void actionTapped(const QString& action);
    // The now-playing area: the full player opens or closes.
    void playerTapped();
    // The view closes its power-off menu; its closing reports no choice.
    void powerOffMenuDismissed();

private:
    ChoralinkAppModel& m_model;
    const ChoralinkLocalizations& m_texts;
    PlayerTimings m_timings;
    bool m_expanded = false;
    bool m_playlistExpanded = false;
    bool m_powerOffMenuOpen = false;
    // The press going on began while the menu was open.
    bool m_pressClosedMenu = false;
    bool m_favoritesTop = false;
};
