// Number boxes left with what they cannot read or hold: refused aloud, the text kept as typed and
// the focus back in the box, the window's own leaving steps skipped; one refusal for one key.
#include "core/testing/case_rows.h"
#include "core/ui/field_leaving.h"
#include "core/ui/number_field.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/typed_number.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

using namespace quorvane::core;

namespace
{

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Counts the leavings of one box that reach the window's own steps.
class LeavingCounter : public QObject
{
public:
    QObject* box = nullptr;
    int left = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == box && LeavesField(event))
            ++left;
        return false;
    }
};

class NumberBoxes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Session().UiLanguage = QStringLiteral("ENGLISH");
        SetMessageHandler([this](const MessageRequest& r) {
            messages.push_back(r.text);
            return MsgAnswer::Ok;
        });
        auto* layout = new QVBoxLayout(&window);
        for (QLineEdit* e : {amount, decimal, next}) {
            layout->addWidget(e);
            e->installEventFilter(&counter);
        }
        WatchNumberBox(amount, NumberBox::Amount);
        WatchNumberBox(decimal, NumberBox::Decimal);
        window.show();
        window.activateWindow();
        settle();
    }
    void TearDown() override { SetMessageHandler({}); }

    // Types the text into the box and leaves it with Tab, as a person does.
    void typeAndTab(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        settle();
        counter.box = box;
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
    }

    QWidget window;
    QLineEdit* amount = new QLineEdit(&window);
    QLineEdit* decimal = new QLineEdit(&window);
    QLineEdit* next = new QLineEdit(&window);
    LeavingCounter counter;
    std::vector<QString> messages;
};

struct BoxRow {
    const char* name;
    QString typed;
    bool amountBox;
    // The refusal told, or empty when the box takes the text.
    QString message;
    friend void PrintTo(const BoxRow& row, std::ostream* os) { *os << row.name; }
};

const QString kTooLarge = QStringLiteral("This number is too large to be kept. Please correct it.");
QString notANumber(const char* shown)
{
    return QStringLiteral("\"%1\" is not a number. Please correct it.").arg(QLatin1String(shown));
}

std::vector<BoxRow> boxRows()
{
    return {
        {"LetterForADigit", "8S.00", true, notANumber("8S.00")},
        {"LetterOForZero", "1O0.00", true, notANumber("1O0.00")},
        {"RateOfLetters", "abc", false, notANumber("abc")},
        {"TwoDecimalMarks", "12,50.3", true, notANumber("12,50.3")},
        {"TwoPoints", "1.2.3", false, notANumber("1.2.3")},
        {"LoneSign", "-", true, notANumber("-")},
        {"LoneSignInADecimal", "+", false, notANumber("+")},
        {"CurrencySign", "12.50 $", true, notANumber("12.50 $")},
        {"ThirtyDigits", QString(30, QLatin1Char('9')), true, kTooLarge},
        {"ThirtyDigitsAsAQuantity", QString(30, QLatin1Char('9')), false, kTooLarge},
        {"ExponentBeyondAnAmount", "1e15", true, kTooLarge},
        {"ExponentBeyondAQuantity", "1e309", false, kTooLarge},
        {"BlanksBetweenThousands", "1 234,50", true, {}},
        {"BlanksAround", "  12.5  ", false, {}},
        {"Empty", "", true, {}},
        {"Negative", "-3,5", false, {}},
        {"Exponent", "25E-1", true, {}},
    };
}

class NumberBoxRows : public NumberBoxes, public ::testing::WithParamInterface<BoxRow>
{
};

TEST_P(NumberBoxRows, LeavingTakesANumberOrRefusesItAloud)
{
    const BoxRow& row = GetParam();
    QLineEdit* box = row.amountBox ? amount : decimal;
    typeAndTab(box, row.typed);
    EXPECT_EQ(box->text(), row.typed) << "kept as typed";
    if (row.message.isEmpty()) {
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(QApplication::focusWidget(), row.amountBox ? decimal : next);
        EXPECT_EQ(counter.left, 1) << "the window's own leaving steps run";
        return;
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(), row.message);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->selectedText(), row.typed);
    EXPECT_EQ(counter.left, 0) << "a refused leaving goes no further";
    EXPECT_FALSE(FieldRefusalPending());
}

