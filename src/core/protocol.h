#pragma once

// The vocabulary of the menu-server protocol: ports, discovery texts, the fixed commands the
// client sends, the suffixes it appends to the server's command texts and the markers it looks
// for inside them. No other file spells one of these literals.

#include <QLatin1StringView>
#include <QtGlobal>

#include <string_view>

namespace Protocol {

using L1 = QLatin1StringView;

// Transport.
inline constexpr quint16 menuServerPort = 11224;
inline constexpr quint16 discoveryPort = 11224;
inline constexpr quint16 debugConsolePort = 11244;
inline constexpr L1 discoveryTarget{"255.255.255.255"};
inline constexpr char lineEnd = '\n';

// Discovery datagrams.
inline constexpr L1 discoveryRequest{"CHORALINK:DISCOVER:REQUEST"};
inline constexpr L1 discoveryAnswerPrefix{"CHORALINK:DISCOVER:ANSWER:"};

// Special server lines.
inline constexpr std::string_view keepAliveAnswer{R"({"echo_alive":null})"};

// Fixed client commands.
inline constexpr L1 requestAuthorize{"request_authorize"};
inline constexpr L1 echoAlive{"echo_alive"};
inline constexpr L1 menuHome{"menu:home"};
inline constexpr L1 menuBack{"menu:back"};
inline constexpr L1 menuPagingPrefix{"menu:paging:"};
inline constexpr L1 menuOffUser{"menu:off:user"};
inline constexpr L1 menuOffSystem{"menu:off:system"};
inline constexpr L1 menuBrowsePrefix{"menu:browse:"};
inline constexpr L1 menuBrowseSuffix{":menu:browse"};
inline constexpr L1 rebootSuffix{":reboot"};
inline constexpr int roomIdLength = 15; // "#R" and the 13 characters after it

// Suffixes appended to an entry's command text, without separator.
namespace Suffix {
inline constexpr L1 set{"set:"};
inline constexpr L1 time{"time:"};
inline constexpr L1 modeOn{"mode:on"};
inline constexpr L1 modeOff{"mode:off"};
inline constexpr L1 day{"day:"};
inline constexpr L1 volume{"volume:"};
inline constexpr L1 plus{"plus"};
inline constexpr L1 minus{"minus"};
inline constexpr L1 on{"on"};
inline constexpr L1 off{"off"};
inline constexpr L1 pause{"pause"};
inline constexpr L1 next{"next"};
inline constexpr L1 previous{"previous"};
inline constexpr L1 shuffle{"shuffle"};
inline constexpr L1 repeat{"repeat"};
inline constexpr L1 seek{"seek:"};
inline constexpr L1 remoteAuth{"auth:"};
inline constexpr L1 remoteOff{"off:"};
inline constexpr L1 loginSeparator{":"};
inline constexpr L1 searchFilterSeparator{":"};
} // namespace Suffix

// Markers the client looks for inside the server's command texts.
namespace Marker {
inline constexpr L1 user{"#U"};
inline constexpr L1 room{"#R"};
inline constexpr L1 zone{"#Z"};
inline constexpr L1 favorites{"#Y"};
inline constexpr L1 menuUser{"menu:user:"};
inline constexpr L1 menuRoom{"menu:room:"};
inline constexpr L1 menuZone{"menu:zone:"};
inline constexpr L1 menuDirect{"menu:direct:"};
inline constexpr L1 kindUser{":user"};
inline constexpr L1 kindRoom{":room"};
inline constexpr L1 kindZone{":zone"};
inline constexpr L1 kindDevice{":device"};
inline constexpr L1 search{":search:"};
inline constexpr L1 popup{":popup"};
inline constexpr L1 popupAlarm{":popup:alarm"};
inline constexpr L1 bluetooth{":bluetooth"};
inline constexpr L1 seek{":seek:"};
inline constexpr L1 set{":set:"};
inline constexpr L1 aliasSet{"entry:alias:set:"};
inline constexpr L1 browse{":browse:"};
inline constexpr L1 airableBrowser{":airable:select:browser:"};
inline constexpr L1 musicBrowser{":music:select:browser:"};
inline constexpr L1 loginServices[] = {L1{":browse:airable.napster"}, L1{":browse:airable.deezer"},
                                       L1{":browse:airable.tidal"}, L1{":browse:airable.qobuz"}};
inline constexpr L1 spotifyIntent{"intent:spotify"};
inline constexpr L1 stream{":stream"};
inline constexpr L1 streamEntry{":stream:"};
inline constexpr L1 menuDrag{":menu:drag:"};
inline constexpr L1 menuFolder{":menu:folder:"};
inline constexpr L1 playlistPlay{";play:"};
inline constexpr L1 volume{"volume"};
inline constexpr L1 mute{"mute"};
inline constexpr L1 muted{":off"};
inline constexpr L1 secondLine{":!"};
inline constexpr L1 playingIcon{"_white"};
inline constexpr L1 powerGreen{"power_green"};
inline constexpr L1 powerGray{"power_gray"};
inline constexpr L1 powerBlue{"power_blue"};
inline constexpr L1 updateReady{"Success"};
inline constexpr L1 active{"1"};
// The info values of an entry whose update is under way, and of a room that is rebooting.
inline constexpr L1 updateRunning[] = {L1{"Start"}, L1{"Run"}, L1{"Download"}, L1{"Progress"}};
inline constexpr L1 rebooting{"Reboot"};
// Inside a caption: the entry has an alarm set; it is shown as a glyph, never as text.
inline constexpr L1 alarm{"\\alarm"};
// A zone entry inside a rooms or zones menu; drop positions of zones count from the first one.
inline constexpr L1 menuZoneEntry{":menu:zone:"};
inline constexpr char fieldSeparator = ':';
} // namespace Marker

// Favourites: the entry type of a folder, and the pieces of the drag-and-drop commands.
namespace Favorites {
inline constexpr L1 folderType{"FOLDER"};
inline constexpr L1 dragWord{"drag"};     // in a folder's drag command, replaced by the next
inline constexpr L1 folderWord{"folder"}; // to move an entry into that folder
inline constexpr L1 move{"move:"};
inline constexpr L1 createFolder{":menu:popup:folder:create:"};
inline constexpr L1 deleteWord{"delete"}; // after a dragged entry's drag command: delete it
} // namespace Favorites

// The state of a browser list's first entry that asks for a cover grid instead of cards.
inline constexpr L1 coverGridState{"1"};

// Markers of the device settings in the settings window.
namespace Setting {
inline constexpr L1 locale{"setting:locale:"};
inline constexpr L1 wlanLatency{"setting:wlan_latency:"};
inline constexpr L1 lanLatency{"setting:lan_latency:"};
inline constexpr L1 multicast{"setting:multicast:"};
inline constexpr L1 device{"setting:device:"};
inline constexpr L1 zones{":setting:zones:"};
inline constexpr L1 users{":setting:users:"};
inline constexpr L1 clientUpdate{":setting:client_update:"};
inline constexpr L1 ble{":setting:ble:"};
inline constexpr L1 deviceRestart{":device:restart"};
inline constexpr L1 factoryReset{":debug:factory:reset"};
inline constexpr L1 eraseWlan{":debug:erase:wlan"};
inline constexpr L1 eraseEeprom{":debug:erase:eeprom"};
inline constexpr L1 remotePort{"rport:"};
inline constexpr L1 clientIdCaption{"Client ID"};
// The remote access commands the settings screen asks about in its own dialog.
inline constexpr L1 remoteAuthCommand{":rport:auth"};
inline constexpr L1 remoteOffCommand{":rport:off"};
} // namespace Setting

// The path caption of the server's top menu.
inline constexpr L1 homePath{"Home"};

// The server's configuration page, opened in the platform's browser on the server's host.
inline constexpr L1 configuratorScheme{"http"};
inline constexpr L1 configuratorPath{"/configurator/index.html"};

// Window numbers and their roles.
namespace Window {
inline constexpr L1 users{"0"};
inline constexpr L1 rooms{"1"};
inline constexpr L1 mixer{"2"};
inline constexpr L1 playlist{"3"};
inline constexpr L1 browser{"4"};
inline constexpr L1 timer{"5"};
inline constexpr L1 popup{"6"};
inline constexpr L1 group{"7"};
inline constexpr L1 settings{"8"};
inline constexpr L1 zones{"9"};
inline constexpr L1 bluetooth{"10"};
inline constexpr L1 favorites{"11"};
inline constexpr L1 devices{"12"};
inline constexpr int count = 13;
} // namespace Window

// Popup kind of a "publish" that is a transient notice.
inline constexpr int popupKindToast = 3;

// Members and opcodes of server lines.
namespace Key {
inline constexpr std::string_view authorized{"authorized"};
inline constexpr std::string_view window{"window"};
inline constexpr std::string_view opcode{"opcode"};
inline constexpr std::string_view itemCount{"item_count"};
inline constexpr std::string_view url{"url"};
inline constexpr std::string_view caption{"caption"};
inline constexpr std::string_view image{"image"};
inline constexpr std::string_view state{"state"};
inline constexpr std::string_view popup{"popup"};
inline constexpr std::string_view scrollId{"scroll_id"};
inline constexpr std::string_view itemId{"item_id"};
inline constexpr std::string_view action{"action"};
inline constexpr std::string_view info{"info"};
inline constexpr std::string_view icon{"icon"};
inline constexpr std::string_view iconAction{"icon_action"};
inline constexpr std::string_view popupAction{"popup_action"};
inline constexpr std::string_view dragAction{"drag_action"};
inline constexpr std::string_view type{"type"};
inline constexpr std::string_view typeImage{"type_image"};
inline constexpr std::string_view min{"min"};
inline constexpr std::string_view max{"max"};
inline constexpr std::string_view pos{"pos"};
inline constexpr std::string_view unit{"unit"};
inline constexpr std::string_view mode{"mode"};
inline constexpr std::string_view days{"days"};
inline constexpr std::string_view time{"time"};
inline constexpr std::string_view volume{"volume"};
inline constexpr std::string_view choice{"choice"};
inline constexpr std::string_view selected{"selected"};
inline constexpr std::string_view username{"username"};
inline constexpr std::string_view password{"password"};
inline constexpr std::string_view checked{"checked"};
inline constexpr std::string_view enabled{"enabled"};
inline constexpr std::string_view duration{"duration"};
inline constexpr std::string_view position{"position"};
inline constexpr std::string_view line1{"line_1"};
inline constexpr std::string_view line2{"line_2"};
} // namespace Key

namespace Opcode {
inline constexpr std::string_view prepare{"prepare"};
inline constexpr std::string_view path{"path"};
inline constexpr std::string_view favoritePath{"favorite_path"};
inline constexpr std::string_view artwork{"artwork"};
inline constexpr std::string_view busy{"busy"};
inline constexpr std::string_view publish{"publish"};
inline constexpr std::string_view scroll{"scroll"};
inline constexpr std::string_view player{"player"};
inline constexpr std::string_view action{"action"};
inline constexpr std::string_view image{"image"};
inline constexpr std::string_view text{"text"};
inline constexpr std::string_view slider{"slider"};
inline constexpr std::string_view event{"event"};
inline constexpr std::string_view choice{"choice"};
inline constexpr std::string_view button{"button"};
inline constexpr std::string_view edit{"edit"};
inline constexpr std::string_view caption{"caption"};
inline constexpr std::string_view spacer{"spacer"};
inline constexpr std::string_view rocker{"rocker"};
inline constexpr std::string_view login{"login"};
inline constexpr std::string_view check{"check"};
inline constexpr std::string_view url{"url"};
} // namespace Opcode

inline constexpr std::string_view busyOn{"1"};
inline constexpr std::string_view http{"http:"};
inline constexpr std::string_view https{"https:"};

// Refusal text for any line before the authorization answer.
inline constexpr L1 notAuthorized{"NOT AUTHORIZED"};

// A "prepare" for more entries than this is refused: a hostile or broken server could otherwise
// make the client allocate items until it runs out of memory.
inline constexpr int maxItemCount = 100000;

// A server line longer than this is dropped: a peer that never sends a line end could otherwise
// make the client buffer without bound.
inline constexpr qsizetype maxLineBytes = 4 * 1024 * 1024;

} // namespace Protocol
