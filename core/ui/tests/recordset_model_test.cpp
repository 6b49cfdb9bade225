// The grid model over a recordset: formats, captions in both languages, styles, the
// whitelisted sort and a view under the offscreen platform.
#include "core/data/unknown_column.h"
#include "core/ui/recordset_model.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"

#include <QBrush>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using namespace quorvane::core;

namespace
{

// Drives a RecordsetModel from ten column specs and four rows, checking what it hands to a view
// through its roles, headers and signals. The specs say how a stored value becomes text and which
// columns may be sorted; the recordset supplies values in the mixed types and with the Nulls that
// the formats must cope with. The fixture gives the model its specs first, and each test then
// loads rows, sorts or restyles them and reads the result back. Rows are recognised by their
// hidden ContactNumber, so an expected order reads as a list such as C0, C4, C30, C120. The later
// tests attach a real QTableView, where header clicks reach the model's sort and column widths
// travel both ways.
QList<ColumnSpec> contactSpecs()
{
    return {
        {.column = "Numero",
         .caption = {"Numéro", "Number"},
         .widthTwips = 810,
         .format = ColumnFormat::Integer,
         .alignment = Qt::AlignCenter},
        {.column = "ContactName",
         .caption = {"Nom", "Name"},
         .widthTwips = 2040,
         .format = ColumnFormat::Trimmed,
         // The name with its first name, as the contact list shows it.
         .cellText =
             [](const RowReader& r) {
                 const QString first = r.trimmed("FirstName");
                 // Without a first name the separator is left out too, so "bélanger" shows alone
                 // and not as "bélanger, ".
                 return first.isEmpty() ? r.trimmed("ContactName")
                                        : r.trimmed("ContactName") + ", " + first;
             }},
        {.column = "FirstName",
         .caption = {"Prénom", "First Name"},
         .format = ColumnFormat::Trimmed,
         .visible = false},
        {.column = "Date1", .caption = {"DateA", "DateA"}, .format = ColumnFormat::Date},
        {.column = "YesNo1",
         .caption = {"Oui/NonA", "Yes/NoA"},
         .widthTwips = 690,
         .format = ColumnFormat::YesNo},
        {.column = "Dollar1",
         .caption = {"DollarA", "DollarA"},
         .format = ColumnFormat::Money,
         .alignment = Qt::AlignRight | Qt::AlignVCenter,
         .cellStyle =
             [](const RowReader& r) {
                 CellStyle s;
                 // Only amounts below zero set a colour; otherwise the style stays unset and
                 // whatever the row style says applies.
                 if (r.money("Dollar1") < Money())
                     s.foreground = QColor(Qt::red);
                 return s;
             }},
        {.column = "Minutes", .caption = {"Heures", "Hours"}, .format = ColumnFormat::Hours},
        {.column = "Stamp", .caption = {"Modifié", "Changed"}, .format = ColumnFormat::DateTime},
        {.column = "Inactive",
         .caption = {"Inactif", "Inactive"},
         .format = ColumnFormat::CheckBox,
         .sortable = false},
        {.column = "ContactNumber", .visible = false, .sortable = false},
    };
}

Recordset contacts()
{
    // Lower-case names, as PostgreSQL hands them back.
    Recordset rs(QStringList{"numero", "contactname", "firstname", "date1", "yesno1", "dollar1",
                             "minutes", "stamp", "inactive", "contactnumber"});
    // The amount is text here, a double in the next row and an integer in the last, so formatting
    // and sorting have to go by value whatever the stored type. The blanks around the name are
    // there for the trimmed format.
    rs.appendRow({qint64(30), QStringLiteral(" Tremblay "), QStringLiteral("Élise"),
                  QStringLiteral("2024-03-01"), qint64(1), QStringLiteral("12.5"), qint64(150),
                  QStringLiteral("2024-03-01 08:05:00"), qint64(0), QStringLiteral("C30")});
    // The only inactive row, and the only one with a negative amount, which lets the style test
    // set the row's style against the cell's.
    rs.appendRow({qint64(4), QStringLiteral("bélanger"), QString(), QStringLiteral("1900-01-01"),
                  qint64(0), -3.456, FieldValue::null(), FieldValue::null(), qint64(1),
                  QStringLiteral("C4")});
    // Mostly Null, to show that a missing value becomes a blank cell. The negative minutes test
    // the sign in the hours format.
    rs.appendRow({qint64(120), QStringLiteral("Auclair"), FieldValue::null(), FieldValue::null(),
                  FieldValue::null(), FieldValue::null(), qint64(-90), FieldValue::null(),
                  FieldValue::null(), QStringLiteral("C120")});
    // Null in the sorted number column, a name that differs from C4's only in case, and a yes/no
    // value that is neither 0 nor 1.
    rs.appendRow({FieldValue::null(), QStringLiteral("BÉLANGER"), QString(), QString(), qint64(7),
                  qint64(1000), qint64(0), QString(), qint64(0), QStringLiteral("C0")});
    return rs;
}

class GridModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.UiLanguage = "ENGLISH";
        // Specs can be set while no recordset is held; their columns are looked up in the data
        // once a recordset arrives.
        model.setColumnSpecs(contactSpecs());
    }

    QString cell(int row, const char* column) const
    {
        // The column is found by name, so expectations do not depend on its position among the
        // specs.
        return model.data(model.index(row, model.columnOf(column))).toString();
    }
    QStringList numbers() const
    {
        // Reads the rows through the model in their present order. ContactNumber is filled in
        // every row, whereas Numero is Null in one.
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out.append(model.row(r).text("ContactNumber"));
        return out;
    }

    // Declared before the model, which is built from it: members are constructed in this order and
    // destroyed in reverse, so the session outlives the model.
    SessionState session;
    RecordsetModel model{session};
};

} // namespace

