#include "cachednetworkaccessfactory.h"

#include "picturenetworkaccessmanager.h"

#include <QNetworkDiskCache>
#include <QStandardPaths>

namespace {
constexpr qint64 kCacheBytes = 64 * 1024 * 1024;
}

CachedNetworkAccessFactory::CachedNetworkAccessFactory(QString cacheDirectory)
    : m_cacheDirectory(cacheDirectory.isEmpty()
                           ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                                 QStringLiteral("/pictures")
                           : std::move(cacheDirectory)) {}

QNetworkAccessManager* CachedNetworkAccessFactory::create(QObject* parent) {
    // The engine may call this from its loader threads; each manager gets its own cache object
    // over the same folder.
    auto* manager = new PictureNetworkAccessManager(m_limits, parent);
    auto* cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(m_cacheDirectory);
    cache->setMaximumCacheSize(kCacheBytes);
    manager->setCache(cache);
    return manager;
}
