#include "choralinkglyphs.h"

#include <QFontDatabase>

ChoralinkGlyphs::ChoralinkGlyphs(QObject* parent) : QObject(parent) {
    registerFont();
}

void ChoralinkGlyphs::registerFont() {
    // Once per process, when the first view that draws a glyph is made: registering the font
    // reads the font configuration, which the start screen's first frame does without.
    static const int id =
        QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/ChoralinkIcons.ttf"));
    Q_UNUSED(id)
}
