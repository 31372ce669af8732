#pragma once

#include <core/choralinkitem.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

// One server-driven row of the settings screen: a choice (a drop-down of options), a switch or
// a button, read from its item of the settings window "8" at every publish. The row keeps no
// value of its own; the user's input goes to the screen's state, which sends the command, and
// the row shows the new value only when the server publishes it.
class SettingsRow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings screen makes its rows.")
    // The row has its item (a choice row: with options, one of them selected).
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    // The server's caption of the item (switch rows and buttons).
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    Q_PROPERTY(QStringList options READ options NOTIFY changed)
    // The option shown; -1 while the row is not shown.
    Q_PROPERTY(int selected READ selected NOTIFY changed)
    Q_PROPERTY(bool checked READ checked NOTIFY changed)

public:
    // What the row looks up in the window and what it does with the input.
    using Lookup = std::function<ChoralinkItemPtr()>;
    using Choose = std::function<void(SettingsRow& row, int option)>;
    using Toggle = std::function<void(SettingsRow& row, bool on)>;

    enum class Kind { Choice, Switch, Button, Text };

    SettingsRow(Kind kind, Lookup lookup, QObject* parent = nullptr);

    void onChoose(Choose choose) { m_choose = std::move(choose); }
    void onToggle(Toggle toggle) { m_toggle = std::move(toggle); }

    // Reads the item again (after a publish of the settings window).
    void refresh();

    bool shown() const { return m_shown; }
    QString caption() const { return m_item ? m_item->caption() : QString(); }
    const QStringList& options() const { return m_options; }
    int selected() const { return m_selected; }
    bool checked() const { return m_item && m_item->checked != 0; }
    // The item read at the last refresh; none when the window has none.
    const ChoralinkItemPtr& item() const { return m_item; }

    // Input from the view: an option chosen, the switch or check box moved, the button pressed.
    Q_INVOKABLE void choose(int option);
    Q_INVOKABLE void toggle(bool on);
    Q_INVOKABLE void press();

signals:
    void changed();

private:
    Kind m_kind;
    Lookup m_lookup;
    Choose m_choose;
    Toggle m_toggle;
    ChoralinkItemPtr m_item;
    QStringList m_options;
    int m_selected = -1;
    bool m_shown = false;
};
