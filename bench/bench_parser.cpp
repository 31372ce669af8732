// Line parser against the obvious alternative: decoding the same line with QJsonDocument and
// reading its members into QStrings. Both run in the same process, so the figures compare.
#include <core/choralinkappmodel.h>
#include <core/parser.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include "stationline.h"

#include <malloc.h>

#include <memory>
#include <vector>

namespace {

// A browse entry as the server sends it: about 370 bytes with non-ASCII text.
QByteArray actionLine(int itemId) {
    // Only item_id changes from one line to the next, so the lines differ in length by no more
    // than the digits of the id.
    return QByteArray(R"({"window":"4","opcode":"action","item_id":")") +
           QByteArray::number(itemId) +
           R"(","action":"#R0a1b2c3d4e5f6:menu:browse:airable.radio:station:4711:play",)"
           R"("image":"covers/station-4711.jpg","caption":"Süddeutscher Rundfunk – Klassik am Morgen",)"
           R"("state":"0","info":"Stuttgart · 128 kbit/s · Ö1 Partnerprogramm","icon":"icons/radio_white.png",)"
           R"("icon_action":"#R0a1b2c3d4e5f6:menu:fav:add:4711","popup_action":"#R0a1b2c3d4e5f6:menu:popup:4711",)"
           R"("drag_action":"","type":"airable:radio","type_image":"types/radio.png"})";
}

// The item_count must match the 10,000 lines the window benchmarks send and the number the
// published check compares with.
const QByteArray kPrepare =
    R"({"window":"4","opcode":"prepare","item_count":"10000","url":"http://192.168.1.20:8080/"})";
const QByteArray kPlayer =
    R"({"window":"0","opcode":"player","action":"#R0a1b2c3d4e5f6:player:","enabled":"11111",)"
    R"("checked":"10010","duration":"245","position":"67","line_1":"Für Elise – Bagatelle a-Moll",)"
    R"("line_2":"Ludwig van Beethoven · Klavierwerke"})";
const QByteArray kPublish = R"({"window":"4","opcode":"publish","popup":"0","scroll_id":""})";

struct Fixture {
    // Declared before the parser, which is built with a reference to it; members are built in this
    // order and destroyed in reverse.
    ChoralinkAppModel model;
    Parser parser{model};
    Fixture() {
        parser.parseLine(QByteArrayView(R"({"authorized":"1"})"));
        parser.parseLine(kPrepare);
    }
};

const QByteArray& lineFor(int which) {
    // Built on the first call and kept, so a reference can be returned; the benchmarks make that
    // call before their timed loop.
    static const QByteArray action = actionLine(42);
    switch (which) {
    case 0:
        return action;
    case 1:
        return kPrepare;
    default:
        return kPlayer;
    }
}

void setLabel(benchmark::State& state, int which) {
    static const char* names[] = {"action", "prepare", "player"};
    // There is no range check, so `which` must be 0, 1 or 2, although lineFor() takes any other
    // value as the player line.
    state.SetLabel(names[which]);
    // Needs the final iteration count, which is why this runs after the loop.
    state.SetBytesProcessed(state.iterations() * lineFor(which).size());
}

void BM_Parser_parseLine(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    // One parser and model serve all iterations, so the figure is for handling the same line again
    // and leaves out their construction.
    Fixture f;
    const QByteArray& line = lineFor(which);
    for (auto _ : state) {
        auto result = f.parser.parseLine(line);
        benchmark::DoNotOptimize(result);
    }
    setLabel(state, which);
}
BENCHMARK(BM_Parser_parseLine)->Arg(0)->Arg(1)->Arg(2);

// The baseline: decode with QJsonDocument and read the members the parser reads into QStrings.
void BM_QJsonDocument_baseline(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const QByteArray& line = lineFor(which);
    static const char* actionKeys[] = {
        "window", "opcode", "item_id",     "action",       "image",       "caption", "state",
        "info",   "icon",   "icon_action", "popup_action", "drag_action", "type",    "type_image"};
    static const char* prepareKeys[] = {"window", "opcode", "item_count", "url"};
    static const char* playerKeys[] = {"window",   "opcode",   "action", "enabled", "checked",
                                       "duration", "position", "line_1", "line_2"};
    for (auto _ : state) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        // Sized for the longest key table: the action line fills all 14, prepare 4 and player 9. A
        // longer table needs a larger array.
        QString fields[14];
        int n = 0;
        // Taking the table by reference keeps its array type, and with it the length the range
        // loop needs; a plain pointer would lose it.
        const auto read = [&](auto& keys) {
            for (const char* key : keys) {
                fields[n++] = o.value(QLatin1StringView(key)).toString();
            }
        };
        if (which == 0) {
            read(actionKeys);
        } else if (which == 1) {
            read(prepareKeys);
        } else {
            read(playerKeys);
        }
        benchmark::DoNotOptimize(fields);
    }
    setLabel(state, which);
}
BENCHMARK(BM_QJsonDocument_baseline)->Arg(0)->Arg(1)->Arg(2);