QUORVANE_CASE_ROWS(NumberBoxRows, boxRows());

TEST_F(NumberBoxes, OneRefusalForOneKeyWhileTheFocusMovesOn)
{
    // The next box moves the focus on when it is left, as a search box that opens its list does:
    // the focus coming back to the refused box must not refuse it again, nor move it away.
    QLineEdit* elsewhere = new QLineEdit(&window);
    window.layout()->addWidget(elsewhere);
    elsewhere->show();
    struct MovesOn : QObject {
        QLineEdit* to;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (LeavesField(event) && !FieldRefusalPending())
                to->setFocus();
            return false;
        }
    } movesOn;
    movesOn.to = elsewhere;
    decimal->installEventFilter(&movesOn);
    typeAndTab(amount, QStringLiteral("12abc"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(), notANumber("12abc"));
    EXPECT_EQ(QApplication::focusWidget(), amount);
    // Mended, the box is left as any other.
    messages.clear();
    typeAndTab(amount, QStringLiteral("12"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(QApplication::focusWidget(), decimal);
}

TEST_F(NumberBoxes, ABoxRefusedWhileARefusalIsToldIsNotToldAgain)
{
    bool second = true;
    SetMessageHandler([&](const MessageRequest& r) {
        messages.push_back(r.text);
        second = RefuseField(decimal, QStringLiteral("again"));
        return MsgAnswer::Ok;
    });
    typeAndTab(amount, QStringLiteral("abc"));
    EXPECT_FALSE(second);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), amount);
}

// A box of a line left while the line is not held: the box holding the faulty text is told.
TEST_F(NumberBoxes, ALineRefusalNamesTheBoxThatIsNotANumber)
{
    struct Row {
        const char* name;
        const char* left;
        const char* neighbour;
        QLineEdit* told;
        QString message;
    };
    const Row rows[] = {
        {"NeighbourNotANumber", "12", "8S.00", decimal, notANumber("8S.00")},
        {"OwnTextNotANumber", "1O0", "8S.00", amount, notANumber("1O0")},
        {"BothNumbersNotHeld", "12", "3", amount, kTooLarge},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        next->setFocus();
        settle();
        messages.clear();
        amount->setText(QString::fromLatin1(row.left));
        decimal->setText(QString::fromLatin1(row.neighbour));
        EXPECT_FALSE(KeepHeldLine(amount, false, {amount, decimal}));
        settle();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.front(), row.message);
        EXPECT_EQ(QApplication::focusWidget(), row.told);
    }
    messages.clear();
    amount->setText(QStringLiteral("12"));
    decimal->setText(QStringLiteral("3"));
    EXPECT_TRUE(KeepHeldLine(amount, true, {amount, decimal}));
    EXPECT_TRUE(messages.empty());
}

