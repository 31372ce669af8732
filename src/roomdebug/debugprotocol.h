#pragma once

// The vocabulary of the server's debug console: the marker lines, the commands the client
// writes and the line bound. No other file of the room diagnostics spells one of these.

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QtGlobal>

namespace DebugProtocol {

using L1 = QLatin1StringView;

// The console's menu ends with this entry; seeing it means the console is ready for commands.
inline constexpr L1 statusOffEntry{"9 = status:off"};
// A room list line carries the room's id after this marker.
inline constexpr L1 roomMarker{"#R"};
// A statistics line names its room before this.
inline constexpr L1 statisticsMarker{":debug:"};

// Commands; every one ends in commandEnd.
inline constexpr QByteArrayView roomListRequest{"2"};
inline constexpr QByteArrayView verboseToggle{"8"};
inline constexpr QByteArrayView audioOn{":debug:audio:on"};
inline constexpr QByteArrayView audioOff{":debug:audio:off"};
inline constexpr QByteArrayView audioClear{":debug:audio:clear"};
inline constexpr QByteArrayView commandEnd{"\r\n"};

// The console's lines are short; a longer one is dropped unread, so that a peer that never ends
// its line cannot make the client grow without bound.
inline constexpr qsizetype maxLineBytes = 64 * 1024;

} // namespace DebugProtocol
