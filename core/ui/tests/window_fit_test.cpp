// Windows that read whole on a desktop whose font is wider than the one the sizes were drawn
// for: the twips scale, captions growing to their text, headings kept whole, and a window
// larger than the client area put in a scroller that keeps it reachable and closable.
#include "core/testing/window_fit.h"
#include "core/ui/heading_fit.h"
#include "core/ui/text_fit.h"
#include "core/ui/window_registry.h"
#include "core/ui/window_scroller.h"
#include "core/values/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace quorvane::core;
using quorvane::testing::WindowFitProblems;

namespace
{

// Handles pending events in five rounds, since handling one event can post others, such as a
// layout request after a resize, that a single round may leave waiting.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The widget's rectangle in screen coordinates, so that widgets with different parents can be
// compared with one another.
QRect globalRect(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Sets the application font for one block. The font is shared by the whole process, so the
// destructor puts the former one back even when a failed ASSERT leaves the test early.
class FontScope
{
public:
    explicit FontScope(const QFont& font) : former_(QApplication::font())
    {
        QApplication::setFont(font);
    }
    ~FontScope() { QApplication::setFont(former_); }

private:
    QFont former_;
};

} // namespace

TEST(TwipsScale, FollowsTheProgramFontAndNeverShrinks)
{
    QFont wide = QApplication::font();
    wide.setPointSize(14);
    // Kept outside the block because it is compared after the wide font has been taken back.
    double wideScale = 0;
    {
        FontScope scope(wide);
        wideScale = TwipsScale();
        // At scale 1, 15 twips make a pixel, so 1500 twips are 100 pixels. The scale multiplies
        // that before rounding, and the way back may therefore miss by about a pixel's worth of
        // twips.
        EXPECT_EQ(TwipsToPixels(1500), int(std::lround(100 * wideScale)));
        // Back and forth without drift: a stored column width survives a showing.
        EXPECT_NEAR(PixelsToTwips(TwipsToPixels(1500)), 1500, 15);
    }
    QFont tiny = QApplication::font();
    tiny.setPixelSize(4);
    FontScope scope(tiny);
    EXPECT_GT(wideScale, 1.5);
    EXPECT_EQ(TwipsScale(), 1.0) << "a font narrower than the drawn one keeps the drawn sizes";
    EXPECT_EQ(TwipsToPixels(1500), 100);
    // The main window's size goes by the screen, whatever the font.
    EXPECT_EQ(ScreenTwipsToPixels(15360), 1024);
    // The same 15 twips to a pixel, the other way: 800 * 15 = 12000. The tiny font is still set
    // here and changes nothing.
    EXPECT_EQ(ScreenPixelsToTwips(800), 12000);
}

// Plants three faults beside one caption that fits, and expects exactly those three to be
// reported.
TEST(WindowFit, FindsCutCaptionsAndControlsOutOfReach)
{
    QWidget window;
    window.setObjectName("FormSample");
    window.resize(300, 200);
    auto* cut = new QLabel("Include groups containing", &window);
    cut->setObjectName("lblCut");
    cut->setGeometry(10, 10, 40, 20);
    auto* whole = new QLabel("Ok", &window);
    whole->setObjectName("lblWhole");
    whole->setGeometry(10, 40, 100, 20);
    auto* beyond = new QPushButton("Save", &window);
    beyond->setObjectName("cmdSave");
    // Its top at 250 lies below the window's height of 200, so no part of the button can be seen.
    beyond->setGeometry(10, 250, 100, 30);
    auto* grid = new QTableView(&window);
    grid->setObjectName("gridList");
    grid->setGeometry(120, 70, 170, 120);
    // No rows, so that only the headings of this grid can be reported.
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({"Number", "Contact Billable Amount"});
    grid->setModel(&model);
    grid->setColumnWidth(1, 30);
    window.show();
    settle();

    const QStringList found = WindowFitProblems(&window, globalRect(&window));
    const QString all = found.join('\n');
    EXPECT_TRUE(all.contains("lblCut: text \"Include groups containing\"")) << qPrintable(all);
    EXPECT_TRUE(all.contains("cmdSave: cut off")) << qPrintable(all);
    EXPECT_TRUE(all.contains("gridList: heading \"Contact Billable Amount\"")) << qPrintable(all);
    EXPECT_FALSE(all.contains("lblWhole")) << qPrintable(all);
    // The exact count also shows that the "Number" heading and the other controls raise no report.
    EXPECT_EQ(found.size(), 3) << qPrintable(all);

    // Grown where there is room, the caption reads whole; the heading grows to its text.
    GrowToTexts(&window);
    // The width is checked on the next line without a settle, so the fit must already be done when
    // the constructor returns.
    new HeadingFit(grid->horizontalHeader());
    EXPECT_GE(grid->columnWidth(1), HeadingFit::headingWidth(grid->horizontalHeader(), 1));
    // The Save button is not checked again: GrowToTexts changes a control's left edge and width
    // only, so one below the window's edge stays there.
    const QString after = WindowFitProblems(&window, globalRect(&window)).join('\n');
    EXPECT_FALSE(after.contains("lblCut")) << qPrintable(after);
    EXPECT_FALSE(after.contains("gridList")) << qPrintable(after);
}

// A centred heading narrower than its text loses letters at both ends ("uméro de Chèqu"), the
// sorted one to its arrow too, and a date cut short reads "2026-12…": found, then kept whole.
TEST(WindowFit, SortedHeadingsAndValueCellsReadWhole)
{
    QWidget window;
    window.resize(600, 200);
    auto* grid = new QTableView(&window);
    grid->setObjectName("gridCheques");
    grid->setGeometry(0, 0, 600, 200);
    QStandardItemModel model(0, 3);
    model.setHorizontalHeaderLabels({"Numéro de Chèque", "Date", "Description"});
    grid->setModel(&model);
    // The arrow is shown on column 0 from the start, so the first fit has to count it in that
    // heading's width.
    grid->horizontalHeader()->setSortIndicatorShown(true);
    grid->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    const int text = grid->fontMetrics().horizontalAdvance("Numéro de Chèque");
    // Room for the text and its margins, none for the arrow.
    grid->setColumnWidth(0, text + 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin));
    grid->setColumnWidth(1, 40);
    grid->setColumnWidth(2, 40);
    window.show();
    settle();
    new HeadingFit(grid->horizontalHeader());
    settle();
    const int sorted = grid->columnWidth(0);
    // Wider than the text and margins alone, which leaves the difference for the arrow.
    EXPECT_GT(sorted, text + 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin));

    struct Row {
        const char* date;
        const char* description;
    };
    // A date, an amount with a blank and a comma, and a negative amount in brackets stand in
    // column 1, against free text in column 2.
    for (const Row& r : {Row{"2026-12-31", "A long description that may be cut"},
                         Row{"1 234,56", "Paid"}, Row{"(12.00)", "Refund"}}) {
        model.appendRow({new QStandardItem(QStringLiteral("0101")), new QStandardItem(r.date),
                         new QStandardItem(r.description)});
    }
    // Checked before any events are handled: the new rows have not yet widened column 1, so the
    // date still reads cut. A settle before this line would let the fit run and the check fail.
    const QString cut = WindowFitProblems(&window, globalRect(&window)).join('\n');
    EXPECT_TRUE(cut.contains("cell \"2026-12-31\" of column 1")) << qPrintable(cut);
    EXPECT_FALSE(cut.contains("A long description")) << "free text may be cut";

    settle();
    EXPECT_GE(grid->columnWidth(1), grid->fontMetrics().horizontalAdvance("2026-12-31"));
    EXPECT_EQ(grid->columnWidth(2), HeadingFit::headingWidth(grid->horizontalHeader(), 2))
        << "a free text grows to its heading only";
    const QString after = WindowFitProblems(&window, globalRect(&window)).join('\n');
    EXPECT_TRUE(after.isEmpty()) << qPrintable(after);

    // Sorted on another column, that column makes room for its arrow.
    grid->horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder);
    settle();
    EXPECT_TRUE(WindowFitProblems(&window, globalRect(&window)).isEmpty());
}

