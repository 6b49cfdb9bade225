// The user window's computer slots' colours, the server-time caption and this computer's
// database: backup, shrink and how a backup is put back.
#include "admin/admin_usager_form.h"

#include "core/data/local_database_maintenance.h"
#include "core/ui/window_host.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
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

void informOutcome(const QString& error, const QString& done)
{
    ShowMessage(error.isEmpty() ? done : error + QStringLiteral(" (") + error + QLatin1Char(')'),
                MsgIcon::Information);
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

void AdminUsagerForm::cmdBackup_Click()
{
    informOutcome(BackupSqliteDatabase(dataFile(), backupFile()),
                  QStringLiteral("Database BackUp complete"));
}

void AdminUsagerForm::cmdShrink_Click()
{
    informOutcome(ShrinkSqliteDatabase(dataFile()), QStringLiteral("Database Shrink complete"));
}

void AdminUsagerForm::cmdRestore_Click()
{
    const QString data = dataFile();
    ShowMessage(QStringLiteral("A database cannot be restored while it is in use. To restore the "
                               "database, close Quorvane, copy the backup file '%1' over the "
                               "data file '%2' (and delete the files '%2-wal' and '%2-shm' "
                               "beside it, if there are any), then start Quorvane again. ")
                    .arg(QDir::toNativeSeparators(backupFile()), QDir::toNativeSeparators(data)),
                MsgIcon::Information);
}

} // namespace quorvane::admin
