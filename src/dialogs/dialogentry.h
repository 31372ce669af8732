#pragma once

#include <core/choralinkitem.h>
#include <core/textentrystate.h>
#include <ui/choralinkrockerstate.h>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class ChoralinkPopUpDialogState;
class SendThrottle;

// One entry of a dialog as its view draws it: the kind of view, the margins, and every value
// read from the item the server last published (the dialog keeps no value of its own). Input
// is forwarded to the dialog, which decides what is sent.
class DialogEntry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Entries come from their dialog.")
    Q_PROPERTY(Kind kind READ kind CONSTANT)
    Q_PROPERTY(int position READ position CONSTANT)
    Q_PROPERTY(qreal topMargin READ topMargin CONSTANT)
    Q_PROPERTY(qreal bottomMargin READ bottomMargin CONSTANT)
    Q_PROPERTY(qreal width READ width NOTIFY widthChanged)
    // The first text entry of a dialog takes the keyboard focus when it is shown.
    Q_PROPERTY(bool takesFocus READ takesFocus CONSTANT)
    // Below the first screenful: the view makes it after the dialog's first frame, while
    // the following frames are drawn.
    Q_PROPERTY(bool madeLater READ madeLater CONSTANT)
    // Whether the view makes it now.
    Q_PROPERTY(bool made READ made NOTIFY madeChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    Q_PROPERTY(QString info READ info NOTIFY changed)
    // The text an action entry shows: caption and info.
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY changed)
    // Slider.
    Q_PROPERTY(int min READ min NOTIFY changed)
    Q_PROPERTY(int max READ max NOTIFY changed)
    Q_PROPERTY(int pos READ pos NOTIFY changed)
    Q_PROPERTY(QString posText READ posText NOTIFY changed)
    // Timer event.
    Q_PROPERTY(QString timeLabel READ timeLabel NOTIFY changed)
    Q_PROPERTY(bool modeOn READ modeOn NOTIFY changed)
    Q_PROPERTY(QList<bool> days READ days NOTIFY changed)
    Q_PROPERTY(QStringList dayLabels READ dayLabels NOTIFY changed)
    Q_PROPERTY(QStringList dayNames READ dayNames NOTIFY changed)
    Q_PROPERTY(int volume READ volume NOTIFY changed)
    Q_PROPERTY(int volumeMax READ volumeMax CONSTANT)
    Q_PROPERTY(QString volumeText READ volumeText NOTIFY changed)
    Q_PROPERTY(QString volumeLabel READ volumeLabel NOTIFY changed)
    // Choice, and the switch of the entry after it.
    Q_PROPERTY(QStringList options READ options NOTIFY changed)
    Q_PROPERTY(int shownOption READ shownOption NOTIFY changed)
    Q_PROPERTY(QString shownText READ shownText NOTIFY changed)
    Q_PROPERTY(bool hasSwitch READ hasSwitch CONSTANT)
    Q_PROPERTY(bool switchOn READ switchOn NOTIFY changed)
    Q_PROPERTY(QString switchName READ switchName NOTIFY changed)
    // Check.
    Q_PROPERTY(bool checked READ checked NOTIFY changed)
    // Edit and login: the host's text fields, and the fixed labels.
    Q_PROPERTY(TextEntryState* textEntry READ textEntry CONSTANT)
    Q_PROPERTY(TextEntryState* userNameEntry READ userNameEntry CONSTANT)
    Q_PROPERTY(TextEntryState* passwordEntry READ passwordEntry CONSTANT)
    Q_PROPERTY(QString maskCharacter READ maskCharacter CONSTANT)
    Q_PROPERTY(QString okLabel READ okLabel CONSTANT)
    Q_PROPERTY(QString userNameLabel READ userNameLabel CONSTANT)
    Q_PROPERTY(QString passwordLabel READ passwordLabel CONSTANT)
    // Rocker.
    Q_PROPERTY(ChoralinkRockerState* rocker READ rocker CONSTANT)

