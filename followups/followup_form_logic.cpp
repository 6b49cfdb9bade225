#include "followups/followup_form_logic.h"

#include <algorithm>

#include "contacts/contacts_session.h"
#include "core/data/server_call.h"
#include "core/data/update.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "followups/followup_form_texts.h"
#include "followups/followup_rules.h"
#include "followups/followup_screen.h"
#include "followups/followup_store.h"
#include "followups/mail_relay.h"
#include "shared_windows/reports/html_report_writer.h"

namespace quorvane::followups
{

namespace
{
const QString kDay = QStringLiteral("yyyy-MM-dd");
const QString kStamp = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString col(const char* name)
{
    return QString::fromLatin1(name);
}

void refuse(FollowUpText text)
{
    core::ShowMessage(Tr(text), core::MsgIcon::Critical, core::MsgButtons::Ok,
                      QString::fromLatin1(core::kSoundExclamation));
}
} // namespace

FollowUpFormLogic::FollowUpFormLogic(core::SessionState& session, FollowUpScreen& screen)
    : session_(session), screen_(screen)
{
}

bool FollowUpFormLogic::ticketMode() const
{
    return rules::TicketMode(session_.CurrentTeam);
}

bool FollowUpFormLogic::readOnly() const
{
    return session_.CurrentUserID == QLatin1String("READONLY");
}

// ---- The list ----

void FollowUpFormLogic::refresh()
{
    NewTopicMode = false;
    historyShown = false;
    caption = contactOnlyChecked ? contactOnlyCaption
                                 : Tr(FollowUpText::CaptionFor) + session_.UserFullName;
    filters.contactOnly = contactOnlyChecked ? contactOnlyNumber : QString();
    const QDate today = rules::Today(session_);
    const core::SqlStatement list = FollowUpListQuery::List(session_, filters, today);
    core::ServerCallRetry call(session_);
    if (members.empty()) {
        std::optional<core::Recordset> memberRows;
        std::optional<core::Recordset> listRows;
        call.ReturnTwoRs(FollowUpListQuery::Members(session_, today), list, memberRows, listRows);
        if (call.ok() && memberRows && listRows) {
            rows_ = std::move(*listRows);
            fillMembers(*memberRows);
            editor.referralChoices = listReferralChoices();
        }
    } else {
        std::optional<core::Recordset> listRows = call.ReturnRs(list);
        if (call.ok() && listRows)
            rows_ = std::move(*listRows);
    }
    GridClicked = false;
    computeAlert();
    screen_.showList();
    screen_.showAlert(alert_);
    if (lampsLit >= 5) {
        // The list just read keeps its filter; the next refresh lists all the user's topics.
        ListLoading = true;
        contactOnlyChecked = false;
        ListLoading = false;
    }
    resetTimer();
}

void FollowUpFormLogic::fillMembers(const core::Recordset& rs)
{
    members.clear();
    for (int r = 0; r < rs.rowCount(); ++r) {
        const core::RowReader row(rs, r);
        const QString name = core::TrimBlanks(row.text(col("eFirstName")) + QLatin1Char(' ') +
                                              row.text(col("eContactName")))
                                 .trimmed();
        if (name.isEmpty())
            continue;
        QString address = row.trimmed(col("eEmail"));
        const bool wantsCopies = row.integer(col("EmailFollowUps")) != 0;
        if (name == session_.UserFullName) {
            OwnEmailAddress = address;
            if (wantsCopies) {
                ListLoading = true;
                emailChecked = true;
                ListLoading = false;
            }
        } else if (!wantsCopies) {
            address = QStringLiteral("-");
        }
        if (address.isEmpty())
            address = QStringLiteral("-");
        members.push_back({name, row.text(col("Permissions")), address});
    }
}

QStringList FollowUpFormLogic::listReferralChoices() const
{
    QStringList names;
    for (const Member& m : members)
        names << m.fullName;
    names << (session_.isFrench() ? QString::fromLatin1(rules::kEveryone)
                                  : QString::fromLatin1(rules::kEveryoneEnglish));
    return names;
}

void FollowUpFormLogic::headingClicked(const QString& column)
{
    const bool wasAscending =
        filters.sortField.compare(column, Qt::CaseInsensitive) == 0 && !filters.descending;
    filters.sortField = column;
    filters.descending = wasAscending;
    GridClicked = false;
}

void FollowUpFormLogic::contactOnlyClicked(bool checked)
{
    if (ListLoading)
        return;
    contactOnlyChecked = checked;
    if (WindowActivated)
        core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    refresh();
}

void FollowUpFormLogic::computeAlert()
{
    alert_ = false;
    for (int r = 0; r < rows_.rowCount() && !alert_; ++r)
        alert_ = isDueAndUnread(core::RowReader(rows_, r));
}

// ---- Row looks ----

bool FollowUpFormLogic::isDueAndUnread(const core::RowReader& row) const
{
    if (!WindowActivated)
        return false;
    const QString due = core::FormatDateSql(row.value(col("FollowUpDate")));
    const QString today = rules::Today(session_).toString(kDay);
    return !due.isEmpty() && due.left(10) <= today && row.integer(col("SeenByReferredTo")) == 0 &&
           row.text(col("ReferredToName")) == session_.UserFullName;
}

bool FollowUpFormLogic::isDueCellRed(const core::RowReader& row) const
{
    if (!WindowActivated)
        return false;
    const QString due = core::TrimBlanks(core::FormatDateSql(row.value(col("FollowUpDate"))));
    return !due.isEmpty() && due.left(10) <= rules::Today(session_).toString(kDay);
}

QString FollowUpFormLogic::dueDateCell(const core::RowReader& row) const
{
    if (!WindowActivated)
        return row.text(col("FollowUpDate"));
    const QString due = core::FormatDateSql(row.value(col("FollowUpDate")));
    if (due.isEmpty())
        return QString();
    if (due.left(10) >= QLatin1String(rules::kClosedFrom))
        return rules::ClosedWord(session_.isFrench());
    return due;
}

QString FollowUpFormLogic::referralCell(const core::RowReader& row) const
{
    QString value = row.text(col("ReferredToName"));
    if (!WindowActivated)
        return value;
    if (value == session_.UserFullName)
        value = Tr(FollowUpText::By) + row.text(col("LastUpdatedBy"));
    return rules::ShownReferral(value, !session_.isFrench());
}

QString FollowUpFormLogic::subjectCell(const core::RowReader& row) const
{
    const QString key = row.text(col("FollowUpSubject"));
    if (!WindowActivated)
        return key;
    return rules::ShownSubjectName(key, row.text(col("ContactType")), !session_.isFrench());
}

// ---- The topic ----

QStringList FollowUpFormLogic::membersWithRightOn(int slot) const
{
    QStringList names;
    if (slot < 0)
        return names;
    for (const Member& m : members) {
        if (rules::HasFollowUpRight(m.permissions, slot))
            names << m.fullName;
    }
    return names;
}

void FollowUpFormLogic::selectReferral(const QString& name, bool lastWhenMissing)
{
    if (editor.referralChoices.contains(name))
        editor.referral = name;
    else if (lastWhenMissing && !editor.referralChoices.isEmpty())
        editor.referral = editor.referralChoices.last();
    else
        editor.referral.clear();
}

QString FollowUpFormLogic::contactCaptionPart(const QString& number) const
{
    const rules::ContactKeyParts parts = rules::ExtractContactType(number);
    const int slot = rules::ContactTypeSlot(session_, parts.typeWord);
    if (slot < 0)
        return QString();
    const int own = core::PermissionAt(session_.UserPermissions, slot).unicode() - 32;
    if (own <= 0)
        return QString();
    return QStringLiteral(" - ") + session_.ContactTypeNames[slot] + QStringLiteral(": '") +
           parts.number + QStringLiteral("' ");
}

void FollowUpFormLogic::openTopic(int rowIndex)
{
    if (WindowActivated)
        core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    if (rowIndex < 0 || rowIndex >= rows_.rowCount())
        return;
    NewTopicMode = false;
    const core::RowReader row(rows_, rowIndex);
    topicRecordId_ = row.integer(col("RecordID"));
    topicKey_ = row.text(col("FollowUpSubject"));
    contactNumber = row.text(col("ContactNumber"));
    const QString referredTo = row.text(col("ReferredToName"));
    const QString author = row.text(col("LastUpdatedBy"));
    const QString status = row.text(col("Status"));

    QString captionPart;
    if (contactNumber.trimmed().isEmpty()) {
        editor.referralChoices.clear();
        for (const Member& m : members)
            editor.referralChoices << m.fullName;
    } else {
        const int slot =
            rules::ContactTypeSlot(session_, rules::ExtractContactType(contactNumber).typeWord);
        captionPart = contactCaptionPart(contactNumber);
        // A key whose type matches no slot offers nobody rather than read past the rights.
        editor.referralChoices = membersWithRightOn(slot);
    }
    const QString name =
        rules::ShownSubjectName(topicKey_, row.text(col("ContactType")), !session_.isFrench());
    const QString topicCaption = QLatin1Char('\'') + name + QLatin1Char('\'') + captionPart;
    selectReferral(author == session_.UserFullName ? referredTo : author, true);

    historyShown = true;
    editor.status = ticketMode() ? QString() : status;
    editor.subjectName = topicKey_;
    editor.subjectEditable = false;

    core::ServerCallRetry call(session_);
    const std::optional<core::Recordset> topic =
        call.ReturnRs(FollowUpStore::ReadTopic(session_.CurrentTeam, topicKey_, contactNumber));
    const core::Recordset rs = call.ok() && topic ? *topic : core::Recordset();
    if (!rs.isEmpty())
        core::SyncServerClock(session_, rs);
    history.load(rs, session_.isFrench());

    DraftText.clear();
    editor.dueChecked = true;
    editor.dueText = rules::Today(session_).toString(kDay);
    const int n = history.EntryCount();
    caption = (n == 1 ? Tr(FollowUpText::FirstFollowUp)
                      : QString::number(n) + Tr(FollowUpText::FollowUpsCount)) +
              topicCaption;
    scrollPosition = 0;
    screen_.showHistory();

    if (!rs.isEmpty() && !readOnly()) {
        const core::RowReader newest(rs, 0);
        if (newest.integer(col("SeenByReferredTo")) == 0 &&
            newest.text(col("ReferredToName")) == session_.UserFullName) {
            core::ServerCallRetry mark(session_, QStringLiteral("SeenByReferredTo=True"));
            mark.ExecuteSQL(FollowUpStore::SeenMark(session_.CurrentTeam, topicRecordId_));
        }
    }
}

void FollowUpFormLogic::newTopic()
{
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    NewTopicMode = true;
    if (members.empty()) {
        core::ShowMessage(Tr(FollowUpText::NoUser), core::MsgIcon::Critical);
        return;
    }
    editor.subjectEditable = true;
    editor.subjectName.clear();
    editor.status.clear();
    DraftText.clear();
    editor.dueChecked = true;
    editor.dueText = rules::Today(session_).toString(kDay);
    if (!contactNumber.trimmed().isEmpty()) {
        const int slot =
            rules::ContactTypeSlot(session_, rules::ExtractContactType(contactNumber).typeWord);
        editor.referralChoices = membersWithRightOn(slot);
    } else {
        editor.referralChoices.clear();
        for (const Member& m : members)
            editor.referralChoices << m.fullName;
    }
    selectReferral(session_.UserFullName, false);
    history.clear();
    topicKey_.clear();
    topicRecordId_ = 0;
    scrollPosition = 0;
    historyShown = true;
    if (!contactOnlyChecked) {
        // A topic started from the user's own list is about no contact.
        contactNumber.clear();
        contactOnlyVisible = false;
    }
    caption =
        Tr(FollowUpText::NewTopicCaption) + (contactOnlyChecked ? contactOnlyCaption : QString());
    screen_.showHistory();
}

void FollowUpFormLogic::scrollTo(int position)
{
    scrollPosition = std::clamp(position, 0, history.EntryCount());
}

void FollowUpFormLogic::draftChanged(const QString& text)
{
    DraftText = text.left(rules::kTextWidth);
}

QString FollowUpFormLogic::chercherCaption() const
{
    if (!DraftText.trimmed().isEmpty())
        return Tr(FollowUpText::Cancel);
    if (NewTopicMode || history.EntryCount() == 0 || contactNumber.trimmed().isEmpty())
        return Tr(FollowUpText::ShowMyFollowUps);
    return Tr(FollowUpText::MyTopics);
}

void FollowUpFormLogic::dueCheckClicked(bool checked)
{
    editor.dueChecked = checked;
    editor.dueText =
        checked ? rules::Today(session_).toString(kDay) : rules::ClosedWord(session_.isFrench());
}

void FollowUpFormLogic::pickedDate(const QString& date)
{
    if (rules::ParseDueDate(date))
        editor.dueText = date;
}

bool FollowUpFormLogic::save()
{
    if (readOnly()) {
        core::ShowReadOnlyNotice();
        return false;
    }
    const std::optional<QDateTime> typedDue = rules::ParseDueDate(editor.dueText);
    if (editor.dueChecked && !typedDue) {
        refuse(FollowUpText::InvalidDueDate);
        return false;
    }
    if (editor.dueChecked && DraftText.trimmed().isEmpty()) {
        refuse(FollowUpText::NoMessage);
        return false;
    }
    if (ticketMode() && editor.status.trimmed().isEmpty()) {
        refuse(FollowUpText::NoCode);
        return false;
    }
    if (NewTopicMode && editor.subjectName.trimmed().isEmpty()) {
        refuse(FollowUpText::NoSubject);
        return false;
    }
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));

    const bool french = session_.isFrench();
    const QDateTime now = rules::Now(session_);
    const QDateTime due = typedDue ? *typedDue : now.addDays(rules::kNoDueDateDays);
    HistoryEntry entry;
    entry.WrittenAt = TopicHistory::WrittenAtText(now.toString(kStamp), french);
    entry.Author = session_.UserFullName;
    entry.ReferredTo = editor.referral;
    entry.Text = DraftText.left(rules::kTextWidth);
    entry.Status = editor.status.trimmed();
    entry.DueDate = rules::DueDateText(due.toString(kDay), french);

    const QString key = NewTopicMode ? rules::TopicKey(now, editor.subjectName) : topicKey_;
    const QString referral = rules::StoredReferral(editor.referral);

    // The summary is asked before the write and sent once the entry is stored.
    QString summaryUrl;
    if (ticketMode() && !NoticeAddress.isEmpty() && !OwnEmailAddress.isEmpty()) {
        TopicHistory withEntry = history;
        withEntry.addNewest(entry);
        const QString name = NewTopicMode ? editor.subjectName.trimmed().left(100)
                                          : rules::NoticeSubjectName(topicKey_);
        const QString question = Tr(FollowUpText::TicketSummaryQuestion) +
                                 session_.moduleState<contacts::ContactsSession>().LastContactName;
        if (core::ShowMessage(question, core::MsgIcon::Information, core::MsgButtons::YesNo) ==
            core::MsgAnswer::Yes) {
            const QString crlf = QStringLiteral("\r\n");
            QString body =
                QStringLiteral("Voici la liste à jour des évènements à propos de votre Billet.") +
                crlf + crlf;
            for (int i = 0; i < withEntry.EntryCount(); ++i) {
                const HistoryEntry& e = withEntry.entry(i);
                body += QStringLiteral("========= Statut: ") + e.Status.toUpper() +
                        QStringLiteral(" =========") + crlf;
                body += QStringLiteral("Entré le ") + e.WrittenAt + QStringLiteral(" par ") +
                        e.Author + crlf;
                body += QStringLiteral("Référé à ") + e.ReferredTo;
                if (e.WrittenAt.left(10) != e.DueDate.left(10))
                    body += QStringLiteral(" pour suivi le ") + e.DueDate;
                body += crlf + QStringLiteral("Résumé: ") + e.Text + crlf + crlf;
            }
            summaryUrl = relayUrl(SavedReferral,
                                  QStringLiteral("Votre Billet '") + name + QStringLiteral("'."),
                                  body, NoticeAddress);
        }
    }

    NewEntry row;
    row.key = key;
    row.text = entry.Text;
    row.dueDate = due.toString(kStamp);
    row.status = entry.Status;
    row.referral = referral;
    if (!contactNumber.trimmed().isEmpty()) {
        row.contactNumber = contactNumber;
        row.contactType = rules::ExtractContactType(contactNumber).typeWord;
    }
    core::ServerCallRetry call(session_);
    call.ExecuteSQL(FollowUpStore::AddEntry(session_.CurrentTeam, session_.SessionMachineID,
                                            session_.UserFullName,
                                            core::ServerNow(session_).toString(kStamp), row));
    if (!call.ok()) {
        // Nothing was written: the draft, the history and the boxes stay as they were.
        core::ShowMessage(Tr(FollowUpText::SaveFailed), core::MsgIcon::Critical,
                          core::MsgButtons::Ok, QString::fromLatin1(core::kSoundExclamation));
        return false;
    }

    if (NewTopicMode)
        history.clear();
    history.addNewest(entry);
    SavedText = entry.Text;
    SavedReferral = referral;
    DraftText.clear();
    editor.dueChecked = true;
    editor.dueText = rules::Today(session_).toString(kDay);
    editor.subjectName = key;
    editor.subjectEditable = false;
    topicKey_ = key;
    NewTopicMode = false;
    scrollPosition = 0;
    caption = Tr(FollowUpText::ListOfLast) + QString::number(history.EntryCount()) +
              Tr(FollowUpText::ListOfLastAbout) + key.mid(20, 99) + QLatin1Char('\'');
    screen_.showHistory();

    if (!summaryUrl.isEmpty() &&
        !core::DeploymentSettings::instance().value(QStringLiteral("MailRelayPageUrl")).isEmpty())
        screen_.sendNotices({summaryUrl});
    if (referral != QLatin1String(rules::kEveryone) && referral != session_.UserFullName &&
        due.date() == core::ServerNow(session_).date())
        sendNoticesAfterSave(due.toString(kDay));
    return true;
}

