/*
 * Keeps the one texts object that QML engines receive as their singleton, and looks translations
 * up in it. A locale switch replaces the translations before it raises the revision and signals,
 * so bindings that read again find the new language.
 */
#include "choralinktexts.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace {
ChoralinkTexts* installed = nullptr;
} // namespace

ChoralinkTexts::ChoralinkTexts(QObject* parent)
    : QObject(parent), m_texts(ChoralinkLocalizations::englishLocale()) {}

ChoralinkTexts::~ChoralinkTexts() {
    // An instance destroyed after another was installed must not withdraw that newer one.
    if (installed == this) {
        installed = nullptr;
    }
}

void ChoralinkTexts::install(ChoralinkTexts* texts) {
    installed = texts;
}

ChoralinkTexts* ChoralinkTexts::create(QQmlEngine*, QJSEngine*) {
    if (installed == nullptr) {
        // Views loaded without a client (previews, tests of one view) show the English texts.
        static ChoralinkTexts fallback(nullptr);
        installed = &fallback;
    }
    QJSEngine::setObjectOwnership(installed, QJSEngine::CppOwnership);
    return installed;
}

void ChoralinkTexts::setLocale(const QLocale& locale) {
    m_texts = ChoralinkLocalizations(locale);
    ++m_revision;
    emit changed();
}

QString ChoralinkTexts::text(const QString& key, int) const {
    return m_texts.translate(key);
}
