// The line editor as a person uses it: finding an account by part of its number, typing amounts
// and totals and seeing the taxes follow.
#include "accounting/invoices/form_factures_logic.h"
#include "accounting/invoices/frame_trx_detail.h"
#include "core/values/messages.h"
#include "core/values/typed_number.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace quorvane;
using namespace quorvane::accounting;

namespace
{

class LineEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(host.get());
        ed = new FrameTrxDetail(host.get(), DocumentWindow::Invoice);
        layout->addWidget(ed);
        ed->setStatusSource([this] { return status; });
        const SalesTaxes taxes{LineDecimal::fromInt(5), LineDecimal::fromInt(10),
                               QStringLiteral("2310"), QStringLiteral("2320")};
        ed->setChart({{"10", "Ventes", "Revenue", ""},
                      {"100", "Services", "Revenue", ""},
                      {"1500", "Équipement", "Asset", ""}},
                     taxes, QStringLiteral("TPS"), QStringLiteral("TVP"));
        ed->reset();
        host->show();
        QApplication::setActiveWindow(host.get());
        QApplication::processEvents();
    }
    static void typeInto(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
        QApplication::processEvents();
    }
    static void key(QWidget* w, Qt::Key k)
    {
        QTest::keyClick(w, k);
        QApplication::processEvents();
    }
    QStringList fields() const
    {
        return {ed->TxtTAX1amount->text(), ed->TxtTAX2amount->text(), ed->txtLineAmount->text()};
    }
    std::unique_ptr<QWidget> host;
    FrameTrxDetail* ed = nullptr;
    QString status = QStringLiteral(" Incomplete");
};

TEST_F(LineEditor, TaxesFollowTheAmountTheTotalAndTheBoxes)
{
    typeInto(ed->txtNoTaxAmount, "100");
    EXPECT_EQ(fields(), QStringList({"5.00", "10.50", "115.50"}));

    typeInto(ed->txtLineAmount, "115,50");
    EXPECT_EQ(ed->txtNoTaxAmount->text(), "100.00");
    EXPECT_EQ(fields(), QStringList({"5.00", "10.50", "115,50"}));
    // Leaving the total writes it back in two decimals.
    ed->TxtReference->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(ed->txtLineAmount->text(), "115.50");

    // Unticked: the field is emptied and locked, the second tax is on the amount alone.
    ed->CheckTAX1applies->click();
    EXPECT_TRUE(ed->TxtTAX1amount->isReadOnly());
    EXPECT_EQ(fields(), QStringList({"", "10.00", "110.00"}));
    ed->CheckTAX1applies->click();
    EXPECT_EQ(fields(), QStringList({"5.00", "10.50", "115.50"}));

    // A first tax typed by hand moves the second and the total, not the amount.
    typeInto(ed->TxtTAX1amount, "6");
    EXPECT_EQ(ed->txtNoTaxAmount->text(), "100.00");
    EXPECT_EQ(fields(), QStringList({"6", "10.60", "116.60"}));
}

TEST_F(LineEditor, QuantityAndUnitPrice)
{
    typeInto(ed->TxtQty_Paid, "3");
    typeInto(ed->txtUnitPrice, "10");
    EXPECT_EQ(ed->txtNoTaxAmount->text(), "30.00");
    EXPECT_EQ(ed->txtUnitPrice->text(), "10");
    typeInto(ed->txtNoTaxAmount, "10");
    EXPECT_EQ(ed->txtUnitPrice->text(), "3.33333333333333");

    // No quantity: the amount leaves the unit price alone and the other way round.
    typeInto(ed->TxtQty_Paid, "");
    typeInto(ed->txtNoTaxAmount, "20");
    EXPECT_EQ(ed->txtUnitPrice->text(), "3.33333333333333");
    typeInto(ed->txtUnitPrice, "7");
    EXPECT_EQ(ed->txtNoTaxAmount->text(), "20.00");
}

