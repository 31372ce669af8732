/*
 * Builds the JSON lines the simulated server sends, each a flat object of text values. The
 * constructor sets window and opcode, the factory functions add their fields through set(), and
 * toJson() turns the result into bytes. Lines about one item of a window start from entry(), which
 * adds the item number; the others start from the constructor. The authorization and keep-alive
 * answers at the end bypass the object and return fixed bytes.
 */
#include "serverline.h"

#include <QJsonDocument>

ServerLine::ServerLine(const QString& window, const QString& opcode) {
    m_object.insert(QStringLiteral("window"), window);
    m_object.insert(QStringLiteral("opcode"), opcode);
}

// Returns the line itself so that calls can be chained. Setting a key again replaces its value.
ServerLine& ServerLine::set(const QString& key, const QString& value) {
    m_object.insert(key, value);
    return *this;
}

ServerLine& ServerLine::set(const QString& key, qint64 value) {
    // The protocol carries every number as decimal text.
    m_object.insert(key, QString::number(value));
    return *this;
}

// The compact form has no line breaks, and JSON escapes those inside a value, so the result is a
// single line without a terminator. QJsonObject sorts its keys, so the order of the set() calls
// does not show in the output.
QByteArray ServerLine::toJson() const {
    return QJsonDocument(m_object).toJson(QJsonDocument::Compact);
}

// Common start of the item lines; the number goes through the numeric set() and so becomes text: 3
// is sent as "3".
ServerLine ServerLine::entry(const QString& window, const QString& opcode, int itemId) {
    ServerLine line(window, opcode);
    line.set(QStringLiteral("item_id"), itemId);
    return line;
}

ServerLine ServerLine::prepare(const QString& window, int itemCount, const QString& url) {
    // The chain ends in a reference to a temporary. Returning by value copies it before the
    // temporary goes, so these functions must not be changed to return a reference.
    return ServerLine(window, QStringLiteral("prepare"))
        .set(QStringLiteral("item_count"), itemCount)
        .set(QStringLiteral("url"), url);
}

ServerLine ServerLine::publish(const QString& window, int popup, const QString& scrollId) {
    return ServerLine(window, QStringLiteral("publish"))
        .set(QStringLiteral("popup"), popup)
        .set(QStringLiteral("scroll_id"), scrollId);
}

// Lines that belong to no window still carry "window"; the client reads it from every line.
ServerLine ServerLine::path(const QString& caption) {
    return ServerLine(QStringLiteral("4"), QStringLiteral("path"))
        .set(QStringLiteral("caption"), caption);
}

// Makes a path line whose toJson() has exactly the wanted number of bytes, by filling the caption.
ServerLine ServerLine::pathOfSize(qsizetype bytes) {
    // One ASCII character of caption is one byte of the line.
    const qsizetype frame = path(QString()).toJson().size();
    return path(QString(qMax<qsizetype>(0, bytes - frame), QLatin1Char('x')));
}

ServerLine ServerLine::favoritePath(const QString& caption) {
    // Differs from path() in both window and opcode, so the two captions are separate lines for
    // separate windows.
    return ServerLine(QStringLiteral("11"), QStringLiteral("favorite_path"))
        .set(QStringLiteral("caption"), caption);
}

ServerLine ServerLine::artwork(const QString& image) {
    return ServerLine(QStringLiteral("3"), QStringLiteral("artwork"))
        .set(QStringLiteral("image"), image);
}

ServerLine ServerLine::busy(bool busy) {
    // The state is written as "1" or "0", the same form numbers take, and not as a JSON boolean.
    return ServerLine(QStringLiteral("4"), QStringLiteral("busy"))
        .set(QStringLiteral("state"), busy ? QStringLiteral("1") : QStringLiteral("0"));
}

ServerLine ServerLine::scroll(const QString& window, int itemId) {
    // Has the same fields as entry() with the opcode "scroll": the item number is all it carries.
    return ServerLine(window, QStringLiteral("scroll")).set(QStringLiteral("item_id"), itemId);
}

// The fields set in the first chain are sent even when empty, so their keys are present in each
// action line.
ServerLine ServerLine::action(const QString& window, int itemId, const Action& a) {
    ServerLine line = entry(window, QStringLiteral("action"), itemId);
    line.set(QStringLiteral("action"), a.action)
        .set(QStringLiteral("image"), a.image)
        .set(QStringLiteral("caption"), a.caption)
        .set(QStringLiteral("state"), a.state)
        .set(QStringLiteral("info"), a.info)
        .set(QStringLiteral("icon"), a.icon)
        .set(QStringLiteral("icon_action"), a.iconAction)
        .set(QStringLiteral("popup_action"), a.popupAction)
        .set(QStringLiteral("drag_action"), a.dragAction);
    // Type and type image are left out when empty, unlike the fields above, so their absence is
    // what tells a client there is none.
    if (!a.type.isEmpty())
        line.set(QStringLiteral("type"), a.type);
    if (!a.typeImage.isEmpty())
        line.set(QStringLiteral("type_image"), a.typeImage);
    return line;
}

ServerLine ServerLine::image(const QString& window, int itemId, const QString& image) {
    return entry(window, QStringLiteral("image"), itemId).set(QStringLiteral("image"), image);
}

ServerLine ServerLine::text(const QString& window, int itemId, const QString& caption) {
    return entry(window, QStringLiteral("text"), itemId).set(QStringLiteral("caption"), caption);
}

