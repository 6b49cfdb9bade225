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
//   set KEY VALUE         stores a value that is not a secret (HostedServers, ...); only the
//                         keys of the README's table are taken, and neither may be empty.
//                         For DataServiceCertificate, VALUE is a PEM file whose
//                         certificates are stored
//   show                  lists the keys that are set; secret values are never printed
//   export FILE           writes ScrambleTable, CredentialKey, ConnectionStringMiddle and
//                         DataServiceCertificate (when set) to a new FILE readable by its
//                         owner only (an existing FILE is refused)
//   import FILE           stores those values from FILE into this installation, only when
//                         every one of them is there and well formed
// "--folder DIR" before the command names the program folder (otherwise the usual one).
class SettingsTool
{
public:
    static int run(const QStringList& args, QTextStream& in, QTextStream& out, QTextStream& err);

    // Keys whose values are secrets or keys; their values are never shown.
    static bool isSecretKey(const QString& key);
    // The values that computers of one team must share.
    static const QStringList& sharedKeys();
    // The keys the program reads (those the README lists).
    static const QStringList& knownKeys();
    // The certificates of a PEM file, or why there are none.
    static bool readCertificate(const QString& file, QByteArray& pem, QString& error);
};

} // namespace quorvane::config
