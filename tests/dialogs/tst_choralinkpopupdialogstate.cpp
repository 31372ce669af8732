// The popup dialog's state without a window: which entries a list of items gives, what each
// input sends through which callback and in which order, and the readings of odd server data.
#include "../common/consolelog.h"
#include <core/choralinkitemlistmodel.h>
#include <core/choralinklocalizations.h>
#include <core/textentrystate.h>
#include <core/urllauncher.h>
#include <dialogs/choralinkpopupdialogstate.h>
#include <ui/choralinkrockerstate.h>
#include <ui/sendthrottle.h>

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using Kind = DialogEntry::Kind;
using Type = ChoralinkItemType;

// One item as a row of a table names it.
struct ItemSpec {
    // A row that names no kind is an action, so a row with only an action and an image already
    // describes a picture action.
    Type kind = Type::Action;
    QString action;
    QString caption;
    QString info;
    QString image;
    QString url;
    QString time;
    QString days;
    QString mode;
    QString choice;
    // The numbers a row leaves out are zero, and some rows count on it: the bass slider of
    // commands_data() names no position and therefore stands at 0.
    int min = 0;
    int max = 0;
    int pos = 0;
    int volume = 0;
    int selected = 0;
    int checked = 0;
};

// The kind is written into itemType as a plain int. That lets a row carry a value the enum has no
// name for, such as Type(42), and reach the dialog the way an unknown number from a server would.
ChoralinkItemPtr make(const ItemSpec& s) {
    ChoralinkItemPtr item = makeChoralinkItem();
    item->itemType = int(s.kind);
    item->setAction(s.action);
    item->setCaption(s.caption);
    item->setInfo(s.info);
    item->setImage(s.image);
    item->setUrl(s.url);
    item->setTime(s.time);
    item->setDays(s.days);
    item->setMode(s.mode);
    item->setChoice(s.choice);
    item->min = s.min;
    item->max = s.max;
    item->pos = s.pos;
    item->volume = s.volume;
    item->selected = s.selected;
    item->checked = s.checked;
    return item;
}

// The order of the rows is kept, so the index of a row here is the position the tests later pass
// to tap(), entryFor() and the other calls.
ChoralinkItemList makeAll(const QList<ItemSpec>& specs) {
    ChoralinkItemList items;
    for (const ItemSpec& s : specs) {
        items.append(make(s));
    }
    return items;
}

// Short periods keep the waiting tests quick. The 40 ms between slider sends must still be longer
// than a few calls in a row take, because the slider test expects moves made back to back to fall
// into one period.
DialogTimings fastTimings() {
    DialogTimings t;
    t.rocker.interval = DialogTimings::Ms(100);
    t.rocker.farInterval = DialogTimings::Ms(10);
    t.sliderSendInterval = DialogTimings::Ms(40);
    return t;
}

// Everything the dialog hands its host, in order, as one trace: "close", "update",
// "action <text>", "popup <text>", "popup* <text>" (marked as carrying a password) and
// "open <url>" from the url launcher.
struct TraceUrls : UrlLauncher {
    // Points at the host's trace and is not owned. openUrl() writes through it unchecked, so it
    // has to be set before the dialog can open a page.
    QStringList* trace = nullptr;
    // The fake reports completion before it returns. Whatever the dialog does once a page is open
    // is therefore in the trace when tap() comes back, and a test can compare without waiting.
    void openUrl(const QUrl& url, std::function<void()> done) override {
        *trace << QStringLiteral("open ") + url.toString();
        done();
    }
};

// The dialog is given the addresses of the other members, so it is declared last: members are
// destroyed in reverse order, and it goes first while its inputs still exist. The lambdas and
// urls.trace also point into this object, so a host must stay where it was built.
struct Host {
    ConsoleLog log;
    QStringList trace;
    ChoralinkItemListModel items;
    TextEntryState text;
    TextEntryState userName;
    TextEntryState password;
    TraceUrls urls;
    // The locale is fixed to English because tests compare whole labels, such as "Time: 07:05" and
    // "Sunday", which must not depend on the machine.
    ChoralinkLocalizations texts{ChoralinkLocalizations::englishLocale()};
    std::unique_ptr<ChoralinkPopUpDialogState> dialog;

    // The order matters. The list is filled before the dialog is built, the signals are connected
    // before it is shown so that nothing sent on showing is missed, and it is shown last, since a
    // hidden dialog has no entries to act on.
    explicit Host(const ChoralinkItemList& list) {
        urls.trace = &trace;
        items.setItems(list);
        dialog = std::make_unique<ChoralinkPopUpDialogState>(
            ChoralinkPopUpDialogState::Inputs{.items = &items,
                                              .text = &text,
                                              .userName = &userName,
                                              .password = &password,
                                              .urls = &urls,
                                              .texts = &texts,
                                              .timings = fastTimings()});
        ChoralinkPopUpDialogState* d = dialog.get();
        QObject::connect(d, &ChoralinkPopUpDialogState::actionTapped,
                         [this](const QString& a) { trace << QStringLiteral("action ") + a; });
        // The flag becomes part of the text, so a row that expects "popup*" fails if the dialog
        // forgets to mark a message with a password, and a row that expects "popup" fails if it
        // marks one without need.
        QObject::connect(
            d, &ChoralinkPopUpDialogState::popUpTapped, [this](const QString& a, bool secret) {
                trace << (secret ? QStringLiteral("popup* ") : QStringLiteral("popup ")) + a;
            });
        QObject::connect(d, &ChoralinkPopUpDialogState::closeRequested,
                         [this] { trace << QStringLiteral("close"); });
        QObject::connect(d, &ChoralinkPopUpDialogState::updateRequested,
                         [this] { trace << QStringLiteral("update"); });
        dialog->setShown(true);
    }
    // Narrows the log to the dialog's own lines, which tests compare as a whole list. The password
    // check in commands() reads log.all() instead, since a password must not turn up under another
    // name either.
    QStringList dialogLines() const { return log.lines("choralink.dialogs"); }
};

using Input = std::function<void(ChoralinkPopUpDialogState&)>;

