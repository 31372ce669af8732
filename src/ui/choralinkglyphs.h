#pragma once

#include "glyph.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The icon font's fixed glyphs for the views, as ready-made texts: `Glyphs.user` rather than a
// code point in QML. Glyphs that depend on state come from the state classes instead.
class ChoralinkGlyphs : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Glyphs)
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString back READ back CONSTANT)
    Q_PROPERTY(QString user READ user CONSTANT)
    Q_PROPERTY(QString alarm READ alarm CONSTANT)
    Q_PROPERTY(QString search READ search CONSTANT)
    Q_PROPERTY(QString bluetooth READ bluetooth CONSTANT)
    Q_PROPERTY(QString favorite READ favorite CONSTANT)
    // Symbols of the text font that the icon font does not have.
    Q_PROPERTY(QString warning READ warning CONSTANT)
    Q_PROPERTY(QString more READ more CONSTANT)

public:
    explicit ChoralinkGlyphs(QObject* parent = nullptr);

    // Makes the icon font known to the application (once; later calls do nothing).
    static void registerFont();

    static QString fontFamily() { return QStringLiteral("ChoralinkIcons"); }
    static QString back() { return Glyph::glyphText(Glyph::back); }
    static QString user() { return Glyph::glyphText(Glyph::user); }
    static QString alarm() { return Glyph::glyphText(Glyph::alarm); }
    static QString search() { return Glyph::glyphText(Glyph::search); }
    static QString bluetooth() { return Glyph::glyphText(Glyph::bluetooth); }
    static QString favorite() { return Glyph::glyphText(Glyph::favorite); }
    static QString warning() { return QStringLiteral("\u26A0"); }
    static QString more() { return QStringLiteral("\u22EE"); }
};
