#pragma once

#include "choralinkitem.h"

#include <QAbstractListModel>

// A window's entries as a list model for the views, over the very item objects the parser and
// the app model hold. A publish that keeps the same objects (the server refreshed a window with
// the same entry count) only reports changed data, so delegates, scroll positions and running
// animations survive. Another list is never a reset either: the rows both lists have change,
// the rest are added or taken away at the end, so that the views keep their delegates; the
// views learn from listReplaced that the list is another one and start it at its top.
class ChoralinkItemListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        ItemTypeRole = Qt::UserRole + 1,
        WindowRole,
        OpcodeRole,
        ItemCountRole,
        UrlRole,
        LocaleRole,
        ItemIdRole,
        TextRole,
        ActionRole,
        ImageRole,
        StateRole,
        InfoRole,
        IconRole,
        IconActionRole,
        PopupActionRole,
        DragActionRole,
        ScrollIdRole,
        PopupRole,
        CaptionRole,
        TypeRole,
        TypeImageRole,
        MinRole,
        MaxRole,
        PosRole,
        CheckedRole,
        ModeRole,
        DaysRole,
        TimeRole,
        VolumeRole,
        ChoiceRole,
        SelectedRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    const ChoralinkItemList& items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    ChoralinkItemPtr itemAt(int row) const;

    // Shows `items`. The same objects in the same order give dataChanged; another list changes
    // the shared rows, inserts or removes rows at the end and then reports listReplaced.
    void setItems(const ChoralinkItemList& items);
    // Reports that the shared items were changed in place (by a view or the parser).
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Views write only the fields they own: the transient drag mark, an edit text, a switch
    // state, and the text entered into an edit entry (its caption). Every other role is the
    // server's and refuses the write.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool setChecked(int row, int checked);
    bool setText(int row, const QString& text);
    // Only an edit entry takes a caption from the view: the text entered into it.
    bool setCaption(int row, const QString& caption);

signals:
    void countChanged();
    // Another list is shown (other entries, or another number of them), not the same one
    // refreshed; sent after the row signals of the change. A view starts such a list at its top.
    void listReplaced();
    // Sent once after every change of the entries, a publish or a view's write, when all the row
    // signals of it are out: for those who read the whole list rather than rows.
    void entriesChanged();

private:
    ChoralinkItemList m_items;
    // While another list's rows are inserted or removed, the old list: it answers for the rows
    // both lists share until their change is reported.
    ChoralinkItemList m_changingRows;
};