// A prepared window of 10,000 entries filled and published, as when a long list arrives.
void BM_Parser_window10k(benchmark::State& state) {
    std::vector<QByteArray> lines;
    for (int i = 0; i < 10000; ++i) {
        lines.push_back(actionLine(i));
    }
    Fixture f;
    int published = 0;
    // The window name is ignored: the last list reported sets the count, whichever window it
    // belongs to.
    QObject::connect(&f.model, &ChoralinkAppModel::onListChanged,
                     [&](const QString&, const ChoralinkItemList& l) {
                         published = static_cast<int>(l.size());
                     });
    for (auto _ : state) {
        // From the second round on, this prepare meets the window that the round before has
        // filled.
        f.parser.parseLine(kPrepare);
        for (const QByteArray& line : lines) {
            f.parser.parseLine(line);
        }
        f.parser.parseLine(kPublish);
    }
    if (published != 10000) {
        state.SkipWithError("window not published");
    }
    // Counts entries, not lines: a round parses 10,002 lines, with the prepare and the publish.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Parser_window10k)->Unit(benchmark::kMillisecond);

// The same, with the window's 10,000 items created anew each time (first publish of a list).
void BM_Parser_window10kFresh(benchmark::State& state) {
    std::vector<QByteArray> lines;
    for (int i = 0; i < 10000; ++i) {
        lines.push_back(actionLine(i));
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<Fixture>();
        // The Fixture constructor has already prepared window 4 for 10,000 entries. Announcing one
        // entry here, untimed, lets the timed prepare go from 1 to 10,000.
        f->parser.parseLine(
            QByteArrayView(R"({"window":"4","opcode":"prepare","item_count":"1","url":""})"));
        state.ResumeTiming();
        f->parser.parseLine(kPrepare);
        for (const QByteArray& line : lines) {
            f->parser.parseLine(line);
        }
        f->parser.parseLine(kPublish);
        state.PauseTiming();
        // Destroyed by hand inside the pause; left to the end of the scope, freeing the whole
        // window would be timed.
        f.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Parser_window10kFresh)->Unit(benchmark::kMillisecond);

void BM_QJsonDocument_window10k(benchmark::State& state) {
    std::vector<QByteArray> lines;
    for (int i = 0; i < 10000; ++i) {
        lines.push_back(actionLine(i));
    }
    for (auto _ : state) {
        for (const QByteArray& line : lines) {
            // Only the caption is read and no list is kept, so this does less per line than the
            // 14-member baseline above.
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            QString caption = o.value(QLatin1StringView("caption")).toString();
            benchmark::DoNotOptimize(caption);
        }
    }
}
BENCHMARK(BM_QJsonDocument_window10k)->Unit(benchmark::kMillisecond);

// Bytes the allocator has handed out and not taken back.
std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

// The record entries had before their texts were made compact: a QString per text field, all
// of them in every entry, with equal texts of one member shared as the parser shared them.
struct WideRecord {
    int itemType = 0;
    QString window, opcode, itemCount, url, locale, itemId, text, action, image, state, info, icon,
        iconAction, popupAction, dragAction, scrollId, popup, caption, type, typeImage;
    int min = 0, max = 0, pos = 0, checked = 0;
    QString mode, days, time;
    int volume = 0;
    QString choice;
    int selected = 0;
    PlayerItem playerItem;
};

// Copies an entry's texts into the wide record, sharing a text with the entry before when it
// is equal, as the parser did.
void fillWide(WideRecord& wide, const ChoralinkItem& item, const WideRecord* before) {
    const auto take = [&](QString WideRecord::*member, ItemField field) {
        QString text = item.textField(field).toString();
        if (before != nullptr && before->*member == text) {
            wide.*member = before->*member;
        } else {
            wide.*member = std::move(text);
        }
    };
    take(&WideRecord::itemId, ItemField::ItemId);
    take(&WideRecord::action, ItemField::Action);
    take(&WideRecord::image, ItemField::Image);
    take(&WideRecord::caption, ItemField::Caption);
    take(&WideRecord::state, ItemField::State);
    take(&WideRecord::info, ItemField::Info);
    take(&WideRecord::icon, ItemField::Icon);
    take(&WideRecord::iconAction, ItemField::IconAction);
    take(&WideRecord::popupAction, ItemField::PopupAction);
    take(&WideRecord::dragAction, ItemField::DragAction);
    take(&WideRecord::type, ItemField::Type);
    take(&WideRecord::typeImage, ItemField::TypeImage);
}

// Heap bytes per entry of a parsed 10,000-entry window, against the wide record holding the
// same texts in the same run. entry_bytes is all the window's entries hold, by the allocator's
// count (record, text table, texts, the allocator's overhead); own_text_bytes the part of it
// that is the blocks of texts no other entry shares (the characters of the server's texts).
void BM_Memory_entryBytes(benchmark::State& state) {
    const bool ownTexts = state.range(0) == 1;
    std::vector<QByteArray> lines;
    for (int i = 0; i < 10000; ++i) {
        lines.push_back(ownTexts ? stationLine(i) : actionLine(i));
    }
    double entry = 0;
    double own = 0;
    double wide = 0;
    for (auto _ : state) {
        auto f = std::make_unique<Fixture>();
        f->parser.parseLine(kPrepare);
        const std::size_t before = heapInUse();
        for (const QByteArray& line : lines) {
            f->parser.parseLine(line);
        }
        const std::size_t after = heapInUse();
        const ChoralinkItemList items = f->parser.window(QStringLiteral("4"));
        std::size_t ownBlocks = 0;
        for (const ChoralinkItemPtr& item : items) {
            for (int field = 0; field < kItemFieldCount; ++field) {
                const ItemText& text = item->textField(static_cast<ItemField>(field));
                ownBlocks += text.isDetached() ? text.blockBytes() : 0;
            }
        }
        std::vector<std::shared_ptr<WideRecord>> records;
        records.reserve(std::size_t(items.size()));
        const std::size_t beforeWide = heapInUse();
        for (const ChoralinkItemPtr& item : items) {
            const WideRecord* previous = records.empty() ? nullptr : records.back().get();
            records.push_back(std::make_shared<WideRecord>());
            fillWide(*records.back(), *item, previous);
        }
        const std::size_t afterWide = heapInUse();
        const auto perEntry = [&](std::size_t bytes) {
            return double(bytes) / double(items.size());
        };
        entry = perEntry(after - before);
        own = perEntry(ownBlocks);
        wide = perEntry(afterWide - beforeWide);
        benchmark::DoNotOptimize(records);
    }
    state.counters["entry_bytes"] = entry;
    state.counters["own_text_bytes"] = own;
    state.counters["wide_record_bytes"] = wide;
    state.counters["ratio"] = wide > 0 ? entry / wide : 0;
    state.SetLabel(ownTexts ? "own command and caption per entry"
                            : "texts shared but the position");
}
BENCHMARK(BM_Memory_entryBytes)->Arg(0)->Arg(1)->Iterations(1);

// Hostile input is refused in time linear in its length.
void BM_Parser_deepNesting(benchmark::State& state) {
    const auto depth = static_cast<qsizetype>(state.range(0));
    // The brackets balance, so the line is well-formed JSON. N is the depth, not the length: depth
    // 1024 gives 2 * 1024 + 19 = 2067 bytes.
    const QByteArray line =
        QByteArray(R"({"window":"4","x":)") + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
    Fixture f;
    for (auto _ : state) {
        auto result = f.parser.parseLine(line);
        benchmark::DoNotOptimize(result);
    }
    state.SetComplexityN(state.range(0));
}
// The steps between the ends are powers of 8: 1024, 4096, 32768, 262144, 524288. Complexity()
// reports the best-fitting curve; a steeper one does not fail the run.
BENCHMARK(BM_Parser_deepNesting)->RangeMultiplier(8)->Range(1 << 10, 1 << 19)->Complexity();

void BM_Parser_longLine(benchmark::State& state) {
    const auto size = static_cast<qsizetype>(state.range(0));
    // Only the caption grows with N; the text around it adds a constant that matters less as N
    // rises.
    const QByteArray line = R"({"window":"4","opcode":"text","item_id":"0","caption":")" +
                            QByteArray(size, 'x') + R"("})";
    Fixture f;
    for (auto _ : state) {
        auto result = f.parser.parseLine(line);
        benchmark::DoNotOptimize(result);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Parser_longLine)->RangeMultiplier(8)->Range(1 << 10, 1 << 20)->Complexity();

} // namespace

// Stands outside the unnamed namespace because it defines main(). It creates no Qt application
// object, so nothing here may depend on an event loop.
BENCHMARK_MAIN();
