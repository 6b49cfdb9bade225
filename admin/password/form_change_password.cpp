/*
 * Lets the signed-in user replace his own password, and passes each click on to the logic object.
 * Two frames lie in one stacked layout: the first takes the current password, and once that is
 * accepted it gives way to the second, which takes the new one twice. Whether the check succeeded
 * is remembered by logic_, not here, and logic_ works through the store_ held by this window. A
 * stored password ends with the host closing the window, while a refusal leaves it open with the
 * entries as typed.
 */
#include "admin/password/form_change_password.h"

#include "admin/password/form_change_password_texts.h"
#include "admin/window_placement.h"
#include "core/ui/command_guard.h"
#include "core/ui/window_host.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"

#include <QDate>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace quorvane::admin
{

using namespace core;
namespace T = change_password;

namespace
{
// Hands back its argument with its own type, so that a widget is created, named and assigned in
// one expression.
template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The box has no parent until a frame's layout takes it in. The 100 characters count what is
// typed, before the logic trims it.
QLineEdit* passwordBox(const char* name)
{
    auto* e = named(new QLineEdit, name);
    e->setEchoMode(QLineEdit::Password);
    e->setAlignment(Qt::AlignCenter);
    e->setMaxLength(100);
    QFont f = e->font();
    f.setPointSize(12);
    f.setBold(true);
    e->setFont(f);
    return e;
}
} // namespace

// logic_ keeps a reference to store_, so store_ must be declared ahead of it in the class: members
// are built in that order, whatever order is written here.
FormChangePassword::FormChangePassword(WindowHost& host, QWidget* parent)
    : ModuleWindow(QStringLiteral("FormChangePassword"), host, parent), store_(Session()),
      logic_(Session(), store_)
{
    // A twip is 1/1440 inch, so this asks for about 2.73 by 2.25 inches.
    setFixedSize(TwipsToPixels(3930), TwipsToPixels(3240));
    // The two frames stand at the same place; one shows at a time.
    auto* stack = new QStackedLayout(this);
    // StackAll leaves both frames' visibility alone, so show() and hide() decide which one is
    // seen; the layout's current widget does not.
    stack->setStackingMode(QStackedLayout::StackAll);

    FrameValidate = named(new QFrame, "FrameValidate");
    auto* v = new QVBoxLayout(FrameValidate);
    Label1 = named(new QLabel, "Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setWordWrap(true);
    Label2 = named(new QLabel, "Label2");
    TxtCurrentPassword = passwordBox("TxtCurrentPassword");
    Label3 = named(new QLabel, "Label3");
    CmdValidate = named(new QPushButton, "CmdValidate");
    // The order here is the order from top to bottom. The casts give the braced list a single
    // element type, without which the loop would not compile.
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(TxtCurrentPassword), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(CmdValidate)})
        v->addWidget(w);

    FrameNewPassword = named(new QFrame, "FrameNewPassword");
    auto* n = new QVBoxLayout(FrameNewPassword);
    Label6 = named(new QLabel, "Label6");
    txtNewPassword = passwordBox("txtNewPassword");
    Label5 = named(new QLabel, "Label5");
    txtNewPasswordCopy = passwordBox("txtNewPasswordCopy");
    Label4 = named(new QLabel, "Label4");
    cmdSaveNewPassword = named(new QPushButton, "cmdSaveNewPassword");
    for (QWidget* w : {static_cast<QWidget*>(Label6), static_cast<QWidget*>(txtNewPassword),
                       static_cast<QWidget*>(Label5), static_cast<QWidget*>(txtNewPasswordCopy),
                       static_cast<QWidget*>(Label4), static_cast<QWidget*>(cmdSaveNewPassword)})
        n->addWidget(w);

    // The layout belongs to the window, so adding the frames makes them its children, to be
    // deleted with it.
    stack->addWidget(FrameValidate);
    stack->addWidget(FrameNewPassword);

    for (QLineEdit* e : {TxtCurrentPassword, txtNewPassword, txtNewPasswordCopy})
        e->installEventFilter(this);
    // Naming this as the context ends the connection with the window, so the captured pointer
    // cannot outlive it.
    connect(CmdValidate, &QPushButton::clicked, this,
            [this] { GuardCommand([this] { CmdValidate_Click(); }); });
    connect(cmdSaveNewPassword, &QPushButton::clicked, this,
            [this] { GuardCommand([this] { cmdSaveNewPassword_Click(); }); });
}

// The constructor leaves the labels and buttons blank; their wording is set here and the typed
// entries are not touched. kThenClick serves both frames.
void FormChangePassword::Form_Language()
{
    setWindowTitle(T::kCaption.text());
    Label1->setText(T::kIntro.text());
    Label2->setText(T::kEnterCurrent.text());
    Label3->setText(T::kThenClick.text());
    CmdValidate->setText(T::kValidate.text());
    Label6->setText(T::kEnterNew.text());
    Label5->setText(T::kEnterNewAgain.text());
    Label4->setText(T::kThenClick.text());
    cmdSaveNewPassword->setText(T::kChange.text());
}

void FormChangePassword::Form_Load()
{
    // Centred in the main window's client area.
    CentreInClientArea(*this, host());
    // Both frames are set explicitly, since the stacked layout would otherwise show them over each
    // other.
    FrameValidate->show();
    FrameNewPassword->hide();
}

void FormChangePassword::Form_Activate()
{
    Session().CurrentWindowName = QStringLiteral("ChangePassword");
}

// Installed on the three password boxes only, so the buttons keep their own handling of keys.
bool FormChangePassword::eventFilter(QObject* watched, QEvent* event)
{
    // Enter moves on as Tab does.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key, Key_Enter the one on the numeric keypad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (auto* w = qobject_cast<QWidget*>(watched))
                w->nextInFocusChain()->setFocus(Qt::TabFocusReason);
            // Reports the key as handled, so the box itself never receives it.
            return true;
        }
    }
    return ModuleWindow::eventFilter(watched, event);
}

void FormChangePassword::CmdValidate_Click()
{
    // The date is read at the click, so a window left open past midnight is checked against the
    // new day. The logic shows the message on a refusal; only the focus is left to do here.
    if (logic_.validate(TxtCurrentPassword->text(), QDate::currentDate())) {
        FrameValidate->hide();
        FrameNewPassword->show();
        txtNewPassword->setFocus();
        return;
    }
    TxtCurrentPassword->setFocus();
}

void FormChangePassword::cmdSaveNewPassword_Click()
{
    // On false the first step need not be repeated, since the logic still holds the current
    // password as proved.
    if (logic_.saveNewPassword(txtNewPassword->text(), txtNewPasswordCopy->text()))
        host().CloseChildWindow(this);
}

} // namespace quorvane::admin
