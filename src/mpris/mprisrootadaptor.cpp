/*
 * Answers for the program itself out of the service's options: a capability is true exactly when
 * its callback was given, and the matching call runs that callback.
 */
#include "mprisrootadaptor.h"

#include "mprislogging.h"
#include "mprisservice.h"

MprisRootAdaptor::MprisRootAdaptor(MprisService& service)
    : QDBusAbstractAdaptor(&service), m_service(service) {}

bool MprisRootAdaptor::canQuit() const {
    return bool(m_service.options().quit);
}

bool MprisRootAdaptor::canRaise() const {
    return bool(m_service.options().raise);
}

QString MprisRootAdaptor::identity() const {
    return m_service.options().identity;
}

QString MprisRootAdaptor::desktopEntry() const {
    return m_service.options().desktopEntry;
}

void MprisRootAdaptor::Raise() {
    logMpris(QStringLiteral("Mpris: Raise"));
    // A client may call this although CanRaise is false, and calling an empty std::function
    // throws.
    if (m_service.options().raise) {
        m_service.options().raise();
    }
}

void MprisRootAdaptor::Quit() {
    logMpris(QStringLiteral("Mpris: Quit"));
    if (m_service.options().quit) {
        m_service.options().quit();
    }
}