TEST_F(GridModel, CellsShowTheirColumnFormat)
{
    model.setRecordset(contacts());
    ASSERT_EQ(model.rowCount(), 4);
    // Hidden columns count as well: visibility is applied to the view, not to the model's column
    // count.
    ASSERT_EQ(model.columnCount(), 10);
    // Rows as given: the recordset came sorted by its query.
    EXPECT_EQ(numbers(), (QStringList{"C30", "C4", "C120", "C0"}));

    EXPECT_EQ(cell(0, "Numero"), "30");
    EXPECT_EQ(cell(3, "Numero"), "") << "Null shows blank, not 0";
    EXPECT_EQ(cell(0, "ContactName"), "Tremblay, Élise");
    EXPECT_EQ(cell(1, "ContactName"), "bélanger");
    EXPECT_EQ(cell(0, "Date1"), "2024-03-01");
    EXPECT_EQ(cell(1, "Date1"), "") << "1900-01-01 shows blank";
    EXPECT_EQ(cell(2, "Date1"), "");
    EXPECT_EQ(cell(0, "YesNo1"), "Yes");
    EXPECT_EQ(cell(1, "YesNo1"), "No");
    EXPECT_EQ(cell(2, "YesNo1"), "");
    EXPECT_EQ(cell(3, "YesNo1"), "7") << "any other value as stored";
    EXPECT_EQ(cell(0, "Dollar1"), "12.50");
    // Stored as -3.456 and shown rounded to two decimals.
    EXPECT_EQ(cell(1, "Dollar1"), "-3.46");
    EXPECT_EQ(cell(2, "Dollar1"), "");
    EXPECT_EQ(cell(3, "Dollar1"), "1000.00");
    // 150 minutes are 2 hours and 30 minutes. For -90 the hours and the minutes each carry the
    // sign, hence "-01h-30" below.
    EXPECT_EQ(cell(0, "Minutes"), "02h30");
    EXPECT_EQ(cell(2, "Minutes"), "-01h-30");
    EXPECT_EQ(cell(1, "Minutes"), "");
    EXPECT_EQ(cell(0, "Stamp"), "2024-03-01 08:05:00");
    // A check box column has no text; its state is given through CheckStateRole instead.
    EXPECT_EQ(cell(0, "Inactive"), "");

    // Asked for in lower case although the spec says "Inactive": column lookup ignores case.
    const int inactive = model.columnOf("inactive");
    EXPECT_EQ(model.data(model.index(0, inactive), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(model.data(model.index(1, inactive), Qt::CheckStateRole).toInt(), Qt::Checked);
    // Other columns must return an invalid value for this role, since a view draws a check box
    // wherever it gets a valid one.
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::CheckStateRole).isValid());
    EXPECT_EQ(model.data(model.index(0, 0), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // The value role gives the stored number itself rather than its display text.
    EXPECT_EQ(model.data(model.index(0, 0), RecordsetModel::kValueRole).toLongLong(), 30);
    EXPECT_FALSE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
}

TEST_F(GridModel, CaptionsAndWordsFollowTheSessionLanguage)
{
    model.setRecordset(contacts());
    // Attached before the language changes so that it catches the signal from retranslate; a
    // single one covers all the headings.
    QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Number");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "First Name");

    // The model reads the language from the session it was given, but views learn of the change
    // only through retranslate.
    session.UiLanguage = "FRENCH";
    model.retranslate();
    EXPECT_EQ(headers.count(), 1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Numéro");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Prénom");
    // ContactNumber has no caption in its spec, and the heading stays empty instead of showing the
    // column name.
    EXPECT_EQ(model.headerData(9, Qt::Horizontal).toString(), "");
    EXPECT_EQ(cell(0, "YesNo1"), "Oui");
    EXPECT_EQ(cell(1, "YesNo1"), "Non");
}

TEST_F(GridModel, RowAndCellStylesLayOverEachOther)
{
    model.setRecordset(contacts());
    model.setRowStyle([](const RowReader& r) {
        // Fields left unset in a CellStyle mean no opinion: the background is set for each row,
        // the grey and the italic only for inactive ones.
        CellStyle s;
        if (r.flag("Inactive")) {
            s.foreground = QColor(Qt::gray);
            QFont italic;
            italic.setItalic(true);
            s.font = italic;
        }
        s.background = QColor(255, 255, 192);
        return s;
    });
    const int dollar = model.columnOf("Dollar1");
    // An invalid variant converts to a default brush here, so the checks for an absent style
    // further down ask isValid instead.
    const auto brush = [&](int row, int column, int role) {
        return model.data(model.index(row, column), role).value<QBrush>().color();
    };
    // Row 1 is inactive and holds a negative amount: the cell's red wins over the row's grey.
    EXPECT_EQ(brush(1, 0, Qt::ForegroundRole), QColor(Qt::gray));
    EXPECT_EQ(brush(1, dollar, Qt::ForegroundRole), QColor(Qt::red));
    // The cell style sets only a foreground, so the row's background and italic font still show
    // through beneath the red.
    EXPECT_EQ(brush(1, dollar, Qt::BackgroundRole), QColor(255, 255, 192));
    EXPECT_TRUE(model.data(model.index(1, dollar), Qt::FontRole).value<QFont>().italic());
    // Row 0 is active and this column has no cell style; the invalid result lets the view use its
    // own colour and font.
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::ForegroundRole).isValid());
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::FontRole).isValid());
}

