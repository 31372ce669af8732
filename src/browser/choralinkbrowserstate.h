#pragma once

#include "choralinkbrowseritemmodel.h"
#include <core/choralinkitem.h>
#include <core/scrollposition.h>
#include <ui/viewtimings.h>

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The browser: the large list of the main screen showing the browse window or the favourites.
// It holds a new page back until the old one has faded out, scrolls to the entry the server
// names, composes the favourites' drag-and-drop commands and reports taps. It sends nothing
// itself: every command leaves through actionTapped (sent as is) or popUpTapped (sent, and a
// popup is expected), which the main screen connects to its handlers.
//
// The view binds to the properties and to the roles of `items`, animates what scrollRequested
// asks for, reports the end of every fade animation, and forwards its input by row.
// Every handler changes what it changes and then emits `changed` once.
class ChoralinkBrowserState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The client makes the browser state.")
    Q_PROPERTY(ChoralinkBrowserItemModel* items READ items CONSTANT)
    Q_PROPERTY(bool isFavorite READ isFavorite NOTIFY changed)
    Q_PROPERTY(bool isGridView READ isGridView NOTIFY changed)
    Q_PROPERTY(bool fadedOut READ fadedOut NOTIFY changed)
    Q_PROPERTY(bool inFolder READ inFolder NOTIFY changed)
    // The view sets the screen size; the layout numbers follow from it.
    Q_PROPERTY(QSizeF screenSize READ screenSize WRITE setScreenSize NOTIFY changed)
    Q_PROPERTY(double visibleHeight READ visibleHeight NOTIFY changed)
    Q_PROPERTY(int gridColumns READ gridColumns NOTIFY changed)
    Q_PROPERTY(int cardColumns READ cardColumns NOTIFY changed)
    Q_PROPERTY(double coverWidth READ coverWidth NOTIFY changed)
    Q_PROPERTY(double dragCardWidth READ dragCardWidth NOTIFY changed)
    // The cover grid and the favourites scroll on ownScrollController, the other card lists on
    // scrollController (the app model's, watched for paging). The view reports whether a list
    // is currently attached to each.
    Q_PROPERTY(bool usesOwnScroll READ usesOwnScroll NOTIFY changed)
    Q_PROPERTY(ScrollPosition* ownScrollController READ ownScrollController CONSTANT)
    Q_PROPERTY(ScrollPosition* scrollController READ scrollController WRITE setScrollController
                   NOTIFY changed)
    Q_PROPERTY(bool ownListAttached READ ownListAttached WRITE setOwnListAttached NOTIFY changed)
    Q_PROPERTY(
        bool browseListAttached READ browseListAttached WRITE setBrowseListAttached NOTIFY changed)
    Q_PROPERTY(int fadeDuration READ fadeDuration CONSTANT)
    // The row being dragged, -1 when nothing is carried; the view writes it.
    Q_PROPERTY(int draggedRow READ draggedRow WRITE setDraggedRow NOTIFY changed)
    Q_PROPERTY(bool dragging READ dragging NOTIFY changed)

