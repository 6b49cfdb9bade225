// The cheque window offscreen over the cheque fixture's team, with the clicks and reads of a
// person using it.
#pragma once

#include "accounting/cheques/form_cheques.h"
#include "accounting/tests/cheque_fixture.h"
#include "shared_windows/tests/test_window_host.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace quorvane::testing
{

class ChequeWindowFixture : public ChequeFixture
{
protected:
    // The base fixture is set up first because the windows work over its team and database;
    // TearDown undoes the two in reverse order.
    void SetUp() override
    {
        ChequeFixture::SetUp();
        host = std::make_unique<TestWindowHost>();
    }
    void TearDown() override
    {
        // The host goes while the base fixture still stands, so nothing in a window outlives what
        // it reads from.
        host.reset();
        ChequeFixture::TearDown();
    }
    accounting::FormCheques* open()
    {
        auto* w = qobject_cast<accounting::FormCheques*>(host->ShowChildWindow("FormCheques"));
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value. A failure returns null, so callers assert the result before using it.
        EXPECT_TRUE(w);
        if (w) {
            w->activate();
            processEvents();
        }
        return w;
    }
    static void press(QAbstractButton* b)
    {
        // A failed ASSERT leaves press only, not the calling test, which goes on without the
        // click.
        ASSERT_TRUE(b->isVisibleTo(b->window())) << b->objectName().toStdString();
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        // Clicking near the left edge hits the indicator of a check box or radio button; the
        // middle of a wide one may lie outside its clickable part.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
        processEvents();
    }
    static void clickRow(QTableView* g, int row, Qt::KeyboardModifiers mods = {})
    {
        // The row must exist: rowOf gives -1 for a number not listed, and that has no cell to
        // click.
        const QRect cell = g->visualRect(g->model()->index(row, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, mods, cell.center());
        processEvents();
    }
    // The row of the grid showing that cheque number.
    static int rowOf(QTableView* g, const QString& number)
    {
        // Compares column 0 only, and the first match wins.
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, 0).data().toString() == number)
                return r;
        return -1;
    }
    static QStringList shown(QTableView* g, const QString& caption)
    {
        int c = 0;
        // An unknown caption ends with c equal to the column count, and the result is then one
        // empty string per row.
        while (c < g->model()->columnCount() &&
               g->model()->headerData(c, Qt::Horizontal).toString() != caption)
            ++c;
        QStringList out;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            out << g->model()->index(r, c).data().toString();
        return out;
    }
    // A choice in a drop-down list, by the keyboard.
    static void choose(QComboBox* c, Qt::Key key, int times = 1)
    {
        c->setFocus();
        // Each press moves from the entry reached before it, so times counts steps; End needs one.
        for (int i = 0; i < times; ++i)
            QTest::keyClick(c, key);
        processEvents();
    }

    std::unique_ptr<TestWindowHost> host;
};

} // namespace quorvane::testing
