#pragma once

#include "dialogentry.h"
#include "dialogtimings.h"
#include "optionliststate.h"
#include "timepickerstate.h"
#include <core/choralinkitem.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class ChoralinkItemListModel;
class ChoralinkLocalizations;
class TextEntryState;
class UrlLauncher;

// A server-defined dialog: an ordered list of items shown as a card over the dimmed screen, each
// item drawn by its kind. It turns the user's input into command texts and hands them to its
// host through signals, in the order the host relies on (closing before or after sending); it
// never talks to the connection. The main screen's dialog layer, the settings screen and the
// speaker setup each host one.
//
// The dialog keeps no value of its own: every value shown is read from the items, and a change
// is sent to the server, which answers with the changed window. Only the edit entry (the text
// entered, into `caption`) and the check entry (`checked`) write into their items.
class ChoralinkPopUpDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A dialog's host makes its state.")
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)
    Q_PROPERTY(QQmlListProperty<DialogEntry> entries READ entries NOTIFY rowsChanged)
    Q_PROPERTY(int entryCount READ entryCount NOTIFY rowsChanged)
    Q_PROPERTY(bool hasHeader READ hasHeader NOTIFY rowsChanged)
    Q_PROPERTY(QString headerText READ headerText NOTIFY contentChanged)
    Q_PROPERTY(QString closeGlyph READ closeGlyph CONSTANT)
    Q_PROPERTY(QString closeName READ closeName NOTIFY contentChanged)
    // The picture grid of image-only actions: the addresses and the names read out for them.
    Q_PROPERTY(bool hasImageGrid READ hasImageGrid NOTIFY rowsChanged)
    Q_PROPERTY(QStringList images READ images NOTIFY contentChanged)
    Q_PROPERTY(QStringList imageNames READ imageNames NOTIFY contentChanged)
    // Geometry: the view reports the screen and the keyboard, the dialog places the card.
    Q_PROPERTY(qreal screenWidth READ screenWidth WRITE setScreenWidth NOTIFY geometryChanged)
    Q_PROPERTY(qreal screenHeight READ screenHeight WRITE setScreenHeight NOTIFY geometryChanged)
    Q_PROPERTY(
        qreal keyboardHeight READ keyboardHeight WRITE setKeyboardHeight NOTIFY geometryChanged)
    Q_PROPERTY(qreal cardWidth READ cardWidth NOTIFY geometryChanged)
    Q_PROPERTY(qreal entryWidth READ entryWidth NOTIFY geometryChanged)
    Q_PROPERTY(qreal bodyMaxHeight READ bodyMaxHeight NOTIFY geometryChanged)
    Q_PROPERTY(qreal imageCellSize READ imageCellSize NOTIFY geometryChanged)
    Q_PROPERTY(qreal imageGridHeight READ imageGridHeight NOTIFY geometryChanged)
    Q_PROPERTY(TimePickerState* timePicker READ timePicker CONSTANT)
    Q_PROPERTY(OptionListState* optionList READ optionList CONSTANT)
    // The window the dialog is drawn in: the entries below the first screenful are made once it
    // has shown a frame of the dialog.
    Q_PROPERTY(
        QQuickWindow* frameSource READ frameSource WRITE setFrameSource NOTIFY frameSourceChanged)

