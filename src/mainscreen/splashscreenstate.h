#pragma once

#include <core/textentrystate.h>

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ChoralinkAppModel;
class MainWidgetState;

// The start screen's decisions: the error panel, the switch between server lookup and a fixed
// address, the address field and the device setup button.
class SplashScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The client makes the main screen's states.")
    Q_PROPERTY(bool errorPanelVisible READ errorPanelVisible NOTIFY changed)
    Q_PROPERTY(bool fixedAddress READ fixedAddress NOTIFY changed)
    Q_PROPERTY(QString addressHint READ addressHint NOTIFY changed)
    Q_PROPERTY(bool setupButtonVisible READ setupButtonVisible NOTIFY changed)
    Q_PROPERTY(QString setupGlyph READ setupGlyph CONSTANT)
    // The panel's title, and one line with the reason the connection reported.
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed)
    Q_PROPERTY(QString errorReason READ errorReason NOTIFY changed)
    // The fixed address field; it shows the stored address whenever that changes.
    Q_PROPERTY(TextEntryState* serverIpTextController READ serverIpTextController CONSTANT)
    // Why the address last submitted was refused; empty after one was taken.
    Q_PROPERTY(QString addressReason READ addressReason NOTIFY changed)

public:
    // The address suggested, and used, while no fixed address was ever entered.
    static constexpr QLatin1StringView fallbackAddress{"192.168.1.8"};

    // Stores its choices in the controller's preferences once they are loaded. Whether the
    // setup button is offered: as given, or else the controller's answer, asked when a
    // connection problem shows the panel and not before (on Linux it asks the Bluetooth stack).
    explicit SplashScreenState(MainWidgetState& mainWidget,
                               std::optional<bool> bleSupported = std::nullopt,
                               QObject* parent = nullptr);

    bool errorPanelVisible() const;
    // The switch is on exactly when a fixed address is used instead of the lookup.
    bool fixedAddress() const;
    QString addressHint() const;
    bool setupButtonVisible() const;
    QString setupGlyph() const;
    QString errorTitle() const;
    QString errorReason() const;
    TextEntryState* serverIpTextController() { return &m_serverIpText; }
    const QString& addressReason() const { return m_addressReason; }

    Q_INVOKABLE void setFixedAddress(bool on);
    // Returns whether the text was taken (a valid address).
    Q_INVOKABLE bool submitAddress(const QString& text);
    // The error panel's "Try again" (shown with a fixed address, whose connection waits after
    // an error): what Enter in the address field does, with the field's text.
    Q_INVOKABLE bool retry();
    // The setup button: the speaker setup screen opens.
    Q_INVOKABLE void startSetup();

signals:
    void changed();

private:
    // Puts a newly stored address into the field.
    void syncAddressField();

    MainWidgetState& m_mainWidget;
    ChoralinkAppModel& m_model;
    std::optional<bool> m_bleSupported;
    TextEntryState m_serverIpText;
    std::optional<QString> m_shownServerIp;
    QString m_addressReason;
};