// One row: the items to show, what stands in the three text fields, the input, and the complete
// trace it must leave. An empty trace is a claim too, namely that the input sends nothing and does
// not close the dialog.
struct CommandCase {
    QList<ItemSpec> items;
    QString text;
    QString userName;
    QString password;
    Input input;
    QStringList trace;
};

} // namespace

// Lets QTest keep the struct in a table column. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace and after the complete type.
Q_DECLARE_METATYPE(CommandCase)

class TestChoralinkPopUpDialogState : public QObject {
    Q_OBJECT

private slots:
    // QTest pairs a function with its table by name: commands_data() fills the rows, then
    // commands() runs once for each. Renaming one without the other leaves the test without its
    // rows.
    void commands_data();
    void commands();
    void entries_data();
    void entries();
    void oddServerData();
    void geometry_data();
    void geometry();
    void slidersSendAtMostOncePerPeriodAndTheLastAtRelease();
    void pickerAndOptionsAnswerForTheItemTheyOpenedFor();
    void republishRefreshesSameEntriesNewListRebuilds();
    void pictureGridAnnouncesEachNewHeight();
    void editAndCheckWriteTheirItemsThroughTheList();
    void urlOpensOnlyWebPages_data();
    void urlOpensOnlyWebPages();
    void rockersSendPlusAndMinus();
};

