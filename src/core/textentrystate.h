#pragma once

#include <QObject>
#include <QString>

// The content and selection of one text field. The field binds to it; the controller fills and
// clears it (for example a dialog's edit entry starts with its caption, all selected).
class TextEntryState : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int selectionStart READ selectionStart NOTIFY selectionChanged)
    Q_PROPERTY(int selectionEnd READ selectionEnd NOTIFY selectionChanged)

public:
    using QObject::QObject;

    const QString& text() const { return m_text; }
    int selectionStart() const { return m_selectionStart; }
    int selectionEnd() const { return m_selectionEnd; }

    // A new text puts the cursor at its end, nothing selected.
    void setText(const QString& text);
    void clear() { setText({}); }
    Q_INVOKABLE void select(int start, int end);
    void selectAll() { select(0, int(m_text.size())); }

signals:
    void textChanged();
    void selectionChanged();

private:
    QString m_text;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
};
