#pragma once

#include "drawerrowbuilder.h"
#include "drawerrowmodel.h"
#include "drawersections.h"
#include "drawertimings.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ChoralinkAppModel;

// The drawer's side panel: whether it is shown, which of its sections are closed, its rows, kept
// in step with the users, rooms, zones and devices windows and with the sections, and
// everything the user does in it. It sends nothing itself: each tap leaves as one of its
// signals, which the main screen handles (drawerItemTapped for the tools and links,
// popUpTapped for an entry's popup, actionTapped for update, direct-room and drag-and-drop
// commands).
//
// The view binds to the rows' roles and forwards its input by row; drag marks are written into
// the entries' `checked` through this state.
class ChoralinkDrawerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main screen's drawer control owns the drawer's state.")
    Q_PROPERTY(DrawerRowModel* rows READ rows CONSTANT)
    // The panel is laid out on screen.
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    // The row being dragged, -1 while nothing is carried.
    Q_PROPERTY(int draggedRow READ draggedRow NOTIFY dragChanged)
    Q_PROPERTY(QString draggedCaption READ draggedCaption NOTIFY dragChanged)
    Q_PROPERTY(int panelWidth READ panelWidth CONSTANT)
    // "Choralink " and "v" with the program's version, under the brand picture.
    Q_PROPERTY(QString nameText READ nameText CONSTANT)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    Q_PROPERTY(int slideMs READ slideMs CONSTANT)
    Q_PROPERTY(int sectionMs READ sectionMs CONSTANT)
    Q_PROPERTY(int longPressMs READ longPressMs CONSTANT)
    Q_PROPERTY(int prepareMs READ prepareMs CONSTANT)
    Q_PROPERTY(QString directRoomGlyph READ directRoomGlyph CONSTANT)

public:
    using Translate = DrawerRowBuilder::Translate;

    ChoralinkDrawerState(ChoralinkAppModel& model, Translate translate, DrawerTimings timings = {},
                         QObject* parent = nullptr);

    DrawerRowModel* rows() { return &m_rows; }
    const DrawerRowModel* rows() const { return &m_rows; }
    int draggedRow() const { return m_draggedRow; }
    QString draggedCaption() const;
    static int panelWidth() { return 272; }
    static QString nameText();
    static QString versionText();
    int slideMs() const { return int(m_timings.slide.count()); }
    int sectionMs() const { return int(m_timings.section.count()); }
    int longPressMs() const { return int(m_timings.longPress.count()); }
    int prepareMs() const { return int(m_timings.prepare.count()); }
    static QString directRoomGlyph();

    bool shown() const { return m_shown; }
    // The view reports the panel shown or gone (a swipe, a tap beside it, a key, a request).
    Q_INVOKABLE void setShown(bool shown);
    const DrawerSections& sections() const { return m_sections; }
    void setSections(const DrawerSections& sections);
    // A section ("users", "rooms", ...) opened or closed, as the main screen decided.
    void setSectionCollapsed(QStringView section, bool collapsed);
    // The link dropped or a new one was made: the panel went with the main screen, and a drag
    // under way with it.
    void resetSession();

    // Whether the "Tavik Connect" tool (speaker setup over Bluetooth LE) is offered.
    void setBleOffered(bool offered);
    bool bleOffered() const { return m_options.bleOffered; }
    // The texts' language changed: captions are read again.
    void retranslate();
    // Builds the rows again from the model.
    void rebuild();

    // Input by row.
    Q_INVOKABLE void tap(int row);
    Q_INVOKABLE void toggle(int row);
    Q_INVOKABLE void pressUpdate(int row);
    Q_INVOKABLE void pressDirectRoom(int row);
    Q_INVOKABLE void pressMore(int row);
    // The keyboard: `control` is one of the row's keyControls.
    Q_INVOKABLE void activate(int row, const QString& control);
    // The next row from `row` in the direction of `step` that the keyboard can use; `row`
    // itself when there is none. From -1 downwards it is the first such row.
    Q_INVOKABLE int nextKeyRow(int row, int step) const;
    QStringList keyControls(int row) const;
    // Left and Right: the control after `current` in the direction of `step`, wrapping round.
    Q_INVOKABLE QString nextKeyControl(int row, const QString& current, int step) const;
    // The control a row starts on when the keyboard reaches it.
    Q_INVOKABLE QString firstKeyControl(int row) const;

    // Drag and drop inside an open section.
    Q_INVOKABLE void dragStarted(int row);
    // A dragged entry is held over a row: true when the row takes it (its mark becomes 2).
    Q_INVOKABLE bool dragEntered(int row);
    Q_INVOKABLE void dragLeft(int row);
    Q_INVOKABLE void dropped(int row);
    Q_INVOKABLE void dragEnded();
    // Ends a drag that no view will end: its entry is gone, or the link dropped.
    void cancelDrag();

signals:
    void shownChanged();
    void dragChanged();
    // A tool or link ("settings", "debug", ...), or a user, room or zone chosen.
    void drawerItemTapped(const QString& id);
    // An entry's popup action.
    void popUpTapped(const QString& popupAction);
    // A command to send as it is: update, reboot, direct room, drop.
    void actionTapped(const QString& action);
    // A section's header was tapped: it asks to be opened or closed.
    void sectionCollapseRequested(const QString& section, bool collapsed);
    // A tool, link or the settings were chosen: the drawer makes way for what they open.
    void leaveRequested();

private:
    void setChecked(int row, int checked);
    bool takes(int row) const;

    ChoralinkAppModel& m_model;
    DrawerRowBuilder::Options m_options;
    DrawerTimings m_timings;
    DrawerRowModel m_rows;
    DrawerSections m_sections;
    bool m_shown = false;
    int m_draggedRow = -1;
    ChoralinkItemPtr m_dragged;
};
