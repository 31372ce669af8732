#include "parser.h"

#include "choralinkappmodel.h"
#include "protocol.h"
#include "textfieldwriter.h"

#include <simdjson.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

namespace {

namespace Key = Protocol::Key;

// Every member the parser reads, with a slot index each. A line's members are sorted into these
// slots in one pass over the object, so reading a member later is an array access.
constexpr std::array<std::string_view, 37> kMemberNames = {
    Key::authorized,  Key::window,     Key::opcode,  Key::itemCount, Key::url,
    Key::caption,     Key::image,      Key::state,   Key::popup,     Key::scrollId,
    Key::itemId,      Key::action,     Key::info,    Key::icon,      Key::iconAction,
    Key::popupAction, Key::dragAction, Key::type,    Key::typeImage, Key::min,
    Key::max,         Key::pos,        Key::unit,    Key::mode,      Key::days,
    Key::time,        Key::volume,     Key::choice,  Key::selected,  Key::username,
    Key::password,    Key::checked,    Key::enabled, Key::duration,  Key::position,
    Key::line1,       Key::line2,
};

constexpr int slotOf(std::string_view name) {
    for (std::size_t i = 0; i < kMemberNames.size(); ++i) {
        if (kMemberNames[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

constexpr std::size_t kHashSize = 256;

constexpr std::size_t memberHash(std::string_view s) {
    if (s.empty()) {
        return 0;
    }
    const auto c = [&](std::size_t i) {
        return static_cast<std::size_t>(static_cast<unsigned char>(s[i]));
    };
    return (s.size() + c(0) * 3 + c(s.size() - 1) * 7 + c(s.size() / 2) * 5) % kHashSize;
}

struct HashTable {
    std::array<std::int16_t, kHashSize> slot{};
    bool collisionFree = true;
};

constexpr HashTable makeHashTable() {
    HashTable t;
    for (auto& s : t.slot) {
        s = -1;
    }
    for (std::size_t i = 0; i < kMemberNames.size(); ++i) {
        const std::size_t h = memberHash(kMemberNames[i]);
        if (t.slot[h] != -1) {
            t.collisionFree = false;
        }
        t.slot[h] = static_cast<std::int16_t>(i);
    }
    return t;
}

constexpr HashTable kHashTable = makeHashTable();
static_assert(kHashTable.collisionFree, "member hash must map every known member to its own slot");

int lookupSlot(std::string_view name) {
    const int slot = kHashTable.slot[memberHash(name)];
    if (slot < 0 || kMemberNames[static_cast<std::size_t>(slot)] != name) {
        return -1;
    }
    return slot;
}

// Lines up to this size keep the decoder's buffers from one line to the next.
constexpr std::size_t kKeptDecodeBytes = 256 * 1024;

template <std::size_t N> consteval int S(const char (&name)[N]) {
    return slotOf(std::string_view(name, N - 1));
}

QString toQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

bool isAbsoluteUrl(std::string_view s) {
    return s.starts_with(Protocol::http) || s.starts_with(Protocol::https);
}

QString quoted(std::string_view s) {
    // Keep error lines short even when a hostile server sends megabytes in one member.
    constexpr std::size_t kMax = 40;
    QString text = toQString(s.substr(0, kMax));
    if (s.size() > kMax) {
        text += QStringLiteral("...");
    }
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Whole decimal integer with an optional sign; anything else, or overflow, is refused.
bool parseDecimal(std::string_view text, int& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-') {
            return false;
        }
    }
    if (first == last) {
        return false;
    }
    int value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value, 10);
    if (ec != std::errc() || ptr != last) {
        return false;
    }
    out = value;
    return true;
}

} // namespace

struct Parser::Json {
    simdjson::dom::parser parser;
    std::vector<char> padded;
    TextFieldWriter writer;
};

// The members of one decoded line, sorted into their slots.
class Parser::Line {
public:
    static constexpr int kSlots = static_cast<int>(kMemberNames.size());
    static_assert(kSlots <= TextFieldWriter::kMembers, "every member needs its shared text");

    explicit Line(simdjson::dom::object object) {
        for (const auto field : object) {
            const int slot = lookupSlot(field.key);
            if (slot >= 0) {
                // A repeated member: the last one counts, as with any other JSON reader here.
                m_values[slot] = field.value;
                m_present[slot] = true;
            }
        }
    }

    bool has(int slot) const { return m_present[slot]; }

    bool isNull(int slot) const { return m_present[slot] && m_values[slot].is_null(); }

    // The member's text when it is present and a string; anything else is no text, and no
    // error.
    std::optional<std::string_view> textIfAny(int slot) const {
        std::string_view s;
        if (!m_present[slot] || m_values[slot].get_string().get(s) != simdjson::SUCCESS) {
            return std::nullopt;
        }
        return s;
    }

    bool text(int slot, std::string_view& out) {
        if (!m_present[slot]) {
            m_error = QStringLiteral("missing member ") + quoted(kMemberNames[slot]);
            return false;
        }
        if (m_values[slot].get_string().get(out) != simdjson::SUCCESS) {
            m_error = QStringLiteral("member ") + quoted(kMemberNames[slot]) +
                      QStringLiteral(" is not a string");
            return false;
        }
        return true;
    }

    bool number(int slot, int& out) {
        std::string_view s;
        if (!text(slot, s)) {
            return false;
        }
        if (!parseDecimal(s, out)) {
            m_error = QStringLiteral("member ") + quoted(kMemberNames[slot]) +
                      QStringLiteral(" is not a decimal integer: ") + quoted(s);
            return false;
        }
        return true;
    }

    // Reads one member as text into a plain string (the player's texts, the picture base).
    bool set(QString& field, int slot) {
        std::string_view s;
        if (!text(slot, s)) {
            return false;
        }
        field = toQString(s);
        return true;
    }

    bool set(int& field, int slot) { return number(slot, field); }

    bool require(int slot) {
        std::string_view s;
        return text(slot, s);
    }

    void fail(QString message) { m_error = std::move(message); }
    const QString& error() const { return m_error; }

private:
    std::array<simdjson::dom::element, kSlots> m_values{};
    std::array<bool, kSlots> m_present{};
    QString m_error;
};

Parser::Parser(ChoralinkAppModel& model) : m_json(std::make_unique<Json>()), m_model(model) {}

Parser::~Parser() = default;

QString Parser::_getImageUrl(QStringView address) const {
    if (address.isEmpty()) {
        return {};
    }
    if (address.startsWith(QLatin1StringView("http:")) ||
        address.startsWith(QLatin1StringView("https:"))) {
        return address.toString();
    }
    QString url = m_imageBaseUrl.toString();
    url.append(address);
    return url;
}

QString Parser::imageBaseUrl() const {
    return m_imageBaseUrl.toString();
}

ChoralinkItemList Parser::window(const QString& name) const {
    const auto it = m_windows.find(name);
    return it == m_windows.end() ? ChoralinkItemList() : it->second;
}

Parser::Windows::value_type& Parser::windowEntry(std::string_view name) {
    if (m_lastWindow != nullptr && name == m_lastWindowName) {
        return *m_lastWindow;
    }
    // std::map nodes never move, so the cached pointer stays valid while the map grows.
    auto& entry = *m_windows.try_emplace(toQString(name)).first;
    m_lastWindowName.assign(name);
    m_lastWindow = &entry;
    return entry;
}

ParseResult Parser::parseLine(QByteArrayView utf8Line) {
    const auto size = static_cast<std::size_t>(utf8Line.size());
    auto& padded = m_json->padded;
    if (size <= kKeptDecodeBytes && padded.size() > kKeptDecodeBytes + simdjson::SIMDJSON_PADDING) {
        // The decoder's buffers grew for a long line (up to the connection's line limit, some
        // ten times that in all); an ordinary line after it gives them back.
        padded = {};
        m_json->parser = simdjson::dom::parser();
    }
    if (padded.size() < size + simdjson::SIMDJSON_PADDING) {
        padded.resize(size + simdjson::SIMDJSON_PADDING);
    }
    if (size > 0) {
        std::memcpy(padded.data(), utf8Line.data(), size);
    }
    std::memset(padded.data() + size, 0, simdjson::SIMDJSON_PADDING);

    simdjson::dom::element root;
    const auto decodeError = m_json->parser.parse(padded.data(), size, false).get(root);
    if (decodeError == simdjson::UTF8_ERROR) {
        // The decoder validates the whole line as UTF-8 (vectorised, on its first pass), so this
        // is the only check the receive path makes: nothing is changed by a refused line.
        return ParseResult::invalidUtf8(utf8Line.size());
    }
    if (decodeError != simdjson::SUCCESS) {
        return ParseResult::error(QStringLiteral("invalid JSON: ") +
                                  QLatin1StringView(simdjson::error_message(decodeError)));
    }
    simdjson::dom::object object;
    if (root.get_object().get(object) != simdjson::SUCCESS) {
        return ParseResult::error(QStringLiteral("line is not a JSON object"));
    }

    Line line(object);
    if (!m_authorized) {
        if (!line.has(S("authorized"))) {
            return ParseResult::notAuthorized();
        }
        m_authorized = true;
        return ParseResult::ok();
    }
    return handle(line);
}

ParseResult Parser::handle(Line& line) {
    const auto failed = [&line] {
        return ParseResult::error(line.error());
    };

    std::string_view windowName;
    if (!line.text(S("window"), windowName)) {
        return failed();
    }

    std::string_view opcode;
    if (!line.text(S("opcode"), opcode)) {
        return failed();
    }

    namespace Op = Protocol::Opcode;
    // Only the shown windows get a list: one for every name a peer sends would be memory that
    // nothing frees. The lines that touch no list (path, artwork, busy, player) work whatever
    // window they name.
    Windows::value_type* window = nullptr;
    if (KeptWindows::isKept(windowName)) {
        window = &windowEntry(windowName);
    } else if (opcode != Op::path && opcode != Op::favoritePath && opcode != Op::artwork &&
               opcode != Op::busy && opcode != Op::player) {
        const std::optional<QString> report = m_keptWindows.reportDropped(windowName);
        return report ? ParseResult::error(*report) : ParseResult::ok();
    }

    if (opcode == Op::prepare) {
        int count = 0;
        if (!line.number(S("item_count"), count)) {
            return failed();
        }
        if (count < 0 || count > Protocol::maxItemCount) {
            return ParseResult::error(QStringLiteral("item_count out of range: ") +
                                      QString::number(count));
        }
        ChoralinkItemList& list = window->second;
        if (list.size() != count) {
            // An entry is made when its line arrives (handleEntry); until then every position
            // shares one empty entry, so that a prepare costs a pointer per position, not an item.
            list.fill(count > 0 ? makeChoralinkItem() : ChoralinkItemPtr(), count);
        }
        std::string_view base;
        if (!line.text(S("url"), base)) {
            return failed();
        }
        m_imageBaseUrl = ItemText(base);
        m_prepared = true;
        return ParseResult::ok();
    }
    if (opcode == Op::path || opcode == Op::favoritePath) {
        std::string_view caption;
        if (!line.text(S("caption"), caption)) {
            return failed();
        }
        if (!caption.empty()) {
            if (opcode == Op::path) {
                emit m_model.onPathInformation(toQString(caption));
            } else {
                emit m_model.onFavoritePathInformation(toQString(caption));
            }
        }
        return ParseResult::ok();
    }
    if (!m_prepared) {
        return ParseResult::ok();
    }

    if (opcode == Op::artwork) {
        std::string_view image;
        if (!line.text(S("image"), image)) {
            return failed();
        }
        emit m_model.onArtworkChanged(_getImageUrl(toQString(image)));
        return ParseResult::ok();
    }
    if (opcode == Op::busy) {
        // Anything but the busy value means not busy: a missing state, and one that is no
        // text, as much as any other text.
        const bool busy = line.textIfAny(S("state")) == Protocol::busyOn;
        emit m_model.onBusyIndicator(busy);
        return ParseResult::ok();
    }
    if (opcode == Op::publish) {
        int popup = 0;
        if (!line.number(S("popup"), popup)) {
            return failed();
        }
        emit m_model.onPopup(popup);
        emit m_model.onListChanged(window->first, window->second);
        std::string_view scrollId;
        if (!line.text(S("scroll_id"), scrollId)) {
            return failed();
        }
        if (!scrollId.empty()) {
            int position = 0;
            if (!line.number(S("scroll_id"), position)) {
                return failed();
            }
            if (position >= 0) {
                emit m_model.onListScrollTo(window->first, position);
            }
        }
        return ParseResult::ok();
    }
    if (opcode == Op::scroll) {
        emit m_model.onListChanged(window->first, window->second);
        int position = 0;
        if (!line.number(S("item_id"), position)) {
            return failed();
        }
        emit m_model.onListScrollTo(window->first, position);
        return ParseResult::ok();
    }
    if (opcode == Op::player) {
        return handlePlayer(line);
    }

    struct EntryOpcode {
        std::string_view name;
        ChoralinkItemType kind;
    };
    static constexpr EntryOpcode kEntries[] = {
        {Op::action, ChoralinkItemType::Action},   {Op::image, ChoralinkItemType::Image},
        {Op::text, ChoralinkItemType::Text},       {Op::slider, ChoralinkItemType::Slider},
        {Op::event, ChoralinkItemType::Event},     {Op::choice, ChoralinkItemType::Choice},
        {Op::button, ChoralinkItemType::Button},   {Op::edit, ChoralinkItemType::Edit},
        {Op::caption, ChoralinkItemType::Caption}, {Op::spacer, ChoralinkItemType::Spacer},
        {Op::rocker, ChoralinkItemType::Rocker},   {Op::login, ChoralinkItemType::Login},
        {Op::check, ChoralinkItemType::Check},     {Op::url, ChoralinkItemType::Url},
    };
    for (const auto& entry : kEntries) {
        if (opcode == entry.name) {
            return handleEntry(line, window->second, entry.kind);
        }
    }
    // Unknown opcodes are left alone: a newer server may send lines this client does not know.
    return ParseResult::ok();
}

namespace {

// What an entry line sets, member by member, in the order in which the members are read: a
// failing member ends the line there, and what was read before it stays set.
struct EntryMember {
    enum class Kind : std::uint8_t {
        Text,            // a text member, kept as received
        Picture,         // a picture address, made absolute against the prepare's base
        OptionalText,    // absent or null: the field is emptied
        OptionalPicture, // the same, for a picture address
        Number,          // a decimal integer into one of the number fields
        Required,        // must be a text, but sets nothing
    };
    Kind kind;
    int slot;
    ItemField field = ItemField::Url;
    int ChoralinkItem::*number = nullptr;
};

using M = EntryMember::Kind;

constexpr EntryMember kActionMembers[] = {
    {M::Text, S("action"), ItemField::Action},
    {M::Picture, S("image"), ItemField::Image},
    {M::Text, S("caption"), ItemField::Caption},
    {M::Text, S("state"), ItemField::State},
    {M::Text, S("info"), ItemField::Info},
    {M::Picture, S("icon"), ItemField::Icon},
    {M::Text, S("icon_action"), ItemField::IconAction},
    {M::Text, S("popup_action"), ItemField::PopupAction},
    {M::Text, S("drag_action"), ItemField::DragAction},
    {M::OptionalText, S("type"), ItemField::Type},
    {M::OptionalPicture, S("type_image"), ItemField::TypeImage},
};
constexpr EntryMember kButtonMembers[] = {
    {M::Text, S("action"), ItemField::Action},
    {M::Text, S("caption"), ItemField::Caption},
};
constexpr EntryMember kEditMembers[] = {
    {M::Text, S("action"), ItemField::Action},
    {M::Text, S("caption"), ItemField::Caption},
    {M::Text, S("state"), ItemField::State},
};
// Kept as received: image entries carry their own complete addresses.
constexpr EntryMember kImageMembers[] = {{M::Text, S("image"), ItemField::Image}};
constexpr EntryMember kCaptionMembers[] = {{M::Text, S("caption"), ItemField::Caption}};
constexpr EntryMember kSliderMembers[] = {
    {M::Text, S("action"), ItemField::Action},
    {M::Number, S("min"), {}, &ChoralinkItem::min},
    {M::Number, S("max"), {}, &ChoralinkItem::max},
    {M::Number, S("pos"), {}, &ChoralinkItem::pos},
    {M::Required, S("unit")},
    {M::Text, S("caption"), ItemField::Caption},
};
constexpr EntryMember kEventMembers[] = {
    {M::Text, S("action"), ItemField::Action},
    {M::Text, S("mode"), ItemField::Mode},
    {M::Text, S("days"), ItemField::Days},
    {M::Text, S("time"), ItemField::Time},
    {M::Number, S("volume"), {}, &ChoralinkItem::volume},
};
constexpr EntryMember kChoiceMembers[] = {
    {M::Text, S("action"), ItemField::Action},
    {M::Text, S("choice"), ItemField::Choice},
    {M::Number, S("selected"), {}, &ChoralinkItem::selected},
};
constexpr EntryMember kLoginMembers[] = {
    {M::Text, S("caption"), ItemField::Caption},
    {M::Text, S("action"), ItemField::Action},
    {M::Required, S("username")},
    {M::Required, S("password")},
};
constexpr EntryMember kCheckMembers[] = {
    {M::Text, S("caption"), ItemField::Caption},
    {M::Text, S("action"), ItemField::Action},
    {M::Number, S("checked"), {}, &ChoralinkItem::checked},
};
constexpr EntryMember kUrlMembers[] = {
    {M::Text, S("caption"), ItemField::Caption},
    {M::Text, S("action"), ItemField::Action},
    {M::Text, S("url"), ItemField::Url},
};

std::span<const EntryMember> membersOf(ChoralinkItemType kind) {
    switch (kind) {
    case ChoralinkItemType::Action:
        return kActionMembers;
    case ChoralinkItemType::Button:
    case ChoralinkItemType::Rocker:
        return kButtonMembers;
    case ChoralinkItemType::Edit:
        return kEditMembers;
    case ChoralinkItemType::Image:
        return kImageMembers;
    case ChoralinkItemType::Text:
    case ChoralinkItemType::Caption:
        return kCaptionMembers;
    case ChoralinkItemType::Slider:
        return kSliderMembers;
    case ChoralinkItemType::Event:
        return kEventMembers;
    case ChoralinkItemType::Choice:
        return kChoiceMembers;
    case ChoralinkItemType::Spacer:
        return {};
    case ChoralinkItemType::Login:
        return kLoginMembers;
    case ChoralinkItemType::Check:
        return kCheckMembers;
    case ChoralinkItemType::Url:
        return kUrlMembers;
    }
    return {};
}

constexpr std::size_t kMostMembers = std::size(kActionMembers);

bool isTextKind(M kind) {
    return kind == M::Text || kind == M::Picture || kind == M::OptionalText ||
           kind == M::OptionalPicture;
}

std::uint32_t fieldBit(ItemField field) {
    return std::uint32_t{1} << static_cast<int>(field);
}

} // namespace

ParseResult Parser::handleEntry(Line& line, ChoralinkItemList& list, ChoralinkItemType kind) {
    int index = 0;
    if (!line.number(S("item_id"), index)) {
        return ParseResult::error(line.error());
    }
    if (index < 0 || index >= list.size()) {
        return ParseResult::error(QStringLiteral("item_id ") + QString::number(index) +
                                  QStringLiteral(" outside a window of ") +
                                  QString::number(list.size()) + QStringLiteral(" entries"));
    }

    // Read the members first, up to the first that fails, so that the entry's texts are given
    // their final shape with one allocation at most.
    const std::span<const EntryMember> members = membersOf(kind);
    std::array<std::string_view, kMostMembers> texts;
    std::array<int, kMostMembers> numbers{};
    const auto readMember = [&](std::size_t i) {
        const EntryMember& m = members[i];
        switch (m.kind) {
        case M::OptionalText:
        case M::OptionalPicture:
            if (!line.has(m.slot) || line.isNull(m.slot)) {
                texts[i] = {};
                return true;
            }
            return line.text(m.slot, texts[i]);
        case M::Text:
        case M::Picture:
            return line.text(m.slot, texts[i]);
        case M::Number:
            return line.number(m.slot, numbers[i]);
        case M::Required:
            return line.require(m.slot);
        }
        return true;
    };
    std::size_t read = 0;
    while (read < members.size() && readMember(read)) {
        ++read;
    }
    const bool ok = read == members.size();

    ChoralinkItemPtr& slot = list[index];
    const bool fresh = slot->textField(ItemField::ItemId).isEmpty();
    if (fresh) {
        // The shared empty entry of the prepare: this position gets its own entry now.
        slot = makeChoralinkItem();
    }
    ChoralinkItem& item = *slot;
    item.itemType = static_cast<int>(kind);

    ItemTexts& fields = item.texts();
    std::uint32_t written = 0;
    // A fresh entry's position is its first text, in the same allocation as the others.
    std::uint32_t filled = fresh ? fieldBit(ItemField::ItemId) : 0;
    for (std::size_t i = 0; i < read; ++i) {
        if (isTextKind(members[i].kind)) {
            written |= fieldBit(members[i].field);
            if (!texts[i].empty()) {
                filled |= fieldBit(members[i].field);
            }
        }
    }
    fields.reshape((fields.mask() & ~written) | filled);
    if (fresh) {
        fields.slot(static_cast<int>(ItemField::ItemId)) = TextFieldWriter::decimal(index);
    }

    TextFieldWriter& writer = m_json->writer;
    const std::string_view base = m_imageBaseUrl.view();
    for (std::size_t i = 0; i < read; ++i) {
        const EntryMember& m = members[i];
        if (m.kind == M::Number) {
            item.*m.number = numbers[i];
            continue;
        }
        if (!isTextKind(m.kind) || texts[i].empty()) {
            continue;
        }
        const bool picture = m.kind == M::Picture || m.kind == M::OptionalPicture;
        const std::string_view prefix =
            picture && !isAbsoluteUrl(texts[i]) ? base : std::string_view();
        writer.write(fields.slot(static_cast<int>(m.field)), m.slot, texts[i], prefix);
    }
    return ok ? ParseResult::ok() : ParseResult::error(line.error());
}

ParseResult Parser::handlePlayer(Line& line) {
    PlayerItem player;
    std::string_view action;
    const bool ok = line.text(S("action"), action) && line.set(player.enabled, S("enabled")) &&
                    line.set(player.checked, S("checked")) &&
                    line.set(player.duration, S("duration")) &&
                    line.set(player.position, S("position")) &&
                    line.set(player.line1, S("line_1")) && line.set(player.line2, S("line_2"));
    if (!ok) {
        return ParseResult::error(line.error());
    }
    auto item = makeChoralinkItem();
    item->setTextField(ItemField::Action, ItemText(action));
    item->setPlayerItem(std::move(player));
    emit m_model.onPlayerChanged(item);
    return ParseResult::ok();
}
