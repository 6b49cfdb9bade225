#pragma once

#include "core/data/recordset.h"
#include "core/data/row_reader.h"
#include "followups/followup_list_query.h"
#include "followups/topic_history.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::followups
{

class FollowUpScreen;

// One active member of the team, as the first refresh reads them.
struct Member {
    QString fullName;
    QString permissions;
    // The notice entry: the address(es), or "-" when the member wants no notices.
    QString email;
};

// The editor of the next entry (slot 0 of the history pane at the top).
struct EntryEditor {
    QString subjectName; // the typed name of a new topic, else the topic key
    bool subjectEditable = false;
    bool dueChecked = true;
    QString dueText;
    QString status;
    QStringList referralChoices;
    QString referral; // the referral box's text
};

// The rules of FollowUpForm: the list and its filters, the row looks and the alert, the topic
// history and its paging, writing entries, the notices, the lamps. The widget copies its
// controls into the public state below before a command and shows it afterwards.
class FollowUpFormLogic
{
public:
    FollowUpFormLogic(core::SessionState& session, FollowUpScreen& screen);

    // ---- State the window shows and sets ----
    bool WindowActivated = false;
    bool ListLoading = false;
    bool GridClicked = false;
    bool NewTopicMode = false;
    ListFilters filters;
    // One-contact mode: the box, its caption (the window title) and its tag.
    bool contactOnlyVisible = false;
    bool contactOnlyChecked = false;
    QString contactOnlyCaption;
    QString contactOnlyNumber;
    // The topic's contact key (txtContactNumber) and its display name (its tag).
    QString contactNumber;
    QString contactName;
    bool emailChecked = false;
    QString OwnEmailAddress;
    QString NoticeAddress;
    QString SavedReferral;
    QString SavedText;
    QString DraftText;
    std::vector<Member> members;
    QString caption;
    EntryEditor editor;
    TopicHistory history;
    int scrollPosition = 0;
    bool historyShown = false;
    // Lamps lit (0 to 5) and whether the box "refresh every 5 minutes" runs the timer.
    int lampsLit = 0;
    bool refreshEnabled = false;

    // ---- The list ----
    // CmdRefeshFollowUps: reads the list (and the members on the first refresh).
    void refresh();
    const core::Recordset& rows() const { return rows_; }
    // The referral choices of the list side: every member, then "Tous"/"All".
    QStringList listReferralChoices() const;
    // A heading click: the column sorted next and its direction.
    void headingClicked(const QString& column);
    // The one-contact box clicked (by the user or the contact card).
    void contactOnlyClicked(bool checked);

    // ---- Row looks (no request) ----
    bool isDueAndUnread(const core::RowReader& row) const;
    bool isDueCellRed(const core::RowReader& row) const;
    QString dueDateCell(const core::RowReader& row) const;
    QString referralCell(const core::RowReader& row) const;
    QString subjectCell(const core::RowReader& row) const;
    // Whether any listed topic is due and unread for the user.
    bool alertRaised() const { return alert_; }

    // ---- The topic ----
    // CmdShowDetails on a row of the list.
    void openTopic(int row);
    // CmdAddFollowUp.
    void newTopic();
    // VScroll_Change.
    void scrollTo(int position);
    // The editor's text changed (while it is the editor).
    void draftChanged(const QString& text);
    // CheckRappel clicked.
    void dueCheckClicked(bool checked);
    // A date from the date picker.
    void pickedDate(const QString& date);
    // cmdSave: true when the entry was stored.
    bool save();
    // The back-to-list button's caption for the draft and the pane.
    QString chercherCaption() const;
    // The topic's key (the subject box of an existing topic).
    QString topicKey() const { return topicKey_; }

    // ---- E-mail ----
    void emailCheckClicked(bool checked);
    void emailAddressClicked();
    // The outcome of the notices sent after a save (reported once).
    void noticesDone(int failed);

    // ---- Lamps ----
    void refreshBoxClicked(bool checked);
    // One minute passed.
    void tick();
    static QColor LampColour(int lamp, bool lit);

    // ---- Reports ----
    // Title, subtitle and file path of the two reports.
    QString listReportTitle() const;
    QString topicReportTitle() const;
    QString topicReportSubtitle() const;
    // The lines of the topic report's tables.
    QStringList topicReportLines() const;

    bool ticketMode() const;
    bool readOnly() const;

private:
    void fillMembers(const core::Recordset& rs);
    void resetTimer();
    void computeAlert();
    QStringList membersWithRightOn(int slot) const;
    void selectReferral(const QString& name, bool lastWhenMissing);
    QString contactCaptionPart(const QString& number) const;
    void sendNoticesAfterSave(const QString& dueDay);
    void offerTicketSummary();
    QString relayUrl(const QString& to, const QString& subject, const QString& body,
                     const QString& toUrl) const;

    core::SessionState& session_;
    FollowUpScreen& screen_;
    core::Recordset rows_;
    bool alert_ = false;
    QString topicKey_;
    qint64 topicRecordId_ = 0;
    QStringList pendingSummary_;
};

} // namespace quorvane::followups
