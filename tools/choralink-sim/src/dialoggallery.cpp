/*
 * Builds two menu windows and interprets the commands that the second one sends back. page() lists
 * entries whose popup actions open dialogs; dialog() fills its entries from m_state and gives
 * their actions the prefix "<user marker>:gallery:". What follows that prefix reaches apply(),
 * which changes m_state and tells the caller whether to build the dialog anew or to show a notice.
 * An action in dialog() and its branch in the pattern of apply() must therefore be changed
 * together.
 */
#include "dialoggallery.h"

#include "serverline.h"

#include <QRegularExpression>

namespace {
const QString kBrowseWindow = QStringLiteral("4");
const QString kPopupWindow = QStringLiteral("6");
// Each entry ends in a semicolon, the last one too. Both lists have three entries, chosen by index
// 0 to 2; apply() has that upper bound written out, so a longer list needs a new bound there.
const QString kSources = QStringLiteral("Radio;Local music;Favourites;");
const QString kRepeats = QStringLiteral("Weekdays;Weekend;Every day;");

QString onOff(bool on) {
    return on ? QStringLiteral("on") : QStringLiteral("off");
}
} // namespace

MenuWindow DialogGallery::page(const Installation::User& user,
                               const Installation::Target& target) const {
    MenuWindow w(kBrowseWindow);
    const QString u = user.marker();
    const QString t = target.marker();
    // The caption is also the second part of the action, as in "dialogs:Timer"; a colon in a
    // caption would add a third part.
    const auto add = [&](const QString& caption, const QString& info, const QString& popup) {
        ServerLine::Action a;
        // Two parts only: the card itself does nothing, its "more" button opens the dialog.
        a.action = QStringLiteral("dialogs:") + caption;
        a.caption = caption;
        a.info = info;
        a.type = QStringLiteral("FOLDER");
        a.popupAction = popup;
        w.add(ServerLine::action(kBrowseWindow, w.next(), a));
    };
    // Popup actions begin with the marker of whatever the dialog belongs to: the user here, the
    // room or zone for the timer below.
    add(QStringLiteral("Every entry kind"), QStringLiteral("one entry of each kind"),
        u + QStringLiteral(":popup:gallery"));
    add(QStringLiteral("Timer"), QStringLiteral("events, days, volume"),
        t + QStringLiteral(":popup:alarm"));
    add(QStringLiteral("Bluetooth"), QStringLiteral("receiver and pairing"),
        t + QStringLiteral(":popup:bluetooth"));
    add(QStringLiteral("Room settings"), QStringLiteral("slider, rocker, check, url"),
        QStringLiteral("menu:room:") + t + QStringLiteral(":popup"));
    add(QStringLiteral("Stations"), QStringLiteral("pictures only"),
        u + QStringLiteral(":popup:airable.radio/wave"));
    add(QStringLiteral("Rename"), QStringLiteral("an edit entry"),
        t + QStringLiteral(":entry:alias:popup"));
    add(QStringLiteral("Sign in"), QStringLiteral("the streaming service's login"),
        u + QStringLiteral(":popup:login:airable.tidal"));
    return w;
}

// Only reads the state, so it can be built again after each Republish and then shows the new
// values.
MenuWindow DialogGallery::dialog(const Installation::User& user, const QString& baseUrl) const {
    MenuWindow w(kPopupWindow);
    // An action that ends in a colon is completed with the value: "treble:" comes back as
    // "treble:set:5", "source:" as "source:2".
    const QString g = user.marker() + QStringLiteral(":gallery:");
    const State& s = m_state;
    w.add(ServerLine::caption(kPopupWindow, w.next(), QStringLiteral("Every entry kind")));
    ServerLine::Action hello;
    hello.action = g + QStringLiteral("hello");
    hello.caption = QStringLiteral("Say hello");
    hello.info = QStringLiteral("%1 so far").arg(s.hellos);
    w.add(ServerLine::action(kPopupWindow, w.next(), hello));
    // Dialogs have no view for a bare picture: the client leaves its place empty.
    w.add(ServerLine::image(kPopupWindow, w.next(), QStringLiteral("covers/default.png")));
    w.add(ServerLine::text(kPopupWindow, w.next(),
                           QStringLiteral("Every kind of entry a dialog can hold. This text can be "
                                          "selected and copied.")));
    w.add(ServerLine::slider(kPopupWindow, w.next(), g + QStringLiteral("treble:"), -10, 10,
                             s.treble, QStringLiteral("dB"), QStringLiteral("Treble")));
    // The time goes out just as it is stored: "6:45" at the start, "06:45" once apply() has set
    // that same time.
    w.add(ServerLine::event(kPopupWindow, w.next(), g + QStringLiteral("timer:"), onOff(s.timerOn),
                            s.days, s.time, s.timerVolume));
    w.add(ServerLine::choice(kPopupWindow, w.next(), g + QStringLiteral("source:"), kSources,
                             s.source));
    w.add(ServerLine::button(kPopupWindow, w.next(), g + QStringLiteral("button:popup"),
                             QStringLiteral("Press me")));
    w.add(ServerLine::edit(kPopupWindow, w.next(), g + QStringLiteral("name:"), s.name, QString()));
    w.add(ServerLine::spacer(kPopupWindow, w.next()));
    w.add(ServerLine::rocker(kPopupWindow, w.next(), g + QStringLiteral("balance:"),
                             QStringLiteral("Balance %1").arg(s.balance)));
    w.add(ServerLine::check(kPopupWindow, w.next(), QStringLiteral("Loudness"),
                            g + QStringLiteral("loudness:"), s.loudness));
    w.add(ServerLine::url(kPopupWindow, w.next(), QStringLiteral("Open the manual"),
                          g + QStringLiteral("manual"), baseUrl + QStringLiteral("manual.html")));
    w.add(ServerLine::login(kPopupWindow, w.next(), QStringLiteral("Sign in to the gallery"),
                            g + QStringLiteral("login:")));
    // A choice second to last gets a switch for the last entry, a timer that shows nothing.
    w.add(ServerLine::choice(kPopupWindow, w.next(), g + QStringLiteral("repeat:"), kRepeats,
                             s.repeat));
    // Must stay the last entry, directly after the repeat choice. It shows the days, time and
    // volume of the first timer, but has its own on/off state, the one part of it that apply()
    // accepts.
    w.add(ServerLine::event(kPopupWindow, w.next(), g + QStringLiteral("repeatTimer:"),
                            onOff(s.repeatOn), s.days, s.time, s.timerVolume));
    return w;
}

