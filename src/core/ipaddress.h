#pragma once

#include <QString>

// A server address typed by the user: four dot-separated whole numbers from 0 to 255, each of
// one to three decimal digits. Nothing else (no blanks, signs, names or ports) is taken. A
// number with a leading zero is refused too: the network library reads "010" as octal (8) and
// "08" not at all, so "192.168.1.010" would reach another machine than the one meant. The start
// screen and the settings screen both check addresses with this one rule.
enum class IpAddressCheck { Valid, NotAnAddress, LeadingZero };

IpAddressCheck checkIpAddress(const QString& text);
bool isValidIp(const QString& text);

// Why an address is refused, to show beside the field; empty for a valid one. `example` is a
// valid address to show as a model.
QString ipAddressReason(IpAddressCheck check, bool german, const QString& example);