void TestChoralinkPopUpDialogState::commands_data() {
    QTest::addColumn<CommandCase>("row");
    const auto add = [](const char* name, CommandCase row) {
        QTest::newRow(name) << row;
    };
    // Stands at 20 of 100, so a raise counts as too large from 40 on. The rows below try both
    // sides of that edge.
    const ItemSpec volume{.kind = Type::Slider, .action = u"r:volume:"_qs, .max = 100, .pos = 20};
    // A range that starts below zero and a position of 0, for the rows on negative values and on
    // cutting fractions.
    const ItemSpec bass{.kind = Type::Slider, .action = u"r:bass:"_qs, .min = -10, .max = 100};
    // The days are one digit each, beginning with Sunday: in "0101010" the digits 1, 3 and 5 are
    // set, which are Monday, Wednesday and Friday.
    const ItemSpec timer{.kind = Type::Event,
                         .action = u"t:1:"_qs,
                         .time = u"07:05"_qs,
                         .days = u"0101010"_qs,
                         .mode = u"off"_qs,
                         .volume = 12};
    // Each option ends with a semicolon, so this text holds three options and not an empty fourth.
    // Position 1, the one shown, is B.
    const ItemSpec choice{
        .kind = Type::Choice, .action = u"c:"_qs, .choice = u"A;B;C;"_qs, .selected = 1};
    const ItemSpec login{.kind = Type::Login, .action = u"svc:login:"_qs, .caption = u"In"_qs};
    // Put after a timer to keep it from being the last item, because a timer in last place gets an
    // empty entry and could not be operated.
    const ItemSpec end{.kind = Type::Text, .caption = u"end"_qs};

    add("action: close, then popup", {.items = {{.action = u"a:play"_qs, .caption = u"Play"_qs}},
                                      .input = [](auto& d) { d.tap(0); },
                                      .trace = {u"close"_qs, u"popup a:play"_qs}});
    // Both items are pictures, so index 1 in the grid is also position 1 in the list. Unlike a
    // captioned action, the picture goes out as an action and not as a popup.
    add("image-only action: close, then action",
        {.items = {{.action = u"a:1"_qs, .image = u"http://h/1.png"_qs},
                   {.action = u"a:2"_qs, .image = u"http://h/2.png"_qs}},
         .input = [](auto& d) { d.tapImage(1); },
         .trace = {u"close"_qs, u"action a:2"_qs}});
    add("slider: cut to a whole number", {.items = {bass},
                                          .input = [](auto& d) { d.slide(0, 3.7); },
                                          .trace = {u"action r:bass:set:3"_qs}});
    // The cut goes toward zero: -7.2 becomes -7, where rounding down would give -8.
    add("slider: a negative value in plain decimal", {.items = {bass},
                                                      .input = [](auto& d) { d.slide(0, -7.2); },
                                                      .trace = {u"action r:bass:set:-7"_qs}});
    // The comparison is made with the cut value: 0.9 becomes 0, which is where the slider stands,
    // so there is nothing to send.
    add("slider: the value it stands at sends nothing",
        {.items = {bass}, .input = [](auto& d) { d.slide(0, 0.9); }, .trace = {}});
    // The same range and position as the volume slider, and a raise of 75. Only the action text
    // differs, so it is the action that decides whether the limit on raises applies.
    add("slider without volume: a large jump is sent",
        {.items = {{.kind = Type::Slider, .action = u"r:bass:"_qs, .max = 100, .pos = 20}},
         .input = [](auto& d) { d.slide(0, 95); },
         .trace = {u"action r:bass:set:95"_qs}});
    // 39.6 is cut to 39, a raise of 19 from 20, just under the limit of 20.
    add("volume slider: raised below a fifth", {.items = {volume},
                                                .input = [](auto& d) { d.slide(0, 39.6); },
                                                .trace = {u"action r:volume:set:39"_qs}});
    // From 20 to 40 is a raise of exactly 20. The limit itself is already too much, and the move
    // is dropped rather than shortened to a smaller raise.
    add("volume slider: raised by a fifth sends nothing",
        {.items = {volume}, .input = [](auto& d) { d.slide(0, 40); }, .trace = {}});
    add("volume slider: lowering is never limited", {.items = {volume},
                                                     .input = [](auto& d) { d.slide(0, 5); },
                                                     .trace = {u"action r:volume:set:5"_qs}});
    // setTime() stands in for turning the columns. Nothing goes out until confirm(), and the hour
    // 6 is then written as 06.
    add("timer: time picked, two digits each", {.items = {timer, end},
                                                .input =
                                                    [](auto& d) {
                                                        d.openTimePicker(0);
                                                        d.timePicker()->setTime(6, 30);
                                                        d.timePicker()->confirm();
                                                    },
                                                .trace = {u"action t:1:time:06:30"_qs}});
    add("timer: the time it holds sends nothing", {.items = {timer, end},
                                                   .input =
                                                       [](auto& d) {
                                                           d.openTimePicker(0);
                                                           d.timePicker()->confirm();
                                                       },
                                                   .trace = {}});
    // What counts is the text and not the time it means: "07:05" differs from the stored "7:5", so
    // confirming without a change still sends it. The row above sends nothing because there both
    // texts are equal.
    add("timer: 7:5 opens at 07:05, and confirming sends it written out",
        {.items = {{.kind = Type::Event, .action = u"t:1:"_qs, .time = u"7:5"_qs}, end},
         .input =
             [](auto& d) {
                 d.openTimePicker(0);
                 // A failed comparison returns from this lambda only. commands() goes on and then
                 // compares the trace as well.
                 QCOMPARE(d.timePicker()->hours(), 7);
                 QCOMPARE(d.timePicker()->minutes(), 5);
                 d.timePicker()->confirm();
             },
         .trace = {u"action t:1:time:07:05"_qs}});
    add("timer: a cancelled picker sends nothing", {.items = {timer, end},
                                                    .input =
                                                        [](auto& d) {
                                                            d.openTimePicker(0);
                                                            d.timePicker()->stepHours(1);
                                                            d.timePicker()->cancel();
                                                        },
                                                    .trace = {}});
    add("timer: switch on and off",
        {.items = {timer, end},
         .input =
             [](auto& d) {
                 d.setMode(0, true);
                 d.setMode(0, false);
             },
         .trace = {u"action t:1:mode:on"_qs, u"action t:1:mode:off"_qs}});
    // The message carries the index of the day, counted from 0 for Sunday, and not the new state
    // of that day.
    add("timer: day 6 is Saturday", {.items = {timer, end},
                                     .input = [](auto& d) { d.tapDay(0, 6); },
                                     .trace = {u"action t:1:day:6"_qs}});
    // A raise from 12 to 40 is more than the volume slider would allow in one move, but the limit
    // does not reach the timer's own volume.
    add("timer: volume, no limit on a raise", {.items = {timer, end},
                                               .input = [](auto& d) { d.slideVolume(0, 40); },
                                               .trace = {u"action t:1:volume:40"_qs}});
    // 12.8 is cut to 12, the volume the timer already has.
    add("timer: volume it stands at sends nothing",
        {.items = {timer, end}, .input = [](auto& d) { d.slideVolume(0, 12.8); }, .trace = {}});
    add("choice: another option, its position", {.items = {choice, end},
                                                 .input =
                                                     [](auto& d) {
                                                         d.openOptions(0);
                                                         d.optionList()->choose(2);
                                                     },
                                                 .trace = {u"action c:2"_qs}});
    add("choice: the option shown sends nothing", {.items = {choice, end},
                                                   .input =
                                                       [](auto& d) {
                                                           d.openOptions(0);
                                                           d.optionList()->choose(1);
                                                       },
                                                   .trace = {}});
    // The chosen option is looked up by its text. Position 2 holds "A", the first "A" is at
    // position 0, and so 0 is sent. B is the option shown, which keeps the rule about the shown
    // option out of this row.
    add("choice: an option repeated sends the first with its text",
        {.items =
             {{.kind = Type::Choice, .action = u"c:"_qs, .choice = u"A;B;A;"_qs, .selected = 1},
              end},
         .input =
             [](auto& d) {
                 d.openOptions(0);
                 d.optionList()->choose(2);
             },
         .trace = {u"action c:0"_qs}});
    // Position 5 does not exist among two options, so none counts as shown. Even the first option
    // is then a change and has to be sent.
    add("choice: selected outside the options, any option is sent",
        {.items = {{.kind = Type::Choice, .action = u"c:"_qs, .choice = u"A;B;"_qs, .selected = 5},
                   end},
         .input =
             [](auto& d) {
                 d.openOptions(0);
                 d.optionList()->choose(0);
             },
         .trace = {u"action c:0"_qs}});
    // The choice is at position 0 of two items. Its switch builds the message from the action of
    // the item after it, "t:9:", and not from its own "c:".
    add("choice second to last: the switch is the last entry's",
        {.items = {choice, {.kind = Type::Event, .action = u"t:9:"_qs, .mode = u"off"_qs}},
         .input =
             [](auto& d) {
                 d.setChoiceSwitch(0, true);
                 d.setChoiceSwitch(0, false);
             },
         .trace = {u"action t:9:mode:on"_qs, u"action t:9:mode:off"_qs}});
    // At position 0 of three items the choice is no longer second to last. The call must do
    // nothing rather than pick some other entry.
    add("choice with two entries after it: no switch",
        {.items = {choice, end, end},
         .input = [](auto& d) { d.setChoiceSwitch(0, true); },
         .trace = {}});
    add("choice as the last item: no switch", {.items = {end, choice},
                                               .input = [](auto& d) { d.setChoiceSwitch(1, true); },
                                               .trace = {}});
    // The reverse of a tapped action, which closes first. The order is part of what the host sees,
    // so the two must not be merged into one path without keeping it.
    add("button: popup, then close",
        {.items = {{.kind = Type::Button, .action = u"b:alarm"_qs, .caption = u"B"_qs}},
         .input = [](auto& d) { d.tap(0); },
         .trace = {u"popup b:alarm"_qs, u"close"_qs}});
    add("edit: close, then action with the text",
        {.items = {{.kind = Type::Edit, .action = u"e:set:"_qs}},
         .text = u"Kitchen 2"_qs,
         .input = [](auto& d) { d.submitEdit(0); },
         .trace = {u"close"_qs, u"action e:set:Kitchen 2"_qs}});
    // Without text there is not even a "close": the dialog stays open so that the user can still
    // type.
    add("edit: empty text sends nothing and stays",
        {.items = {{.kind = Type::Edit, .action = u"e:set:"_qs}},
         .input = [](auto& d) { d.submitEdit(0); },
         .trace = {}});
    // The caption in front takes position 0, so the field is at 1. It has no action to put before
    // the text, which makes the typed text the whole message.
    add("send action: an edit without action sends the text as typed",
        {.items = {{.kind = Type::Caption, .caption = u"Send Action"_qs}, {.kind = Type::Edit}},
         .text = u"menu:home"_qs,
         .input = [](auto& d) { d.submitEdit(1); },
         .trace = {u"close"_qs, u"action menu:home"_qs}});
    // The parts are joined with colons and the password goes in unchanged: "svc:login:", "anna", a
    // colon, "pa:ss". A colon inside the password is not escaped.
    add("login: OK with both, marked as carrying a password, then close",
        {.items = {login},
         .userName = u"anna"_qs,
         .password = u"pa:ss"_qs,
         .input = [](auto& d) { d.submitLogin(0, false); },
         .trace = {u"popup* svc:login:anna:pa:ss"_qs, u"close"_qs}});
    // The second argument tells that the password field itself was submitted. On that path an
    // empty password is accepted, and the message ends with the colon after the user name.
    add("login: password field submitted with an empty password",
        {.items = {login},
         .userName = u"u"_qs,
         .input = [](auto& d) { d.submitLogin(0, true); },
         .trace = {u"popup* svc:login:u:"_qs, u"close"_qs}});
    // The same fields as in the row above, but submitted with OK, which asks for both to be
    // filled.
    add("login: OK with an empty password sends nothing",
        {.items = {login},
         .userName = u"u"_qs,
         .input = [](auto& d) { d.submitLogin(0, false); },
         .trace = {}});
    add("login: no user name sends nothing either way", {.items = {login},
                                                         .password = u"secret"_qs,
                                                         .input =
                                                             [](auto& d) {
                                                                 d.submitLogin(0, false);
                                                                 d.submitLogin(0, true);
                                                             },
                                                         .trace = {}});
    // The edit's text "Den" must not appear in the sign-in message. The fields are separate
    // inputs, so filling one must not change what the other entry sends.
    add("an edit and a sign-in in one dialog: each sends its own field",
        {.items = {{.kind = Type::Edit, .action = u"e:set:"_qs}, login},
         .text = u"Den"_qs,
         .userName = u"anna"_qs,
         .password = u"pw"_qs,
         .input = [](auto& d) { d.submitLogin(1, false); },
         .trace = {u"popup* svc:login:anna:pw"_qs, u"close"_qs}});
    add("login: the user name field submitted sends nothing",
        {.items = {login},
         .userName = u"anna"_qs,
         .password = u"secret"_qs,
         .input = [](auto& d) { d.submitUserName(0); },
         .trace = {}});
    // The update comes before the action, once per toggle, so the host is told to redraw before it
    // is asked to send.
    add("check: update, then action",
        {.items = {{.kind = Type::Check, .action = u"k:"_qs, .caption = u"Loud"_qs}},
         .input =
             [](auto& d) {
                 d.toggleCheck(0, true);
                 d.toggleCheck(0, false);
             },
         .trace = {u"update"_qs, u"action k:on"_qs, u"update"_qs, u"action k:off"_qs}});
    // The popup message goes out last, after the page has been handed to the launcher.
    add("url: close, open, then popup",
        {.items = {{.kind = Type::Url,
                    .action = u"svc:oauth"_qs,
                    .caption = u"Sign in"_qs,
                    .url = u"https://auth.example/start?x=1"_qs}},
         .input = [](auto& d) { d.tap(0); },
         .trace = {u"close"_qs, u"open https://auth.example/start?x=1"_qs, u"popup svc:oauth"_qs}});
    add("rocker: plus and minus",
        {.items = {{.kind = Type::Rocker, .action = u"r:balance:"_qs, .caption = u"B"_qs}},
         .input =
             [](auto& d) {
                 d.entryFor(0)->rocker()->step(true);
                 d.entryFor(0)->rocker()->step(false);
             },
         .trace = {u"action r:balance:plus"_qs, u"action r:balance:minus"_qs}});
    // Three taps leave two closes: the one inside the card adds nothing.
    add("taps around the card close, inside do not", {.items = {end},
                                                      .input =
                                                          [](auto& d) {
                                                              d.insideTapped();
                                                              d.outsideTapped();
                                                              d.closeTapped();
                                                          },
                                                      .trace = {u"close"_qs, u"close"_qs}});
    // The first item is a picture action, so the captioned one at position 1 has no entry. A tap
    // on a position without an entry has to be harmless.
    add("an action left out for the picture grid does nothing",
        {.items = {{.action = u"a:1"_qs, .image = u"http://h/1.png"_qs},
                   {.action = u"a:c"_qs, .caption = u"Captioned"_qs}},
         .input = [](auto& d) { d.tap(1); },
         .trace = {}});
}