TEST_F(GridModel, SortsRowsInPlaceLikeTheEngines)
{
    model.setRecordset(contacts());
    // By value the order is Null, 4, 30, 120; compared as text, 120 would come before 30 and 30
    // before 4.
    model.sort(model.columnOf("Numero"), Qt::AscendingOrder);
    EXPECT_EQ(numbers(), (QStringList{"C0", "C4", "C30", "C120"}))
        << "numbers by value, Null first";
    model.sort(model.columnOf("Numero"), Qt::DescendingOrder);
    EXPECT_EQ(numbers(), (QStringList{"C120", "C30", "C4", "C0"}));

    // Text without regard to case; equal texts keep their order.
    model.sort(model.columnOf("ContactName"), Qt::AscendingOrder);
    // "bélanger" (C4) and "BÉLANGER" (C0) compare equal, and C4 comes first because it already
    // stood before C0. C30 is last although its stored name begins with a blank.
    EXPECT_EQ(numbers(), (QStringList{"C120", "C4", "C0", "C30"}));
    EXPECT_EQ(model.sortText(), "ContactName ASC");

    model.sort(model.columnOf("Dollar1"), Qt::DescendingOrder);
    // 1000, 12.5 and -3.456 in descending order, then the Null.
    EXPECT_EQ(numbers(), (QStringList{"C0", "C30", "C4", "C120"})) << "amounts by value";
    model.sort(model.columnOf("Date1"), Qt::DescendingOrder);
    EXPECT_EQ(numbers().first(), "C30");

    // The values are 7, 1, 0 and Null, so the first key alone settles the order. The names are
    // accepted in lower case and written back as the specs spell them.
    EXPECT_TRUE(model.applySortText("yesno1 DESC, numero ASC"));
    EXPECT_EQ(model.sortText(), "YesNo1 DESC, Numero ASC");
    EXPECT_EQ(numbers(), (QStringList{"C0", "C30", "C4", "C120"}));
}

