#include "pngwriter.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <array>

namespace {
void appendBigEndian(QByteArray& out, quint32 value) {
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}
} // namespace

quint32 PngWriter::crc32(const QByteArray& data) {
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data)
        crc = table[(crc ^ static_cast<quint8>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

QByteArray PngWriter::chunk(const char type[4], const QByteArray& data) {
    QByteArray typed(type, 4);
    typed.append(data);
    QByteArray out;
    appendBigEndian(out, static_cast<quint32>(data.size()));
    out.append(typed);
    appendBigEndian(out, crc32(typed));
    return out;
}

QByteArray PngWriter::disc(int size, Rgb fill, Rgb mark) {
    size = qBound(1, size, 512);
    QByteArray raw;
    raw.reserve(size * (1 + size * 3));
    const double centre = (size - 1) / 2.0;
    const double radius2 = (size * 0.3) * (size * 0.3);
    for (int y = 0; y < size; ++y) {
        raw.append('\0'); // filter type "none" for every row
        for (int x = 0; x < size; ++x) {
            const double dx = x - centre, dy = y - centre;
            const Rgb& c = (dx * dx + dy * dy <= radius2) ? mark : fill;
            raw.append(static_cast<char>(c.r));
            raw.append(static_cast<char>(c.g));
            raw.append(static_cast<char>(c.b));
        }
    }

    QByteArray header;
    appendBigEndian(header, static_cast<quint32>(size));
    appendBigEndian(header, static_cast<quint32>(size));
    header.append('\x08'); // 8 bits per sample
    header.append('\x02'); // RGB
    header.append('\0');   // deflate
    header.append('\0');   // adaptive filtering
    header.append('\0');   // no interlace

    // qCompress writes a 4-byte length and then a plain zlib stream, which is what IDAT holds.
    const QByteArray zlib = qCompress(raw, 9).mid(4);

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png.append(chunk("IHDR", header));
    png.append(chunk("IDAT", zlib));
    png.append(chunk("IEND", QByteArray()));
    return png;
}

PngWriter::Rgb PngWriter::colourFor(const QByteArray& text) {
    const QByteArray hash = QCryptographicHash::hash(text, QCryptographicHash::Md5);
    return Rgb{static_cast<quint8>(hash[0]), static_cast<quint8>(hash[1]),
               static_cast<quint8>(hash[2])};
}
