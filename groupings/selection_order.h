#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>

class QAbstractItemView;

namespace quorvane::groupings
{

// The rows a grid's user selected, in the order they were selected: the view's selection model
// keeps no order, and the commands act in it. Attach again after the view's model changes.
class SelectionOrder : public QObject
{
public:
    explicit SelectionOrder(QObject* parent = nullptr) : QObject(parent) {}

    void attach(QAbstractItemView& view);
    const QList<int>& rows() const { return rows_; }
    void clear() { rows_.clear(); }

private:
    QList<int> rows_;
    QMetaObject::Connection connection_;
    QMetaObject::Connection resetConnection_;
};

} // namespace quorvane::groupings