public:
    struct Inputs {
        // The dialog's content, owned by the host.
        ChoralinkItemListModel* items = nullptr;
        // The host's text fields: the edit entry, the login's user name and password.
        TextEntryState* text = nullptr;
        TextEntryState* userName = nullptr;
        TextEntryState* password = nullptr;
        // Opens the url entry's address; none opens nothing.
        UrlLauncher* urls = nullptr;
        // The texts in the language shown; the host keeps them alive and current.
        const ChoralinkLocalizations* texts = nullptr;
        DialogTimings timings;
    };

    static constexpr qreal headerHeight = 32;
    static constexpr qreal bodyPadding = 16;
    // Space kept free above and below the card's body.
    static constexpr qreal screenMargin = 32;

    explicit ChoralinkPopUpDialogState(Inputs inputs, QObject* parent = nullptr);
    ~ChoralinkPopUpDialogState() override;

    // While shown, the dialog has its entries and follows its items; hidden, it has none.
    void setShown(bool shown);
    QQuickWindow* frameSource() const { return m_frameSource; }
    void setFrameSource(QQuickWindow* window);
    bool isShown() const { return m_shown; }

    QQmlListProperty<DialogEntry> entries();
    const QList<DialogEntry*>& entryList() const { return m_entries; }
    int entryCount() const { return int(m_entries.size()); }
    // The entry shown for the item at `position`, or nullptr.
    DialogEntry* entryFor(int position) const;
    bool hasHeader() const { return m_hasHeader; }
    QString headerText() const;
    QString closeGlyph() const;
    QString closeName() const;
    bool hasImageGrid() const { return !m_imageItems.isEmpty(); }
    QStringList images() const;
    QStringList imageNames() const;

    qreal screenWidth() const { return m_screenWidth; }
    void setScreenWidth(qreal width);
    qreal screenHeight() const { return m_screenHeight; }
    void setScreenHeight(qreal height);
    qreal keyboardHeight() const { return m_keyboardHeight; }
    void setKeyboardHeight(qreal height);
    qreal cardWidth() const;
    qreal entryWidth() const;
    qreal bodyMaxHeight() const;
    qreal imageCellSize() const;
    qreal imageGridHeight() const;

    TimePickerState* timePicker() { return &m_timePicker; }
    OptionListState* optionList() { return &m_optionList; }

    const DialogTimings& timings() const { return m_inputs.timings; }
    const ChoralinkLocalizations* texts() const { return m_inputs.texts; }
    TextEntryState* textEntry() const { return m_inputs.text; }
    TextEntryState* userNameEntry() const { return m_inputs.userName; }
    TextEntryState* passwordEntry() const { return m_inputs.password; }
    ChoralinkItemPtr itemAt(int position) const;
    int itemCount() const { return int(m_items.size()); }

    // --- Input. Positions are those of the items in the dialog's list.
    // An action, button or url entry.
    Q_INVOKABLE void tap(int position);
    // A cell of the picture grid, counted in grid order.
    Q_INVOKABLE void tapImage(int cell);
    // A slider at `value`. While a slider is dragged, its entry lets one value through per
    // period (DialogTimings::sliderSendInterval) and the last at release.
    Q_INVOKABLE void slide(int position, double value);
    // A timer entry: its time (the picker opens), switch, day buttons and volume slider (let
    // through by its entry like a slider's).
    Q_INVOKABLE void openTimePicker(int position);
    Q_INVOKABLE void setMode(int position, bool on);
    Q_INVOKABLE void tapDay(int position, int day);
    Q_INVOKABLE void slideVolume(int position, double value);
    // A choice: its option list opens; the switch of the entry that follows it.
    Q_INVOKABLE void openOptions(int position);
    void setChoiceSwitch(int position, bool on);
    // An edit entry submitted from the keyboard or by its button.
    void submitEdit(int position);
    // A login: the user name field submitted, and the answer (its button, or the password field
    // submitted).
    Q_INVOKABLE void submitUserName(int position);
    Q_INVOKABLE void submitLogin(int position, bool fromPasswordField);
    void toggleCheck(int position, bool on);
    // A rocker's step.
    void rockerStep(int position, bool up);
    // A tap on the dimmed screen around the card, inside the card where no control took it, and
    // on the header's close button.
    Q_INVOKABLE void outsideTapped();
    Q_INVOKABLE void insideTapped();
    Q_INVOKABLE void closeTapped();

    // Closes the time picker and the option list without an answer.
    void dismissOverlays();
    // The language changed: the entries read their texts again.
    void retranslate();

signals:
    void shownChanged();
    void frameSourceChanged();
    void rowsChanged();
    void contentChanged();
    void geometryChanged();
    // To the host: send a command; send one after which a further dialog may open (marked when
    // it carries a password, so that it is sent but never written out); remove the dialog;
    // redraw.
    void actionTapped(const QString& action);
    void popUpTapped(const QString& action, bool carriesPassword);
    void closeRequested();
    void updateRequested();

private:
    struct Layout {
        QList<DialogEntry::Kind> kinds; // per item position; Empty for a left-out action too
        QList<bool> shown;              // the item has an entry in the column
        QList<int> imageItems;          // positions of the image-only actions
        bool operator==(const Layout&) const = default;
    };

    Layout layoutOf(const ChoralinkItemList& items) const;
    void rebuild();
    void onItemsChanged();
    void clearEntries();
    void onFrameShown();
    ChoralinkItemPtr itemOfKind(int position, ChoralinkItemType kind) const;
    void onTimeConfirmed(int hours, int minutes);
    void onOptionChosen(int option);
    void openUrl(const ChoralinkItem& item);

    Inputs m_inputs;
    bool m_shown = false;
    QPointer<QQuickWindow> m_frameSource;
    QMetaObject::Connection m_frameConnection;
    // Entries wait to be made until the window has shown a frame.
    bool m_laterEntriesWaiting = false;
    ChoralinkItemList m_items;
    Layout m_layout;
    QList<DialogEntry*> m_entries;
    bool m_hasHeader = false;
    QList<int> m_imageItems;
    qreal m_screenWidth = 400;
    qreal m_screenHeight = 800;
    qreal m_keyboardHeight = 0;
    TimePickerState m_timePicker;
    OptionListState m_optionList;
    // The items the open picker and list answer for: an answer comes after the tap, maybe after
    // the window was published again.
    ChoralinkItemPtr m_pickerItem;
    ChoralinkItemPtr m_optionItem;
    QList<QMetaObject::Connection> m_itemConnections;
};
