#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

// Gives the QML engine's picture loading a disk cache, so that covers and icons come from the
// network once and from the cache afterwards.
class CachedNetworkAccessFactory : public QQmlNetworkAccessManagerFactory {
public:
    // `cacheDirectory` empty: the platform's cache location.
    explicit CachedNetworkAccessFactory(QString cacheDirectory = {});
    QNetworkAccessManager* create(QObject* parent) override;

private:
    QString m_cacheDirectory;
};
