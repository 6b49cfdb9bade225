#pragma once

#include "activities/activity_list.h"
#include "activities/card/activity_card.h"
#include "activities/card/activity_store.h"
#include "core/data/pending_save.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::activities
{

// One line of the participants list: a team member who may work on the activity's type.
struct ParticipantLine {
    QString text; // user ID, " - ", first name, a blank, last name
    QString contactNumber;
    bool ticked = false;
};

// How the card shows the activity it loaded.
struct CardLook {
    bool locked = false;      // name, type and type list locked on grey
    bool noOvertime = false;  // the overtime notice
    bool expenseNote = false; // expenses not allowed on time sheets
};

// What the activity window's logic asks of its screen.
class ActivityScreen
{
public:
    virtual ~ActivityScreen() = default;
    // The card as its boxes hold it, and the columns of its red fields.
    virtual ActivityCard card() const = 0;
    virtual ChangedColumns changedColumns() const = 0;
    // Fills the card; every field's saved value becomes what it shows, all fields black.
    virtual void showCard(const ActivityCard& card, const CardLook& look) = 0;
    // The blank card of a new activity, its number shown red, name and type unlocked.
    virtual void showNewCard(const QString& number) = 0;
    // The saved values become the shown ones, all fields black (after a save).
    virtual void resetToBlack() = 0;
    virtual void showList(const QList<ActivityRow>& rows, const QString& caption) = 0;
    virtual void setCurrentRow(int row) = 0;
    virtual void showClientNames(const QStringList& names) = 0;
    // The participants and the leader list built from them; the leader entry equal to the
    // text given is chosen (none when empty or absent).
    virtual void showParticipants(const QList<ParticipantLine>& lines, const QString& leader) = 0;
    virtual void setParticipantTick(int line, bool ticked) = 0;
    virtual void setNewActivityMode(bool on) = 0;
    // The new-activity dialog: the accepted number, or "" when cancelled.
    virtual QString askNewActivityNumber() = 0;
};

enum class SaveOutcome { Refused, Failed, Saved };

// The rules of ActivityForm's catalogue side: the list and its filters, the activity shown,
// the save, retiring, participants and the new-activity number.
class ActivityFormLogic
{
public:
    ActivityFormLogic(core::SessionState& session, ActivityStore& store, ActivityScreen& screen);

    // The first activation: the list from the database, the first activity shown.
    void firstActivation(const QDate& today);
    // RefreshGroups: the list (and the first time the GL accounts) read again; the client
    // choice back to all clients. False when the request failed (the former rows stay).
    bool refreshGroups();
    // RefreshTitleBarAndGrid: the filters applied to the rows read.
    void refreshTitleBarAndGrid();
    // DisplayFirstActivity: the activity just before the first one not ended by today.
    void displayFirstActivity(const QDate& today);
    // CmdShowDetails on the listed row (grid order).
    void showRow(int row);
    // CmdShowDetails on the recordset row of that RecordID; false when the list lacks it.
    bool showRecord(qint64 recordID);

    // The list's filters.
    void setKeywordFilter(const KeywordFilter& filter) { keywords_ = filter; }
    const KeywordFilter& keywordFilter() const { return keywords_; }
    void setClientFilter(const QString& clientName) { client_ = clientName; }

    SaveOutcome save();
    // cmdDeleteActivity: asks, retires the activity shown, reloads the list.
    bool retire(const QDate& today);
    // CmdNewActivity.
    void newActivity();
    // The dialog's OK: the message that refuses the typed number, or "" when it is accepted.
    static QString numberRefusal(const QString& trimmed);

    // A participant box changed by the user; the box then shows what is stored.
    void participantChanged(int line, bool ticked);
    // RefreshMembres: the participants of the activity on the card, the leader given chosen.
    void refreshParticipants(const QString& leader, const QDate& today = QDate::currentDate());

    // Leaving an account box (index 0 to 3): true when accepted; otherwise the message was
    // shown and the box is to be emptied. expenseNote tells the note's visibility afterwards.
    bool checkAccount(int index, const QString& trimmed, bool& expenseNote) const;
    // The GL account lists of the window (number, name, type as shown).
    const QStringList& glNumbers() const { return glNumbers_; }
    const QStringList& glTypes() const { return glTypes_; }

    const ActivityList& list() const { return list_; }
    const QList<ActivityRow>& rows() const { return rows_; }
    bool newActivityMode() const { return newMode_; }
    qint64 shownRecordID() const { return shownRecordID_; }
    const QList<ParticipantLine>& participants() const { return participants_; }

private:
    void fillAccounts(const core::Recordset& rs);
    ActivityCard cardFrom(int recordsetRow, CardLook& look) const;
    void endNewMode();

    core::SessionState& session_;
    ActivityStore& store_;
    ActivityScreen& screen_;
    ActivityList list_;
    QList<ActivityRow> rows_;
    KeywordFilter keywords_;
    QString client_;
    QStringList glNumbers_;
    QStringList glNames_;
    QStringList glTypes_;
    QList<ParticipantLine> participants_;
    qint64 shownRecordID_ = 0;
    bool hasShown_ = false;
    bool newMode_ = false;
    // The card's save whose answer was lost, settled before the next write; whether the card
    // still holds that activity, and whether it is known stored with its row still to find.
    core::PendingSave pending_;
    bool onPending_ = false;
    bool pendingStored_ = false;
    // The number and type the participants were read for.
    QString participantsNumber_;
};

} // namespace quorvane::activities