// Rows held that the caller completes: asked once, by the view's fetch or by a sort, placed
// under the sort in force with the current row kept on its row; a failed read keeps the rows
// held and asks again at the next fetch.
TEST_F(GridModel, RemainingRowsComeOnceAndTakeTheirPlaceUnderTheSort)
{
    Recordset all = contacts();
    // The first two rows, C30 and C4, are held; the other two, C120 and C0, are left for the
    // source to deliver.
    Recordset held(all.columns());
    held.appendRowsFrom(all, 0, 2);
    Recordset rest(all.columns());
    rest.appendRowsFrom(all, 2, 2);
    int asked = 0;
    bool fail = true;
    // An empty optional reports a failed read, which differs from a recordset without rows. The
    // lambda captures by reference, so changing fail later alters its next answer.
    const auto source = [&]() -> std::optional<Recordset> {
        ++asked;
        if (fail)
            return std::nullopt;
        return rest;
    };
    model.setSort(GridSort({{"Numero", false}}));
    // The sort set beforehand applies on loading: the held rows come as C30, C4 and stand as C4,
    // C30.
    model.setRecordset(held);
    // Must follow setRecordset, which forgets any source set earlier.
    model.setRemainingRows(source);
    QTableView view;
    view.setModel(&model);
    view.setCurrentIndex(model.index(1, 0));
    ASSERT_EQ(model.row(1).text("ContactNumber"), "C30");
    QSignalSpy failed(&model, &RecordsetModel::fetchFailed);
    ASSERT_TRUE(model.canFetchMore());
    model.fetchMore();
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(numbers(), (QStringList{"C4", "C30"}));
    EXPECT_TRUE(model.canFetchMore());

    fail = false;
    model.fetchMore();
    // Two calls in all: the failed one and the one that succeeded.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(numbers(), (QStringList{"C0", "C4", "C30", "C120"}));
    // C30 moved from row 1 to row 2 when C0 was placed above it, and the view's current index
    // moved along.
    EXPECT_EQ(model.row(view.currentIndex().row()).text("ContactNumber"), "C30");
    EXPECT_FALSE(model.canFetchMore());
    // With nothing left to read this succeeds at once and does not ask the source again.
    EXPECT_TRUE(model.readRemainingRows());
    EXPECT_EQ(asked, 2);

    // A sort reads them before it sorts; a new recordset drops what was still to come.
    model.setRecordset(held);
    model.setRemainingRows(source);
    model.sort(model.columnOf("Numero"), Qt::DescendingOrder);
    EXPECT_EQ(numbers(), (QStringList{"C120", "C30", "C4", "C0"}));
    model.setRecordset(held);
    model.setRemainingRows(source);
    model.setRecordset(held);
    EXPECT_FALSE(model.canFetchMore());
    // Only the sort added a call. Setting a source does not read it, and the one dropped by the
    // last setRecordset was never asked.
    EXPECT_EQ(asked, 3);
}

