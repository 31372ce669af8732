#pragma once

#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

// Every user-interface text of the client in English and German. Texts are looked up by their
// key, the English wording used in the code. There is deliberately no fallback: an unknown key or
// an unsupported language gives the empty text, and callers that want a fallback test for it.
class ChoralinkLocalizations {
public:
    explicit ChoralinkLocalizations(const QLocale& locale);

    // The language and country this object was made for.
    const QLocale& locale() const { return m_locale; }

    QString translate(QStringView key) const;

    // The two targets of the language switch.
    static QLocale englishLocale();
    static QLocale germanLocale();

    // True when a text table exists for the locale's language ("en" or "de").
    static bool isSupportedLanguage(const QLocale& locale);

    // All keys, in table order; both languages hold exactly these keys.
    static const QStringList& keys();

private:
    using TextMap = QHash<QStringView, QString>;

    // Table of the locale's language, or nullptr when there is none.
    static const TextMap* textsFor(const QLocale& locale);

    QLocale m_locale;
    const TextMap* m_texts;
};
