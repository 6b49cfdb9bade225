#pragma once

#include "core/data/recordset.h"
#include "groupings/grouping_list.h"
#include "groupings/grouping_store.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::groupings
{

// The activity fields of the design shared with the activity window, as a grouping shows them:
// shown with the grouping and cleared with the record, never written by its save.
struct ActivityFields {
    QString code;
    QString startDate;
    QString percent;
    bool finished = false;
    bool fixedPrice = false;
    bool billable = false;
};

// What the groupings window's logic asks of its screen.
class GroupingsScreen
{
public:
    virtual ~GroupingsScreen() = default;
    // The record as its boxes hold it.
    virtual GroupingRecord record() const = 0;
    // Fills the record; every box's saved value becomes what it shows, all black.
    virtual void showRecord(const GroupingRecord& record) = 0;
    // The emptied record of a pending new grouping: the number black, the name red, the member
    // frame hidden.
    virtual void showNewRecord(const QString& number, const QString& name) = 0;
    // The shared design's activity fields of the grouping shown, saved values and all.
    virtual void showActivityFields(const ActivityFields& fields) { (void)fields; }
    // The saved values become the shown ones, all black (after a save).
    virtual void resetToBlack() = 0;
    virtual void showList(const QList<GroupingRow>& rows, SortColumn column, bool descending) = 0;
    // The highlighted row of the list (-1: none).
    virtual void setCurrentRow(int row) = 0;
    // The member list, its Quantity total and the frame caption.
    virtual void showMembers(const core::Recordset& members, const QString& total,
                             const QString& caption) = 0;
    // The Add caption red while a new grouping is pending.
    virtual void setAddPending(bool pending) = 0;
    // The new-grouping dialog; false when cancelled.
    virtual bool askNewGrouping(QString& number, QString& name) = 0;
    // The list across groupings in the member grid, with its frame caption.
    virtual void showSelection(const core::Recordset& contacts, bool all, const QString& caption)
    {
        (void)contacts, (void)all, (void)caption;
    }
    // Back to one grouping at a time, showing none yet (after a grouping was made of a list).
    virtual void leaveMultipleMode() {}
    // The create command's busy mark (its caption red).
    virtual void setCreateBusy(bool busy) { (void)busy; }
};

// The rules of GroupingsForm: the list and its words filter, the grouping shown, the new
// grouping, the save, the members with their total, adding and removing.
class GroupingsFormLogic
{
public:
    GroupingsFormLogic(core::SessionState& session, GroupingStore& store, GroupingsScreen& screen);

    // The first activation: the list read, a grouping shown (or a new one asked for).
    void firstActivation(const QString& today);
    // RefreshGroups; false when the list could not be read (the former one stays).
    bool refreshGroups();
    // DisplayGroupData: the rows through the words filter, in the recordset's order.
    void displayGroupData();
    // DisplayFirstActivity.
    void displayFirstActivity(const QString& today);
    // The listed row the user clicked (list order).
    void showRow(int row);
    // The header click; `marked` is true when the click was the user's in normal mode.
    void sortBy(SortColumn column, bool marked);

    void setWordsFilter(const WordsFilter& f) { words_ = f; }
    const WordsFilter& wordsFilter() const { return words_; }

    // CmdNewActivity.
    void newGrouping();
    // cmdSave; false when nothing was written.
    bool save();

    // RefreshMembres for the grouping shown.
    void refreshMembers();
    // cmdAddContact; the card's last contact.
    bool addMember(const QString& contactNumber, const QString& contactName);
    // cmdEraseContact on these contact numbers.
    bool removeMembers(const QStringList& contactNumbers);

    // cmdShowSelections on the chosen groupings' numbers; false when none is chosen or the list
    // could not be read (the former one stays).
    bool showSelections(const QStringList& numbers, bool all);
    // cmdCreateGroup: a new grouping of `chosen` (the chosen members' numbers, or every listed
    // one when member selection is off). False when nothing was written; the mode, the list and
    // the selection then stay as they were.
    bool createFromSelection(const QStringList& chosen, bool memberSelection);
    bool creating() const { return creating_; }
    const core::Recordset& selectionList() const { return selection_; }

    // cmdExportMembers, before the rows are taken: the refusal and the question; true to go on.
    bool confirmMemberExport(bool memberSelection, int selectedRows);
    // Members.csv of these member rows, in that order, into the folder; the user is told the
    // outcome.
    bool writeMembers(const QList<int>& rows, const QString& folder, const QDateTime& now);
    // CmdExportGroups: Tasks.csv of the whole list; the grouping shown is listed again. The
    // path written, or empty.
    QString exportGroups(const QString& folder);

    // The Quantity total of a member list in the system's decimal mark, followed by a blank.
    static QString QuantityTotal(const core::Recordset& members, QChar decimalMark);

    const QList<GroupingRow>& rows() const { return rows_; }
    const core::Recordset& list() const { return list_; }
    const core::Recordset& members() const { return members_; }
    bool pending() const { return pending_; }
    qint64 shownRecordID() const { return shownRecordID_; }
    const QString& shownNumber() const { return shownNumber_; }

private:
    void showRecordsetRow(int rsRow);
    int recordsetRowOf(qint64 recordID) const;

    core::SessionState& session_;
    GroupingStore& store_;
    GroupingsScreen& screen_;
    core::Recordset list_;
    QList<GroupingRow> rows_;
    core::Recordset members_;
    WordsFilter words_;
    SortColumn sortColumn_ = SortColumn::Date;
    bool descending_ = false;
    bool sorted_ = true; // the Date header red after a fill
    qint64 shownRecordID_ = 0;
    QString shownNumber_;
    bool hasShown_ = false;
    bool pending_ = false;
    core::Recordset selection_;
    bool creating_ = false;
};

} // namespace quorvane::groupings
