#pragma once

#include <QList>
#include <QString>

namespace quorvane::core
{

// The description of this computer and of the user running the program. None of these
// routines fails: each gives its documented fallback value and the login goes on with it.

// The machine's serial number: the system's machine id (/etc/machine-id) folded to 32 bits and
// read as a signed number, so ids whose fold is 2^31 or more are negative. The drive letter is
// kept for the callers' sake; there is one machine id whatever the drive. 0 when unknown.
qint32 GetVolumeSerial(const QString& letter);

// The login name of the account running the program, or "N/A".
QString WindowsUserName();

// The computer's short host name (before the first "."), upper case, at most 15 characters,
// or "" when the system gives none.
QString LocalComputerName();

// The hardware address of the first non-loopback network adapter as 12 upper-case hexadecimal
// digits, or "000000000000" when there is none.
QString GetMacAddress();

// The byte as two upper-case hexadecimal digits ("00", "0A", "FF").
QString HexByte(quint8 value);

// Pure steps of the routines above, kept apart so they can be checked without the system.

// Folds the text of a machine-id file (32 hexadecimal digits, blanks around ignored) by XOR of
// its four 32-bit words; 0 for any other content.
qint32 FoldMachineId(const QByteArray& content);

// What LocalComputerName makes of a host name.
QString ShortComputerName(const QString& hostName);

struct AdapterInfo {
    bool loopback = false;
    // As the system writes it: "AA:BB:CC:DD:EE:FF" (empty for adapters without one).
    QString hardwareAddress;
};
// The first adapter that is not the loopback and has a six-byte, non-zero address.
QString FirstAdapterAddress(const QList<AdapterInfo>& adapters);

// What the login composes from the routines above.
struct MachineFacts {
    qint32 volumeSerial = 0;
    QString userName;
    QString computerName;
    QString adapterAddress;
};

struct MachineDescription {
    // SessionState::MachineNumber.
    qint32 MachineNumber = 0;
    // SessionState::SessionMachineID: "[user\COMPUTER] ADAPTER /serial", at most 50 characters.
    QString SessionMachineID;
    // The MachineName of the session's Logins row: "COMPUTER serial".
    QString LoginMachineLabel;
};

inline constexpr int kSessionMachineIdWidth = 50;

// Reads the facts in the login's order: serial of drive "C", user name, adapter address; the
// computer name is the one the login window already holds (SessionState::ComputerName).
MachineFacts ReadMachineFacts(const QString& computerName);
MachineDescription ComposeMachineDescription(const MachineFacts& facts);
// ComposeMachineDescription(ReadMachineFacts(computerName)).
MachineDescription DescribeMachine(const QString& computerName);

} // namespace quorvane::core