TEST_F(GridModel, SortStaysWithinTheGridsOwnColumns)
{
    model.setDefaultSort("Numero ASC");
    model.setRecordset(contacts());
    EXPECT_EQ(numbers(), (QStringList{"C0", "C4", "C30", "C120"})) << "the default order";
    // Created after loading, so the default order applied there is not counted.
    QSignalSpy changed(&model, &RecordsetModel::sortChanged);
    model.sort(model.columnOf("Date1"), Qt::DescendingOrder);
    ASSERT_EQ(changed.count(), 1);

    // No column, or one that is not offered, changes nothing; for the latter the order in force
    // is announced again so that a view puts its heading mark back.
    model.sort(-1, Qt::AscendingOrder);
    model.sort(99, Qt::AscendingOrder);
    EXPECT_EQ(changed.count(), 1);
    model.sort(model.columnOf("ContactNumber"), Qt::AscendingOrder);
    EXPECT_EQ(model.sortText(), "Date1 DESC");
    EXPECT_EQ(numbers().first(), "C30");

    // A stored text that names anything else gives the grid's default order.
    EXPECT_FALSE(model.applySortText("Numero; DROP TABLE Contacts"));
    // A false result does not mean that nothing changed: the order was Date1 DESC and is now the
    // default.
    EXPECT_EQ(model.sortText(), "Numero ASC");
    EXPECT_EQ(numbers(), (QStringList{"C0", "C4", "C30", "C120"}));
    EXPECT_FALSE(model.applySortText("ContactNumber ASC")) << "not sortable";
    EXPECT_FALSE(model.applySortText(""));
    EXPECT_EQ(model.sortText(), "Numero ASC");
    EXPECT_FALSE(model.setSort(GridSort({GridSort::Key{"Password", false}})));
    EXPECT_EQ(model.sortText(), "Numero ASC");

    // The default itself is code: a wrong one fails at once.
    EXPECT_THROW(model.setDefaultSort("Nope ASC"), std::invalid_argument);
    // A column name must be a plain identifier, and this is checked when the specs are set, before
    // there is any data.
    EXPECT_THROW(model.setColumnSpecs({{.column = "Name; x"}}), std::invalid_argument);
}

TEST_F(GridModel, MissingColumnsFailLoudly)
{
    Recordset rs(QStringList{"Numero", "ContactName"});
    // The specs name columns this recordset lacks. It is refused as a whole, and the model stays
    // empty.
    EXPECT_THROW(model.setRecordset(rs), UnknownColumn);
    EXPECT_EQ(model.rowCount(), 0);
    model.setRecordset(contacts());
    // Four rows have the indexes 0 to 3, so 4 is the first one out of range.
    EXPECT_THROW(model.row(4), std::out_of_range);
    EXPECT_THROW(model.row(0).text("Nickname"), UnknownColumn);
    QList<ColumnSpec> more = contactSpecs();
    more.append({.column = "Groupe"});
    // With a recordset already held, new specs are checked against it before they replace the old
    // ones.
    EXPECT_THROW(model.setColumnSpecs(more), UnknownColumn);
    EXPECT_EQ(model.columnCount(), 10) << "the specs in force stay";
}

