/*
 * Gives each reply the manager creates a guard that enforces the limits. The guard is the reply's
 * child and is deleted with it, so it can hold a plain pointer to it. A timer, the announced
 * length and the count of received bytes all lead to refuse(), which logs the reason and aborts.
 * The finished handler logs the failures that were neither refused nor cancelled.
 */
#include "picturenetworkaccessmanager.h"

#include <QLoggingCategory>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lcPictures, "choralink.pictures")

// Watches one reply: aborts it when it goes over a limit, and writes one line when it fails.
class DownloadGuard : public QObject {
public:
    DownloadGuard(QNetworkReply* reply, const PictureLimits& limits)
        : QObject(reply), m_reply(reply), m_maxBytes(limits.maxBytes) {
        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, limits] {
            refuse(QStringLiteral("no answer within %1 ms").arg(limits.timeLimit.count()));
        });
        // Started once and not restarted by progress, so a server that keeps sending a few bytes
        // is still cut off when the whole time is up.
        timer->start(limits.timeLimit);
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
            // A length announced beyond the limit is refused before its body comes.
            bool known = false;
            const qint64 announced =
                m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
            // Without a readable length header `known` stays false and the count of received bytes
            // decides. A length equal to the limit passes: with the default, 16777216 is accepted
            // and 16777217 refused.
            if (known && announced > m_maxBytes) {
                refuse(QStringLiteral("%1 bytes announced, more than %2")
                           .arg(announced)
                           .arg(m_maxBytes));
            }
        });
        connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
            if (received > m_maxBytes) {
                refuse(QStringLiteral("more than %1 bytes").arg(m_maxBytes));
            }
        });
        connect(reply, &QNetworkReply::finished, this, [this, timer] {
            timer->stop();
            // A download the picture loading cancelled itself (the picture went, or its
            // address changed) is no failure of the server.
            const QNetworkReply::NetworkError error = m_reply->error();
            if (!m_refused && error != QNetworkReply::NoError &&
                error != QNetworkReply::OperationCanceledError) {
                log(m_reply->errorString());
            }
        });
    }

private:
    void refuse(const QString& reason) {
        // Two limits may be passed by the same reply; only the first is logged. A reply that has
        // finished is left as it is.
        if (m_refused || m_reply->isFinished()) {
            return;
        }
        // Set before abort(), because that leads to finished(), whose handler reads this flag.
        m_refused = true;
        log(reason);
        m_reply->abort();
    }

    void log(const QString& reason) const {
        qCInfo(lcPictures).noquote() << QStringLiteral("Pictures: ") +
                                            m_reply->request().url().toDisplayString() +
                                            QStringLiteral(" not shown: ") + reason;
    }

    QNetworkReply* m_reply;
    qint64 m_maxBytes;
    bool m_refused = false;
};

} // namespace

PictureNetworkAccessManager::PictureNetworkAccessManager(const PictureLimits& limits,
                                                         QObject* parent)
    : QNetworkAccessManager(parent), m_limits(limits) {}

QNetworkReply* PictureNetworkAccessManager::createRequest(Operation op,
                                                          const QNetworkRequest& request,
                                                          QIODevice* outgoingData) {
    // The caller's request is const, so the redirect limit goes on a copy.
    QNetworkRequest bounded(request);
    bounded.setMaximumRedirectsAllowed(m_limits.maxRedirects);
    QNetworkReply* reply = QNetworkAccessManager::createRequest(op, bounded, outgoingData);
    new DownloadGuard(reply, m_limits);
    return reply;
}
