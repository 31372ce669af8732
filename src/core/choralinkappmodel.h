#pragma once

#include "choralinkitem.h"

#include <QObject>
#include <QString>

#include <functional>

// The client state shared between the connection and the screens. The parser and the connection
// reach the main screen through the callback members below, which the main screen sets.
class ChoralinkAppModel : public QObject {
    Q_OBJECT

public:
    explicit ChoralinkAppModel(QObject* parent = nullptr);
    ~ChoralinkAppModel() override;

    // Server events, called by the parser.
    std::function<void(const QString& caption)> onPathInformation;
    std::function<void(const QString& caption)> onFavoritePathInformation;
    std::function<void(const QString& url)> onArtworkChanged;
    std::function<void(bool busy)> onBusyIndicator;
    std::function<void(const QString& window, const ChoralinkItemList& items)> onListChanged;
    std::function<void(int popup)> onPopup;
    std::function<void(const QString& window, int position)> onListScrollTo;
    std::function<void(const ChoralinkItemPtr& player)> onPlayerChanged;

    // Connection events, called by the connection.
    std::function<void(bool connected)> onConnectionChanged;
    std::function<void(const QString& error)> onConnectionError;
};
