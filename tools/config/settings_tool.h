#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace quorvane::config
{

// quorvane-config: the deployment settings of one installation (Deployment.ini of the program
// folder) without hand-scrambling. Commands:
//   set-middle            reads the plain ConnectionStringMiddle from the standard input (so
//                         that it is in neither the shell's history nor the process list) and
//                         stores it scrambled with this installation's ScrambleTable
//   set KEY VALUE         stores a value that is not a secret (HostedServers, ...)
//   show                  lists the keys that are set; secret values are never printed
//   export FILE           writes ScrambleTable, CredentialKey and ConnectionStringMiddle to a
//                         new FILE readable by its owner only (an existing FILE is refused)
//   import FILE           stores those three values from FILE into this installation
// "--folder DIR" before the command names the program folder (otherwise the usual one).
class SettingsTool
{
public:
    static int run(const QStringList& args, QTextStream& in, QTextStream& out, QTextStream& err);

    // Keys whose values are secrets or keys; their values are never shown.
    static bool isSecretKey(const QString& key);
    // The values that computers of one team must share.
    static const QStringList& sharedKeys();
};

} // namespace quorvane::config
