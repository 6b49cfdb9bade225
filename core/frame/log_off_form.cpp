#include "core/frame/log_off_form.h"

#include "core/frame/frame.h"
#include "core/frame/log_off_form_logic.h"
#include "core/frame/log_off_form_texts.h"
#include "core/frame/mdi_form1_logic.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/shell_services.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>

namespace quorvane::core
{

namespace
{
int px(int twips)
{
    return TwipsToPixels(twips);
}
// The dialog is placed by the main window's frame, in the screen's twips.
int screenPx(int twips)
{
    return main_window::TwipsToPixels(twips);
}
int twips(int pixels)
{
    return main_window::PixelsToTwips(pixels);
}
QString text(const BilingualText& c, bool french)
{
    return french ? c.french : c.english;
}
} // namespace

FormLogoff::FormLogoff(Frame* main)
    : QDialog(main ? main->frameWidget() : nullptr, Qt::Dialog | Qt::CustomizeWindowHint |
                                                        Qt::WindowTitleHint |
                                                        Qt::MSWindowsFixedSizeDialogHint),
      main_(main)
{
    setObjectName(QStringLiteral("FormLogoff"));
    setModal(true);
    setWindowTitle(log_off::kTitle);
    setFixedSize(px(4095), px(1845));

    lblLogoff = new QLabel(text(log_off::kQuestion, true), this);
    lblLogoff->setObjectName(QStringLiteral("lblLogoff"));
    lblLogoff->setAlignment(Qt::AlignCenter);
    // Wide enough for either language.
    lblLogoff->setGeometry(px(240), px(480), px(4095 - 480), px(255));

    CmdYes = new QPushButton(text(log_off::kYes, true), this);
    CmdYes->setObjectName(QStringLiteral("CmdYes"));
    CmdYes->setGeometry(px(720), px(1080), px(1215), px(435));
    CmdYes->setAutoDefault(false);
    connect(CmdYes, &QPushButton::clicked, this, &FormLogoff::CmdYes_Click);

    CmdNo = new QPushButton(text(log_off::kNo, true), this);
    CmdNo->setObjectName(QStringLiteral("CmdNo"));
    CmdNo->setGeometry(px(2160), px(1080), px(1215), px(435));
    CmdNo->setAutoDefault(false);
    connect(CmdNo, &QPushButton::clicked, this, &FormLogoff::CmdNo_Click);

    Form_Load();
}

void FormLogoff::Form_Load()
{
    SessionState& s = Session();
    s.CurrentWindowName = QStringLiteral("LogOFF");
    if (main_) {
        QWidget* frame = main_->frameWidget();
        if (frame->isMinimized()) {
            frame->showNormal();
            QApplication::processEvents();
        }
        const QRect g = frame->geometry();
        const QSize client = main_->clientSize();
        const QPoint at = log_off::DialogPositionTwips(
            QRect(twips(g.left()), twips(g.top()), twips(g.width()), twips(g.height())),
            QSize(twips(client.width()), twips(client.height())),
            QSize(twips(width()), twips(height())));
        move(screenPx(at.x()), screenPx(at.y()));
    }
    if (s.UiLanguage != QLatin1String("FRENCH")) {
        lblLogoff->setText(text(log_off::kQuestion, false));
        CmdYes->setText(text(log_off::kYes, false));
        CmdNo->setText(text(log_off::kNo, false));
    }
}

void FormLogoff::CmdYes_Click()
{
    PlaySoundFile(QString::fromLatin1(kSoundDefault));
    if (log_off::Confirm(Session()) == log_off::Outcome::EndAtOnce)
        EndProgram(0);
    done(QDialog::Accepted);
}

void FormLogoff::CmdNo_Click()
{
    PlaySoundFile(QString::fromLatin1(kSoundDefault));
    log_off::Refuse(Session());
    done(QDialog::Rejected);
}

void FormLogoff::reject()
{
    CmdNo_Click();
}

} // namespace quorvane::core