public:
    // The view that draws the entry.
    enum class Kind {
        Empty,
        Action,
        Text,
        Slider,
        Event,
        Choice,
        Button,
        Edit,
        Spacer,
        Rocker,
        Login,
        Check,
        Url,
    };
    Q_ENUM(Kind)

    static constexpr int dayCount = 7;
    static constexpr int eventVolumeMax = 40;

    DialogEntry(ChoralinkPopUpDialogState& dialog, ChoralinkItemPtr item, int position, Kind kind,
                bool takesFocus, QObject* parent = nullptr);
    ~DialogEntry() override;

    Kind kind() const { return m_kind; }
    int position() const { return m_position; }
    const ChoralinkItemPtr& item() const { return m_item; }
    qreal topMargin() const;
    qreal bottomMargin() const;
    qreal width() const;
    bool takesFocus() const { return m_takesFocus; }
    bool madeLater() const { return m_madeLater; }
    bool made() const { return !m_madeLater || m_laterDue; }
    // Set by the dialog before it publishes its entries.
    void setMadeLater(bool later) { m_madeLater = later; }
    // The dialog's first frame is shown: an entry made later is made now.
    void makeNow();
    // The least height the view of a kind takes (a wrapped text can take more), so that no row
    // within the first screenful is counted as below it.
    static qreal leastHeight(Kind kind);
    QString caption() const { return m_item->caption(); }
    QString info() const { return m_item->info(); }
    QString label() const;
    QString accessibleName() const;

    int min() const { return m_item->min; }
    int max() const { return m_item->max; }
    int pos() const { return m_item->pos; }
    QString posText() const { return QString::number(m_item->pos); }

    // "Time: 07:05"; a time the entry cannot read is shown as the server wrote it.
    QString timeLabel() const;
    bool modeOn() const;
    QList<bool> days() const;
    QStringList dayLabels() const;
    QStringList dayNames() const;
    int volume() const { return m_item->volume; }
    int volumeMax() const { return eventVolumeMax; }
    QString volumeText() const { return QString::number(m_item->volume); }
    QString volumeLabel() const;

    QStringList options() const { return m_item->choices(); }
    int shownOption() const;
    QString shownText() const;
    bool hasSwitch() const { return m_hasSwitch; }
    bool switchOn() const;
    QString switchName() const;

    bool checked() const { return m_item->checked != 0; }

    TextEntryState* textEntry() const;
    TextEntryState* userNameEntry() const;
    TextEntryState* passwordEntry() const;
    static QString maskCharacter() { return QStringLiteral("\u2022"); }
    static QString okLabel() { return QStringLiteral("OK"); }
    static QString userNameLabel() { return QStringLiteral("Username:"); }
    static QString passwordLabel() { return QStringLiteral("Password:"); }

    ChoralinkRockerState* rocker() const { return m_rocker; }
    SendThrottle* sliderThrottle() const { return m_sliderThrottle; }

    // Input, forwarded to the dialog.
    Q_INVOKABLE void tap();
    Q_INVOKABLE void slide(double value);
    Q_INVOKABLE void releaseSlider();
    Q_INVOKABLE void openTimePicker();
    Q_INVOKABLE void setMode(bool on);
    Q_INVOKABLE void tapDay(int day);
    Q_INVOKABLE void slideVolume(double value);
    Q_INVOKABLE void releaseVolume();
    Q_INVOKABLE void openOptions();
    Q_INVOKABLE void setSwitch(bool on);
    Q_INVOKABLE void submit();
    Q_INVOKABLE void submitUserName();
    Q_INVOKABLE void submitLogin(bool fromPasswordField);
    Q_INVOKABLE void toggle(bool on);

    // The item changed in place (a publish with the same entries): the view reads it again.
    void refresh() { emit changed(); }

signals:
    void changed();
    void widthChanged();
    void madeChanged();

private:
    ChoralinkItemPtr following() const;
    QString translated(QStringView key) const;

    ChoralinkPopUpDialogState& m_dialog;
    ChoralinkItemPtr m_item;
    int m_position;
    Kind m_kind;
    bool m_takesFocus;
    bool m_madeLater = false;
    bool m_laterDue = false;
    bool m_hasSwitch = false;
    ChoralinkRockerState* m_rocker = nullptr;
    SendThrottle* m_sliderThrottle = nullptr;
};
