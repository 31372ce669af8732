#pragma once

#include "drawerrow.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The drawer's rows for the view, one role per decision. A new set of rows replaces the old one
// with the fewest changes: rows that keep their key stay (and report changed data only when
// something of them changed), so a section that opens inserts its entries and one that closes
// removes them, and the view animates just those.
class DrawerRowModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The drawer's state owns its rows.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum RowKind {
        Logo = int(DrawerRow::Kind::Logo),
        SectionHeader = int(DrawerRow::Kind::SectionHeader),
        Entry = int(DrawerRow::Kind::Entry),
        UsersOffline = int(DrawerRow::Kind::UsersOffline),
        Settings = int(DrawerRow::Kind::Settings),
    };
    Q_ENUM(RowKind)

    enum Role {
        KindRole = Qt::UserRole + 1,
        SectionRole,
        CaptionRole,
        SubtitleRole,
        HasSubtitleRole,
        GlyphRole,
        GlyphSizeRole,
        AlarmRole,
        UpdateShownRole,
        UpdateEnabledRole,
        UpdateGlyphRole,
        DirectRoomRole,
        SpinnerRole,
        MoreRole,
        ExpandableRole,
        ArrowUpRole,
        TapEnabledRole,
        LeftInsetRole,
        BlockFirstRole,
        BlockLastRole,
        LighterRole,
        DraggableRole,
        DropTargetRole,
        CheckedRole,
        RowNameRole,
        AccessibleNameRole,
        MoreNameRole,
        UpdateNameRole,
        DirectNameRole,
        SpinnerNameRole,
        KeyControlsRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    const QList<DrawerRow>& rows() const { return m_rows; }
    const DrawerRow* rowAt(int row) const;
    int count() const { return int(m_rows.size()); }
    // The row with this object name, or -1.
    int rowNamed(const QString& name) const;

    void setRows(QList<DrawerRow> rows);
    // The row's entry had its drag mark written.
    void checkedChanged(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void reportChanged(const QList<DrawerRow>& before, qsizetype beforeFrom, qsizetype from,
                       qsizetype n);

    QList<DrawerRow> m_rows;
};