QString FollowUpFormLogic::relayUrl(const QString& to, const QString& subject, const QString& body,
                                    const QString& toUrl) const
{
    RelayMail mail;
    mail.to = to;
    mail.subject = subject;
    mail.body = body;
    mail.from = session_.UserFullName;
    mail.toUrl = toUrl.trimmed();
    mail.fromUrl = OwnEmailAddress;
    return MailRelay::RequestUrl(
        core::DeploymentSettings::instance().value(QStringLiteral("MailRelayPageUrl")), mail);
}

void FollowUpFormLogic::sendNoticesAfterSave(const QString&)
{
    const auto it = std::find_if(members.begin(), members.end(),
                                 [&](const Member& m) { return m.fullName == SavedReferral; });
    if (it == members.end() || it->email == QLatin1String("-"))
        return;
    if (core::DeploymentSettings::instance().value(QStringLiteral("MailRelayPageUrl")).isEmpty())
        return;
    if (OwnEmailAddress == QLatin1String("-") || OwnEmailAddress.isEmpty())
        OwnEmailAddress =
            core::DeploymentSettings::instance().value(QStringLiteral("RelayUnknownSender"));
    QStringList urls;
    for (const QString& address : MailRelay::NoticeAddresses(it->email)) {
        NoticeAddress = address;
        urls << relayUrl(SavedReferral, rules::NoticeSubjectName(topicKey_),
                         SavedText.left(rules::kTextWidth), address);
    }
    if (!urls.isEmpty())
        screen_.sendNotices(urls);
}

