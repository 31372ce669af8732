/*
 * Checks a typed address by splitting it at the dots and testing each part, and words the reason
 * for a refusal in German or English. isValidIp() accepts the Valid result alone, so a leading
 * zero fails there too.
 */
#include "ipaddress.h"

#include <QStringList>

IpAddressCheck checkIpAddress(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4) {
        return IpAddressCheck::NotAnAddress;
    }
    bool leadingZero = false;
    for (const QString& part : parts) {
        // split() keeps empty parts, so "1..2.3" has four parts and is refused here. The limit of
        // three digits also keeps toInt() below from overflowing.
        if (part.isEmpty() || part.size() > 3) {
            return IpAddressCheck::NotAnAddress;
        }
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                return IpAddressCheck::NotAnAddress;
            }
        }
        if (part.toInt(nullptr, 10) > 255) {
            return IpAddressCheck::NotAnAddress;
        }
        leadingZero = leadingZero || (part.size() > 1 && part.front() == QLatin1Char('0'));
    }
    return leadingZero ? IpAddressCheck::LeadingZero : IpAddressCheck::Valid;
}

bool isValidIp(const QString& text) {
    return checkIpAddress(text) == IpAddressCheck::Valid;
}

QString ipAddressReason(IpAddressCheck check, bool german, const QString& example) {
    switch (check) {
    case IpAddressCheck::Valid:
        return {};
    case IpAddressCheck::NotAnAddress:
        return (german ? QStringLiteral("Keine IP-Adresse: vier Zahlen von 0 bis 255, etwa ")
                       : QStringLiteral("Not an IP address: four numbers from 0 to 255, like "))
            .append(example);
    case IpAddressCheck::LeadingZero:
        return german ? QStringLiteral("Zahlen ohne führende Null schreiben, etwa 10 statt 010")
                      : QStringLiteral("Write the numbers without a leading zero, like 10 for 010");
    }
    return {};
}
