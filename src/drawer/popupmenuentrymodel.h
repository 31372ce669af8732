#pragma once

#include "popupmenuentry.h"
#include <core/choralinkitem.h>

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The entries of the user, room and zone menu, one role per decision: the action items of the
// shown window, in their order. The same entry objects in the same order only report changed
// data, so a republished window keeps the delegates (and a drag in progress).
class PopupMenuEntryModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The menu's state owns its entries.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using Translate = std::function<QString(QStringView key)>;

    // What the entries of one window share.
    struct Context {
        bool usersMenu = false;
        bool hasDeviceWindow = false;
        ChoralinkItemPtr directButton; // the first button of the window, if any
        Translate translate;
    };

    enum Role {
        CaptionRole = Qt::UserRole + 1,
        ActiveRole,
        UpdateShownRole,
        UpdateEnabledRole,
        UpdateGlyphRole,
        DirectRoomRole,
        PowerShownRole,
        PowerSquareRole,
        PowerSizeRole,
        PowerBrightRole,
        CheckedRole,
        EntryNameRole,
        AccessibleNameRole,
        PowerNameRole,
        UpdateNameRole,
        DirectNameRole,
        KeyControlsRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    static PopupMenuEntry decide(const ChoralinkItemPtr& item, int position, const Context& c);
    // The action items of a window, decided.
    static QList<PopupMenuEntry> entriesOf(const ChoralinkItemList& window, const Context& c);

    void setEntries(QList<PopupMenuEntry> entries);
    const QList<PopupMenuEntry>& entries() const { return m_entries; }
    const PopupMenuEntry* entryAt(int position) const;
    int count() const { return int(m_entries.size()); }
    void checkedChanged(int position);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<PopupMenuEntry> m_entries;
};
