// The shared field keys on the kinds of control the windows give them: Enter goes where Tab
// goes, whichever control has it (a line, a text of several lines, a grid); Esc runs the window's
// own putting back; a text of several lines can keep Enter as its own.
#include "core/ui/field_keys.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace quorvane::core;

namespace
{

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Runs one of the pieces on every event of the controls it watches, as a window's filter does.
class KeyFilter : public QObject
{
public:
    std::function<bool(QWidget*, QEvent*)> keys = [](QWidget*, QEvent*) { return false; };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return keys(static_cast<QWidget*>(watched), event);
    }
};

// A name box, a note of several lines, a grid and a last box, in that tab order, inside a frame
// of their own as on a window's page.
struct Window {
    Window()
    {
        auto* frame = new QWidget(&top);
        auto* layout = new QVBoxLayout(frame);
        model.setRowCount(2);
        model.setColumnCount(2);
        grid->setModel(&model);
        grid->setTabKeyNavigation(false); // as the windows' grids that Enter leaves
        grid->setCurrentIndex(model.index(0, 0));
        for (QWidget* w : std::initializer_list<QWidget*>{name, note, grid, last}) {
            layout->addWidget(w);
            w->installEventFilter(&filter);
        }
        auto* outer = new QVBoxLayout(&top);
        outer->addWidget(frame);
        top.show();
        top.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&top));
    }
    QWidget top;
    QStandardItemModel model;
    QLineEdit* name = new QLineEdit;
    QPlainTextEdit* note = new QPlainTextEdit;
    QTableView* grid = new QTableView;
    QLineEdit* last = new QLineEdit;
    KeyFilter filter;
};

} // namespace

TEST(FieldKeys, EnterMovesOnWhereTabWouldWhateverTheControl)
{
    Window w;
    w.filter.keys = [](QWidget* control, QEvent* event) { return EnterMovesOn(control, event); };
    const struct {
        const char* what;
        QWidget* from;
        QWidget* to;
    } rows[] = {{"line", w.name, w.note}, {"note", w.note, w.grid}, {"grid", w.grid, w.last}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        row.from->setFocus();
        settle();
        ASSERT_TRUE(row.from->hasFocus());
        for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
            row.from->setFocus();
            QTest::keyClick(row.from, enter);
            settle();
            EXPECT_TRUE(row.to->hasFocus());
        }
    }
    // The move put nothing into the controls it left: no tab in the note, no other grid cell.
    EXPECT_EQ(w.note->toPlainText(), QString());
    EXPECT_EQ(w.grid->currentIndex(), w.model.index(0, 0));
}

TEST(FieldKeys, EscPutsBackThroughTheWindowAndATextOfSeveralLinesMayKeepEnter)
{
    Window w;
    QString saved = QStringLiteral("kept");
    int putBacks = 0;
    w.filter.keys = [&](QWidget* control, QEvent* event) {
        if (control == w.name)
            return SavedValueKeys(w.name, event, saved);
        return SavedValueKeys(
            control, event,
            [&] {
                ++putBacks;
                w.note->setPlainText(saved);
            },
            control == w.note ? EnterInField::Typed : EnterInField::MovesOn);
    };
    w.name->setFocus();
    QTest::keyClicks(w.name, QStringLiteral("typed"));
    QTest::keyClick(w.name, Qt::Key_Escape);
    EXPECT_EQ(w.name->text(), saved);
    QTest::keyClick(w.name, Qt::Key_Return);
    settle();
    ASSERT_TRUE(w.note->hasFocus());

    QTest::keyClicks(w.note, QStringLiteral("one"));
    QTest::keyClick(w.note, Qt::Key_Return);
    QTest::keyClicks(w.note, QStringLiteral("two"));
    settle();
    EXPECT_TRUE(w.note->hasFocus());
    EXPECT_EQ(w.note->toPlainText(), QStringLiteral("one\ntwo"));
    QTest::keyClick(w.note, Qt::Key_Escape);
    EXPECT_EQ(putBacks, 1);
    EXPECT_EQ(w.note->toPlainText(), saved);
}

TEST(FieldKeys, AFieldThatSelectsNoTextKeepsItsTextUnselectedWhenTabbedInto)
{
    Window w;
    w.filter.keys = [&](QWidget* control, QEvent* event) {
        if (control == w.last)
            SelectsNoText(w.last, event);
        else if (control == w.name)
            SelectsWholeText(w.name, event);
        return false;
    };
    w.last->setText(QStringLiteral("2004-03-15"));
    w.name->setText(QStringLiteral("Jean"));
    w.last->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_TRUE(w.last->hasFocus());
    EXPECT_FALSE(w.last->hasSelectedText());
    w.name->setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_EQ(w.name->selectedText(), QStringLiteral("Jean"));
}

TEST(FieldKeys, TypedCharactersGoInAsCapitalsAndShortcutsAsTheyAre)
{
    Window w;
    w.filter.keys = [&](QWidget* control, QEvent* event) {
        return control == w.name && TypesCapitals(w.name, event);
    };
    w.name->setFocus();
    const struct {
        const char* what;
        QString typed;
        Qt::KeyboardModifiers modifiers;
        QString shown;
    } rows[] = {
        {"letter", QStringLiteral("e"), Qt::NoModifier, QStringLiteral("E")},
        {"accented", QStringLiteral("é"), Qt::NoModifier, QStringLiteral("É")},
        {"capital", QStringLiteral("A"), Qt::ShiftModifier, QStringLiteral("A")},
        {"digit", QStringLiteral("7"), Qt::NoModifier, QStringLiteral("7")},
        {"alt", QStringLiteral("e"), Qt::AltModifier, QStringLiteral("e")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        w.name->clear();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, row.modifiers, row.typed);
        QApplication::sendEvent(w.name, &press);
        EXPECT_EQ(w.name->text(), row.shown);
    }
}

TEST(FieldKeys, AFieldThatShowsCapitalsTurnsTypedAndPastedTextAndKeepsTheCaret)
{
    Window w;
    ShowsCapitals(w.name);
    w.name->setFocus();
    QTest::keyClicks(w.name, QStringLiteral("ac"));
    QTest::keyClick(w.name, Qt::Key_Left);
    QTest::sendKeyEvent(QTest::Click, w.name, Qt::Key_Eacute, QStringLiteral("é"), Qt::NoModifier);
    EXPECT_EQ(w.name->text(), QStringLiteral("AÉC"));
    EXPECT_EQ(w.name->cursorPosition(), 2);
    QApplication::clipboard()->setText(QStringLiteral("-jean"));
    QTest::keyClick(w.name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.name->text(), QStringLiteral("AÉ-JEANC"));
    EXPECT_EQ(w.name->cursorPosition(), 7);
    // A text the window itself sets is left as it is.
    w.name->setText(QStringLiteral("mixed"));
    EXPECT_EQ(w.name->text(), QStringLiteral("mixed"));
}
