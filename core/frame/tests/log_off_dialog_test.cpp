#include "core/frame/tests/frame_fixture.h"

#include "core/frame/log_off_form.h"
#include "core/frame/log_off_form_logic.h"
#include "core/values/twips.h"

#include <QLabel>
#include <QPushButton>

using namespace quorvane::core;
using quorvane::testing::FrameFixture;

TEST_F(FrameFixture, LogoffDialogSpeaksTheSessionLanguage)
{
    MDIForm1& m = createMain();
    struct Case {
        const char* language;
        const char* question;
        const char* yes;
        const char* no;
    };
    const Case cases[] = {{"ENGLISH", "Do you want to LOGOFF Quorvane?", "&Yes", "&No"},
                          {"FRENCH", "Voulez-vous quitter Quorvane?", "&Oui", "&Non"}};
    for (const Case& c : cases) {
        Session().UiLanguage = QString::fromLatin1(c.language);
        Session().CurrentWindowName = QStringLiteral("Contacts");
        FormLogoff dialog(&m);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quorvane - LOGOFF"));
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblLogoff"))->text(),
                  QString::fromUtf8(c.question));
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("CmdYes"))->text(),
                  QString::fromUtf8(c.yes));
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("CmdNo"))->text(),
                  QString::fromUtf8(c.no));
        EXPECT_EQ(dialog.size(), QSize(TwipsToPixels(4095), TwipsToPixels(1845)));
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(Session().CurrentWindowName, QStringLiteral("LogOFF"));
    }
}

TEST(LogoffDialogPlacement, StandsOverTheMiddleOfTheClientArea)
{
    // Main window at 600, 300 twips with a client area of 12000 by 7000 twips.
    const QPoint at = log_off::DialogPositionTwips(QRect(600, 300, 12000, 8580), QSize(12000, 7000),
                                                   QSize(4095, 1845));
    EXPECT_EQ(at, QPoint((12000 - 4095) / 2 + 600, 300 + 300 + (7000 - 1845) / 2));
}

TEST_F(FrameFixture, EscapeInTheLogoffDialogKeepsTheSession)
{
    MDIForm1& m = startMain();
    Session().LoggedIn = true;
    answerNextDialog(QStringLiteral("CmdNo"));
    QTimer::singleShot(0, &m, []() {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    EXPECT_FALSE(m.close());
    // Closed by Escape, not by the No button (which only stands by so that nothing hangs).
    EXPECT_EQ(dialogsAnswered, 0);
    EXPECT_FALSE(Session().LogoffConfirmed);
    EXPECT_TRUE(m.isVisible());
}
