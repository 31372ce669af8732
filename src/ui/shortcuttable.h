#pragma once

#include <QKeyCombination>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <span>

// The window's keyboard shortcuts, in one table: the views make their Shortcut items from it
// (`TableShortcut { action: ShortcutTable.PlayPause }`), `--help` and the shortcuts overlay list
// it. It also decides when a shortcut rests: while a text field has the keyboard (its keys are
// typed, not commands) and while the overlay covers the window.
class ShortcutTable : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // A text field that can be typed into has the keyboard.
    Q_PROPERTY(bool typing READ typing NOTIFY changed)
    Q_PROPERTY(bool overlayShown READ overlayShown WRITE setOverlayShown NOTIFY changed)
    Q_PROPERTY(int count READ count CONSTANT)

public:
    enum Action {
        PlayPause,
        Previous,
        Next,
        VolumeUp,
        VolumeDown,
        Mute,
        Search,
        Drawer,
        Back,
        Overlay,
        Quit,
    };
    Q_ENUM(Action)

    struct Entry {
        Action action;
        // The first key is the one shown first; unused slots stay Qt::Key_unknown.
        std::array<QKeyCombination, 3> keys;
        // The English description; also the key of its translation.
        const char* description;
        // Acts while a text field has the keyboard too: keys a field has no use for and that
        // the user still needs there (leaving, quitting).
        bool whileTyping = false;
    };

    explicit ShortcutTable(QObject* parent = nullptr);

    static std::span<const Entry> entries();
    static const Entry& entry(Action action);
    // The action's keys as portable sequence texts ("Ctrl+Left", "+"), for Shortcut.sequences.
    Q_INVOKABLE static QStringList sequences(int action);
    // Whether a shortcut of the action acts in this situation.
    Q_INVOKABLE static bool allows(int action, bool typing, bool overlayShown);
    // The keys of a row as the user reads them ("Ctrl+Left", "F1 or Ctrl+?").
    Q_INVOKABLE static QString keysText(int row);
    // The English description of a row, the key of its text in the language shown.
    Q_INVOKABLE static QString description(int row);
    // The table as aligned lines, in English: the "Keys" part of --help.
    static QString helpText();

    bool typing() const { return m_typing; }
    bool overlayShown() const { return m_overlayShown; }
    void setOverlayShown(bool shown);
    int count() const { return int(entries().size()); }
    // Back: closes the overlay when it is shown (true), otherwise leaves it to the caller.
    Q_INVOKABLE bool closeOverlay();

    // Whether this object (the application's focus object) takes typed text.
    static bool takesText(const QObject* focusObject);

signals:
    void changed();

private:
    void onFocusObjectChanged(QObject* focusObject);

    bool m_typing = false;
    bool m_overlayShown = false;
};