public:
    // Pixels per entry and the inset of the screen that the list never covers; fixed values of
    // the browser, deliberately not taken from the layout.
    static constexpr double entryStep = 107;
    static constexpr double screenInset = 280;
    static constexpr double edgeScrollStep = 64;

    explicit ChoralinkBrowserState(QObject* parent = nullptr);
    explicit ChoralinkBrowserState(const ViewTimings& timings, QObject* parent = nullptr);

    ChoralinkBrowserItemModel* items() { return &m_model; }
    bool isFavorite() const { return m_isFavorite; }
    bool isGridView() const;
    bool fadedOut() const { return m_fadedOut; }
    bool inFolder() const { return m_inFolder; }

    QSizeF screenSize() const { return m_screenSize; }
    void setScreenSize(const QSizeF& size);
    double visibleHeight() const { return m_visibleHeight; }
    int gridColumns() const;
    int cardColumns() const;
    double coverWidth() const;
    double dragCardWidth() const;

    bool usesOwnScroll() const { return isGridView() || m_isFavorite; }
    ScrollPosition* ownScrollController() { return &m_ownScrollController; }
    ScrollPosition* scrollController() const { return m_scrollController; }
    void setScrollController(ScrollPosition* controller);
    bool ownListAttached() const { return m_ownListAttached; }
    void setOwnListAttached(bool attached);
    bool browseListAttached() const { return m_browseListAttached; }
    void setBrowseListAttached(bool attached);
    int fadeDuration() const { return int(m_timings.browserFade.count()); }

    // Lookup of localized texts for the type labels.
    void setTranslate(ChoralinkBrowserItemModel::Translate translate);

    // Called by the main screen.
    // A new list: shown at once, or held back while a navigation waits for the fade-out.
    void updateItems(const ChoralinkItemList& items, bool inFolder);
    // The page is about to change: fade out and hold back the next list.
    void updateFadeOut();
    // The page faded out for nothing (a dialog came instead of a new list): it fades back in.
    // A list already held back is shown as usual.
    void cancelFadeOut();
    // Remembers a scroll target; the scroll happens after the next list update.
    void scrollTo(int index, bool favorites);

    // Called by the view.
    // A fade animation of the list has ended (out or in).
    Q_INVOKABLE void fadeAnimationEnded();
    // A tap on an entry: a cover tile always, a card only when its tapEnabled role is set.
    Q_INVOKABLE void tapEntry(int row);
    // A long press on a cover tile opens the entry's popup.
    Q_INVOKABLE void longPressCover(int row);
    // A tap on a card's "more" button; does nothing unless its moreActive role is set.
    Q_INVOKABLE void tapMore(int row);
    // The keyboard's "more" (the context-menu key): a cover's long press, a card's "more".
    Q_INVOKABLE void openMore(int row);

    // Drag and drop of favourites, by row in `items`; dragged is -1 when nothing is carried.
    // The type picture of a card (folderTarget role): true when it takes the dragged entry;
    // when false the card's own drop target should get the drag.
    Q_INVOKABLE bool folderLabelWillAccept(int dragged, int target);
    Q_INVOKABLE void folderLabelLeft(int target);
    Q_INVOKABLE void folderLabelDropped(int dragged, int target);
    // A card takes every entry: dropping reorders.
    Q_INVOKABLE void cardDragEntered(int target);
    Q_INVOKABLE void cardDragLeft(int target);
    Q_INVOKABLE void cardDropped(int dragged, int target);
    int draggedRow() const { return m_draggedRow; }
    void setDraggedRow(int row);
    bool dragging() const { return m_draggedRow >= 0; }
    // The delete target beside the list takes any dragged entry: dropping deletes it.
    Q_INVOKABLE void deleteTargetDropped();
    Q_INVOKABLE void deleteTargetLeft();
    // The entry being dragged, for drop targets outside the list; empty while none is.
    Q_INVOKABLE QString draggedCaption() const;
    Q_INVOKABLE QString draggedAction() const;
    // The strips along the top and bottom edge of the list: scroll while an entry is held there.
    Q_INVOKABLE void edgeScrollStart(bool bottom);
    Q_INVOKABLE void edgeScrollEnd();

signals:
    void changed();
    // An entry's drag mark was written; `row` is its row in `items`.
    void itemChanged(int row);
    // Animate the list on the own or the app model's scroll controller to `offset`, linearly.
    void scrollRequested(bool ownList, double offset, int durationMs);
    // Commands for the main screen: sent as is, or sent expecting a popup.
    void actionTapped(const QString& action);
    void popUpTapped(const QString& action);

private:
    void _onActionTap(const QString& action);
    void _showItems(const ChoralinkItemList& items);
    void _scroll();
    void _scrollTimerFired();
    void _edgeScrollStep();
    void _setChecked(int row, int checked);
    bool _folderLabelTakes(int dragged, int target) const;
    ChoralinkItemPtr _itemAt(int row) const { return m_model.itemAt(row); }

    ViewTimings m_timings;
    ChoralinkBrowserItemModel m_model;
    ScrollPosition m_ownScrollController;
    QPointer<ScrollPosition> m_scrollController;
    QTimer m_scrollTimer;
    QTimer m_edgeScrollTimer;
    bool m_edgeScrollDown = false;

    ChoralinkItemList m_pendingItems;
    bool m_isFavorite = true;
    bool m_fadedOut = false;
    bool m_updateNow = true;
    int m_browseScrollIndex = 0;
    int m_favoritesScrollIndex = 0;
    bool m_scrollPending = false;
    double m_visibleHeight = 100;
    bool m_inFolder = false;
    QSizeF m_screenSize;
    bool m_ownListAttached = false;
    bool m_browseListAttached = false;
    int m_draggedRow = -1;
};