void FollowUpFormLogic::noticesDone(int failed)
{
    if (failed > 0)
        core::ShowMessage(Tr(FollowUpText::NoticeFailed), core::MsgIcon::Warning);
}

// ---- E-mail settings ----

void FollowUpFormLogic::emailCheckClicked(bool checked)
{
    if (ListLoading)
        return;
    if (readOnly()) {
        core::ShowReadOnlyNotice();
        return;
    }
    emailChecked = checked;
    core::ServerCallRetry call(session_);
    call.ExecuteSQL(core::Update(QStringLiteral("Employes"), session_.CurrentTeam)
                        .set(col("EmailFollowUps"), checked ? 1 : 0)
                        .set(col("MachineID"), session_.SessionMachineID)
                        .set(col("LastUpdatedBy"), session_.CurrentUserID)
                        .set(col("LastUpdatedDate"), core::ServerNow(session_).toString(kStamp))
                        .where(col("eContactNumber"), session_.UserEContactNumber));
}

void FollowUpFormLogic::emailAddressClicked()
{
    if (readOnly()) {
        core::ShowReadOnlyNotice();
        return;
    }
    const std::optional<QString> answer = screen_.askText(
        Tr(FollowUpText::EmailTitle), Tr(FollowUpText::EmailPrompt), OwnEmailAddress);
    const QString address = answer ? answer->trimmed() : QString();
    if (address.isEmpty() || address == OwnEmailAddress)
        return;
    OwnEmailAddress = address;
    core::ServerCallRetry call(session_);
    call.ExecuteSQL(core::Update(QStringLiteral("Employes"), session_.CurrentTeam)
                        .set(col("eEmail"), address)
                        .set(col("MachineID"), session_.SessionMachineID)
                        .set(col("LastUpdatedBy"), session_.CurrentUserID)
                        .set(col("LastUpdatedDate"), core::ServerNow(session_).toString(kStamp))
                        .where(col("eContactNumber"), session_.UserEContactNumber));
}

