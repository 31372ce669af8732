#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ChoralinkAppModel;
class MainWidgetState;

// The title bar of the main screen and the path line below the player: which leading control
// shows, whether the search button is offered, the active user and room or zone, and what a tap
// on each of them does.
class TitleBarState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The client makes the main screen's states.")
    Q_PROPERTY(bool searchShown READ searchShown NOTIFY changed)
    Q_PROPERTY(bool atFavoritesTop READ atFavoritesTop NOTIFY changed)
    Q_PROPERTY(int drawerGlyph READ drawerGlyph NOTIFY changed)
    Q_PROPERTY(bool searchButtonVisible READ searchButtonVisible NOTIFY changed)
    Q_PROPERTY(bool userRowVisible READ userRowVisible NOTIFY changed)
    Q_PROPERTY(bool usersOffline READ usersOffline NOTIFY changed)
    Q_PROPERTY(QString userCaption READ userCaption NOTIFY changed)
    Q_PROPERTY(int roomGlyph READ roomGlyph NOTIFY changed)
    Q_PROPERTY(QString roomCaption READ roomCaption NOTIFY changed)
    Q_PROPERTY(bool roomHasAlarm READ roomHasAlarm NOTIFY changed)
    Q_PROPERTY(QString pathLine READ pathLine NOTIFY changed)

public:
    static constexpr int backGlyph = 0xE802;
    static constexpr int drawerPlainGlyph = 0xE817;
    static constexpr int drawerUpdateGlyph = 0xE81E;
    static constexpr int userGlyph = 0xE81F;
    static constexpr int roomGlyphCode = 0xE814;
    static constexpr int zoneGlyphCode = 0xE822;
    static constexpr int alarmGlyph = 0xE801;
    static constexpr int searchGlyph = 0xE816;

    explicit TitleBarState(MainWidgetState& mainWidget, QObject* parent = nullptr);

    bool searchShown() const;
    bool atFavoritesTop() const;
    int drawerGlyph() const;
    bool searchButtonVisible() const;
    bool userRowVisible() const;
    bool usersOffline() const;
    QString userCaption() const;
    int roomGlyph() const;
    QString roomCaption() const;
    bool roomHasAlarm() const;
    QString pathLine() const;

    // The leading control: the drawer at the top of the favourites, else back.
    Q_INVOKABLE void leadingTap();
    Q_INVOKABLE void searchTap();
    Q_INVOKABLE void userTap();
    Q_INVOKABLE void roomTap();

signals:
    void changed();
    // The drawer opens; with an update waiting, the devices section is shown open.
    void drawerRequested(bool devicesOpen);

private:
    MainWidgetState& m_mainWidget;
    ChoralinkAppModel& m_model;
};
