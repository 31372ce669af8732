#pragma once

#include <QByteArray>
#include <QtGlobal>

// Draws the simulated installation's pictures and writes them as PNG: covers, icons and type
// pictures are drawn from a few colours, so no picture file is shipped. QImage writes PNG
// without a display.
class PngWriter {
public:
    struct Rgb {
        quint8 r = 0, g = 0, b = 0;
    };

    // A square of the given size in `fill`, with a centred disc in `mark` (an icon or a cover
    // that is recognisable at a glance in a demo).
    static QByteArray disc(int size, Rgb fill, Rgb mark);

    // A square of random pixels, which PNG cannot make smaller: about three bytes a pixel, for
    // pictures of a known large size.
    static QByteArray noise(int size);

    // A colour picked from a text, so the same name always gets the same picture.
    static Rgb colourFor(const QByteArray& text);
};