TEST_F(GridModel, ViewTakesWidthsHiddenColumnsAndSortsOnHeaderClicks)
{
    model.setDefaultSort("Numero ASC");
    model.setRecordset(contacts());
    model.setSortHeaderColours(QColor(255, 0, 0), QColor(0, 0, 255));
    QTableView view;
    view.resize(1200, 400);
    // Called after the default sort and the recordset are in place, so the view starts with the
    // order in force and its indicator on Numero.
    model.applyTo(view);
    view.show();
    // The clicks below need the header laid out, so the test waits until the window is really on
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    EXPECT_EQ(view.columnWidth(model.columnOf("Numero")), TwipsToPixels(810));
    EXPECT_EQ(view.columnWidth(model.columnOf("ContactName")), TwipsToPixels(2040));
    EXPECT_TRUE(view.isColumnHidden(model.columnOf("FirstName")));
    EXPECT_TRUE(view.isColumnHidden(model.columnOf("ContactNumber")));
    EXPECT_EQ(model.sortText(), "Numero ASC") << "turning sorting on keeps the order in force";
    EXPECT_EQ(view.horizontalHeader()->sortIndicatorSection(), model.columnOf("Numero"));

    QHeaderView* header = view.horizontalHeader();
    const auto clickHeading = [&](const char* column) {
        const int section = model.columnOf(column);
        // The middle of the section, in viewport coordinates: a press near an edge would start a
        // resize instead of a sort.
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
        // Sent to the viewport because that is the widget that receives the mouse in a scroll area
        // such as a header.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    const auto headingColour = [&](const char* column) {
        return model.headerData(model.columnOf(column), Qt::Horizontal, Qt::ForegroundRole)
            .value<QBrush>()
            .color();
    };

    clickHeading("ContactName");
    EXPECT_EQ(model.sortText(), "ContactName ASC") << "a first click sorts ascending";
    EXPECT_EQ(headingColour("ContactName"), QColor(255, 0, 0));
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::ForegroundRole).isValid());
    // Column 0 is Numero, so 120 on top shows that whole rows moved with the sort on names.
    EXPECT_EQ(view.model()->index(0, 0).data().toString(), "120") << "Auclair";

    clickHeading("ContactName");
    EXPECT_EQ(model.sortText(), "ContactName DESC") << "a second click sorts descending";
    EXPECT_EQ(headingColour("ContactName"), QColor(0, 0, 255));

    clickHeading("Dollar1");
    EXPECT_EQ(model.sortText(), "Dollar1 ASC") << "another heading sorts ascending";

    clickHeading("Inactive");
    EXPECT_EQ(model.sortText(), "Dollar1 ASC") << "a column outside the whitelist";
    // The header moves its own indicator on a click, so the model has to announce its unchanged
    // order for the mark to return to Dollar1.
    EXPECT_EQ(header->sortIndicatorSection(), model.columnOf("Dollar1"));

    // A stored sort moves the heading's indicator too.
    model.applySortText("Date1 DESC");
    EXPECT_EQ(header->sortIndicatorSection(), model.columnOf("Date1"));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);

    // A layout save reads the user's widths back in twips.
    view.setColumnWidth(model.columnOf("Numero"), 100);
    view.setColumnHidden(model.columnOf("Date1"), true);
    // Copies widths and visibility from the view into the specs. A hidden column reports a width
    // of 0 in Qt, so its earlier width is kept, here the 1050 it has without a width in its spec.
    model.readFrom(view);
    EXPECT_EQ(model.columnSpec(model.columnOf("Numero")).widthTwips, PixelsToTwips(100));
    EXPECT_FALSE(model.columnSpec(model.columnOf("Date1")).visible);
    EXPECT_EQ(model.columnSpec(model.columnOf("Date1")).widthTwips, 1050) << "hidden: kept";
}

TEST(ColumnSpecWidths, TwipsAreFifteenthsOfAPixelTimesTheFontScale)
{
    const double scale = TwipsScale();
    // At a scale of 1, 1050 twips are 70 pixels and 690 are 46, while 7 twips round down to 0.
    // Multiplying by the scale keeps the test valid on screens with another font size.
    EXPECT_EQ(ColumnSpec::twipsToPixels(1050), int(std::lround(70 * scale)));
    EXPECT_EQ(ColumnSpec::twipsToPixels(690), int(std::lround(46 * scale)));
    EXPECT_EQ(ColumnSpec::twipsToPixels(7), int(std::lround(7 * scale / 15)));
    // A width read back from the view is the stored one, to the pixel.
    EXPECT_NEAR(ColumnSpec::pixelsToTwips(ColumnSpec::twipsToPixels(810)), 810, 15);
}