// ---- Lamps ----

void FollowUpFormLogic::resetTimer()
{
    lampsLit = 0;
    screen_.showLamps();
}

void FollowUpFormLogic::refreshBoxClicked(bool checked)
{
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    refreshEnabled = checked;
    resetTimer();
}

void FollowUpFormLogic::tick()
{
    const int reached = lampsLit;
    if (lampsLit < 5)
        ++lampsLit;
    if (reached >= 4 && !historyShown) {
        refresh();
        return;
    }
    screen_.showLamps();
}

QColor FollowUpFormLogic::LampColour(int lamp, bool lit)
{
    if (!lit)
        return QColor(255, 255, 255);
    if (lamp < 2)
        return QColor(0, 255, 0);
    if (lamp < 4)
        return QColor(255, 255, 0);
    return QColor(255, 0, 0);
}

// ---- Reports ----

QString FollowUpFormLogic::listReportTitle() const
{
    const QString today = rules::Today(session_).toString(kDay);
    return session_.isFrench() ? QStringLiteral("Liste des Suivis pour ") + session_.UserFullName +
                                     QStringLiteral(" en date du ") + today
                               : QStringLiteral("Follow up list for ") + session_.UserFullName +
                                     QStringLiteral(" as of ") + today;
}

QString FollowUpFormLogic::topicReportTitle() const
{
    const QString name = editor.subjectName.mid(20, 99);
    return session_.isFrench() ? QStringLiteral("Suivis a propos de ") + name
                               : QStringLiteral("Follow ups about ") + name;
}

