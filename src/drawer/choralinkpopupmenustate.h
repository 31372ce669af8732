#pragma once

#include "drawertimings.h"
#include "popupmenuentrymodel.h"

#include <QObject>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ChoralinkAppModel;

// The user, room and zone menu: the panel that hangs from the title bar to switch the active
// user, room or zone. It lists the action items of the users, rooms or zones window; rooms and
// zones have tabs between the two lists, a power symbol per entry, update markers with a reboot
// command and the direct-room button; every entry can be dragged onto another of its kind.
//
// It keeps no state of its own apart from the drag marks written into the entries, and sends
// nothing: a chosen entry leaves through itemTapped (the host's choice handler), the power,
// reboot, direct-room and drop commands through actionTapped, and the host decides when the
// panel closes and which window it shows.
class ChoralinkPopupMenuState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The menu layer owns the menu's state.")
    Q_PROPERTY(PopupMenuEntryModel* entries READ entries CONSTANT)
    Q_PROPERTY(QString window READ window NOTIFY changed)
    Q_PROPERTY(bool usersMenu READ usersMenu NOTIFY changed)
    // Header: the users glyph and caption, or up to two tabs.
    Q_PROPERTY(QString usersCaption READ usersCaption NOTIFY changed)
    Q_PROPERTY(bool roomsTabShown READ roomsTabShown NOTIFY changed)
    Q_PROPERTY(bool zonesTabShown READ zonesTabShown NOTIFY changed)
    Q_PROPERTY(bool roomsTabActive READ roomsTabActive NOTIFY changed)
    Q_PROPERTY(bool zonesTabActive READ zonesTabActive NOTIFY changed)
    Q_PROPERTY(QString roomsCaption READ roomsCaption NOTIFY changed)
    Q_PROPERTY(QString zonesCaption READ zonesCaption NOTIFY changed)
    // The tab content is centred when both tabs show; a lone Rooms tab is left-aligned.
    Q_PROPERTY(bool tabsCentred READ tabsCentred NOTIFY changed)
    Q_PROPERTY(int tabsLeftMargin READ tabsLeftMargin NOTIFY changed)
    // The thin strip under the header, left out when both tabs show.
    Q_PROPERTY(bool stripShown READ stripShown NOTIFY changed)
    // Geometry: the panel hangs from `topOffset` at the left (users) or right edge.
    Q_PROPERTY(bool leftEdge READ leftEdge NOTIFY changed)
    Q_PROPERTY(int edgeMargin READ edgeMargin NOTIFY changed)
    Q_PROPERTY(int panelWidth READ panelWidth NOTIFY changed)
    Q_PROPERTY(int labelWidth READ labelWidth NOTIFY changed)
    Q_PROPERTY(int dividerLeft READ dividerLeft NOTIFY changed)
    Q_PROPERTY(int dividerRight READ dividerRight NOTIFY changed)
    Q_PROPERTY(double topOffset READ topOffset WRITE setTopOffset NOTIFY changed)
    Q_PROPERTY(double screenHeight READ screenHeight WRITE setScreenHeight NOTIFY changed)
    // Where the panel opens: under the caption that opened it (the users or the room caption
    // with its glyph, in the layer's coordinates), kept inside the screen's edges.
    Q_PROPERTY(QRectF usersAnchor READ usersAnchor WRITE setUsersAnchor NOTIFY changed)
    Q_PROPERTY(QRectF roomsAnchor READ roomsAnchor WRITE setRoomsAnchor NOTIFY changed)
    Q_PROPERTY(double screenWidth READ screenWidth WRITE setScreenWidth NOTIFY changed)
    Q_PROPERTY(double panelX READ panelX NOTIFY changed)
    Q_PROPERTY(double listHeight READ listHeight NOTIFY changed)
    Q_PROPERTY(double panelHeight READ panelHeight NOTIFY changed)
    Q_PROPERTY(int entryHeight READ entryHeight CONSTANT)
    Q_PROPERTY(int headerHeight READ headerHeight CONSTANT)
    Q_PROPERTY(int draggedEntry READ draggedEntry NOTIFY dragChanged)
    Q_PROPERTY(int longPressMs READ longPressMs CONSTANT)
    Q_PROPERTY(int resizeMs READ resizeMs CONSTANT)
    Q_PROPERTY(int tabFadeMs READ tabFadeMs CONSTANT)
    Q_PROPERTY(QString usersGlyph READ usersGlyph CONSTANT)
    Q_PROPERTY(QString roomsGlyph READ roomsGlyph CONSTANT)
    Q_PROPERTY(QString zonesGlyph READ zonesGlyph CONSTANT)
    Q_PROPERTY(QString directRoomGlyph READ directRoomGlyph CONSTANT)
    // The windows the tabs switch to.
    Q_PROPERTY(QString roomsWindow READ roomsWindow CONSTANT)
    Q_PROPERTY(QString zonesWindow READ zonesWindow CONSTANT)

