#pragma once

#include "core/values/scramble_table.h"

#include <QDateTime>
#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace quorvane::core
{

class DataServer;

// The one process-wide record of what the windows share. Every window reads and writes the
// single instance returned by Session(); a change is seen by every window at once.
struct SessionState {
    // Language and shared texts
    QString UiLanguage = QStringLiteral("ENGLISH");
    QString AppTitle = QStringLiteral("Quorvane");
    QString MsgOutOfMemory;
    QString MsgReinstallRequired;
    QString MsgInvalidDate;
    std::array<QString, 13> MonthNames;

    // Identity of the session
    QString CurrentTeam;
    QString CurrentUserID = QStringLiteral("_Public_");
    QString RoleUserID;
    QString UserContactNumber;
    QString UserEContactNumber;
    int UserEmployeeID = 0;
    QString UserPermissions;
    QString UserActivityCategories;
    QString SessionBranch;
    QString UserFullName;
    QString UserNameLastFirst;

    // Team parameters
    int TeamParametersID = 0;
    QString BranchContactType;
    QString TeamEmployerNumber;
    QString TeamAccountingPeriodEnd;
    std::array<QString, 4> TeamWebRoots;
    QString DocDatabaseName;
    QString DocFtpRootURL;
    QString DocFtpUserID;
    QString DocFtpPassword;

    // Rights flags, decoded from UserPermissions
    bool HasTimeManagementRight = false;
    bool HasAccountingRight = false;
    bool HasProcurementRight = false;
    bool PayExpensesWhenAuthorized = false;
    bool PayExpensesWhenApproved = false;
    bool CanViewAllBranches = false;
    bool CanBillTime = false;

    // Connection and computer
    QString ConnectionMode;
    std::shared_ptr<DataServer> dataServer;
    QString RequestPrefix;
    QString DatabaseName;
    QString DbServerName;
    QString ComputerName;
    qint32 MachineNumber = 0;
    QString SessionMachineID;
    // The table of ScrambleText, from the deployment settings.
    ScrambleTable scrambleTable;

    // Server clock
    QDateTime ServerClockBase;
    quint32 ServerClockTick = 0;
    QDateTime LoginDateTime;

    // Session bookkeeping
    bool LoggedIn = false;
    bool LoginPending = false;
    bool LogoffConfirmed = true;
    int MaxRetries = 3;
    qint32 CumulativeServerMs = 0;
    QString CurrentWindowName;
    // Receives the timing caption after every data-access call (the main window's menuMsec).
    std::function<void(const QString&)> timingCaptionSink;
    QString TimingCaption = QStringLiteral("ms");

    // Server-list values
    QString ServerAddressInfo;
    QString BuildNotice;

    // Contact-type tables (slots 0 to 150, categories 0 to 13)
    std::array<QString, 151> ContactTypeNamesFr;
    std::array<QString, 151> ContactTypeNamesEn;
    std::array<QString, 151> ContactTypeCodes;
    std::array<QString, 151> ContactTypeNames;
    std::array<QString, 14> CategoryNamesFr;
    std::array<QString, 14> CategoryNamesEn;
    std::array<QString, 14> CategoryNames;

    // What each module keeps for the session (its hand-over values, layouts, item tables), one
    // struct per module, made on first use and dropped with the session's starting values.
    template <class T> T& moduleState()
    {
        std::shared_ptr<void>& slot = moduleStates_[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    bool isFrench() const { return UiLanguage == QLatin1String("FRENCH"); }
    bool isEnglish() const { return UiLanguage == QLatin1String("ENGLISH"); }
    // French or English text on UiLanguage.
    QString tr(const QString& french, const QString& english) const
    {
        return isFrench() ? french : english;
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> moduleStates_;
};

// The single instance.
SessionState& Session();
// Puts the single instance back to its starting values (start-up, and between tests).
void ResetSession();

} // namespace quorvane::core
