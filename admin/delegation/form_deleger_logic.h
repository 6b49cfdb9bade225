#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::admin
{

class EmployeStore;

// A user the signed-in user may delegate to: he holds the time-sheet viewing right.
struct DelegationCandidate {
    QString userID;
    QString displayName;
};

// One slot as the window shows it: the list entry (0 is the prompt, i the candidate i - 1)
// and the two day boxes' texts.
struct DelegationEntry {
    int index = 0;
    QString start;
    QString end;
};

enum class DelegationSave { Refused, Failed, Saved };

// FormDeleger's rules: the candidates and the user's own three slots, and their save.
class FormDelegerLogic
{
public:
    FormDelegerLogic(core::SessionState& session, EmployeStore& store)
        : session_(session), store_(store)
    {
    }

    // CmdRefresh: false when the call failed (the window then shows no candidate).
    bool load();
    const QList<DelegationCandidate>& candidates() const { return candidates_; }
    // The slots as stored: the delegate's user ID and the two days, "yyyy-mm-dd" or "".
    const std::array<DelegationEntry, 3>& stored() const { return stored_; }
    const std::array<QString, 3>& storedDelegates() const { return storedDelegates_; }
    // The list entry of a delegate: 0 (the prompt) when he is not a candidate.
    int entryOf(const QString& userID) const;

    // cmdSave. A slot set to the prompt loses its days; a slot with a delegate needs two valid
    // days, else the first such slot is reported and nothing is written. The entries come back
    // with their days as stored.
    DelegationSave save(std::array<DelegationEntry, 3>& entries);

    // A typed day as stored: "yyyy-mm-dd", or "" when it is not a date.
    static QString storedDay(const QString& typed);

private:
    core::SessionState& session_;
    EmployeStore& store_;
    QList<DelegationCandidate> candidates_;
    std::array<DelegationEntry, 3> stored_{};
    std::array<QString, 3> storedDelegates_{};
};

} // namespace quorvane::admin
