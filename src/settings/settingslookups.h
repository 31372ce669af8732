#pragma once

#include <core/choralinkitem.h>

#include <QString>

class ChoralinkAppModel;

// The entries of the server's settings window "8" that the settings screen shows: the first
// entry of the expected kind whose command carries the setting's marker. Choices fall back to
// an empty entry, the others to none.
class SettingsLookups {
public:
    explicit SettingsLookups(const ChoralinkAppModel& model) : m_model(model) {}

    ChoralinkItemPtr getLocaleChoiceItem() const;
    ChoralinkItemPtr getWlanLatencyChoiceItem() const;
    ChoralinkItemPtr getLanLatencyChoiceItem() const;
    ChoralinkItemPtr getDeviceChoiceItem() const;
    ChoralinkItemPtr getDeviceZonesChoiceItem() const;
    ChoralinkItemPtr getDeviceUsersChoiceItem() const;
    ChoralinkItemPtr getWlanMulticastItem() const;
    ChoralinkItemPtr getClientUpdateCheckItem() const;
    ChoralinkItemPtr getBleCheckItem() const;
    ChoralinkItemPtr getRportCheckItem() const;
    ChoralinkItemPtr getRportInfoItem() const;
    ChoralinkItemPtr getFactoryResetItem() const;
    ChoralinkItemPtr getClearWlanItem() const;
    ChoralinkItemPtr getClearManifestItem() const;
    // The device restart command, empty without one.
    QString getDeviceRestartAction() const;

private:
    const ChoralinkItemList& settings() const;

    const ChoralinkAppModel& m_model;
};
