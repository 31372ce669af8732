/*
 * Paints square images in memory and returns them as PNG bytes. Both drawing methods clamp the
 * size first, so zero or a huge number still gives a valid picture, and both encode through png().
 */
#include "pngwriter.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QRandomGenerator>

namespace {
QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
} // namespace

QByteArray PngWriter::disc(int size, Rgb fill, Rgb mark) {
    size = qBound(1, size, 512);
    QImage image(size, size, QImage::Format_RGB888);
    const QRgb fillRgb = qRgb(fill.r, fill.g, fill.b);
    const QRgb markRgb = qRgb(mark.r, mark.g, mark.b);
    // For size 48 the centre is 23.5, between two pixels, and the radius 14.4; comparing squares
    // avoids a root per pixel.
    const double centre = (size - 1) / 2.0;
    const double radius2 = (size * 0.3) * (size * 0.3);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = x - centre, dy = y - centre;
            image.setPixel(x, y, dx * dx + dy * dy <= radius2 ? markRgb : fillRgb);
        }
    }
    return png(image);
}

QByteArray PngWriter::noise(int size) {
    size = qBound(1, size, 4096);
    QImage image(size, size, QImage::Format_RGB888);
    // Seeding with the size makes equal sizes give equal pixels.
    QRandomGenerator random{quint32(size)};
    for (int y = 0; y < size; ++y) {
        // QImage pads rows to four bytes: 5 pixels take 15 bytes, padded to 16, hence four whole
        // words.
        random.fillRange(reinterpret_cast<quint32*>(image.scanLine(y)),
                         qsizetype(image.bytesPerLine() / 4));
    }
    return png(image);
}

PngWriter::Rgb PngWriter::colourFor(const QByteArray& text) {
    const QByteArray hash = QCryptographicHash::hash(text, QCryptographicHash::Md5);
    return Rgb{static_cast<quint8>(hash[0]), static_cast<quint8>(hash[1]),
               static_cast<quint8>(hash[2])};
}
