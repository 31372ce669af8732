// The whole receive path as one target: bytes as they come from the socket, in chunks of a
// size the input chooses, through the line splitter, the keep-alive compare and the parser
// into the model, as the connection and the main screen hand them on. The client lives across
// inputs, as it lives across the lines of a long link, so that memory a peer can make it keep
// adds up: run under a memory limit (-rss_limit_mb), unbounded growth is a finding.
#include <core/choralinkappmodel.h>
#include <core/linesplitter.h>
#include <core/parser.h>
#include <core/protocol.h>

#include <QByteArrayView>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

struct Client {
    ChoralinkAppModel model;
    Parser parser{model};
    LineSplitter splitter{Protocol::maxLineBytes};
    int aliveAnswers = 0;

    Client() {
        // The main screen keeps each published window in the model; the frame after it frees
        // the entries it replaced.
        QObject::connect(&model, &ChoralinkAppModel::onListChanged,
                         [this](const QString& window, const ChoralinkItemList& items) {
                             model.publishWindow(window, items);
                             model.releaseReplacedItems();
                         });
        parser.parseLine(QByteArrayView(R"({"authorized":"1"})"));
    }

    void receive(QByteArrayView chunk) {
        splitter.feed(chunk);
        while (const std::optional<LineSplitter::Piece> piece = splitter.next()) {
            if (piece->kind == LineSplitter::Piece::Kind::TooLong) {
                continue;
            }
            if (piece->bytes == QByteArrayView(Protocol::keepAliveAnswer.data(),
                                               qsizetype(Protocol::keepAliveAnswer.size()))) {
                ++aliveAnswers;
                continue;
            }
            parser.parseLine(piece->bytes);
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_receivepath";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static const auto client = std::make_unique<Client>();
    if (size == 0) {
        return 0;
    }
    // The first byte gives the chunk size, the rest is the stream.
    const std::size_t chunk = std::size_t(data[0]) % 64 + 1;
    const auto* bytes = reinterpret_cast<const char*>(data + 1);
    const std::size_t length = size - 1;
    for (std::size_t at = 0; at < length; at += chunk) {
        client->receive(QByteArrayView(bytes + at, qsizetype(std::min(chunk, length - at))));
    }
    return 0;
}
