#pragma once

#include "picturelimits.h"

#include <QNetworkAccessManager>

// The network access of the QML engine's picture loading. Every download is bounded in time
// and in size (PictureLimits) and in the redirects it follows; a download that goes over is
// aborted, which the picture shows as an error (its placeholder), and logged once with the
// reason. A download that fails on its own is logged once too.
class PictureNetworkAccessManager : public QNetworkAccessManager {
    Q_OBJECT

public:
    explicit PictureNetworkAccessManager(const PictureLimits& limits, QObject* parent = nullptr);

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override;

private:
    PictureLimits m_limits;
};
