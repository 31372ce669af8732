#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The open list of a choice entry's options: which is shown as chosen, which the keyboard has
// reached, and the choice made. Like the time picker it answers after the tap that opened it.
class OptionListState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dialog opens its option list.")
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(QStringList options READ options NOTIFY changed)
    Q_PROPERTY(int current READ current NOTIFY changed)
    Q_PROPERTY(int highlighted READ highlighted NOTIFY changed)

public:
    using QObject::QObject;

    bool isOpen() const { return m_open; }
    const QStringList& options() const { return m_options; }
    // The option shown in the entry, or -1.
    int current() const { return m_current; }
    int highlighted() const { return m_highlighted; }

    void openWith(const QStringList& options, int current);
    Q_INVOKABLE void choose(int position);
    Q_INVOKABLE void moveHighlight(int delta);
    Q_INVOKABLE void chooseHighlighted();
    Q_INVOKABLE void cancel();

signals:
    void changed();
    void chosen(int position);

private:
    bool m_open = false;
    QStringList m_options;
    int m_current = -1;
    int m_highlighted = 0;
};