// Position and limits are passed on unchecked: the caller must keep `pos` between `min` and `max`.
ServerLine ServerLine::slider(const QString& window, int itemId, const QString& action, int min,
                              int max, int pos, const QString& unit, const QString& caption) {
    return entry(window, QStringLiteral("slider"), itemId)
        .set(QStringLiteral("action"), action)
        .set(QStringLiteral("min"), min)
        .set(QStringLiteral("max"), max)
        .set(QStringLiteral("pos"), pos)
        .set(QStringLiteral("unit"), unit)
        .set(QStringLiteral("caption"), caption);
}

// Days and time are passed through as the caller's text; no format is checked or applied here.
ServerLine ServerLine::event(const QString& window, int itemId, const QString& action,
                             const QString& mode, const QString& days, const QString& time,
                             int volume) {
    return entry(window, QStringLiteral("event"), itemId)
        .set(QStringLiteral("action"), action)
        .set(QStringLiteral("mode"), mode)
        .set(QStringLiteral("days"), days)
        .set(QStringLiteral("time"), time)
        .set(QStringLiteral("volume"), volume);
}

// The options travel as one string in `choice`, just as the scenario file gives them for the
// settings, and `selected` is sent as a number in text form.
ServerLine ServerLine::choice(const QString& window, int itemId, const QString& action,
                              const QString& choice, int selected) {
    return entry(window, QStringLiteral("choice"), itemId)
        .set(QStringLiteral("action"), action)
        .set(QStringLiteral("choice"), choice)
        .set(QStringLiteral("selected"), selected);
}

ServerLine ServerLine::button(const QString& window, int itemId, const QString& action,
                              const QString& caption) {
    return entry(window, QStringLiteral("button"), itemId)
        .set(QStringLiteral("action"), action)
        .set(QStringLiteral("caption"), caption);
}

// `state` carries the current content of the field, next to its caption.
ServerLine ServerLine::edit(const QString& window, int itemId, const QString& action,
                            const QString& caption, const QString& state) {
    return entry(window, QStringLiteral("edit"), itemId)
        .set(QStringLiteral("action"), action)
        .set(QStringLiteral("caption"), caption)
        .set(QStringLiteral("state"), state);
}

ServerLine ServerLine::caption(const QString& window, int itemId, const QString& caption) {
    return entry(window, QStringLiteral("caption"), itemId).set(QStringLiteral("caption"), caption);
}

// Window, opcode and item number are the whole line; a spacer has nothing to show or trigger.
ServerLine ServerLine::spacer(const QString& window, int itemId) {
    return entry(window, QStringLiteral("spacer"), itemId);
}

// Unlike a slider, a rocker line has no limits and no position, just an action and a caption.
ServerLine ServerLine::rocker(const QString& window, int itemId, const QString& action,
                              const QString& caption) {
    return entry(window, QStringLiteral("rocker"), itemId)
        .set(QStringLiteral("action"), action)
        .set(QStringLiteral("caption"), caption);
}

ServerLine ServerLine::login(const QString& window, int itemId, const QString& caption,
                             const QString& action) {
    // "username" and "password" must be present although the client ignores them; the
    // server never sends a stored password back.
    return entry(window, QStringLiteral("login"), itemId)
        .set(QStringLiteral("caption"), caption)
        .set(QStringLiteral("action"), action)
        .set(QStringLiteral("username"), QString())
        .set(QStringLiteral("password"), QString());
}

// The flag becomes 1 or 0 and then text, so a client sees "1" or "0" and no JSON boolean.
ServerLine ServerLine::check(const QString& window, int itemId, const QString& caption,
                             const QString& action, bool checked) {
    return entry(window, QStringLiteral("check"), itemId)
        .set(QStringLiteral("caption"), caption)
        .set(QStringLiteral("action"), action)
        .set(QStringLiteral("checked"), checked ? 1 : 0);
}

// Carries both an action and an address; neither is checked for being empty.
ServerLine ServerLine::url(const QString& window, int itemId, const QString& caption,
                           const QString& action, const QString& url) {
    return entry(window, QStringLiteral("url"), itemId)
        .set(QStringLiteral("caption"), caption)
        .set(QStringLiteral("action"), action)
        .set(QStringLiteral("url"), url);
}

// Starts from the constructor and not from entry(), so the line has no item number. The window is
// fixed at "3", the same one artwork() uses.
ServerLine ServerLine::player(const Player& p) {
    return ServerLine(QStringLiteral("3"), QStringLiteral("player"))
        .set(QStringLiteral("action"), p.action)
        .set(QStringLiteral("enabled"), p.enabled)
        .set(QStringLiteral("checked"), p.checked)
        .set(QStringLiteral("duration"), p.duration)
        .set(QStringLiteral("position"), p.position)
        .set(QStringLiteral("line_1"), p.line1)
        .set(QStringLiteral("line_2"), p.line2);
}

// These bytes have neither window nor opcode, so they cannot be built from a ServerLine, whose
// constructor sets both.
QByteArray ServerLine::authorized() {
    return QByteArrayLiteral("{\"authorized\":\"1\"}");
}

QByteArray ServerLine::refused() {
    // Any object without "authorized" is a refusal for the client.
    return QByteArrayLiteral("{\"error\":\"authorization refused\"}");
}

// The value is a JSON null, which set() cannot produce because it writes text, so the answer is a
// literal.
QByteArray ServerLine::keepAliveAnswer() {
    // Compared as text by the client: no blank may be added.
    return QByteArrayLiteral("{\"echo_alive\":null}");
}