// A command that does not fit the pattern changes nothing and returns the default reply,
// Kind::Nothing.
DialogGallery::Reply DialogGallery::apply(const QString& command, const QString& loginUser,
                                          const QString& loginPassword) {
    // The anchors make the whole command match exactly one alternative. The code below picks the
    // branch by group number, counted by opening brackets: hello is 1, the timer takes 3 to 7, the
    // repeat timer is 16. A new capturing group in the middle shifts the numbers after it.
    static const QRegularExpression pattern(QStringLiteral(
        "^(?:(hello)|treble:set:(-?\\d+)|timer:(?:time:(\\d{1,2}):(\\d{2})|mode:(on|off)|"
        "day:([0-6])|volume:(\\d+))|source:(\\d+)|(button:popup)|name:(.+)|balance:(plus|minus)|"
        "loudness:(on|off)|(manual)|login:(.*)|repeat:(\\d+)|repeatTimer:mode:(on|off))$"));
    const QRegularExpressionMatch m = pattern.match(command);
    if (!m.hasMatch()) {
        return {};
    }
    State& s = m_state;
    using Kind = Reply::Kind;
    if (m.hasCaptured(1)) {
        // Counted before the notice is made, so the first greeting is number 1.
        ++s.hellos;
        return {Kind::Notice, QStringLiteral("Hello number %1").arg(s.hellos)};
    }
    if (m.hasCaptured(2)) {
        // The pattern admits any whole number, so the value is held within the slider's range
        // here: "treble:set:25" stores 10.
        s.treble = qBound(-10, m.captured(2).toInt(), 10);
    } else if (m.hasCaptured(3)) {
        // The hour is padded to two digits and the minutes are taken as sent: "7:05" is stored as
        // "07:05".
        s.time = QStringLiteral("%1:%2")
                     .arg(m.captured(3).toInt(), 2, 10, QLatin1Char('0'))
                     .arg(m.captured(4));
    } else if (m.hasCaptured(5)) {
        s.timerOn = m.captured(5) == QLatin1String("on");
    } else if (m.hasCaptured(6)) {
        const int day = m.captured(6).toInt();
        // Flips a single day: day 0 turns "0111110" into "1111110". The pattern allows only 0 to
        // 6, which keeps the index inside the seven characters.
        s.days[day] = s.days.at(day) == QLatin1Char('1') ? QLatin1Char('0') : QLatin1Char('1');
    } else if (m.hasCaptured(7)) {
        s.timerVolume = qBound(0, m.captured(7).toInt(), 40);
    } else if (m.hasCaptured(8)) {
        s.source = qBound(0, m.captured(8).toInt(), 2);
    } else if (m.hasCaptured(9)) {
        return {Kind::Notice, QStringLiteral("Button pressed")};
    } else if (m.hasCaptured(10)) {
        // "name:" with nothing after it does not match the pattern, so it never gets here and the
        // old name stays.
        s.name = m.captured(10).trimmed();
        return {Kind::Notice, QStringLiteral("Name set to ") + s.name};
    } else if (m.hasCaptured(11)) {
        // The rocker sends a direction and not a value; each press moves the balance by one and
        // stops at -10 or 10.
        s.balance = qBound(-10, s.balance + (m.captured(11) == QLatin1String("plus") ? 1 : -1), 10);
    } else if (m.hasCaptured(12)) {
        s.loudness = m.captured(12) == QLatin1String("on");
    } else if (m.hasCaptured(13)) {
        return {Kind::Notice, QStringLiteral("Manual opened in the browser")};
    } else if (m.hasCaptured(14)) {
        // This group may be empty and still count as captured, so a bare "login:" is answered as a
        // wrong password.
        const QString answer = m.captured(14);
        // Split at the first colon: "ann:a:b" is user "ann" with password "a:b". A password may
        // hold colons, a user name may not, and an empty user name is refused.
        const qsizetype colon = answer.indexOf(QLatin1Char(':'));
        const bool right =
            colon > 0 && answer.left(colon) == loginUser && answer.mid(colon + 1) == loginPassword;
        return {Kind::Notice, right ? QStringLiteral("Signed in to the gallery")
                                    : QStringLiteral("Wrong password! Please try again..")};
    } else if (m.hasCaptured(15)) {
        s.repeat = qBound(0, m.captured(15).toInt(), 2);
    } else if (m.hasCaptured(16)) {
        s.repeatOn = m.captured(16) == QLatin1String("on");
    }
    // Reached by the branches that only changed a value; those that answer with a notice have
    // returned already.
    return {Kind::Republish, {}};
}