TEST(WindowFit, HeadingsStayWholeWhenARowIsClickedAndRowsArrive)
{
    QWidget window;
    window.resize(600, 200);
    auto* grid = new QTableView(&window);
    grid->setGeometry(0, 0, 600, 200);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({"Qtée à Recevoir", "Nom du Programme"});
    grid->setModel(&model);
    window.show();
    settle();
    QHeaderView* header = grid->horizontalHeader();
    // Asks for the width anew at each call, so that a comparison uses the header's state at that
    // moment and not an earlier one.
    const auto fitted = [&] { return HeadingFit::headingWidth(header, 1); };
    // Where the fit is not kept, a selected row draws the headings bold, past their room.
    grid->setColumnWidth(1, fitted());
    grid->selectRow(0);
    EXPECT_FALSE(WindowFitProblems(&window, globalRect(&window)).isEmpty());

    new HeadingFit(header);
    settle();
    // A click on a row leaves the headings as they were.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(model.index(1, 0)).center());
    settle();
    const QString clicked = WindowFitProblems(&window, globalRect(&window)).join('\n');
    EXPECT_TRUE(clicked.isEmpty()) << qPrintable(clicked);
    // The window lays its columns out again while the mouse is pressed on a row.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(model.index(0, 0)).center());
    // Narrowed between press and release. The button is down on a row, not on the header, so this
    // must not pass for a drag by the user, and the fit is expected back after the release.
    grid->setColumnWidth(1, 40);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {},
                        grid->visualRect(model.index(0, 0)).center());
    settle();
    EXPECT_EQ(grid->columnWidth(1), fitted());
    // A drag of the heading's edge, the user's own, stays as dragged.
    const QPoint edge(header->sectionViewportPosition(1) + header->sectionSize(1) - 1,
                      header->height() / 2);
    // The same width of 40 as above, but now with the press on the last pixel of the heading's own
    // section. Where the press falls is what makes the narrow width stay.
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
    header->resizeSection(1, 40);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge - QPoint(60, 0));
    settle();
    EXPECT_EQ(grid->columnWidth(1), 40);
}

