/*
 * Derives what the title bar shows from the app model, the navigation, the search and the player
 * bar at the moment it is asked, and stores only the bar's width itself. The constructor funnels
 * the signals of those sources into the one changed signal, on which QML reads the properties
 * again. Two questions steer the leading control: whether a search is shown, and whether the top
 * of the favourites is in view. Its glyph, name and tap ask them in the same order and have to
 * stay in step, or the button would do something other than it shows.
 */
#include "titlebarstate.h"

#include "mainwidgetstate.h"
#include <core/choralinkappmodel.h>
#include <core/protocol.h>
#include <ui/glyph.h>

#include <algorithm>

namespace {
namespace Window = Protocol::Window;
// A room caption carries this word when an alarm is set; the title shows a glyph instead.
const QString kAlarmWord = QStringLiteral("\\alarm");
// The close symbol of the search bar, drawn in the text font.
const QString kCloseSymbol = QStringLiteral("\u2715");
// For a bar 720 wide these give captions of 200 without the search button and 160 with it.
constexpr double kCaptionDivisor = 3.6;
constexpr double kCaptionDivisorWithSearch = 4.5;
} // namespace

// The model is dereferenced and the navigation, search and player bar are connected right here, so
// the main widget must already have them when this object is made.
TitleBarState::TitleBarState(MainWidgetState& mainWidget, QObject* parent)
    : QObject(parent), m_mainWidget(mainWidget), m_model(*mainWidget.model()) {
    connect(&m_model, &ChoralinkAppModel::connectionStateChanged, this, &TitleBarState::changed);
    connect(mainWidget.navigation(), &MainNavigation::browseChanged, this, &TitleBarState::changed);
    connect(mainWidget.search(), &SearchControl::changed, this, &TitleBarState::changed);
    connect(mainWidget.playerBar(), &ChoralinkPlayerState::changed, this, &TitleBarState::changed);
    // Windows with other names pass without effect, because each emission makes QML evaluate its
    // bindings to these properties again.
    connect(&m_model, &ChoralinkAppModel::windowPublished, this, [this](const QString& window) {
        if (window == Window::users || window == Window::rooms || window == Window::zones ||
            window == Window::devices) {
            emit changed();
        }
    });
}

bool TitleBarState::searchShown() const {
    return m_mainWidget.search()->hasSearchPopUpEntry();
}

// An expanded player makes this false even at the top of the favourites, so the leading control
// then turns into back.
bool TitleBarState::atFavoritesTop() const {
    return m_mainWidget.navigation()->isFavoritesTop() && !m_mainWidget.playerBar()->expanded();
}

QString TitleBarState::leadingGlyph() const {
    if (searchShown()) {
        return kCloseSymbol;
    }
    if (!atFavoritesTop()) {
        return Glyph::glyphText(Glyph::back);
    }
    return Glyph::glyphText(m_model.hasUpdateDevice() ? Glyph::drawerUpdate : Glyph::menu);
}

bool TitleBarState::leadingUsesIconFont() const {
    return !searchShown();
}

QString TitleBarState::leadingName() const {
    if (searchShown()) {
        return m_mainWidget.translate(u"Cancel");
    }
    // The drawer has no text of its own in the client's two languages.
    return atFavoritesTop() ? QStringLiteral("Menu") : m_mainWidget.translate(u"Browser - Back");
}

// The caption width and searchTap() rely on this answer too, so a new condition here also changes
// how much room the captions get and when a tap counts.
bool TitleBarState::searchButtonVisible() const {
    return !searchShown() && m_model.connected() && m_mainWidget.search()->searchEntry() &&
           !m_mainWidget.playerBar()->expanded() && !m_mainWidget.navigation()->favoritesShown();
}

QString TitleBarState::searchButtonTooltip() const {
    return m_mainWidget.translate(u"Browser - Search");
}

bool TitleBarState::userRowVisible() const {
    return m_model.connected() && !m_model.window(QString(Window::users)).isEmpty();
}

// The counterpart of userRowVisible(): while connected exactly one of the two is true, and without
// a connection both are false, so a lost connection is not shown as absent users.
bool TitleBarState::usersOffline() const {
    return m_model.connected() && m_model.window(QString(Window::users)).isEmpty();
}

QString TitleBarState::usersOfflineText() const {
    return m_mainWidget.translate(u"All users offline");
}

QString TitleBarState::userCaption() const {
    return m_model.getActiveItem(QString(Window::users))->caption();
}

// Zone is the fallback: an action without the room marker, an empty one included, gets the zone
// glyph.
QString TitleBarState::roomGlyph() const {
    const auto room = m_model.getActiveItem(QString(Window::rooms));
    return Glyph::glyphText(room->action().contains(Protocol::Marker::kindRoom) ? Glyph::room
                                                                                : Glyph::zone);
}

// Works on its own copy, so the model's caption keeps the word that roomHasAlarm() looks for.
// "Kitchen\alarm" is shown as "Kitchen".
QString TitleBarState::roomCaption() const {
    QString caption = m_model.getActiveItem(QString(Window::rooms))->caption();
    return caption.remove(kAlarmWord);
}

bool TitleBarState::roomHasAlarm() const {
    return m_model.getActiveItem(QString(Window::rooms))->caption().contains(kAlarmWord);
}

double TitleBarState::captionWidthDivisor() const {
    // Room is kept for the search button only where it stands: at the favourites or with the
    // player open the captions have the whole width.
    return searchButtonVisible() ? kCaptionDivisorWithSearch : kCaptionDivisor;
}

// Writing the same width again emits nothing, which keeps a binding that writes the width from
// setting off needless updates.
void TitleBarState::setBarWidth(double width) {
    if (width != m_barWidth) {
        m_barWidth = width;
        emit changed();
    }
}

// A bar 900 wide without the search button would give 250 and is held at 240; before the view has
// set a width the result is 0.
double TitleBarState::captionWidth() const {
    return std::clamp(m_barWidth / captionWidthDivisor(), 0.0, captionMaxWidth);
}

QString TitleBarState::pathLine() const {
    const QString& path = m_mainWidget.navigation()->path();
    return path == Protocol::homePath ? m_mainWidget.translate(u"All sources") : path;
}

QString TitleBarState::searchPlaceholder() const {
    return m_mainWidget.translate(u"Search music..");
}

void TitleBarState::leadingTap() {
    if (searchShown()) {
        m_mainWidget.search()->clear();
        return;
    }
    // Reached only with no search shown, so closing a search takes precedence over the drawer and
    // over going back.
    if (atFavoritesTop()) {
        m_mainWidget.drawer()->open(m_model.hasUpdateDevice() ? DrawerControl::Sections::DevicesOpen
                                                              : DrawerControl::Sections::AsTheyAre);
        return;
    }
    m_mainWidget.navigation()->onBackTap();
}

void TitleBarState::searchTap() {
    // Asked again at the tap, so a call that arrives while the button is hidden starts no search.
    if (searchButtonVisible()) {
        m_mainWidget.search()->request();
    }
}

void TitleBarState::userTap() {
    m_mainWidget.menus()->openUsers();
}

void TitleBarState::roomTap() {
    m_mainWidget.menus()->openRoomsOrZones();
}

void TitleBarState::userLongPress() {
    m_mainWidget.drawer()->open(DrawerControl::Sections::UsersOpen);
}

void TitleBarState::roomLongPress() {
    m_mainWidget.drawer()->open(DrawerControl::Sections::RoomsAndZonesOpen);
}
