// The user window's computer slots' colours, the server-time caption and this computer's
// database: its login, backup, shrink, how a backup is put back and the password's change.
#include "admin/users/admin_usager_form.h"

#include "core/ui/command_guard.h"
#include "core/ui/window_host.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quorvane::admin
{

using namespace core;

namespace
{
QString dataFile()
{
    return ProgramPath(QStringLiteral("MSDE2000/Data/QuorvaneDB_Data.MDF"));
}

QString backupFile()
{
    return ProgramPath(QStringLiteral("MSDE2000/Data/QuorvaneDBbackUp"));
}

} // namespace

void AdminUsagerForm::SetVPNcolors()
{
    const bool any = OptionAccessToAll->isChecked();
    for (int n = 0; n < 6; ++n) {
        // In the authorised-computers mode a recorded computer not ticked may not log in.
        const bool red = !any && !CheckAccessTo[n]->isChecked();
        for (QLineEdit* e : {txtLastLoginDate[n], txtMachineID[n], txtWindowsID[n]}) {
            e->setStyleSheet(QStringLiteral("background: #E0E0E0; color: %1;")
                                 .arg(red ? QStringLiteral("red") : QStringLiteral("black")));
            e->setProperty("refused", red);
        }
    }
}

void AdminUsagerForm::lblShowElapsed_Click()
{
    Session().CumulativeServerMs = 0;
    if (QAction* timing = host().menuEntry(QStringLiteral("menuMsec"))) {
        timing->setText(QStringLiteral("0 ms"));
        timing->setVisible(!timing->isVisible());
    }
}

void AdminUsagerForm::buildDatabaseFrames(QFormLayout* sf)
{
    dbAdmin_ = std::make_unique<LocalDbAdmin>(static_cast<LocalDbAdminScreen&>(*this), dataFile(),
                                              backupFile());
    // Three frames at one place; their texts are English in both languages.
    const auto frame = [](const char* name) {
        auto* f = new QGroupBox(QStringLiteral(" Database Administration "));
        f->setObjectName(QString::fromLatin1(name));
        f->hide();
        return f;
    };
    const auto button = [](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    const auto passwordBox = [](const char* name) {
        auto* e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(name));
        e->setEchoMode(QLineEdit::Password);
        return e;
    };

    FramePassword = frame("FramePassword");
    auto* pf = new QHBoxLayout(FramePassword);
    // Never filled in advance: the deployment's first password is not shown.
    txtPassword = passwordBox("txtPassword");
    txtPassword->setAlignment(Qt::AlignCenter);
    cmdConnectToDatabase = button(QStringLiteral("Login to Database"), "cmdConnectToDatabase");
    pf->addWidget(new QLabel(QStringLiteral("Database Password")));
    pf->addWidget(txtPassword, 1);
    pf->addWidget(cmdConnectToDatabase);

    FrameAdministration = frame("FrameAdministration");
    auto* af = new QHBoxLayout(FrameAdministration);
    cmdBackup = button(QStringLiteral("Backup Database"), "cmdBackup");
    cmdShrink = button(QStringLiteral("Shrink Database"), "cmdShrink");
    // Restoring is only explained: a database in use cannot be put back in place.
    cmdRestore = button(QStringLiteral("Restore Database"), "cmdRestore");
    cmdShowChangePassword = button(QStringLiteral("Change Password"), "cmdShowChangePassword");
    for (QPushButton* b : {cmdBackup, cmdShrink, cmdRestore, cmdShowChangePassword})
        af->addWidget(b);

    FrameChangePassword = frame("FrameChangePassword");
    auto* cf = new QGridLayout(FrameChangePassword);
    txtNewPassword = passwordBox("txtNewPassword");
    txtConfirmNewPassword = passwordBox("txtConfirmNewPassword");
    cmdChangePassword = button(QStringLiteral("Change "), "cmdChangePassword");
    CmdCancelChangePassword = button(QStringLiteral("Cancel"), "CmdCancelChangePassword");
    cf->addWidget(new QLabel(QStringLiteral("New Password")), 0, 0);
    cf->addWidget(txtNewPassword, 0, 1);
    cf->addWidget(cmdChangePassword, 0, 2);
    cf->addWidget(new QLabel(QStringLiteral("Confirm new Password")), 1, 0);
    cf->addWidget(txtConfirmNewPassword, 1, 1);
    cf->addWidget(CmdCancelChangePassword, 1, 2);

    auto* place = new QWidget;
    auto* stack = new QVBoxLayout(place);
    stack->setContentsMargins(0, 0, 0, 0);
    for (QGroupBox* f : {FramePassword, FrameAdministration, FrameChangePassword})
        stack->addWidget(f);
    sf->addRow(place);

    const auto guarded = [](auto&& f) { return [f] { GuardCommand(f); }; };
    connect(cmdConnectToDatabase, &QPushButton::clicked, this,
            guarded([this] { cmdConnectToDatabase_Click(); }));
    connect(cmdBackup, &QPushButton::clicked, this, guarded([this] { cmdBackup_Click(); }));
    connect(cmdShrink, &QPushButton::clicked, this, guarded([this] { cmdShrink_Click(); }));
    connect(cmdRestore, &QPushButton::clicked, this, guarded([this] { cmdRestore_Click(); }));
    connect(cmdShowChangePassword, &QPushButton::clicked, this,
            guarded([this] { cmdShowChangePassword_Click(); }));
    connect(cmdChangePassword, &QPushButton::clicked, this,
            guarded([this] { cmdChangePassword_Click(); }));
    connect(CmdCancelChangePassword, &QPushButton::clicked, this,
            guarded([this] { CmdCancelChangePassword_Click(); }));
    // Enter moves on in tab order: the confirmation, then "Change ".
    connect(txtNewPassword, &QLineEdit::returnPressed, this,
            [this] { txtConfirmNewPassword->setFocus(Qt::TabFocusReason); });
    connect(txtConfirmNewPassword, &QLineEdit::returnPressed, this,
            [this] { cmdChangePassword->setFocus(Qt::TabFocusReason); });
}

void AdminUsagerForm::showDbAdminFrame(DbAdminFrame f)
{
    FramePassword->setVisible(f == DbAdminFrame::Password);
    FrameAdministration->setVisible(f == DbAdminFrame::Administration);
    FrameChangePassword->setVisible(f == DbAdminFrame::ChangePassword);
}

void AdminUsagerForm::dbAdminMessage(const QString& text, MsgIcon icon, const QString& title)
{
    ShowMessage(text, icon, MsgButtons::Ok, QString(), title);
}

void AdminUsagerForm::cmdConnectToDatabase_Click()
{
    if (dbAdmin_->login(txtPassword->text()))
        txtPassword->clear();
}

void AdminUsagerForm::cmdBackup_Click()
{
    dbAdmin_->backup();
}

void AdminUsagerForm::cmdShrink_Click()
{
    dbAdmin_->shrink();
}

void AdminUsagerForm::cmdRestore_Click()
{
    ShowMessage(LocalDbAdmin::restoreNotice(dataFile(), backupFile()), MsgIcon::Information);
}

void AdminUsagerForm::cmdShowChangePassword_Click()
{
    dbAdmin_->showChangePassword();
}

void AdminUsagerForm::CmdCancelChangePassword_Click()
{
    dbAdmin_->cancelChangePassword();
}

void AdminUsagerForm::cmdChangePassword_Click()
{
    txtNewPassword->setText(txtNewPassword->text().trimmed());
    txtConfirmNewPassword->setText(txtConfirmNewPassword->text().trimmed());
    dbAdmin_->changePassword(txtNewPassword->text(), txtConfirmNewPassword->text());
}

} // namespace quorvane::admin
