// A person arranges a grid, saves the arrangement as a layout and later applies it to the grid
// again, through the real windows offscreen on a real engine.
#include "core/data/recordset.h"
#include "core/data/schema.h"
#include "core/data/sql_data_server.h"
#include "core/testing/test_database.h"
#include "core/ui/recordset_model.h"
#include "core/values/session_state.h"
#include "shared_windows/list_layouts/form_list_layout.h"
#include "shared_windows/list_layouts/recordset_grid_target.h"
#include "shared_windows/list_layouts_session.h"
#include "shared_windows/tests/test_window_host.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace quorvane;
using namespace quorvane::shared_windows;
using quorvane::testing::SharedWindowsFixture;
using quorvane::testing::TestDatabase;

namespace
{

// The contact layout window covers columns 0 to 24 for a user without the administration right, so
// this grid is covered to its last column.
constexpr int kColumns = 25;

// A small owner grid: 25 columns of numbers, three rows, sorted by Col0 at first.
class TestOwnerGrid : public QWidget
{
public:
    // The order of the steps matters: specs, rows and default sort go into the model, applyTo sets
    // up the view, and the target comes last because its constructor copies widths, positions and
    // sort into the shared variables. The target is a child of this widget, so Qt deletes it.
    explicit TestOwnerGrid(core::SessionState& session) : model(session, this), view(this)
    {
        QStringList names;
        QList<core::ColumnSpec> specs;
        for (int c = 0; c < kColumns; ++c) {
            names.append(QStringLiteral("Col%1").arg(c));
            specs.append(core::ColumnSpec{.column = names.last(),
                                          .caption = {QStringLiteral("Colonne %1").arg(c),
                                                      QStringLiteral("Column %1").arg(c)},
                                          .widthTwips = 1050,
                                          .format = core::ColumnFormat::Integer});
        }
        model.setColumnSpecs(specs);
        core::Recordset rs(names);
        for (int r = 0; r < 3; ++r) {
            std::vector<core::FieldValue> row;
            // Column 5 holds 0, 10 and 20 while the other columns hold 0, 1 and 2. A first row
            // with 20 in Col5 therefore proves that the rows were really sorted downwards, not
            // just that the sort text changed.
            for (int c = 0; c < kColumns; ++c)
                row.push_back(core::FieldValue(c == 5 ? 10 * r : r));
            rs.appendRow(std::move(row));
        }
        model.setRecordset(rs);
        model.setDefaultSort(QStringLiteral("Col0 ASC"));
        model.applyTo(view);
        // Made once the grid has its columns: it takes the grid's arrangement as it stands.
        target = new RecordsetGridTarget(ListLayoutKind::Contacts, model, view, this);
    }

    core::RecordsetModel model;
    QTableView view;
    RecordsetGridTarget* target = nullptr;
};

class ListLayoutWindow : public SharedWindowsFixture
{
protected:
    // The session must have its database, team and user before a layout window opens, since the
    // window reads the saved layouts through it. The owner grid goes into the host's MDI area as
    // an ordinary child window.
    void SetUp() override
    {
        SharedWindowsFixture::SetUp();
        db = std::make_unique<TestDatabase>();
        core::SessionState& s = core::Session();
        db->prepareSession(s);
        s.ServerClockBase = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
        s.CurrentTeam = QStringLiteral("ACME");
        s.CurrentUserID = QStringLiteral("ANNE");
        s.SessionMachineID = QStringLiteral("4242");
        owner = new TestOwnerGrid(s);
        owner->setObjectName(QStringLiteral("ContactsForm"));
        host->AddChildWindow(owner)->show();
    }
    // The host goes first, while the database its windows use is still there. No event loop runs
    // at this point, so deletions put off with deleteLater are carried out by hand. Then the
    // connections are closed and the session lets go of its server before the database itself is
    // removed.
    void TearDown() override
    {
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::SqlDataServer::closeThreadConnections();
        core::Session().dataServer.reset();
        db.reset();
        SharedWindowsFixture::TearDown();
    }
    // visualRect gives viewport coordinates, so the click has to go to the viewport and not to the
    // table view itself.
    static void clickRow(QTableView* grid, int row)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Changing the item's state makes the list widget signal the change just as a user's click
    // would, which carries it on to the owner grid.
    static void untick(QListWidget* list, int item)
    {
        list->item(item)->setCheckState(Qt::Unchecked);
    }

