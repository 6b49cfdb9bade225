#pragma once

#include <QAbstractItemView>
#include <QHeaderView>
#include <QString>
#include <QTableView>

namespace quorvane::accounting
{

// Gives a control the name the windows' code, their openers and the tests find it by.
template <class T> T* Named(T* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

template <class T> T* Named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A read-only grid of whole rows, one current at a time, without row headings.
inline QTableView* RowGrid(QWidget* parent, const char* name)
{
    auto* g = Named(new QTableView(parent), name);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

} // namespace quorvane::accounting
