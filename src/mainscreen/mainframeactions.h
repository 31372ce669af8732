#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ChoralinkAppModel;
class MainWidgetState;

// Handlers of the main frame's own controls that are not the controller's: the favourites
// toggle of the player panel and the mixer's icon.
class MainFrameActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The client makes the main screen's states.")

public:
    explicit MainFrameActions(MainWidgetState& mainWidget, QObject* parent = nullptr);

    // At the top of the favourites (player collapsed) it leaves them for the home menu;
    // anywhere else it opens the favourites, unless they are already shown at their top.
    Q_INVOKABLE void onFavoriteTap();
    // The mixer's icon: muted toggles the mute entry; otherwise the group volume opens.
    Q_INVOKABLE void onMixerIconTap(bool mute);

private:
    bool atFavoritesTop() const;

    MainWidgetState& m_mainWidget;
    ChoralinkAppModel& m_model;
};