// The fields are filled after the host has shown the dialog, so what is sent must be read at the
// moment of the input and not when the dialog opened.
void TestChoralinkPopUpDialogState::commands() {
    QFETCH(CommandCase, row);
    Host host(makeAll(row.items));
    host.text.setText(row.text);
    host.userName.setText(row.userName);
    host.password.setText(row.password);
    row.input(*host.dialog);
    // Compared at once, without running the event loop: the messages have to go out during the
    // input call itself.
    QCOMPARE(host.trace, row.trace);
    // Rows without a password are skipped because every string contains the empty string, and the
    // check would fail on the first line logged.
    if (!row.password.isEmpty()) {
        // The dialog writes the user name out at most, never the password.
        for (const QString& line : host.log.all()) {
            QVERIFY2(!line.contains(row.password), qPrintable(line));
        }
    }
}

namespace {
// What one list of items must show. Fields a row leaves out mean no header, no picture grid and no
// console line, and these are compared as well.
struct EntriesCase {
    QList<ItemSpec> items;
    // The entries shown, as (position, kind).
    QList<QPair<int, Kind>> entries;
    bool header = false;
    QString headerText;
    int gridCells = 0;
    qreal gridHeight = 0;
    QStringList log;
};
} // namespace

Q_DECLARE_METATYPE(EntriesCase)

