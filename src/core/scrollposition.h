#pragma once

#include <QObject>

// The scroll state of one list view: where it is and how far it can go. The view writes it on
// every scroll and layout change; listeners (the paging requests of long lists) run on
// positionChanged.
class ScrollPosition : public QObject {
    Q_OBJECT
    Q_PROPERTY(double offset READ offset WRITE setOffset NOTIFY positionChanged)
    Q_PROPERTY(double minExtent READ minExtent WRITE setMinExtent NOTIFY positionChanged)
    Q_PROPERTY(double maxExtent READ maxExtent WRITE setMaxExtent NOTIFY positionChanged)

public:
    using QObject::QObject;

    double offset() const { return m_offset; }
    double minExtent() const { return m_minExtent; }
    double maxExtent() const { return m_maxExtent; }

    void setOffset(double offset);
    void setMinExtent(double minExtent);
    void setMaxExtent(double maxExtent);
    // Sets all three and notifies once, as a layout pass does.
    Q_INVOKABLE void update(double offset, double minExtent, double maxExtent);

signals:
    void positionChanged();

private:
    double m_offset = 0;
    double m_minExtent = 0;
    double m_maxExtent = 0;
};
