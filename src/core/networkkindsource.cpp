/*
 * Chooses the source class at compile time by platform and turns kinds into console text.
 */
#include "networkkindsource.h"

#include "systemnetworkkindsource.h"
#include "unreportednetworkkindsource.h"

NetworkKindSource* NetworkKindSource::createDefault(QObject* parent) {
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS) || defined(Q_OS_MACOS)
    return new SystemNetworkKindSource(parent);
#else
    return new UnreportedNetworkKindSource(parent);
#endif
}

QString NetworkKindSource::name(Kind kind) {
    switch (kind) {
    case Kind::None:
        return QStringLiteral("none");
    case Kind::Wifi:
        return QStringLiteral("wifi");
    case Kind::Mobile:
        return QStringLiteral("mobile");
    case Kind::Other:
        return QStringLiteral("other");
    }
    // Reached only by a value outside the enum; without a default label, compilers can warn about
    // a missing case.
    return {};
}