void TestChoralinkPopUpDialogState::entries_data() {
    QTest::addColumn<EntriesCase>("row");
    const auto add = [](const char* name, EntriesCase row) {
        QTest::newRow(name) << row;
    };
    // An image and no caption: this makes an action a cell of the grid instead of an entry.
    const ItemSpec picture{.action = u"a"_qs, .image = u"http://h/p.png"_qs};
    // Only a caption in first place becomes the header. The later one, at position 2, is shown as
    // an ordinary text entry.
    add("a first caption is the header, its entry empty",
        {.items = {{.kind = Type::Caption, .caption = u"Title"_qs},
                   {.kind = Type::Text, .caption = u"t"_qs},
                   {.kind = Type::Caption, .caption = u"second"_qs}},
         .entries = {{0, Kind::Empty}, {1, Kind::Text}, {2, Kind::Text}},
         .header = true,
         .headerText = u"Title"_qs});
    // The timer is at position 3 and not at the end, where its entry would be empty. No row begins
    // with a caption, so there is no header either.
    add("every kind", {.items = {{.kind = Type::Action, .caption = u"a"_qs},
                                 {.kind = Type::Text},
                                 {.kind = Type::Slider},
                                 {.kind = Type::Event},
                                 {.kind = Type::Choice},
                                 {.kind = Type::Button},
                                 {.kind = Type::Edit},
                                 {.kind = Type::Spacer},
                                 {.kind = Type::Rocker},
                                 {.kind = Type::Login},
                                 {.kind = Type::Check},
                                 {.kind = Type::Url}},
                       .entries = {{0, Kind::Action},
                                   {1, Kind::Text},
                                   {2, Kind::Slider},
                                   {3, Kind::Event},
                                   {4, Kind::Choice},
                                   {5, Kind::Button},
                                   {6, Kind::Edit},
                                   {7, Kind::Spacer},
                                   {8, Kind::Rocker},
                                   {9, Kind::Login},
                                   {10, Kind::Check},
                                   {11, Kind::Url}}});
    // The line names the number of the kind, 1 for a picture. Both items keep their place as empty
    // entries, so the text after them is still at position 2.
    add("a picture and an unknown kind: empty entries and a console line each",
        {.items = {{.kind = Type::Image, .image = u"x.png"_qs},
                   {.kind = Type(42)},
                   {.kind = Type::Text}},
         .entries = {{0, Kind::Empty}, {1, Kind::Empty}, {2, Kind::Text}},
         .log = {u"Error ChoralinkItemType not known: 1"_qs,
                 u"Error ChoralinkItemType not known: 42"_qs}});
    add("a timer as the last item shows nothing",
        {.items = {{.kind = Type::Event}, {.kind = Type::Event}},
         .entries = {{0, Kind::Event}, {1, Kind::Empty}}});
    // The text stays at position 2 although it is the only entry left. Positions are those of the
    // item list and are not renumbered when entries drop out, otherwise an input would reach the
    // wrong item.
    add("a picture action leaves every action out, also a captioned one",
        {.items = {picture, {.caption = u"Captioned"_qs}, {.kind = Type::Text}},
         .entries = {{2, Kind::Text}},
         .gridCells = 1,
         .gridHeight = 60});
    // A cell is a fifth of the entry width, here 300 / 5 = 60, so a row holds five. Three pictures
    // still take the full height of one row.
    add("three pictures: one whole row, 60 high",
        {.items = {picture, picture, picture}, .gridCells = 3, .gridHeight = 60});
    // The sixth picture begins a second row: 2 x 60 = 120.
    add("six pictures: two whole rows",
        {.items = {picture, picture, picture, picture, picture, picture},
         .gridCells = 6,
         .gridHeight = 120});
    // Ten fill two rows exactly, so no empty third row may be added.
    add("ten pictures: a grid 120 high", {.items = {picture, picture, picture, picture, picture,
                                                    picture, picture, picture, picture, picture},
                                          .gridCells = 10,
                                          .gridHeight = 120});
}

// The host builds the entries when it shows the dialog, so everything can be read straight away.
void TestChoralinkPopUpDialogState::entries() {
    QFETCH(EntriesCase, row);
    Host host(makeAll(row.items));
    ChoralinkPopUpDialogState& d = *host.dialog;
    QList<QPair<int, Kind>> shown;
    for (const DialogEntry* e : d.entryList()) {
        shown.append({e->position(), e->kind()});
    }
    QCOMPARE(shown, row.entries);
    QCOMPARE(d.hasHeader(), row.header);
    QCOMPARE(d.headerText(), row.headerText);
    QCOMPARE(d.images().size(), row.gridCells);
    QCOMPARE(d.hasImageGrid(), row.gridCells > 0);
    QCOMPARE(d.imageGridHeight(), row.gridHeight);
    // Rows that name no log expect an empty list, so an unexpected warning from the dialog fails
    // them too.
    QCOMPARE(host.dialogLines(), row.log);
    // Margins: none above the first two positions, none below the last.
    for (const DialogEntry* e : d.entryList()) {
        // Counted by position in the item list and not by place among the shown entries: a text at
        // position 2 keeps its 6 above even where the picture grid has removed both items before
        // it.
        QCOMPARE(e->topMargin(), e->position() <= 1 ? 0 : 6);
        // The last position comes from the number of items, including those that got no entry.
        QCOMPARE(e->bottomMargin(), e->position() == int(row.items.size()) - 1 ? 0 : 6);
    }
}

