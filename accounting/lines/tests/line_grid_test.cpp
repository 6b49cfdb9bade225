// The line grids over the line table: the cheque window's layout in both languages, with and
// without its detail columns, the numbers as the columns format them, and the row pick that a
// click arms and a keyboard move never fires.
#include "accounting/cheques/cheque_line_grid.h"
#include "accounting/lines/detail_lines_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace quorvane;
using namespace quorvane::accounting;

namespace
{

// Builds a line whose row number also serves as line number and day of the month, so row must stay
// between 1 and 9 to give a valid date.
DetailLine Line(int row, const char* account, const char* amount, const char* quantity,
                const char* unitPrice)
{
    DetailLine l;
    l.RowNumber = row;
    l.Line_Number = row;
    l.EffectiveDate = QStringLiteral("2026-11-0%1").arg(row);
    l.CreditGLAccount = QString::fromLatin1(account);
    l.GLaccountName = QStringLiteral("Fournitures");
    l.CreditAmount = core::Money::fromText(QString::fromLatin1(amount));
    l.Qty_Paid = LineDecimal::fromText(QString::fromLatin1(quantity));
    l.UnitPrice = LineDecimal::fromText(QString::fromLatin1(unitPrice));
    l.Tax1Amount = core::Money::fromText(QStringLiteral("5"));
    // Needs both amounts set first. The first tax is always 5.00 here, so an amount of 100 gives a
    // total of 105.00.
    l.LineTotal = l.CreditAmount + l.Tax1Amount;
    l.Description1 = QStringLiteral("Papier");
    return l;
}

// Shows a ChequeLineGrid in a real window. The tests speak of elements, which count from 1, while
// the model's columns count from 0: element 18 is column 17. Getting the two mixed up checks the
// neighbouring column.
class ChequeGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(host.get());
        view = new QTableView(host.get());
        layout->addWidget(view);
        grid = new ChequeLineGrid(view, lines);
        host->resize(1000, 400);
        host->show();
        // Lets the show and layout events run, since the clicks below are aimed at positions taken
        // from the laid-out view.
        QApplication::processEvents();
    }
    // The shown columns in display order: element and heading.
    QStringList shown() const
    {
        QStringList out;
        QHeaderView* h = view->horizontalHeader();
        for (int v = 0; v < h->count(); ++v) {
            // Goes from the position on screen to the model column. The two differ because the
            // layout moves sections: element 18 stands before element 7.
            const int c = h->logicalIndex(v);
            if (!view->isColumnHidden(c))
                out << QStringLiteral("%1 %2").arg(c + 1).arg(
                    grid->model()->headerData(c, Qt::Horizontal).toString());
        }
        return out;
    }
    // Takes a row counted from 0 and an element counted from 1.
    QString cell(int row, int element, int role = Qt::DisplayRole) const
    {
        return grid->model()->index(row, element - 1).data(role).toString();
    }
    void click(int row)
    {
        // Column 3 is the date, which is shown with and without the detail columns; a hidden
        // column would give an empty rectangle and nothing to click. A test must therefore load
        // its lines and call gridDetailReset before it clicks.
        const QRect r = view->visualRect(grid->model()->index(row, 3));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }
    // Declared before host, so it is destroyed after it: the lines are still alive while the
    // widgets that show them are torn down.
    DetailLines lines;
    std::unique_ptr<QWidget> host;
    QTableView* view = nullptr;
    ChequeLineGrid* grid = nullptr;
};

TEST_F(ChequeGrid, LaysOutTheBasicColumnsAndTheDetailOnesInBothLanguages)
{
    // An empty table still gets the whole layout.
    grid->gridDetailReset(QStringLiteral("FRENCH"), false);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(grid->model()->columnCount(), 25);
    EXPECT_EQ(shown(), QStringList({"4 Date", "5 Poste GL", "18 Quantitée", "21 $ unitaire",
                                    "7 Montant", "8 Référence", "9 Description"}));

    grid->gridDetailReset(QStringLiteral("ENGLISH"), true);
    // The five detail columns follow the seven basic ones, and the headings change language in the
    // same call, so one grid can be laid out again at any time.
    EXPECT_EQ(shown(), QStringList({"4 Date", "5 GL Account", "18 Quantity", "21 $ unit",
                                    "7 Amount", "8 Reference", "9 Description", "6 GL Account Name",
                                    "12 GST", "13 PST", "22 with Taxes", "11 Comments"}));
    // Unticking takes the detail columns away at the next layout.
    grid->gridDetailReset(QStringLiteral("ENGLISH"), false);
    EXPECT_EQ(shown().size(), 7);
    // Column 5 is element 6, the account name, one of the detail columns.
    EXPECT_TRUE(view->isColumnHidden(5));

    QHeaderView* h = view->horizontalHeader();
    for (int c = 0; c < 25; ++c) {
        EXPECT_EQ(h->sectionResizeMode(c), QHeaderView::Fixed) << c;
        EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, c)) & Qt::ItemIsEditable);
    }
    EXPECT_GT(view->columnWidth(8), view->columnWidth(7)); // description 1500, reference 1005
}