QString FollowUpFormLogic::topicReportSubtitle() const
{
    const QString number = contactNumber.trimmed();
    if (number.isEmpty())
        return QString();
    const int blank = number.indexOf(QLatin1Char(' '));
    const QString part = blank < 0 ? number : number.mid(blank).trimmed();
    return (session_.isFrench() ? QStringLiteral("pour le ") : QStringLiteral("for ")) + part;
}

QStringList FollowUpFormLogic::topicReportLines() const
{
    using shared_windows::HtmlReportWriter;
    const QString s = QStringLiteral(" vAlign=\"top\" height=\"16\"><b><font color=\"#000000\" "
                                     "weight=\"1\" size=\"2\" face=\"Arial\"> ");
    const QString end = QStringLiteral("</font></b></td>");
    const auto head = [&](const char* width, const QString& text) {
        return QStringLiteral("<td width=\"%1\" align=\"center\" bgcolor=\"#C0C0C0\" ")
                   .arg(QLatin1String(width)) +
               s + text + end;
    };
    const auto cell = [&](const char* width, const QString& text) {
        return QStringLiteral("<td width=\"%1\" align=\"center\" bgcolor=\"#FFFFFF\" ")
                   .arg(QLatin1String(width)) +
               s + text + end;
    };
    QStringList lines;
    for (int i = 0; i < history.EntryCount(); ++i) {
        const HistoryEntry& e = history.entry(i);
        QString due = e.DueDate;
        if (due.left(10) >= QLatin1String(rules::kClosedFrom))
            due = rules::ClosedWord(session_.isFrench());
        lines << QStringLiteral("<table borderColor=\"#000000\" height=\"47\" cellSpacing=\"2\" "
                                "borderColorDark=\"#000000\" cellPadding=\"0\" width=\"99%\" "
                                "borderColorLight=\"#000000\" border=\"3\">");
        lines << QStringLiteral("<tr vAlign=\"top\">");
        lines << head("22%", QStringLiteral("Référé à"));
        lines << head("14%", QStringLiteral("À suivre le"));
        lines << head("14%", QStringLiteral("Code"));
        lines << head("50%", QStringLiteral("Fait par et Date"));
        lines << QStringLiteral("</tr><tr vAlign=\"top\">");
        lines << cell("22%", HtmlReportWriter::Escape(e.ReferredTo));
        lines << cell("14%", HtmlReportWriter::Escape(due));
        lines << QStringLiteral("<td width=\"14%\" align=\"center\" bgcolor=\"#FFFFFF\" ") + s +
                     HtmlReportWriter::Escape(e.Status) + QStringLiteral("&nbsp;") + end;
        lines << cell("50%", QStringLiteral("Fait par ") + HtmlReportWriter::Escape(e.Author) +
                                 QStringLiteral(" le ") + HtmlReportWriter::Escape(e.WrittenAt));
        lines << QStringLiteral("</tr><tr vAlign=\"top\">");
        lines << QStringLiteral(
                     "<td width=\"100%\" colspan=\"4\" align=\"left\" bgcolor=\"#FFFFFF\" ") +
                     s + HtmlReportWriter::Escape(e.Text) + end;
        lines << QStringLiteral("</table><br/>");
    }
    return lines;
}

} // namespace quorvane::followups