void TestChoralinkPopUpDialogState::oddServerData() {
    // What the entries show where the server's data does not fit the kind.
    Host host(makeAll({
        {.kind = Type::Event, .time = u"7:5"_qs, .days = u"01"_qs, .mode = u"on"_qs},
        {.kind = Type::Event, .time = u"25:99"_qs, .days = u"0101010"_qs},
        {.kind = Type::Choice, .choice = u"A;B;"_qs, .selected = 5},
        {.kind = Type::Choice, .choice = u"A;B;"_qs, .selected = -1},
        {.kind = Type::Check, .checked = 7},
        {.kind = Type::Choice, .choice = u"X;Y;"_qs},
        {.kind = Type::Event, .mode = u"on"_qs},
    }));
    ChoralinkPopUpDialogState& d = *host.dialog;
    const DialogEntry* shortDays = d.entryFor(0);
    // The label pads the hour and the minute even though the item holds "7:5".
    QCOMPARE(shortDays->timeLabel(), u"Time: 07:05"_qs);
    // Only two digits arrived. The second sets Monday, and the five missing days count as off, so
    // the list still has seven values.
    QCOMPARE(shortDays->days(), (QList<bool>{false, true, false, false, false, false, false}));
    QVERIFY(shortDays->modeOn());
    QCOMPARE(shortDays->dayLabels(),
             (QStringList{u"S"_qs, u"M"_qs, u"T"_qs, u"W"_qs, u"T"_qs, u"F"_qs, u"S"_qs}));
    QCOMPARE(shortDays->dayNames().first(), u"Sunday"_qs);
    QCOMPARE(shortDays->dayNames().last(), u"Saturday"_qs);

    // Hour 25 and minute 99 are no time of day. The label repeats the text, while the picker needs
    // real numbers and falls back to 00:00. The missing mode reads as off.
    const DialogEntry* badTime = d.entryFor(1);
    QCOMPARE(badTime->timeLabel(), u"Time: 25:99"_qs); // shown as written
    QVERIFY(!badTime->modeOn());
    d.openTimePicker(1);
    QCOMPARE(d.timePicker()->hoursText(), u"00"_qs); // the picker opens at midnight
    QCOMPARE(d.timePicker()->minutesText(), u"00"_qs);
    d.timePicker()->cancel();

    // Neither 5 nor -1 is a position among two options. Both end up as -1 with no text, instead of
    // being moved to the nearest option.
    QCOMPARE(d.entryFor(2)->shownOption(), -1);
    QCOMPARE(d.entryFor(2)->shownText(), QString());
    QCOMPARE(d.entryFor(3)->shownOption(), -1);
    // Any value other than zero counts as checked here; the server sent 7.
    QVERIFY(d.entryFor(4)->checked());
    // The choice at position 5 of seven is second to last. The timer after it has an empty entry
    // of its own, but its mode "on" is what the switch shows.
    const DialogEntry* switched = d.entryFor(5);
    QVERIFY(switched->hasSwitch());
    QVERIFY(switched->switchOn());
    QVERIFY(!d.entryFor(2)->hasSwitch());
}

// The widths follow from the screen: 332 for the card from a width of 364 up, otherwise the screen
// less 16, and for an entry 300 or the card less 32, whichever is smaller. The body gets the
// screen height of 800 less 32 and less the keyboard.
void TestChoralinkPopUpDialogState::geometry_data() {
    QTest::addColumn<qreal>("screenWidth");
    QTest::addColumn<qreal>("keyboard");
    QTest::addColumn<qreal>("card");
    QTest::addColumn<qreal>("entry");
    QTest::addColumn<qreal>("bodyMax");
    QTest::newRow("wide screen") << 400.0 << 0.0 << 332.0 << 300.0 << 768.0;
    QTest::newRow("exactly 364") << 364.0 << 0.0 << 332.0 << 300.0 << 768.0;
    // Just below the limit the card is slightly wider than above it: 350 - 16 = 334. The entries
    // stay at 300, since 334 - 32 = 302 leaves them room enough.
    QTest::newRow("narrower: screen less 16") << 350.0 << 0.0 << 334.0 << 300.0 << 768.0;
    // 320 - 16 = 304 for the card and 304 - 32 = 272 for the entries, now below 300.
    QTest::newRow("narrow: entries shrink into the card")
        << 320.0 << 0.0 << 304.0 << 272.0 << 768.0;
    // 800 - 32 - 300 = 468. The keyboard takes height only and leaves both widths alone.
    QTest::newRow("keyboard shown") << 400.0 << 300.0 << 332.0 << 300.0 << 468.0;
}

void TestChoralinkPopUpDialogState::geometry() {
    QFETCH(qreal, screenWidth);
    QFETCH(qreal, keyboard);
    QFETCH(qreal, card);
    QFETCH(qreal, entry);
    QFETCH(qreal, bodyMax);
    Host host(makeAll({{.action = u"a"_qs, .image = u"http://h/p.png"_qs}}));
    ChoralinkPopUpDialogState& d = *host.dialog;
    // The sizes are set on a dialog already shown, so they have to follow each change and not just
    // the state at opening.
    d.setScreenWidth(screenWidth);
    d.setScreenHeight(800);
    d.setKeyboardHeight(keyboard);
    QCOMPARE(d.cardWidth(), card);
    QCOMPARE(d.entryWidth(), entry);
    QCOMPARE(d.bodyMaxHeight(), bodyMax);
    // Five cells fill the entry width at any size: 60 each at 300, and 54.4 each at 272.
    QCOMPARE(d.imageCellSize(), entry / 5);
}

void TestChoralinkPopUpDialogState::slidersSendAtMostOncePerPeriodAndTheLastAtRelease() {
    // The slider's action does not mention volume, so no raise is refused, and the text at the end
    // keeps the timer from being the last item.
    Host host(makeAll({{.kind = Type::Slider, .action = u"s:"_qs, .max = 100, .pos = 10},
                       {.kind = Type::Event, .action = u"t:"_qs, .volume = 5},
                       {.kind = Type::Text}}));
    DialogEntry* slider = host.dialog->entryFor(0);
    // The first move goes at once; the moves within the period are held, the newest wins.
    slider->slide(20);
    QCOMPARE(host.trace, (QStringList{u"action s:set:20"_qs}));
    slider->slide(30);
    slider->slide(40);
    // No event loop has run since the first send, so the period cannot have ended: 30 is replaced
    // by 40 while both wait.
    QCOMPARE(host.trace.size(), 1);
    // Waiting runs the event loop until the period ends. The value 30 must not show up in between.
    QTRY_COMPARE(host.trace, (QStringList{u"action s:set:20"_qs, u"action s:set:40"_qs}));
    // A move held back when the finger lifts is sent at once. (Two moves in a row: the period
    // that followed the last send may have ended meanwhile, and then the first goes at once.)
    slider->slide(50);
    // Whether 50 went out at once or was held, 55 is now the value waiting. That is why the length
    // of the trace is taken just before the release and not before the two moves.
    slider->slide(55);
    QVERIFY(slider->sliderThrottle()->holding());
    const qsizetype beforeRelease = host.trace.size();
    slider->releaseSlider();
    QCOMPARE(host.trace.size(), beforeRelease + 1);
    QCOMPARE(host.trace.last(), u"action s:set:55"_qs);
    QVERIFY(!slider->sliderThrottle()->holding());
    // After a release the next move goes at once again.
    slider->slide(60);
    QCOMPARE(host.trace.last(), u"action s:set:60"_qs);

    // The timer's volume slider goes the same way.
    DialogEntry* timer = host.dialog->entryFor(1);
    host.trace.clear();
    // The slider has sent 60 a moment ago, and yet 8 goes out at once: each slider keeps its own
    // period. The 9 is held and then sent by the release.
    timer->slideVolume(8);
    timer->slideVolume(9);
    timer->releaseVolume();
    QCOMPARE(host.trace, (QStringList{u"action t:volume:8"_qs, u"action t:volume:9"_qs}));
}