    std::unique_ptr<TestDatabase> db;
    TestOwnerGrid* owner = nullptr;
};

TEST_F(ListLayoutWindow, APersonSavesALayoutAndAppliesItToTheGridAgain)
{
    FormListLayout* window = ShowListLayouts(*host, ListLayoutKind::Contacts, *owner->target);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->objectName(), QStringLiteral("FormListContacts"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Presentation Formats for Contact lists"));
    EXPECT_EQ(core::Session().CurrentWindowName, QStringLiteral("ListContacts"));
    ASSERT_EQ(window->ListColumns->count(), kColumns);
    EXPECT_EQ(window->ListColumns->item(4)->text(), QStringLiteral("Column 4"));
    EXPECT_EQ(window->CmdSave->text(), QStringLiteral("&Add"));
    EXPECT_EQ(window->gridLists->model()->rowCount(), 0);

    // The arrangement: column 3 unticked here, column 0 widened, column 2 moved to the front,
    // the rows sorted by Col5 downwards.
    untick(window->ListColumns, 3);
    // The grid follows the tick at once, before anything is saved.
    EXPECT_TRUE(owner->view.isColumnHidden(3));
    owner->view.setColumnWidth(0, 160);
    owner->view.horizontalHeader()->moveSection(2, 0);
    owner->view.sortByColumn(5, Qt::DescendingOrder);
    ASSERT_EQ(owner->model.sortText(), QStringLiteral("Col5 DESC"));

    // Typed text turns red to mark an unsaved edit; after loading a layout the same box is black
    // again.
    QTest::keyClicks(window->TxtListName, QStringLiteral("Wide first"));
    EXPECT_EQ(window->TxtListName->palette().color(QPalette::Text), QColor(Qt::red));
    QTest::mouseClick(window->CmdSave, Qt::LeftButton);
    EXPECT_TRUE(texts().isEmpty()) << texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(window->gridLists->model()->rowCount(), 1);
    EXPECT_EQ(window->TxtListName->text(), QString());
    EXPECT_EQ(window->CmdSave->text(), QStringLiteral("&Add"));

    // Everything put back by hand.
    owner->target->setColumnChecked(3, true);
    owner->view.setColumnWidth(0, 70);
    owner->view.horizontalHeader()->moveSection(0, 2);
    owner->view.sortByColumn(0, Qt::AscendingOrder);
    ASSERT_EQ(owner->view.horizontalHeader()->visualIndex(2), 2);

    // A click on the list's heading chooses nothing; a click on the layout applies it.
    QTest::mouseClick(window->gridLists->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(5, 5));
    EXPECT_EQ(window->CmdSave->text(), QStringLiteral("&Add"));
    clickRow(window->gridLists, 0);
    EXPECT_EQ(window->CmdSave->text(), QStringLiteral("&Modify"));
    EXPECT_EQ(window->TxtListName->text(), QStringLiteral("Wide first"));
    EXPECT_EQ(window->TxtListName->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_TRUE(owner->view.isColumnHidden(3));
    EXPECT_EQ(window->ListColumns->item(3)->checkState(), Qt::Unchecked);
    // The width was saved in twips and is read back in pixels, so this also checks that 160
    // survives the conversion both ways.
    EXPECT_EQ(owner->view.columnWidth(0), 160);
    EXPECT_EQ(owner->view.horizontalHeader()->visualIndex(2), 0);
    EXPECT_EQ(owner->model.sortText(), QStringLiteral("Col5 DESC"));
    // Sorted by Col5 downwards, the row holding 20 comes first.
    EXPECT_EQ(owner->model.row(0).integer(QStringLiteral("Col5")), 20);
    EXPECT_EQ(owner->view.horizontalHeader()->sortIndicatorSection(), 5);
    // ResetGridLayout clears this flag at its end; were it left set, the target's sortChanged
    // handler would stop recording the user's later sorts.
    EXPECT_FALSE(core::Session().moduleState<SharedWindowsSession>().Contacts.LayoutPending);

    // Esc gives the name back as loaded.
    QTest::keyClicks(window->TxtListName, QStringLiteral("!"));
    QTest::keyClick(window->TxtListName, Qt::Key_Escape);
    EXPECT_EQ(window->TxtListName->text(), QStringLiteral("Wide first"));
    // The comments too; Enter moves on from both boxes, the comments gaining no line.
    const QString comments = window->txtComments->toPlainText();
    window->txtComments->setFocus();
    QTest::keyClicks(window->txtComments, QStringLiteral("more"));
    QTest::keyClick(window->txtComments, Qt::Key_Escape);
    EXPECT_EQ(window->txtComments->toPlainText(), comments);
    // A plain text box would normally insert a new line on Return. Here the text must stay
    // unchanged and the focus must pass to the private box.
    QTest::keyClick(window->txtComments, Qt::Key_Return);
    EXPECT_EQ(window->txtComments->toPlainText(), comments);
    EXPECT_EQ(QApplication::focusWidget(), window->CheckPrivateList);
    window->TxtListName->setFocus();
    QTest::keyClick(window->TxtListName, Qt::Key_Enter);
    EXPECT_NE(QApplication::focusWidget(), window->TxtListName);
    EXPECT_EQ(window->TxtListName->text(), QStringLiteral("Wide first"));

    // Hiding keeps the window as it is; closing the owner closes it.
    HideListLayouts(*host, ListLayoutKind::Contacts);
    EXPECT_FALSE(qobject_cast<QMdiSubWindow*>(window->parentWidget())->isVisible());
    EXPECT_EQ(window->CmdSave->text(), QStringLiteral("&Modify"));
}

TEST_F(ListLayoutWindow, TheContactsWindowStandsInTheBottomRightCorner)
{
    FormListLayout* window = ShowListLayouts(*host, ListLayoutKind::Contacts, *owner->target);
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    const QSize inner = host->mdiArea()->viewport()->size();
    // QRect::right() and bottom() give the last pixel inside the rectangle, one less than the
    // edge, hence the added 1. A frame 300 wide at x 500 has right() 799 and meets an area 800
    // wide.
    EXPECT_EQ(frame->geometry().right() + 1, inner.width());
    EXPECT_EQ(frame->geometry().bottom() + 1, inner.height());
}

} // namespace
