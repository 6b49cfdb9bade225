/*
 * Checks the dialog that asks for a new number and, where wanted, a name: upper-casing, what Enter
 * does, and the size and captions. The Shown helper brings the dialog on screen first, since the
 * focus checks depend on an active window.
 */
#include "core/values/twips.h"
#include "shared_windows/new_number_dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using quorvane::shared_windows::NewNumberDialog;
using quorvane::shared_windows::NewNumberTexts;

namespace
{

NewNumberTexts withName(bool name)
{
    // An empty name label yields a dialog without the name box, whose TxtGroupName is then null.
    return {"Caption", "Title", "Tip",    "Number", name ? QStringLiteral("Name") : QString(),
            "Hint",    "O&K",   "&Cancel"};
}

// Shown so that focus moves as it would on screen.
struct Shown {
    explicit Shown(bool name, bool enterMovesOn) : dialog(withName(name), enterMovesOn)
    {
        dialog.show();
        dialog.activateWindow();
        // Showing and activating are handled before the focus is set, so that they do not move it
        // afterwards.
        QApplication::processEvents();
        dialog.TxtGroupNumber->setFocus();
        QApplication::processEvents();
    }
    NewNumberDialog dialog;
};

} // namespace

TEST(NewNumberDialog, TypedLettersArriveInUpperCaseAndOnlyInTheNumber)
{
    Shown s(true, true);
    QTest::keyClicks(s.dialog.TxtGroupNumber, QStringLiteral("ab12 x'"));
    EXPECT_EQ(s.dialog.TxtGroupNumber->text(), QStringLiteral("AB12 X'"));
    QTest::keyClicks(s.dialog.TxtGroupName, QStringLiteral("Golf club"));
    EXPECT_EQ(s.dialog.TxtGroupName->text(), QStringLiteral("Golf club"));
}

TEST(NewNumberDialog, EnterMovesOnOnlyWhereTheCallerAsksIt)
{
    Shown moving(true, true);
    QTest::keyClick(moving.dialog.TxtGroupNumber, Qt::Key_Return);
    EXPECT_TRUE(moving.dialog.TxtGroupName->hasFocus());
    EXPECT_TRUE(moving.dialog.isVisible());
    // Out of the way, so that the second dialog can become the active window.
    moving.dialog.hide();

    Shown staying(false, false);
    EXPECT_EQ(staying.dialog.TxtGroupName, nullptr);
    QTest::keyClick(staying.dialog.TxtGroupNumber, Qt::Key_Return);
    // No default button: Enter neither accepts nor moves.
    EXPECT_TRUE(staying.dialog.isVisible());
    EXPECT_TRUE(staying.dialog.TxtGroupNumber->hasFocus());
}

TEST(NewNumberDialog, KeepsItsSizeAndCaption)
{
    NewNumberDialog dialog(withName(false), false);
    EXPECT_EQ(dialog.size(),
              QSize(quorvane::core::TwipsToPixels(6255), quorvane::core::TwipsToPixels(3225)));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Caption"));
    EXPECT_EQ(dialog.cmdAccept->text(), QStringLiteral("O&K"));
    // A push button in a QDialog is autoDefault unless told otherwise, and Enter could then press
    // it.
    EXPECT_FALSE(dialog.cmdAccept->autoDefault());
}
