/*
 * Finds the entries of the settings window that the screen's rows and its restart command are
 * built from. Each getter scans the model's current list from the start and takes the first match,
 * usually by kind plus a marker inside the entry's action. Nothing is cached, so an answer
 * reflects the window at the time of the call, and a missing entry comes back as an empty item for
 * choices and as null or empty text for the rest.
 */
#include "settingslookups.h"

#include <core/choralinkappmodel.h>
#include <core/protocol.h>

#include <optional>

namespace {

using Kind = ChoralinkItemType;
namespace Setting = Protocol::Setting;

// Makes a new blank item on each miss, so callers can read a choice without a null test.
// SettingsRow::refresh() hides such a row because it has no options.
ChoralinkItemPtr orEmpty(const ChoralinkItemPtr& item) {
    return item ? item : makeChoralinkItem();
}

template <typename Predicate>
ChoralinkItemPtr findFirst(const ChoralinkItemList& items, Predicate matches) {
    // Window order decides between several matches. Entries are dereferenced unchecked, so the
    // list must hold no null items.
    for (const ChoralinkItemPtr& item : items) {
        if (matches(*item)) {
            return item;
        }
    }
    return nullptr;
}

// An empty kind accepts entries of any kind. The marker may stand anywhere in the action, so a
// marker contained in another setting's action would match that entry too if it came first.
ChoralinkItemPtr findSetting(const ChoralinkItemList& settings, std::optional<Kind> kind,
                             QLatin1StringView marker) {
    return findFirst(settings, [&](const ChoralinkItem& i) {
        return (!kind || i.isKind(*kind)) && i.action().contains(marker);
    });
}

} // namespace

ChoralinkItemPtr SettingsLookups::getLocaleChoiceItem() const {
    return orEmpty(findSetting(settings(), Kind::Choice, Setting::locale));
}

ChoralinkItemPtr SettingsLookups::getWlanLatencyChoiceItem() const {
    return orEmpty(findSetting(settings(), Kind::Choice, Setting::wlanLatency));
}

ChoralinkItemPtr SettingsLookups::getLanLatencyChoiceItem() const {
    return orEmpty(findSetting(settings(), Kind::Choice, Setting::lanLatency));
}

ChoralinkItemPtr SettingsLookups::getDeviceChoiceItem() const {
    return orEmpty(findSetting(settings(), Kind::Choice, Setting::device));
}

ChoralinkItemPtr SettingsLookups::getDeviceZonesChoiceItem() const {
    return orEmpty(findSetting(settings(), Kind::Choice, Setting::zones));
}

ChoralinkItemPtr SettingsLookups::getDeviceUsersChoiceItem() const {
    return orEmpty(findSetting(settings(), Kind::Choice, Setting::users));
}

// The one lookup that leaves the kind open: whatever entry carries the marker is used, and its
// checked value drives the switch.
ChoralinkItemPtr SettingsLookups::getWlanMulticastItem() const {
    return findSetting(settings(), std::nullopt, Setting::multicast);
}

ChoralinkItemPtr SettingsLookups::getClientUpdateCheckItem() const {
    return findSetting(settings(), Kind::Check, Setting::clientUpdate);
}

ChoralinkItemPtr SettingsLookups::getBleCheckItem() const {
    return findSetting(settings(), Kind::Check, Setting::ble);
}

ChoralinkItemPtr SettingsLookups::getRportCheckItem() const {
    return findSetting(settings(), Kind::Check, Setting::remotePort);
}

// This entry is recognised by its caption, not by its action, so it depends on the wording the
// server publishes. The comparison is case-sensitive.
ChoralinkItemPtr SettingsLookups::getRportInfoItem() const {
    return findFirst(settings(), [](const ChoralinkItem& i) {
        return i.isKind(Kind::Caption) && i.caption().contains(Setting::clientIdCaption);
    });
}

ChoralinkItemPtr SettingsLookups::getFactoryResetItem() const {
    return findSetting(settings(), Kind::Button, Setting::factoryReset);
}

ChoralinkItemPtr SettingsLookups::getClearWlanItem() const {
    return findSetting(settings(), Kind::Button, Setting::eraseWlan);
}

// The result also decides whether the reset buttons stay unfolded: refreshRows() closes them when
// this is null.
ChoralinkItemPtr SettingsLookups::getClearManifestItem() const {
    return findSetting(settings(), Kind::Button, Setting::eraseEeprom);
}

QString SettingsLookups::getDeviceRestartAction() const {
    const ChoralinkItemPtr item = findSetting(settings(), Kind::Button, Setting::deviceRestart);
    // The empty text is a usable answer, since onActionTap() sends nothing for it.
    return item ? item->action() : QString();
}

const ChoralinkItemList& SettingsLookups::settings() const {
    return m_model.window(QString(Protocol::Window::settings));
}