TEST_F(LineEditor, PickerFindsByPartOfTheNumber)
{
    // "10" lists 10 and 100; the keyboard only moves the highlight, Enter takes it.
    typeInto(ed->txtFindGL, "10");
    ASSERT_EQ(ed->ComboGLReference->count(), 2);
    key(ed->txtFindGL, Qt::Key_Return);
    EXPECT_TRUE(ed->ComboGLReference->hasFocus());
    key(ed->ComboGLReference, Qt::Key_Down);
    key(ed->ComboGLReference, Qt::Key_Down);
    EXPECT_TRUE(ed->txtPosteGL->text().isEmpty());
    key(ed->ComboGLReference, Qt::Key_Return);
    EXPECT_EQ(ed->txtPosteGL->text(), "100");
    EXPECT_EQ(ed->lblGLReference->text(), " Services");
    EXPECT_TRUE(ed->TxtQty_Paid->hasFocus());
    EXPECT_TRUE(ed->TxtAssetNumber->isReadOnly());

    // One entry: taken at once; an asset account opens the asset number.
    typeInto(ed->txtFindGL, "15");
    EXPECT_TRUE(ed->txtPosteGL->text().isEmpty()) << "typing drops the chosen account";
    key(ed->txtFindGL, Qt::Key_Return);
    EXPECT_EQ(ed->txtPosteGL->text(), "1500");
    EXPECT_FALSE(ed->TxtAssetNumber->isReadOnly());
    EXPECT_TRUE(ed->TxtQty_Paid->hasFocus());

    // None: no account, the focus in the amount.
    typeInto(ed->txtFindGL, "9");
    key(ed->txtFindGL, Qt::Key_Return);
    EXPECT_TRUE(ed->txtPosteGL->text().isEmpty());
    EXPECT_FALSE(ed->hasAccount());
    EXPECT_TRUE(ed->txtNoTaxAmount->hasFocus());
}

TEST_F(LineEditor, TabOutOfTheListTakesTheTopEntry)
{
    typeInto(ed->txtFindGL, "");
    ed->ComboGLReference->setFocus();
    QApplication::processEvents();
    ed->TxtReference->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(ed->txtPosteGL->text(), "10");
}

TEST_F(LineEditor, AStrayKeyInTheListLeavesTheAmountsAlive)
{
    ed->ComboGLReference->setFocus();
    key(ed->ComboGLReference, Qt::Key_Shift);
    key(ed->ComboGLReference, Qt::Key_Escape);
    typeInto(ed->txtNoTaxAmount, "100");
    EXPECT_EQ(fields(), QStringList({"5.00", "10.50", "115.50"}));
}

TEST_F(LineEditor, NoSearchWhileTheDocumentCannotChange)
{
    LineEditorValues v;
    v.account = QStringLiteral("1500");
    ed->load(v);
    for (const char* s : {" Invisible", " UnPaid"}) {
        status = QString::fromUtf8(s);
        ed->txtFindGL->setText(QStringLiteral("jean"));
        EXPECT_EQ(ed->txtPosteGL->text(), "1500") << s;
        ed->txtFindGL->clear();
    }
}

TEST_F(LineEditor, EnterInTheDescriptionMovesOnLikeTab)
{
    ed->TxtDescription1->setText(QStringLiteral("Conseil"));
    ed->TxtDescription1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(ed->TxtDescription1->selectedText(), "Conseil");
    key(ed->TxtDescription1, Qt::Key_Return);
    EXPECT_FALSE(ed->TxtDescription1->hasFocus());
    EXPECT_EQ(ed->TxtDescription1->text(), "Conseil");
    EXPECT_TRUE(ed->addingMode());
}

// Tab goes through a line in the order each window fills it; the asset number is a stop only
// once an asset account is taken. Enter in a box that moves on goes where Tab goes.
TEST_F(LineEditor, TabFollowsTheOrderOfTheLine)
{
    const auto walk = [](QWidget* from, int steps, Qt::Key by = Qt::Key_Tab) {
        QStringList visited;
        from->setFocus();
        QApplication::processEvents();
        for (int i = 0; i < steps; ++i) {
            key(QApplication::focusWidget(), by);
            visited << QApplication::focusWidget()->objectName();
        }
        return visited.join(QLatin1Char(' ')).toStdString();
    };
    typeInto(ed->txtFindGL, "100");
    key(ed->txtFindGL, Qt::Key_Return);
    EXPECT_EQ(walk(ed->TxtReference, 5),
              "txtFindGL TxtQty_Paid txtUnitPrice txtNoTaxAmount TxtDescription1");
    typeInto(ed->txtFindGL, "1500");
    key(ed->txtFindGL, Qt::Key_Return);
    EXPECT_EQ(walk(ed->txtNoTaxAmount, 2), "TxtAssetNumber TxtDescription1");
    EXPECT_EQ(walk(ed->TxtQty_Paid, 3, Qt::Key_Return),
              "txtUnitPrice txtNoTaxAmount TxtAssetNumber");

    auto* cheque = new FrameTrxDetail(host.get(), DocumentWindow::Cheque);
    host->layout()->addWidget(cheque);
    cheque->show();
    EXPECT_EQ(walk(cheque->TxtQty_Paid, 4),
              "txtUnitPrice txtNoTaxAmount TxtReference TxtDescription1");
    EXPECT_EQ(walk(cheque->TxtQty_Paid, 4, Qt::Key_Enter),
              "txtUnitPrice txtNoTaxAmount TxtReference TxtDescription1");
}

