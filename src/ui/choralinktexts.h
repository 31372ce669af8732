#pragma once

#include <core/choralinklocalizations.h>

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The user-interface texts for the views, in the language the client shows: `Texts.text(key,
// Texts.revision)`. Passing the revision makes a binding read the text again after a switch.
//
// One instance belongs to the running client and is installed before the views load; the QML
// engine receives that instance as its singleton and does not own it.
class ChoralinkTexts : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Texts)
    QML_SINGLETON
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    // Not default-constructible on purpose: Qt 6.4 makes a singleton with its default
    // constructor when there is one, before it looks at create(), and the views would then read
    // an instance of their own that never hears of a language switch.
    explicit ChoralinkTexts(QObject* parent);
    ~ChoralinkTexts() override;

    // The instance every engine made afterwards receives; nullptr withdraws it.
    static void install(ChoralinkTexts* texts);
    static ChoralinkTexts* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    void setLocale(const QLocale& locale);
    int revision() const { return m_revision; }
    Q_INVOKABLE QString text(const QString& key, int revision = 0) const;

signals:
    void changed();

private:
    ChoralinkLocalizations m_texts;
    int m_revision = 0;
};
