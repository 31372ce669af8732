#pragma once

#include "picturelimits.h"

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

// Gives the QML engine's picture loading a disk cache, so that covers and icons come from the
// network once and from the cache afterwards, and bounds every download (PictureLimits).
class CachedNetworkAccessFactory : public QQmlNetworkAccessManagerFactory {
public:
    // `cacheDirectory` empty: the platform's cache location.
    explicit CachedNetworkAccessFactory(QString cacheDirectory = {});
    QNetworkAccessManager* create(QObject* parent) override;

    // Applies to the managers made after it; set before the engine loads anything.
    void setLimits(const PictureLimits& limits) { m_limits = limits; }
    const PictureLimits& limits() const { return m_limits; }

private:
    QString m_cacheDirectory;
    PictureLimits m_limits;
};