// Whatever lands in a number box that is not wholly a number, or is beyond what a line holds,
// figures nothing: the other boxes keep what they showed, pasted or typed key by key (a typed
// prefix that is a number still counts), and leaving the box refuses it, naming what was typed.
TEST_F(LineEditor, NothingIsFiguredFromARefusedBox)
{
    struct Case {
        const char* text;
        bool refused;
    };
    const Case cases[] = {
        {"8S.00", true}, {"12,34,56", true},
        {"12-5", true},  {"--", true},
        {"abc", true},   {"a8", true},
        {"-", true},     {"123456789012345678901234567890", true},
        {"1e5", false},  {" ", false},
    };
    QList<QLineEdit*> boxes = {ed->TxtQty_Paid,   ed->txtUnitPrice,  ed->txtNoTaxAmount,
                               ed->TxtTAX1amount, ed->TxtTAX2amount, ed->txtLineAmount};
    const auto shown = [&] {
        QStringList t;
        for (QLineEdit* b : boxes)
            t << b->text();
        return t;
    };
    // What leaving the box refuses: not wholly a number, or beyond what the line holds.
    const auto refuses = [&](QLineEdit* box) {
        return box == ed->TxtQty_Paid || box == ed->txtUnitPrice
                   ? !LineDecimal::fromTyped(box->text())
                   : !core::Money::fromTyped(box->text());
    };
    const auto others = [&](QLineEdit* box) {
        QStringList t = shown();
        t.removeAt(boxes.indexOf(box));
        return t;
    };
    QStringList told;
    core::SetMessageHandler([&](const core::MessageRequest& r) {
        told << r.text;
        return core::MsgAnswer::Ok;
    });
    for (const bool filled : {false, true}) {
        for (QLineEdit* box : boxes) {
            for (const bool pasted : {true, false}) {
                for (const Case& c : cases) {
                    const QString text = QString::fromLatin1(c.text);
                    SCOPED_TRACE(QStringLiteral("%1 %2 \"%3\" %4")
                                     .arg(filled ? "filled" : "empty", box->objectName(), text,
                                          pasted ? "pasted" : "typed")
                                     .toStdString());
                    ed->reset();
                    if (filled) {
                        typeInto(ed->TxtQty_Paid, "2");
                        typeInto(ed->txtUnitPrice, "50");
                        ASSERT_EQ(shown(),
                                  QStringList({"2", "50", "100.00", "5.00", "10.50", "115.50"}));
                    }
                    box->setFocus();
                    box->selectAll();
                    if (pasted) {
                        const QStringList before = others(box);
                        QApplication::clipboard()->setText(text);
                        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                        if (c.refused) {
                            ASSERT_EQ(box->text(), text);
                            EXPECT_TRUE(refuses(box));
                            EXPECT_EQ(others(box), before);
                        }
                    } else {
                        QTest::keyClick(box, Qt::Key_Delete);
                        for (const QChar ch : text) {
                            const QStringList before = others(box);
                            QTest::keyClicks(box, QString(ch));
                            if (refuses(box)) {
                                EXPECT_EQ(others(box), before) << box->text().toStdString();
                            }
                        }
                        // A number taken on the way may be written back (a unit price from the
                        // amount it makes), so the text left may differ from the keys.
                        ASSERT_EQ(refuses(box), c.refused) << box->text().toStdString();
                    }
                    const QString left = box->text();
                    told.clear();
                    ed->TxtComment->setFocus();
                    QApplication::processEvents();
                    QApplication::processEvents(); // the focus comes back queued
                    if (!c.refused) {
                        EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
                        continue;
                    }
                    const bool tooLarge = core::ReadTypedNumber(left).whole;
                    EXPECT_EQ(told, QStringList({tooLarge ? core::MsgNumberTooLarge()
                                                          : core::MsgNotANumber(left)}));
                    EXPECT_TRUE(box->hasFocus());
                    EXPECT_EQ(box->text(), left);
                }
            }
        }
    }
    core::SetMessageHandler({});
}

} // namespace