TEST(WindowFit, ABoxShowsItsNumberWholeAndMayScrollItsWords)
{
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* number = new QLineEdit(QStringLiteral("PP-000001"));
    number->setObjectName("TxtPOnumber");
    auto* name = new QLineEdit(QStringLiteral("Quincaillerie Lavoie et Fils"));
    name->setObjectName("TxtContactName");
    auto* wide = new QPushButton(QStringLiteral("A button that takes the room"));
    // The casts give the braced list one element type; without them the differing pointer types
    // would not compile.
    for (QWidget* w :
         {static_cast<QWidget*>(number), static_cast<QWidget*>(name), static_cast<QWidget*>(wide)})
        row->addWidget(w);
    number->setMinimumWidth(20);
    name->setMinimumWidth(20);
    wide->setMinimumWidth(wide->sizeHint().width());
    // The button holds its full width, so about 60 pixels are asked for both boxes, the spacing
    // and the margins together, too few for the number.
    window.resize(wide->sizeHint().width() + 60, 40);
    window.show();
    settle();
    const QString squeezed = WindowFitProblems(&window, globalRect(&window)).join('\n');
    EXPECT_TRUE(squeezed.contains("TxtPOnumber: text \"PP-000001\"")) << qPrintable(squeezed);
    EXPECT_FALSE(squeezed.contains("TxtContactName")) << "words may scroll in their box";

    // Raises the box's least width to what the number needs; adjustSize then lets the window take
    // the size its layout now asks for.
    HoldWhole(number, QStringLiteral("PP-000001"));
    window.adjustSize();
    settle();
    const QString held = WindowFitProblems(&window, globalRect(&window)).join('\n');
    EXPECT_FALSE(held.contains("TxtPOnumber")) << qPrintable(held);
}

