// Qt's own words follow the interface language: a question's standard buttons, a text box's
// menu and the print dialog read in French for a French user and in English again after a
// switch, and a question still answers with the button pressed, whatever its caption.
#include "core/frame/tests/frame_fixture.h"

#include "core/frame/qt_language.h"
#include "core/frame/widget_platform.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <memory>

using namespace quorvane::core;
using quorvane::testing::FrameFixture;

namespace
{

QString plain(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

struct Asked {
    QStringList captions;
    MsgAnswer answer = MsgAnswer::Cancel;
};

// Asks a yes-or-no question through the desktop's box and presses the button whose caption,
// without its mnemonic mark, is `press`.
Asked ask(const QString& press)
{
    Asked asked;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible())
                continue;
            QAbstractButton* target = nullptr;
            asked.captions.clear();
            for (QAbstractButton* b : box->buttons()) {
                asked.captions << plain(b->text());
                if (plain(b->text()) == press)
                    target = b;
            }
            if (target)
                target->click();
            else
                box->reject();
        }
    });
    poll.start(20);
    asked.answer = ShowMessage(QStringLiteral("?"), MsgIcon::Question, MsgButtons::YesNo);
    return asked;
}

QStringList menuCaptions()
{
    QLineEdit box;
    box.setText(QStringLiteral("x"));
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList captions;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            captions << plain(a->text()).section(QLatin1Char('\t'), 0, 0);
    return captions;
}

class QtLanguage : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        SetMessageHandler({}); // the desktop's own box
        InstallWidgetPlatform();
    }
    void TearDown() override
    {
        InstallPlatform(nullptr);
        FollowInterfaceLanguage(QStringLiteral("ENGLISH"));
        FrameFixture::TearDown();
    }
};

} // namespace

TEST_F(QtLanguage, AFrenchQuestionSaysOuiAndNonAndAnswersTheButtonPressed)
{
    Session().UiLanguage = QStringLiteral("FRENCH");
    Asked yes = ask(QStringLiteral("Oui"));
    ASSERT_TRUE(QtFrenchInForce()) << "Qt's French translation files are not installed";
    EXPECT_EQ(yes.captions, (QStringList{QStringLiteral("Oui"), QStringLiteral("Non")}));
    EXPECT_EQ(yes.answer, MsgAnswer::Yes);
    EXPECT_EQ(ask(QStringLiteral("Non")).answer, MsgAnswer::No);

    // Switched to English, the same question reads in English at once.
    Session().UiLanguage = QStringLiteral("ENGLISH");
    Asked no = ask(QStringLiteral("No"));
    EXPECT_FALSE(QtFrenchInForce());
    EXPECT_EQ(no.captions, (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
    EXPECT_EQ(no.answer, MsgAnswer::No);
}

TEST_F(QtLanguage, QtsDialogsAndMenusFollowTheLanguage)
{
    FollowInterfaceLanguage(QStringLiteral("FRENCH"));
    ASSERT_TRUE(QtFrenchInForce()) << "Qt's French translation files are not installed";
    const QStringList french = menuCaptions();
    EXPECT_TRUE(french.contains(QStringLiteral("Copier")))
        << french.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(french.contains(QStringLiteral("Coller")))
        << french.join(QLatin1Char('|')).toStdString();
    {
        QPrinter printer;
        QPrintDialog dialog(&printer);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Imprimer"));
    }

    FollowInterfaceLanguage(QStringLiteral("FRENCH")); // again: nothing changes
    EXPECT_TRUE(QtFrenchInForce());
    FollowInterfaceLanguage(QStringLiteral("ENGLISH"));
    const QStringList english = menuCaptions();
    EXPECT_TRUE(english.contains(QStringLiteral("Copy")))
        << english.join(QLatin1Char('|')).toStdString();
    QPrinter printer;
    QPrintDialog dialog(&printer);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print"));
}