public:
    using Translate = PopupMenuEntryModel::Translate;

    ChoralinkPopupMenuState(ChoralinkAppModel& model, Translate translate,
                            DrawerTimings timings = {}, QObject* parent = nullptr);

    // The host shows a window ("0" users, "1" rooms, "9" zones); for rooms and zones it says
    // which of the two lists are there to switch to.
    void show(const QString& window, bool roomsAvailable, bool zonesAvailable);
    // The texts' language changed.
    void retranslate();

    PopupMenuEntryModel* entries() { return &m_entries; }
    const PopupMenuEntryModel* entries() const { return &m_entries; }
    QString window() const { return m_window; }
    bool usersMenu() const;
    QString usersCaption() const;
    bool roomsTabShown() const { return !usersMenu() && m_roomsAvailable; }
    bool zonesTabShown() const { return !usersMenu() && m_zonesAvailable; }
    bool roomsTabActive() const;
    bool zonesTabActive() const;
    QString roomsCaption() const;
    QString zonesCaption() const;
    bool tabsCentred() const { return zonesTabShown(); }
    int tabsLeftMargin() const { return usersMenu() || zonesTabShown() ? 0 : 8; }
    bool stripShown() const { return !(roomsTabShown() && zonesTabShown()); }
    bool leftEdge() const { return usersMenu(); }
    int edgeMargin() const { return usersMenu() ? 48 : 12; }
    int panelWidth() const { return usersMenu() ? 164 : 224; }
    int labelWidth() const { return usersMenu() ? 104 : 110; }
    int dividerLeft() const { return usersMenu() ? 8 : 24; }
    int dividerRight() const { return usersMenu() ? 8 : 16; }
    double topOffset() const { return m_topOffset; }
    void setTopOffset(double offset);
    double screenHeight() const { return m_screenHeight; }
    void setScreenHeight(double height);
    QRectF usersAnchor() const { return m_usersAnchor; }
    void setUsersAnchor(const QRectF& anchor);
    QRectF roomsAnchor() const { return m_roomsAnchor; }
    void setRoomsAnchor(const QRectF& anchor);
    double screenWidth() const { return m_screenWidth; }
    void setScreenWidth(double width);
    // The panel's left edge: below the left of the caption that opened it, but never closer to
    // a screen edge than `edgeMargin` (on a narrow screen it meets that edge, as the panel of a
    // phone does). Without a known caption it stands at its own edge.
    double panelX() const;
    // Every entry, or what fits between the title bar and the screen's bottom (then it scrolls).
    double listHeight() const;
    double panelHeight() const;
    static int entryHeight() { return 42; }
    static int headerHeight() { return 37; }
    int draggedEntry() const { return m_draggedEntry; }
    int longPressMs() const { return int(m_timings.longPress.count()); }
    int resizeMs() const { return int(m_timings.menuResize.count()); }
    int tabFadeMs() const { return int(m_timings.tabFade.count()); }
    static QString usersGlyph();
    static QString roomsGlyph();
    static QString zonesGlyph();
    static QString directRoomGlyph();
    static QString roomsWindow();
    static QString zonesWindow();
    // The keyboard: the next entry from `entry` in the direction of `step`, within the list.
    Q_INVOKABLE int nextEntry(int entry, int step) const;
    QStringList keyControls(int entry) const;
    // Left and Right: the control after `current` in the direction of `step`, wrapping round.
    Q_INVOKABLE QString nextKeyControl(int entry, const QString& current, int step) const;
    // The control a row starts on when the keyboard reaches it.
    Q_INVOKABLE QString firstKeyControl(int entry) const;

    // Input, by entry position.
    Q_INVOKABLE void select(int entry);
    Q_INVOKABLE void tapPower(int entry);
    Q_INVOKABLE void tapUpdate(int entry);
    Q_INVOKABLE void tapDirectRoom(int entry);
    // The keyboard: `control` is one of the entry's keyControls.
    Q_INVOKABLE void activate(int entry, const QString& control);
    // A tap on an inactive tab: "1" rooms, "9" zones.
    Q_INVOKABLE void tapTab(const QString& window);
    // A tap on the dimmed screen beside the panel, and one on the panel that no control took.
    Q_INVOKABLE void tapOutside();
    Q_INVOKABLE void tapPanel();

    // Drag and drop between entries.
    Q_INVOKABLE void dragStarted(int entry);
    Q_INVOKABLE bool dragEntered(int entry);
    Q_INVOKABLE void dragLeft(int entry);
    Q_INVOKABLE void dropped(int entry);
    Q_INVOKABLE void dragEnded();
    // Ends a drag that no view will end: its list was replaced, or the link dropped.
    void cancelDrag();
    // The position a dropped entry is sent with: zones count from the first zone entry.
    int dropPosition(const ChoralinkItem& dropped, int entry) const;

signals:
    void changed();
    void dragChanged();
    // The chosen entry's action, for the host's choice handler.
    void itemTapped(const QString& action);
    // A command to send as it is: power, reboot, direct room, drop.
    void actionTapped(const QString& action);
    void closeRequested();
    void switchRequested(const QString& window);

private:
    void refresh();
    bool takes(int entry) const;
    void setChecked(int entry, int checked);
    QString text(QStringView key) const;

    ChoralinkAppModel& m_model;
    Translate m_translate;
    DrawerTimings m_timings;
    PopupMenuEntryModel m_entries;
    QString m_window;
    bool m_roomsAvailable = false;
    bool m_zonesAvailable = false;
    double m_topOffset = 0;
    double m_screenHeight = 0;
    double m_screenWidth = 0;
    QRectF m_usersAnchor;
    QRectF m_roomsAnchor;
    int m_draggedEntry = -1;
    ChoralinkItemPtr m_dragged;
};