// The picker remembers the action of the item it was opened for. If it looked the item up by
// position on confirming, the answer would go to whatever item had taken that place.
void TestChoralinkPopUpDialogState::pickerAndOptionsAnswerForTheItemTheyOpenedFor() {
    Host host(makeAll({{.kind = Type::Event, .action = u"old:"_qs, .time = u"07:00"_qs},
                       {.kind = Type::Choice, .action = u"oldc:"_qs, .choice = u"A;B;"_qs},
                       {.kind = Type::Text}}));
    ChoralinkPopUpDialogState& d = *host.dialog;
    d.openTimePicker(0);
    QVERIFY(d.timePicker()->isOpen());
    // The window is published anew with other entries while the picker is open.
    host.items.setItems(makeAll(
        {{.kind = Type::Event, .action = u"new:"_qs, .time = u"07:00"_qs}, {.kind = Type::Text}}));
    // From 07:00 one minute back gives 07:59, not 06:59, because the hour column is not carried
    // along.
    d.timePicker()->stepMinutes(-1); // each column goes round on its own, like a tumbler
    d.timePicker()->confirm();
    QCOMPARE(host.trace, (QStringList{u"action old:time:07:59"_qs}));

    // No option is named as selected, so position 0 is the current one. The highlight starts there
    // and is separate from it: moving it sends nothing until it is chosen.
    host.items.setItems(makeAll(
        {{.kind = Type::Choice, .action = u"c:"_qs, .choice = u"A;B;"_qs}, {.kind = Type::Text}}));
    d.openOptions(0);
    QVERIFY(d.optionList()->isOpen());
    QCOMPARE(d.optionList()->current(), 0);
    d.optionList()->moveHighlight(5); // stops at the last option
    QCOMPARE(d.optionList()->highlighted(), 1);
    d.optionList()->chooseHighlighted();
    QCOMPARE(host.trace.last(), u"action c:1"_qs);

    // Hiding the dialog closes what is open over it, without an answer.
    host.trace.clear();
    d.openOptions(0);
    d.setShown(false);
    QVERIFY(!d.optionList()->isOpen());
    // A choice that arrives after closing is ignored. The empty trace also shows that hiding the
    // dialog does not itself ask the host to close.
    d.optionList()->choose(1);
    QCOMPARE(host.trace, QStringList{});
}

void TestChoralinkPopUpDialogState::pictureGridAnnouncesEachNewHeight() {
    // A view stays from one dialog to the next and reads the grid's height when it is
    // announced: every list with another number of pictures announces it.
    const ItemSpec picture{.action = u"p:"_qs, .image = u"http://127.0.0.1:1/p.png"_qs};
    Host host(makeAll({{.kind = Type::Caption, .caption = u"Rename"_qs}, {.kind = Type::Edit}}));
    ChoralinkPopUpDialogState& d = *host.dialog;
    // The signal is taken from the property's own declaration, as a binding in a view would find
    // it. The test thus checks the signal a view listens to, whatever it is called.
    const QMetaProperty height =
        d.metaObject()->property(d.metaObject()->indexOfProperty("imageGridHeight"));
    QVERIFY(height.hasNotifySignal());
    // QSignalSpy wants the signature in the form the SIGNAL macro gives, which puts a "2" in
    // front.
    QSignalSpy announced(&d, QByteArray("2" + height.notifySignal().methodSignature()).constData());
    QVERIFY(announced.isValid());
    // Gives -1, which is no possible height, when the change was not announced. A height that is
    // right but was not announced therefore fails too.
    const auto heightAfter = [&](const std::function<void()>& change) {
        announced.clear();
        change();
        return announced.isEmpty() ? -1 : height.read(&d).toReal();
    };
    QCOMPARE(heightAfter([&] { host.items.setItems(makeAll({picture, picture, picture})); }), 60);
    QCOMPARE(
        heightAfter([&] {
            host.items.setItems(makeAll({picture, picture, picture, picture, picture, picture}));
        }),
        120);
    // Hiding empties the grid, and the view has to hear of it, or it would keep the old 120 for
    // the next dialog.
    QCOMPARE(heightAfter([&] { d.setShown(false); }), 0);
    // Set while hidden, so the dialog does not follow it yet. The five pictures, one full row, are
    // announced on showing.
    host.items.setItems(makeAll({picture, picture, picture, picture, picture}));
    QCOMPARE(heightAfter([&] { d.setShown(true); }), 60);
}