TEST(WindowFit, ACaptionGrowsOnlyIntoFreeRoom)
{
    QWidget window;
    window.resize(200, 60);
    auto* label = new QLabel("A rather long caption", &window);
    label->setGeometry(10, 10, 40, 20);
    auto* neighbour = new QPushButton("X", &window);
    neighbour->setGeometry(60, 10, 30, 20);
    auto* right = new QLabel("Right aligned caption", &window);
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->setGeometry(150, 35, 40, 20);
    window.show();
    settle();
    GrowToTexts(&window);
    // The label spans 10 to 49 and its neighbour starts at 60. It takes the 10 free pixels on the
    // right first, then the 10 on its left, so 40 becomes 60 and x becomes 0.
    EXPECT_EQ(label->geometry(), QRect(0, 10, 60, 20))
        << "up to its neighbour and the edge, never over";
    // The free room to the left is taken first and is enough, so the right edge stays at 150 + 40
    // - 1 = 189.
    EXPECT_EQ(right->geometry().right(), 189) << "a right-aligned caption keeps its right edge";
    EXPECT_GE(right->width(), right->sizeHint().width());
}

TEST(WindowScroller, AWindowLargerThanTheClientAreaScrollsAndStillCloses)
{
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(500, 400);
    main.show();
    settle();

    // Counts the close requests that reach the window and refuses them until allowClose is set.
    struct TallWindow : QWidget {
        bool allowClose = false;
        int asked = 0;
        void closeEvent(QCloseEvent* e) override
        {
            ++asked;
            e->setAccepted(allowClose);
        }
    };
    auto* tall = new TallWindow;
    tall->setObjectName("FormTall");
    tall->setFixedSize(450, 900);
    auto* save = new QPushButton("Save", tall);
    save->setObjectName("cmdSave");
    // Near the bottom of a window 900 high, far below what a main window 400 high can show at
    // once.
    save->setGeometry(10, 860, 100, 30);
    QMdiSubWindow* sub = area->addSubWindow(tall);
    sub->setObjectName("FormTall");
    sub->show();
    settle();
    FitIntoClientArea(sub);
    settle();

    const QRect client = globalRect(area->viewport());
    EXPECT_TRUE(client.contains(globalRect(sub))) << "the frame stays inside the client area";
    // An ASSERT, because the static_cast below relies on the frame's widget being a scroller.
    ASSERT_TRUE(qobject_cast<WindowScroller*>(sub->widget()));
    // The scroller now stands between frame and window, yet the lookups in both directions skip it
    // and the window is still found by name.
    EXPECT_EQ(SubWindowOf(tall), sub);
    EXPECT_EQ(WindowOf(sub), tall);
    EXPECT_TRUE(IsFormLoaded("FormTall"));
    // The Save button lies outside the client area but is not reported, as scrolling can reach it.
    EXPECT_TRUE(WindowFitProblems(tall, client).isEmpty());
    auto* scroller = static_cast<WindowScroller*>(sub->widget());
    scroller->ensureWidgetVisible(save);
    settle();
    EXPECT_TRUE(globalRect(scroller->viewport()).contains(globalRect(save)))
        << "Save is brought into view by scrolling";

    tall->setWindowTitle("Tall window");
    settle();
    // The title is set on the inner window after the scroller was put in, and still has to reach
    // the frame.
    EXPECT_EQ(sub->windowTitle(), "Tall window");
    // Closing the frame asks the window itself.
    EXPECT_FALSE(sub->close());
    // Asked once only: the scroller in between neither swallows the request nor repeats it.
    EXPECT_EQ(tall->asked, 1);
    tall->allowClose = true;
    EXPECT_TRUE(sub->close());
}
