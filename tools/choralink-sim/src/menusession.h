#pragma once

#include "dialoggallery.h"
#include "installation.h"
#include "linewriter.h"
#include "menuwindow.h"
#include "simconfig.h"
#include "windowbuilder.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QStringList>
#include <QTcpSocket>

#include <functional>

// One client connection of the menu server: cuts the received bytes into command lines,
// refuses everything before "request_authorize", answers keep-alives, and reacts to every
// command by sending the windows a real server would send. Navigation (active user, room or
// zone, browse path, favourites folder, pages sent) belongs to the connection; everything
// else lives in the shared Installation.
class MenuSession : public QObject {
    Q_OBJECT
public:
    MenuSession(QTcpSocket* socket, Installation& installation, const SimConfig& config,
                const QString& baseUrl, int number, QObject* parent = nullptr);

    int number() const { return m_number; }
    void setFaults(const SimFaults& faults);
    void close();
    bool authorized() const { return m_authorized; }

signals:
    // Every line received, with a password replaced by "***".
    void commandReceived(int session, const QString& command);
    // Every line sent to the client, garbage included, without its line end.
    void lineSent(int session, const QByteArray& line);
    void lineRefused(int session, const QString& command);
    void unknownCommand(int session, const QString& command);
    void finished(int session);

private:
    using Handler = std::function<void(const QRegularExpressionMatch&)>;
    struct Route {
        QRegularExpression pattern;
        Handler handler;
    };
    struct PagedWindow {
        QList<ServerLine> entries;
        QList<bool> sent;
        int popup = 0;
    };
    enum class View { Home, Node, Search, Queue, Bench, Favourites, Dialogs };

    void onReadyRead();
    void onLine(const QString& line);
    void handleCommand(const QString& command);
    void addRoutes();
    void route(const QString& pattern, Handler handler);

    // Output.
    void send(const ServerLine& line);
    void sendWindow(const MenuWindow& window, bool paged = false);
    void sendPage(const QString& window, int first);
    void sendStartState();
    void sendPlayer();
    void sendQueue();
    void sendFavourites();
    void sendCurrentBrowse();
    void sendToast(const QString& text) { sendWindow(WindowBuilder::toast(text)); }
    // A step that takes time on a real server: busy on, the work after a while, busy off.
    void slowly(const std::function<void()>& work);
    void onInstallationChanged(Installation::Change change, const QString& marker);
    // The mixer window of a target whose volume or mute changed, and its group's window.
    void sendMixerChange(const QString& marker);

    // Navigation.
    void goHome();
    void goBack();
    void browseTo(const QString& path);
    void selectUser(const QString& id);
    void selectTarget(const QString& marker);

    Installation::User& user();
    Installation::Target& target();
    Installation::Target* targetFor(const QString& marker);
    Installation::User* userFor(const QString& id);
    // Favourites addressed as "n" or "folder.n" (1-based).
    Scenario::Favourite* favourite(Installation::User& user, const QString& position,
                                   QList<Scenario::Favourite>** list = nullptr,
                                   int* index = nullptr);

    // Command groups.
    void onVolume(const QRegularExpressionMatch& m);
    void onPlayer(const QRegularExpressionMatch& m);
    void onAlarm(const QRegularExpressionMatch& m);
    void onRename(const QRegularExpressionMatch& m);
    void onStream(const QString& userId, const QString& path);
    void onFavouriteDrag(const QRegularExpressionMatch& m);
    void onFavouriteIntoFolder(const QRegularExpressionMatch& m);
    void onFavouriteFolderCreate(const QRegularExpressionMatch& m);
    void onSearch(const QRegularExpressionMatch& m);
    void onLogin(const QRegularExpressionMatch& m);
    void onGallery(const QRegularExpressionMatch& m);
    void addDialogRoutes();
    // The service that needs a login and holds an account, for the gallery's login.
    const Scenario::Node* loginService() const;
    void onSetting(const QRegularExpressionMatch& m);
    static bool remoteLoginAccepted(const Scenario::Settings& s, const QString& user,
                                    const QString& password);
    void onDeviceRestart();
    void onReorder(const QRegularExpressionMatch& m);

    QTcpSocket* m_socket;
    Installation& m_inst;
    SimConfig m_config;
    WindowBuilder m_builder;
    LineWriter m_writer;
    int m_number;
    QByteArray m_buffer;
    QList<Route> m_routes;

    bool m_authorized = false;
    bool m_started = false;
    QString m_userId;
    QString m_targetMarker;
    QStringList m_browseStack; // node paths below home
    View m_view = View::Home;
    QString m_searchText, m_searchFilter;
    int m_favouriteFolder = -1;
    QHash<QString, PagedWindow> m_paged;
    DialogGallery m_gallery;
};
