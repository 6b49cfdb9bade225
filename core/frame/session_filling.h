#pragma once

#include "core/frame/login_attempt.h"

namespace quorvane::core
{

class LoginScreen;
struct SessionState;

// The computer slot (1 to 6) of the user's row that stands for this computer, or 0 when
// every slot remembers another computer that the user may use (or has no date).
int ChooseComputerSlot(const Recordset& user, int row, qint32 machineNumber);

// The document store's four settings, from QuorParameters.FTP_BDD1.
struct DocumentStore {
    QString databaseName;
    QString ftpRootUrl;
    QString ftpUserId;
    QString ftpPassword; // in clear
};
// Empty values unless the text holds "[", then "]", then "|" in that order.
DocumentStore SplitDocumentStore(const QString& ftpBdd1);

// The login of a user whose row was found: the journal row and the computer slot, the refusal
// of a computer the user may not use, the team's row (created when missing), then the session's
// values from both rows, the rights onto the menus and the saved settings.
class SessionFilling
{
public:
    SessionFilling(SessionState& session, LoginScreen& screen, LoginLabels& labels);

    // The attempt's userRs holds the user's row.
    LoginResult run(LoginAttempt& a);

private:
    SessionState& session_;
    LoginScreen& screen_;
    LoginLabels& labels_;
};

} // namespace quorvane::core
