#pragma once

#include <QStringView>

// The vocabulary of the speaker setup protocol: device names, setup services, command names,
// reply members and result texts. No other file spells one of these.
namespace BleProtocol {

// Advertised names of the devices that offer the setup service.
inline constexpr QStringView terraphonic = u"TERRAPHONIC";
inline constexpr QStringView piLumeno = u"pi-lumeno";
inline constexpr QStringView q70 = u"Q70";
inline constexpr QStringView q70Amp = u"Q70-AMP";

// Setup services, as lower-case UUID texts with dashes.
inline constexpr QStringView uartService = u"6e400001-b5a3-f393-e0a9-e50e24dcca9e";
inline constexpr QStringView fff0Service = u"0000fff0-0000-1000-8000-00805f9b34fb";

// Command names.
inline constexpr QStringView deviceStatus = u"device-status";
inline constexpr QStringView wifiScan = u"wifi-scan";
inline constexpr QStringView wifiConnect = u"wifi-connect";
inline constexpr QStringView startServer = u"start-server";
inline constexpr QStringView startClient = u"start-client";

// Members of commands and replies.
inline constexpr QStringView cmd = u"cmd";
inline constexpr QStringView ssid = u"ssid";
inline constexpr QStringView pw = u"pw";
inline constexpr QStringView path = u"path";
inline constexpr QStringView result = u"result";
inline constexpr QStringView type = u"Type";
inline constexpr QStringView state = u"State";
inline constexpr QStringView technology = u"Technology";
inline constexpr QStringView networkName = u"Name";
inline constexpr QStringView strength = u"Strength";
inline constexpr QStringView networkPath = u"Path";
// Not every device sends it: the network's security, "[none]" for an open network.
inline constexpr QStringView security = u"Security";

// Result texts.
inline constexpr QStringView ok = u"ok";
inline constexpr QStringView error = u"error";
inline constexpr QStringView ethernet = u"ethernet";
inline constexpr QStringView alreadyConnected = u"error-already-connected";
inline constexpr QStringView wrongPassword = u"error-password";
// A join that failed because the network hides its name: ask for the name next time.
inline constexpr QStringView hiddenManaged = u"_hidden_managed_";
inline constexpr QStringView openSecurity = u"[none]";

} // namespace BleProtocol