TEST_F(ChequeGrid, FormatsAndColoursTheColumnsAsTheLayoutSays)
{
    lines.setLoaded({Line(1, "5100", "100", "1.5", "12.3456")});
    grid->gridDetailReset(QStringLiteral("FRENCH"), true);
    // A quantity is shown with two decimals, so 1.5 becomes 1.50, while a unit price keeps its
    // four. The money columns end in a blank, which is part of the text.
    EXPECT_EQ(cell(0, 18), "1.50");
    EXPECT_EQ(cell(0, 21), "12.3456");
    EXPECT_EQ(cell(0, 7), "100.00 ");
    EXPECT_EQ(cell(0, 12), "5.00 ");
    EXPECT_EQ(cell(0, 22), "105.00 ");
    EXPECT_EQ(cell(0, 4), "2026-11-01");
    EXPECT_EQ(cell(0, 9), "Papier");
    const QAbstractItemModel* m = grid->model();
    // Returns the raw QVariant, so that a cell with no colour of its own can be told from one that
    // is explicitly white.
    auto background = [&](int element) {
        return m->index(0, element - 1).data(Qt::BackgroundRole);
    };
    EXPECT_EQ(background(4).value<QColor>(), QColor(255, 255, 255));
    EXPECT_FALSE(background(18).isValid()); // the grid's own background
    EXPECT_FALSE(background(21).isValid());
    EXPECT_EQ(background(6).value<QColor>(), QColor(224, 224, 224));
    // The model may add a vertical flag to the alignment, so only the horizontal part is compared
    // for cells. The heading below is compared whole.
    EXPECT_EQ(Qt::Alignment(m->index(0, 6).data(Qt::TextAlignmentRole).toInt()) &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(Qt::Alignment(m->index(0, 3).data(Qt::TextAlignmentRole).toInt()) &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(Qt::Alignment(m->headerData(6, Qt::Horizontal, Qt::TextAlignmentRole).toInt()),
              Qt::AlignCenter);
}

TEST_F(ChequeGrid, AClickPicksItsRowAndTheKeyboardOrAHeadingPicksNothing)
{
    lines.setLoaded({Line(1, "5100", "10", "1", "10"), Line(2, "5200", "20", "1", "20"),
                     Line(3, "5300", "30", "1", "30")});
    grid->gridDetailReset(QStringLiteral("ENGLISH"), false);
    // The signal carries the row number counted from 1, so a click on view row 1 must report 2.
    // takeFirst empties the spy each time, which lets every size check count the newest click
    // alone.
    QSignalSpy picked(grid, &ChequeLineGrid::picked);

    click(1);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.takeFirst().at(0).toInt(), 2);
    EXPECT_TRUE(view->selectionModel()->isRowSelected(1, {}));
    // A click on the row already current picks it again.
    click(1);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.takeFirst().at(0).toInt(), 2);

    view->setFocus();
    // Down and then Up changes the current row twice and comes back to where it began; neither
    // change may count as a pick.
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(picked.size(), 0);

    // A heading click disarms and sorts nothing.
    const int x = view->horizontalHeader()->sectionViewportPosition(4) + 5;
    QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    QTest::keyClick(view, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(picked.size(), 0);
    EXPECT_EQ(cell(0, 5), "5100");
    EXPECT_EQ(cell(2, 5), "5300");
    EXPECT_FALSE(grid->pick()->armed());

    // After the heading click and the keys, a click on a cell must still arm and fire as before.
    click(0);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.takeFirst().at(0).toInt(), 1);
    // Removes the selection without needing another pick.
    grid->pick()->clearHighlight();
    EXPECT_FALSE(view->selectionModel()->hasSelection());
}

TEST_F(ChequeGrid, AMouseMoveOverTheGridHidesTheHelpBoxes)
{
    auto* help = new QLabel(QStringLiteral("Aide"), host.get());
    // A child added to a window already on screen stays hidden until it is shown. Without this
    // call the last check would pass even if the grid did nothing.
    help->show();
    grid->setHelpBoxes({help});
    grid->gridDetailReset(QStringLiteral("FRENCH"), false);
    QTest::mouseMove(view->viewport(), QPoint(20, 20));
    // The move is also sent by hand, with no button pressed, so the test does not hang on the
    // platform delivering the simulated one. sendEvent returns after the event is handled, so the
    // result can be checked at once.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20),
                     view->viewport()->mapToGlobal(QPointF(20, 20)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    EXPECT_FALSE(help->isVisible());
}

} // namespace