void TestChoralinkPopUpDialogState::republishRefreshesSameEntriesNewListRebuilds() {
    // The list and the model share the items through pointers, so a value changed through this
    // list is changed for the dialog as well. It only notices once the model is told, by
    // setItems() or refresh().
    const ChoralinkItemList list =
        makeAll({{.kind = Type::Slider, .action = u"s:"_qs, .max = 10, .pos = 1},
                 {.kind = Type::Text, .caption = u"t"_qs}});
    Host host(list);
    ChoralinkPopUpDialogState& d = *host.dialog;
    QSignalSpy rows(&d, &ChoralinkPopUpDialogState::rowsChanged);
    DialogEntry* slider = d.entryFor(0);
    QSignalSpy changed(slider, &DialogEntry::changed);

    // The server confirms the new value with the same entries: the entry reads it again.
    list.first()->pos = 5;
    host.items.setItems(list);
    // The entry object has to survive, since a view may be in the middle of a drag on it: no
    // rebuild, the same pointer, and one signal to read the values again.
    QCOMPARE(rows.size(), 0);
    QCOMPARE(d.entryFor(0), slider);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(slider->pos(), 5);

    // A kind that changed in place, or another list, builds the entries anew.
    list.last()->itemType = int(Type::Check);
    host.items.refresh();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(d.entryFor(1)->kind(), Kind::Check);
    host.items.setItems(makeAll({{.kind = Type::Text}}));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(d.entryCount(), 1);
    // A longer list changes the rows it shares and adds the rest: the dialog is built once,
    // from the whole new list, not from the half-changed one between the row signals.
    host.items.setItems(makeAll({{.kind = Type::Text, .caption = u"a"_qs},
                                 {.kind = Type::Check, .action = u"k:"_qs},
                                 {.kind = Type::Text, .caption = u"c"_qs}}));
    // One more than before. Two would mean that the dialog was also rebuilt halfway, after the
    // shared row had changed and before the new rows were added.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(d.entryCount(), 3);
    QCOMPARE(d.entryFor(1)->kind(), Kind::Check);

    // Hidden, the dialog has no entries and does not follow its items.
    d.setShown(false);
    QCOMPARE(d.entryCount(), 0);
    // The list set here has two items, but the count stays at 0 until the dialog is shown and
    // reads the list as it is then.
    host.items.setItems(list);
    QCOMPARE(d.entryCount(), 0);
    d.setShown(true);
    QCOMPARE(d.entryCount(), 2);
}

// The items must be written through the model, not behind its back: each write is counted by its
// dataChanged signal, which other views of the same list depend on.
void TestChoralinkPopUpDialogState::editAndCheckWriteTheirItemsThroughTheList() {
    const ChoralinkItemList list =
        makeAll({{.kind = Type::Edit, .action = u"e:"_qs, .caption = u"old"_qs},
                 {.kind = Type::Check, .action = u"k:"_qs}});
    Host host(list);
    QSignalSpy data(&host.items, &QAbstractItemModel::dataChanged);
    host.text.setText(u"new name"_qs);
    host.dialog->submitEdit(0);
    // Submitting stores the typed text as the item's caption, in addition to sending it.
    QCOMPARE(list.at(0)->caption(), u"new name"_qs);
    QCOMPARE(data.size(), 1);

    host.dialog->toggleCheck(1, true);
    QCOMPARE(list.at(1)->checked, 1);
    QCOMPARE(data.size(), 2);
    // The entry shows the new state without waiting for the server to send the list again.
    QVERIFY(host.dialog->entryFor(1)->checked()); // shown at once
    host.dialog->toggleCheck(1, false);
    QCOMPARE(list.at(1)->checked, 0);
}

// An address is opened only with the scheme http or https and a host. Each refused row breaks one
// of these, and the empty one both.
void TestChoralinkPopUpDialogState::urlOpensOnlyWebPages_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << u"https://auth.example/a"_qs << true;
    QTest::newRow("http") << u"http://192.168.1.8/oauth"_qs << true;
    QTest::newRow("file") << u"file:///etc/passwd"_qs << false;
    QTest::newRow("script") << u"javascript:alert(1)"_qs << false;
    QTest::newRow("another program") << u"intent://scan/#Intent;end"_qs << false;
    // The scheme is right but nothing stands between the slashes, so the scheme alone is not
    // enough to pass.
    QTest::newRow("no host") << u"https:///path"_qs << false;
    QTest::newRow("empty") << QString() << false;
}

void TestChoralinkPopUpDialogState::urlOpensOnlyWebPages() {
    QFETCH(QString, url);
    QFETCH(bool, opened);
    Host host(makeAll({{.kind = Type::Url, .action = u"o:"_qs, .url = url}}));
    host.dialog->tap(0);
    // A refused address leaves out just the "open" step. The dialog still closes and the popup
    // message still goes out.
    const QStringList expected = opened
                                     ? QStringList{u"close"_qs, u"open "_qs + url, u"popup o:"_qs}
                                     : QStringList{u"close"_qs, u"popup o:"_qs};
    QCOMPARE(host.trace, expected);
    const QStringList lines = host.dialogLines();
    const QStringList expectedLines =
        opened ? QStringList{u"open oauth url: "_qs + url, u"Url launched!"_qs}
               : QStringList{u"open oauth url refused, not a web address: "_qs + url};
    QCOMPARE(lines, expectedLines);
}

// Both actions end in "volume:" and differ only at the front, so a step sent through the wrong
// rocker would be seen in the trace.
void TestChoralinkPopUpDialogState::rockersSendPlusAndMinus() {
    Host host(makeAll({{.kind = Type::Rocker, .action = u"g:volume:"_qs},
                       {.kind = Type::Rocker, .action = u"h:volume:"_qs}}));
    ChoralinkRockerState* second = host.dialog->entryFor(1)->rocker();
    QVERIFY(second);
    second->setWidth(300);
    second->dragStart(100);
    second->dragUpdate(60); // pulled 40 to the left: down every 100 / 4 ms
    // Two steps show that the drag repeats by itself. The wait runs the event loop, without which
    // the rocker's timer could not fire.
    QTRY_VERIFY(host.trace.size() >= 2);
    // Ended before the trace is read, so that no further step is added during the loop.
    second->dragEnd();
    for (const QString& step : std::as_const(host.trace)) {
        QCOMPARE(step, u"action h:volume:minus"_qs);
    }
}

// Starts a core application without a window system. That is enough here, since the dialog's state
// needs an event loop for its timers but no screen.
QTEST_GUILESS_MAIN(TestChoralinkPopUpDialogState)
#include "tst_choralinkpopupdialogstate.moc"
