#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ChoralinkAppModel;
class MainWidgetState;

// The title bar of the main screen and the path line below the player: which leading control
// shows, whether the search button is offered, the active user and room or zone, and what a tap
// or a long press on each of them does.
class TitleBarState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The client makes the main screen's states.")
    Q_PROPERTY(bool searchShown READ searchShown NOTIFY changed)
    Q_PROPERTY(bool atFavoritesTop READ atFavoritesTop NOTIFY changed)
    // The leading control: a close symbol while a search is shown, else the drawer button at
    // the top of the favourites, else back. The glyph is in the icon font unless it is the
    // close symbol.
    Q_PROPERTY(QString leadingGlyph READ leadingGlyph NOTIFY changed)
    Q_PROPERTY(bool leadingUsesIconFont READ leadingUsesIconFont NOTIFY changed)
    Q_PROPERTY(QString leadingName READ leadingName NOTIFY changed)
    Q_PROPERTY(bool searchButtonVisible READ searchButtonVisible NOTIFY changed)
    Q_PROPERTY(QString searchButtonTooltip READ searchButtonTooltip NOTIFY changed)
    Q_PROPERTY(bool userRowVisible READ userRowVisible NOTIFY changed)
    Q_PROPERTY(bool usersOffline READ usersOffline NOTIFY changed)
    Q_PROPERTY(QString usersOfflineText READ usersOfflineText NOTIFY changed)
    Q_PROPERTY(QString userCaption READ userCaption NOTIFY changed)
    Q_PROPERTY(QString roomGlyph READ roomGlyph NOTIFY changed)
    Q_PROPERTY(QString roomCaption READ roomCaption NOTIFY changed)
    Q_PROPERTY(bool roomHasAlarm READ roomHasAlarm NOTIFY changed)
    // The user and room captions are cut at the bar's width divided by this, and at
    // captionMaxWidth on a wide screen: captionWidth for the bar's width.
    Q_PROPERTY(double captionWidthDivisor READ captionWidthDivisor NOTIFY changed)
    Q_PROPERTY(double barWidth READ barWidth WRITE setBarWidth NOTIFY changed)
    Q_PROPERTY(double captionWidth READ captionWidth NOTIFY changed)
    Q_PROPERTY(QString pathLine READ pathLine NOTIFY changed)
    Q_PROPERTY(QString searchPlaceholder READ searchPlaceholder NOTIFY changed)

public:
    explicit TitleBarState(MainWidgetState& mainWidget, QObject* parent = nullptr);

    bool searchShown() const;
    // At the top of the favourites with the player collapsed: the drawer button shows.
    bool atFavoritesTop() const;
    QString leadingGlyph() const;
    bool leadingUsesIconFont() const;
    QString leadingName() const;
    bool searchButtonVisible() const;
    QString searchButtonTooltip() const;
    bool userRowVisible() const;
    bool usersOffline() const;
    QString usersOfflineText() const;
    QString userCaption() const;
    QString roomGlyph() const;
    QString roomCaption() const;
    bool roomHasAlarm() const;
    double captionWidthDivisor() const;
    double barWidth() const { return m_barWidth; }
    void setBarWidth(double width);
    // The width of the user and of the room caption: a share of the bar, but no wider than a
    // long name needs, so that on a wide screen the room caption stays next to the user's
    // rather than drifting to the middle of the window.
    double captionWidth() const;
    static constexpr double captionMaxWidth = 240;
    QString pathLine() const;
    QString searchPlaceholder() const;

    Q_INVOKABLE void leadingTap();
    Q_INVOKABLE void searchTap();
    // A tap opens the user, or room and zone, menu; a long press opens the drawer with the
    // matching sections open.
    Q_INVOKABLE void userTap();
    Q_INVOKABLE void roomTap();
    Q_INVOKABLE void userLongPress();
    Q_INVOKABLE void roomLongPress();

signals:
    void changed();

private:
    MainWidgetState& m_mainWidget;
    ChoralinkAppModel& m_model;
    double m_barWidth = 0;
};