// A box marked changed by value when it holds a number, by text otherwise: what is not wholly a
// number is a change even when its leading digits equal the saved value.
TEST(NumberBoxChange, ByValueForNumbersByTextOtherwise)
{
    const struct {
        const char *text, *saved;
        NumberBox kind;
        bool changed;
    } rows[] = {
        {"12,5", "12.50", NumberBox::Amount, false},
        {"12.504", "12.50", NumberBox::Amount, false}, // the same cents
        {"12.504", "12.50", NumberBox::Decimal, true},
        {"1e2", "100", NumberBox::Decimal, false},
        {"", "0.00", NumberBox::Amount, false},
        {"8S.00", "8.00", NumberBox::Amount, true},
        {"-", "", NumberBox::Amount, true},
        {"abc", "0", NumberBox::Decimal, true},
        {"999999999999999999999999999999", "999999999999999999999999999999", NumberBox::Amount,
         false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(
            NumberBoxChanged(QString::fromLatin1(r.text), QString::fromLatin1(r.saved), r.kind),
            r.changed);
    }
}

// A window going while one of its boxes holds a refused text: no refusal shows over it.
enum class Going {
    CloseInsideTheArea,
    DeleteInsideTheArea,
    DeleteTheAreaWindow,
    CloseAlone,
    DeleteAlone
};

struct GoingRow {
    const char* name;
    Going how;
    friend void PrintTo(const GoingRow& row, std::ostream* os) { *os << row.name; }
};

const GoingRow kGoingRows[] = {
    {"ClosedInTheClientArea", Going::CloseInsideTheArea},
    {"DeletedInTheClientArea", Going::DeleteInsideTheArea},
    {"ItsAreaWindowDeleted", Going::DeleteTheAreaWindow},
    {"ClosedOnItsOwn", Going::CloseAlone},
    {"DeletedOnItsOwn", Going::DeleteAlone},
};

class GoingWindows : public ::testing::TestWithParam<GoingRow>
{
protected:
    void SetUp() override
    {
        Session().UiLanguage = QStringLiteral("ENGLISH");
        SetMessageHandler([this](const MessageRequest& r) {
            messages.push_back(r.text);
            return MsgAnswer::Ok;
        });
    }
    void TearDown() override { SetMessageHandler({}); }
    std::vector<QString> messages;
};

// A window with a watched amount box and a box refused by its own leaving check (as a date is);
// both are given refused texts once the focus is in the one the window goes from.
QWidget* windowWithRefusedBoxes(QLineEdit*& amount, QLineEdit*& dated)
{
    auto* window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    amount = new QLineEdit(window);
    dated = new QLineEdit(window);
    layout->addWidget(amount);
    layout->addWidget(dated);
    layout->addWidget(new QLineEdit(window));
    WatchNumberBox(amount, NumberBox::Amount);
    struct DateCheck : QObject {
        using QObject::QObject;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (LeavesField(event))
                RefuseField(static_cast<QWidget*>(watched), QStringLiteral("Invalid date."));
            return false;
        }
    };
    dated->installEventFilter(new DateCheck(dated));
    return window;
}

class GoingWindowRows : public GoingWindows
{
};

TEST_P(GoingWindowRows, ShowsNoRefusal)
{
    for (bool inTheAmount : {true, false}) {
        SCOPED_TRACE(inTheAmount ? "amount" : "date");
        QLineEdit* amount = nullptr;
        QLineEdit* dated = nullptr;
        QWidget* window = windowWithRefusedBoxes(amount, dated);
        QPointer<QWidget> guard(window);
        QMdiArea* area = nullptr;
        QMdiSubWindow* sub = nullptr;
        const Going how = GetParam().how;
        const bool inArea = how != Going::CloseAlone && how != Going::DeleteAlone;
        if (inArea) {
            area = new QMdiArea;
            sub = area->addSubWindow(window);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            area->show();
            sub->show();
            area->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(area));
        } else {
            window->show();
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        }
        settle();
        (inTheAmount ? amount : dated)->setFocus();
        settle();
        ASSERT_TRUE((inTheAmount ? amount : dated)->hasFocus());
        amount->setText(QStringLiteral("8S.00"));
        dated->setText(QStringLiteral("12345"));
        switch (how) {
        case Going::CloseInsideTheArea:
            sub->close();
            break;
        case Going::DeleteInsideTheArea:
            delete window;
            break;
        case Going::DeleteTheAreaWindow:
            delete area;
            area = nullptr;
            break;
        case Going::CloseAlone:
            window->close();
            break;
        case Going::DeleteAlone:
            delete window;
            break;
        }
        settle();
        EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
        EXPECT_FALSE(FieldRefusalPending());
        delete area;
        delete guard.data();
        messages.clear();
    }
}

QUORVANE_CASE_ROWS(GoingWindowRows, kGoingRows);

} // namespace
