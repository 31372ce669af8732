#pragma once

#include <QByteArray>
#include <QtGlobal>

// Writes small pictures as PNG without any graphics library: covers, icons and type pictures
// of the simulated installation are drawn from a few colours, so no picture file is shipped.
class PngWriter {
public:
    struct Rgb {
        quint8 r = 0, g = 0, b = 0;
    };

    // A square of the given size in `fill`, with a centred disc in `mark` (an icon or a cover
    // that is recognisable at a glance in a demo).
    static QByteArray disc(int size, Rgb fill, Rgb mark);

    // A colour picked from a text, so the same name always gets the same picture.
    static Rgb colourFor(const QByteArray& text);

private:
    static QByteArray chunk(const char type[4], const QByteArray& data);
    static quint32 crc32(const QByteArray& data);
};
