/*
 * Runs the user administration form without drawing it: lists users, turns a stored row into a
 * profile, checks an edited profile and writes it back. Showing a user or starting a new one sets
 * the state the saves rely on: row ID, add mode, edited rights text and the two saved lists.
 * Saving first settles an earlier write of unknown outcome, then checks, writes the contact row
 * and the user row, and reloads the list. A smaller save covers the time rights alone. The
 * session's own rights and menus are refreshed when the signed-in user is the one edited.
 */
#include "admin/users/admin_usager_form_logic.h"

#include "admin/admin_usager_form_texts.h"
#include "admin/employe_store.h"
#include "admin/users/time_sheet_rights.h"
#include "admin/users/user_contact_row.h"
#include "admin/users/user_id_rules.h"
#include "core/data/row_reader.h"
#include "core/ui/menu_permissions_hook.h"
#include "core/values/date_refusal.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

namespace quorvane::admin
{

using namespace core;

// Stands in the password boxes for a stored password. It passes the checks for an empty or
// differing password, and save leaves the password unset while this text is still there.
const QString AdminUsagerFormLogic::kStoredPasswordPlaceholder = QStringLiteral("********");

namespace
{
// Stored as the end date of an active user without one; showUser turns it back into an empty box.
const QString kNoEnd = QStringLiteral("2099-01-01");

// The outer trim drops the joining blank when one part is empty, so an empty first name with "Roy"
// gives "Roy" and not " Roy".
QString fullName(const QString& first, const QString& family)
{
    return (first.trimmed() + QLatin1Char(' ') + family.trimmed()).trimmed();
}

// Index 0 gives one blank and not an empty text; showUser trims what it reads, so that blank comes
// back as index 0. An index outside 0 to 2 gives an empty text.
QString titleWord(int index)
{
    switch (index) {
    case 0:
        return QStringLiteral(" ");
    case 1:
        return QStringLiteral("Madame");
    case 2:
        return QStringLiteral("Monsieur");
    default:
        return QString();
    }
}

// The extra text is joined on directly, with no separator, so a caller's text must bring its own
// spacing.
void critical(AdminText text, const QString& extra = QString(), const QString& sound = QString())
{
    ShowMessage(AdminUsagerText(text) + extra, MsgIcon::Critical, MsgButtons::Ok, sound);
}
} // namespace

// The stored word must match exactly, case included; anything else, an empty title too, comes back
// unchanged.
QString ShortTitle(const QString& stored, bool french)
{
    if (stored == QLatin1String("Monsieur"))
        return french ? QStringLiteral("M.") : QStringLiteral("Mr.");
    if (stored == QLatin1String("Madame"))
        return french ? QStringLiteral("Mme") : QStringLiteral("Ms.");
    return stored;
}

// The size is tested before the third character is read, so short and empty texts are safe to
// pass. Offset 19 counts from zero, and at most 50 characters are taken from there.
QString ShownMachineID(const QString& stored)
{
    // A machine ID recorded with a blank third character carries the number from its 20th
    // character on.
    const QString id =
        stored.size() >= 3 && stored.at(2) == QLatin1Char(' ') ? stored.mid(19, 50) : stored;
    return id.trimmed();
}

// The rights text starts at full length, all blanks, so the contact rights methods have a complete
// text to work on before a user is shown.
AdminUsagerFormLogic::AdminUsagerFormLogic(SessionState& session, EmployeStore& store,
                                           AdminUsagerScreen& screen)
    : session_(session), store_(store), screen_(screen),
      editedPermissions_(kPermissionsLength, QLatin1Char(' '))
{
}

// The search is remembered even when the query fails, because save repeats it to reload the list.
// On failure users_ keeps its earlier rows.
bool AdminUsagerFormLogic::ChercherUsagers(const UserSearch& search)
{
    search_ = search;
    const auto rs = store_.listUsers(search, today_);
    if (!rs)
        return false;
    users_ = *rs;
    return true;
}

// Counts over the rows now in users_ only, so it has to run again after each reload.
// adminBoxEnabled depends on the administrator count.
void AdminUsagerFormLogic::recount()
{
    administratorCount_ = 0;
    teamUsesAccounting_ = false;
    teamUsesProcurement_ = false;
    for (int row = 0; row < users_.rowCount(); ++row) {
        const QString p = RowReader(users_, row).text(QStringLiteral("Permissions"));
        if (PermissionAt(p, kUserAdministrationPosition) == QLatin1Char('1'))
            ++administratorCount_;
        // A stored rights text loses its trailing blanks, so a position beyond the end of a
        // text is a blank; only a user without any rights text counts as holding the right.
        const auto holds = [&p](int position) {
            // Positions count from 1. With a text of 3 characters, position 5 is not held; with an
            // empty text it is. A '0' is not a blank and so counts as held here, unlike the
            // administrator test above, which wants '1'.
            return p.isEmpty() || (p.size() >= position && p.at(position - 1) != QLatin1Char(' '));
        };
        if (holds(kAccountingPosition))
            teamUsesAccounting_ = true;
        if (holds(kProcurementPosition))
            teamUsesProcurement_ = true;
    }
}

// Fills two pairs of parallel lists: entry i of a name list belongs to entry i of its ID list, so
// both must be appended together. The lists come from the rows loaded at that moment and are not
// refilled by save, which appends new users itself.
void AdminUsagerFormLogic::prepareHiddenLists()
{
    listAllUserIDs_.clear();
    listAllUserNames_.clear();
    listApproverUserIDs_.clear();
    listApproverNames_.clear();
    const QString today = today_.toString(QStringLiteral("yyyy-MM-dd"));
    for (int row = 0; row < users_.rowCount(); ++row) {
        const RowReader r(users_, row);
        const QString p = r.text(QStringLiteral("Permissions"));
        const QString id = r.text(QStringLiteral("UserID")).toUpper();
        const QString name =
            fullName(r.text(QStringLiteral("eFirstName")), r.text(QStringLiteral("eContactName")));
        if (PermissionAt(p, kTimeSheetViewingPosition) == QLatin1Char('1')) {
            listApproverUserIDs_.append(id);
            listApproverNames_.append(name);
        }
        // Dates in year-month-day text sort in calendar order, so a text comparison is enough. The
        // end date itself still counts as active: with "2030-05-31" the user turns inactive on
        // 2030-06-01.
        const bool active = r.integer(QStringLiteral("Actif")) != 0 &&
                            !(r.dateText(QStringLiteral("ActiveUntilDate")) < today);
        // The first character is the active flag: "1ROY" is an active ROY, "0ROY" an inactive one.
        // Readers strip it with mid(1). The approver IDs above carry no such flag.
        listAllUserIDs_.append((active ? QStringLiteral("1") : QStringLiteral("0")) + id);
        listAllUserNames_.append(name);
    }
    recount();
}

// Returns -1 when the record is not among the loaded rows, which may simply mean the current
// search leaves it out.
int AdminUsagerFormLogic::rowOfRecordID(qint64 id) const
{
    for (int row = 0; row < users_.rowCount(); ++row) {
        if (RowReader(users_, row).integer(QStringLiteral("ID")) == id)
            return row;
    }
    return -1;
}

// The given ID is normalized and the stored one upper-cased, so case does not matter. Returns -1
// when no loaded row matches.
int AdminUsagerFormLogic::rowOfUser(const QString& userID) const
{
    const QString id = NormalizedUserID(userID);
    for (int row = 0; row < users_.rowCount(); ++row) {
        if (RowReader(users_, row).text(QStringLiteral("UserID")).toUpper() == id)
            return row;
    }
    return -1;
}

// Besides building the profile, this makes the row the target of later saves and ends add mode. A
// row out of range returns a default profile and leaves that state untouched. Clearing onPending_
// keeps a late answer about an earlier insert from being applied to the user now shown.
UserProfile AdminUsagerFormLogic::showUser(int row)
{
    UserProfile p;
    if (row < 0 || row >= users_.rowCount())
        return p;
    const RowReader r(users_, row);
    shownUserRowID_ = int(r.integer(QStringLiteral("ID")));
    addMode_ = false;
    onPending_ = false;
    p.userID = r.text(QStringLiteral("UserID"));
    p.password = kStoredPasswordPlaceholder;
    p.passwordCopy = kStoredPasswordPlaceholder;
    p.active = r.integer(QStringLiteral("Actif")) != 0;
    const QString until = r.dateText(QStringLiteral("ActiveUntilDate"));
    // An inactive user shows no end date, since save stores a fixed past date for him that nobody
    // typed.
    p.activeUntil = (!p.active || until == kNoEnd) ? QString() : until;
    p.firstName = r.text(QStringLiteral("eFirstName"));
    p.familyName = r.text(QStringLiteral("eContactName"));
    p.keywords = r.trimmed(QStringLiteral("Groups"));
    p.employeeNumber = r.trimmed(QStringLiteral("EmployeeNumber"));
    p.email = r.text(QStringLiteral("eEmail"));
    const QString title = r.trimmed(QStringLiteral("eSexe"));
    // -1 marks a stored title that is none of the known choices, so it is not confused with the
    // blank title at 0.
    p.titleIndex = title.isEmpty()                      ? 0
                   : title == QLatin1String("Madame")   ? 1
                   : title == QLatin1String("Monsieur") ? 2
                                                        : -1;
    editedPermissions_ = PadPermissions(r.text(QStringLiteral("Permissions")));
    // The blank on each side gives the first and last words the same borders as the others. An
    // empty list becomes two blanks, the same value prepareNewUser sets.
    savedCategories_ =
        QLatin1Char(' ') + r.trimmed(QStringLiteral("ActivityCategories")) + QLatin1Char(' ');
    savedViewers_ = QLatin1Char(' ') + r.trimmed(QStringLiteral("TimeSheetViewers")).toUpper() +
                    QLatin1Char(' ');
    p.rights = DecodeUserRights(editedPermissions_);
    // A null column reads as access to all; only a stored 0 restricts the user.
    p.accessToAll =
        r.isNull(QStringLiteral("AccessToAll")) || r.integer(QStringLiteral("AccessToAll")) != 0;
    // The columns are numbered 1 to 6, the arrays 0 to 5.
    for (int n = 0; n < 6; ++n) {
        p.accessTo[n] = r.integer(QStringLiteral("AccessTo%1").arg(n + 1)) != 0;
        p.machineIDs[n] = ShownMachineID(r.text(QStringLiteral("MachineID%1").arg(n + 1)));
        const QDateTime at = r.dateTime(QStringLiteral("LoginDate%1").arg(n + 1));
        p.loginDates[n] =
            at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd - HH:mm")) : QString();
        p.windowsIDs[n] = r.text(QStringLiteral("WindowsID%1").arg(n + 1));
    }
    // Index 0 means no known branch, so list positions are shifted by one: the second branch, at
    // position 1, is shown as 2, and save takes 1 off again.
    const int branch = branches_.indexOf(r.trimmed(QStringLiteral("Succursale")));
    p.branchIndex = branch < 0 ? 0 : branch + 1;
    return p;
}

// Sets up add mode with no row ID; nothing is written until save. Only the rights can be taken
// over from the current profile, while the other fields start from their defaults.
UserProfile AdminUsagerFormLogic::prepareNewUser(const QString& userID, bool reuse,
                                                 const UserProfile& current)
{
    UserProfile p;
    p.userID = NormalizedUserID(userID);
    p.password.clear();
    p.passwordCopy.clear();
    addMode_ = true;
    shownUserRowID_ = 0;
    onPending_ = false;
    // With reuse, editedPermissions_ is deliberately left alone here, so contact type rights held
    // in that text carry over too. Otherwise it goes back to blanks, or the last shown user's
    // rights would leak into the new one.
    if (reuse) {
        p.rights = current.rights;
    } else {
        p.rights = UserRights::NewUserDefaults();
        editedPermissions_ = QString(kPermissionsLength, QLatin1Char(' '));
    }
    savedCategories_ = QStringLiteral("  ");
    savedViewers_ = QStringLiteral("  ");
    return p;
}

QString AdminUsagerFormLogic::saveCaption() const
{
    return AdminUsagerText(addMode_ ? AdminText::AddNewUser : AdminText::SaveChanges);
}

// Blanks around a list do not count as a change, nor does case in the viewers, which are kept in
// upper case.
bool AdminUsagerFormLogic::listsChanged(const QString& categories, const QString& viewers) const
{
    return categories.trimmed() != savedCategories_.trimmed() ||
           viewers.trimmed().toUpper() != savedViewers_.trimmed().toUpper();
}

// Writes only the rights text and the two lists, each just when it changed; a field left unset in
// the update marks an unchanged one. It works on shownUserRowID_, so a stored user must be shown
// first.
SaveOutcome AdminUsagerFormLogic::saveTimeRights(const QString& shownUserID,
                                                 const TimeRightsEdit& e)
{
    if (session_.CurrentUserID == QLatin1String("READONLY")) {
        ShowReadOnlyNotice();
        return SaveOutcome::Refused;
    }
    int mask =
        (e.billsTime ? kProfileBillsTime : 0) | (e.canViewBranches ? kProfileAllBranches : 0);
    if (e.payment == ExpensePayment::WhenApproved)
        mask |= kProfilePayWhenApproved;
    if (e.payment == ExpensePayment::WhenAuthorized)
        mask |= kProfilePayWhenAuthorized;
    // Where branches are in use, either approval-based payment choice needs one picked; valid
    // indexes run from 1 to the number of branches.
    if (e.payment != ExpensePayment::Otherwise && !session_.BranchContactType.isEmpty() &&
        (e.branchIndex < 1 || e.branchIndex > branches_.size())) {
        critical(AdminText::MsgSelectBranchFirstTab);
        return SaveOutcome::Refused;
    }
    // A list cut to its column would lose or maim its last word.
    if (!FitsColumn(e.categories, kCategoriesListLength) ||
        !FitsColumn(e.viewers, kViewersListLength)) {
        critical(AdminText::MsgListTooLong);
        return SaveOutcome::Refused;
    }

    TimeRightsUpdate update;
    QString permissions = PadPermissions(editedPermissions_);
    // The mask is kept as one character, shifted by 32 to stay out of the control codes. Mask 0
    // gives a blank, the same as a position never set; mask 3 gives code 35, '#'.
    const QChar profile(char16_t(32 + mask));
    // The billing flag also has a position of its own, so a touched billing box forces the write
    // even when the profile character comes out the same.
    const bool profileChanged =
        PermissionAt(permissions, kProfilePosition) != profile || e.billsTimeChanged;
    if (profileChanged) {
        // This position is the inverse of the box: '1' means the user does not bill time.
        // Positions count from 1, hence the -1 for the index.
        permissions[kNoTimeBillingPosition - 1] = e.billsTime ? QLatin1Char('0') : QLatin1Char('1');
        permissions[kProfilePosition - 1] = profile;
        update.permissions = permissions;
    }
    const bool categoriesChanged =
        e.categories.trimmed().toUpper() != savedCategories_.trimmed().toUpper();
    if (categoriesChanged)
        update.activityCategories = StoredList(e.categories, false);
    const bool viewersChanged = e.viewers.trimmed().toUpper() != savedViewers_.trimmed().toUpper();
    if (viewersChanged)
        update.timeSheetViewers = StoredList(e.viewers, true);
    // Nothing to write counts as success, without a store call or a busy pointer.
    if (!profileChanged && !categoriesChanged && !viewersChanged)
        return SaveOutcome::Saved;

    // The screen puts the normal pointer back once the save has ended.
    screen_.setBusy(true);
    // Failing leaves the rights text and saved lists as they were, so the edits still count as
    // changed and can be saved again.
    if (!store_.updateTimeRights(shownUserRowID_, update)) {
        critical(AdminText::MsgSaveFailed);
        return SaveOutcome::Failed;
    }
    // Editing one's own row must also update the session, which otherwise keeps working with the
    // old rights until it is refreshed some other way.
    const bool ownRow = shownUserID == session_.CurrentUserID;
    if (profileChanged) {
        editedPermissions_ = permissions;
        if (ownRow)
            session_.UserPermissions = permissions;
    }
    if (categoriesChanged) {
        // The outer optional is set whenever categoriesChanged is true, so the arrow is valid
        // here. An inner one without a value is an emptied list, held as two blanks.
        savedCategories_ = update.activityCategories->value_or(QStringLiteral("  "));
        if (ownRow)
            session_.UserActivityCategories = savedCategories_.trimmed();
    }
    if (viewersChanged)
        savedViewers_ = update.timeSheetViewers->value_or(QStringLiteral("  "));
    ReapplyMenuPermissions();
    return SaveOutcome::Saved;
}

int AdminUsagerFormLogic::contactRights(int slot) const
{
    return ContactTypeRights(editedPermissions_, slot);
}

// Changes only the text in memory. It reaches the store with the next save, or with saveTimeRights
// when that writes the rights text.
void AdminUsagerFormLogic::setContactRights(int slot, int mask)
{
    editedPermissions_ = WithContactTypeRights(editedPermissions_, slot, mask);
}

// Keeps the last administrator from losing the right: the box is locked when the shown user has it
// and fewer than two were counted. It is only as current as the last recount.
bool AdminUsagerFormLogic::adminBoxEnabled(const UserProfile& shown) const
{
    return !(shown.rights.adminUsagers && administratorCount_ < 2);
}

// Stops at the first failure, after telling the person and, for most boxes, moving the focus
// there. It expects names and passwords already trimmed by save, and it replaces activeUntil with
// the accepted date text.
bool AdminUsagerFormLogic::checks(UserProfile& p, const QDate& today)
{
    // An end date that is no date is refused, never stored as "no end": the user would then
    // never expire.
    if (p.active) {
        const auto until = LeftDateField(p.activeUntil, today);
        if (!until) {
            screen_.focus(AdminField::ActiveUntilDate);
            // Worded as the box's own refusal when it is left.
            ShowMessage(DateRefusal(session_.MsgInvalidDate, p.activeUntil, session_.isFrench()),
                        MsgIcon::Critical);
            return false;
        }
        p.activeUntil = *until;
    }
    if (!IsAcceptableUserID(p.userID)) {
        screen_.focus(AdminField::UserID);
        critical(AdminText::MsgUserIDInvalid);
        return false;
    }
    if (p.firstName.isEmpty() || p.familyName.isEmpty()) {
        screen_.focus(p.firstName.isEmpty() ? AdminField::FirstName : AdminField::ContactName);
        critical(AdminText::MsgNamesMissing, QString(), QString::fromLatin1(kSoundExclamation));
        return false;
    }
    if (p.password != p.passwordCopy) {
        screen_.focus(AdminField::CodeSecret2);
        critical(AdminText::MsgPasswordsDiffer, QString(), QString::fromLatin1(kSoundExclamation));
        return false;
    }
    // Applies to updates as well; an untouched password passes because its box holds the
    // placeholder.
    if (p.password.isEmpty()) {
        screen_.focus(AdminField::CodeSecret);
        critical(AdminText::MsgPasswordMissing, QString(), QString::fromLatin1(kSoundExclamation));
        return false;
    }
    if (p.password.contains(QLatin1Char(' ')) || p.password.contains(QLatin1Char('\'')) ||
        p.password.contains(QLatin1Char('"'))) {
        ShowMessage(AdminUsagerText(AdminText::MsgPasswordCharacters), MsgIcon::Warning);
        return false;
    }
    if (!session_.BranchContactType.isEmpty() &&
        (p.branchIndex < 1 || p.branchIndex > branches_.size())) {
        critical(AdminText::MsgSelectBranch);
        return false;
    }
    // The duplicate checks below are for additions only, since an existing user would find his own
    // ID in the lists.
    if (!addMode_)
        return true;

    const QString id = NormalizedUserID(p.userID);
    const QString name = fullName(p.firstName, p.familyName);
    for (qsizetype i = 0; i < listAllUserIDs_.size(); ++i) {
        if (listAllUserIDs_[i].mid(1) == id) {
            // Listed, or hidden as inactive: never a second row for the same ID.
            critical(AdminText::MsgUserIDExists, listAllUserIDs_[i].startsWith(QLatin1Char('0'))
                                                     ? AdminUsagerText(AdminText::MsgUserInactive)
                                                     : QString());
            return false;
        }
    }
    // A namesake is refused whatever the case of the letters, and the message ends with the other
    // user's ID so that he can be found.
    for (qsizetype i = 0; i < listAllUserNames_.size(); ++i) {
        const QString other = listAllUserIDs_.value(i).mid(1);
        if (listAllUserNames_[i].compare(name, Qt::CaseInsensitive) == 0 && other != id) {
            critical(AdminText::MsgUserNameExists,
                     other + (listAllUserIDs_.value(i).startsWith(QLatin1Char('0'))
                                  ? AdminUsagerText(AdminText::MsgUserInactive)
                                  : QString()));
            return false;
        }
    }
    // Users added since the lists were filled, by this window or another administrator's.
    const int existing = store_.countUserID(id);
    // A negative count means the query failed. That refuses the save as well, because the ID
    // cannot be shown to be free.
    if (existing != 0) {
        if (existing > 0)
            critical(AdminText::MsgUserIDExists);
        else
            critical(AdminText::MsgSaveFailed);
        return false;
    }
    return true;
}

// The profile is changed in place: trimmed at the start and, after a successful save, replaced by
// the reloaded row. The order matters: the pending write is settled before the checks, because it
// can turn an addition into an update.
SaveOutcome AdminUsagerFormLogic::save(UserProfile& p, const ProfileChanges& changes,
                                       bool silentSave, const QDate& today)
{
    today_ = today;
    if (session_.CurrentUserID == QLatin1String("READONLY")) {
        ShowReadOnlyNotice();
        return SaveOutcome::Refused;
    }
    // Both copies get the same treatment, so a difference in case or outer blanks is no mismatch.
    // The placeholder is unchanged by it.
    p.password = p.password.toUpper().trimmed();
    p.passwordCopy = p.passwordCopy.toUpper().trimmed();
    p.firstName = p.firstName.trimmed();
    p.familyName = p.familyName.trimmed();
    // An earlier save whose answer was lost is known before anything else is checked or
    // written: the new user it stored is the one shown, whose edits go as his update; still
    // unknown, nothing new goes (the person was told).
    switch (pending_.settleFirst(session_, QStringLiteral("CmdSaveContacts"))) {
    case core::PendingSave::Settled::StillUnknown:
        return SaveOutcome::Failed;
    case core::PendingSave::Settled::Stored:
        // Counts only if the unknown write was the insert of the user row and the form still shows
        // that user; showing or starting another one has cleared onPending_.
        pendingStored_ = pendingInsert_ && onPending_;
        break;
    case core::PendingSave::Settled::NotStored:
        break;
    }
    pendingInsert_ = false;
    if (pendingStored_ && onPending_ && addMode_) {
        const std::optional<int> row = store_.userRowID(NormalizedUserID(p.userID));
        // Returning here leaves onPending_ and pendingStored_ set, so a later save can look for
        // the row again.
        if (!row) {
            // Stored, its row not read: a new insert now would be a second copy.
            critical(AdminText::MsgSaveFailed);
            return SaveOutcome::Failed;
        }
        // From here on the save is an update of the row found. The new ID joins the lists by hand
        // because they are not refilled. A result of 0 leaves add mode on.
        if (*row > 0) {
            addMode_ = false;
            shownUserRowID_ = *row;
            listAllUserIDs_.append((p.active ? QStringLiteral("1") : QStringLiteral("0")) +
                                   NormalizedUserID(p.userID));
            listAllUserNames_.append(fullName(p.firstName, p.familyName));
        }
    }
    onPending_ = false;
    pendingStored_ = false;
    if (!checks(p, today))
        return SaveOutcome::Refused;
    // The screen puts the normal pointer back once it has shown what the save left.
    PlaySoundFile(QString::fromLatin1(kSoundDefault));
    screen_.setBusy(true);

    UserRecord u;
    u.userID = NormalizedUserID(p.userID);
    u.active = p.active;
    // An inactive user gets a date long past and an active one without a date gets kNoEnd, so the
    // column is filled in each case.
    u.activeUntil = !p.active                 ? QStringLiteral("1999-01-01")
                    : p.activeUntil.isEmpty() ? kNoEnd
                                              : p.activeUntil;
    // editedPermissions_ goes in along with the boxes because it holds what setContactRights
    // changed, which p.rights does not show.
    const QString permissions = EncodeUserRights(p.rights, editedPermissions_);
    u.permissions = permissions;
    if (changes.title)
        u.title = titleWord(p.titleIndex);
    // An insert needs both names even if they are not marked as changed; an update carries only
    // the marked ones.
    if (changes.firstName || addMode_)
        u.firstName = p.firstName;
    if (changes.familyName || addMode_)
        u.familyName = p.familyName;
    if (changes.email)
        u.email = p.email;
    // Trimmed again after the cut, since character 197 may be a blank between two words.
    if (changes.keywords)
        u.keywords = p.keywords.trimmed().left(197).trimmed();
    if (changes.employeeNumber)
        u.employeeNumber = p.employeeNumber;
    if (changes.password && p.password != kStoredPasswordPlaceholder)
        u.password = p.password;
    // The checks have confirmed the index is between 1 and the number of branches whenever this
    // applies.
    if (!session_.BranchContactType.isEmpty())
        u.branch = branches_.value(p.branchIndex - 1);
    u.accessToAll = p.accessToAll;
    u.accessTo = p.accessTo;
    // An emptied machine box asks for that slot to be cleared; a box with text leaves its flag
    // false.
    for (int n = 0; n < 6; ++n)
        u.clearSlot[n] = p.machineIDs[n].trimmed().isEmpty();

    // The user's own contact row follows his profile; the silent saves of the rights and
    // computer boxes leave it alone.
    if (!silentSave) {
        UserContactValues c;
        c.userID = u.userID;
        c.inactive = !p.active;
        c.email = p.email;
        c.title = titleWord(p.titleIndex);
        c.firstName = p.firstName;
        c.familyName = p.familyName;
        const UserWrite contact = UserContactRow(session_).write(c, addMode_, pending_);
        // The contact row goes first, so when it is not confirmed the user row is not attempted.
        // pendingInsert_ stays false, and a later answer about this write is not taken for a
        // stored user.
        if (contact != UserWrite::Stored) {
            // Unknown: the person was told it may have been stored.
            onPending_ = contact == UserWrite::Unknown;
            if (contact == UserWrite::Failed)
                critical(AdminText::MsgSaveFailed);
            return SaveOutcome::Failed;
        }
    }
    const UserWrite written =
        addMode_ ? store_.insertUser(u, pending_) : store_.updateUser(shownUserRowID_, u, pending_);
    if (written != UserWrite::Stored) {
        // The edits stay on screen, still marked; nothing of the session changes. Unknown: the
        // person was told it may have been stored.
        onPending_ = written == UserWrite::Unknown;
        // Remembered so that the next save, once the answer is known, can tell a stored insert
        // from a stored update.
        pendingInsert_ = onPending_ && addMode_;
        if (written == UserWrite::Failed)
            critical(AdminText::MsgSaveFailed);
        return SaveOutcome::Failed;
    }
    // Taken over only after the row is stored, so a failed save never changes the signed-in user's
    // rights or menus.
    editedPermissions_ = permissions;
    if (session_.CurrentUserID == u.userID) {
        session_.UserPermissions = permissions;
        ReapplyMenuPermissions();
    }

    // Reloads with the last search, then recounts, as this save may have given or taken the
    // administrator right. If the reload fails, the earlier rows remain.
    ChercherUsagers(search_);
    recount();
    // addMode_ is still set from the insert at this point; showUser below clears it, so the lists
    // must be extended first.
    if (addMode_) {
        listAllUserIDs_.append((u.active ? QStringLiteral("1") : QStringLiteral("0")) + u.userID);
        listAllUserNames_.append(fullName(p.firstName, p.familyName));
    }
    // The saved user may fall outside the current search; then the profile stays as it was
    // entered. Otherwise it is rebuilt from the row, with the placeholder back in the password
    // boxes.
    const int row = rowOfUser(u.userID);
    if (row >= 0)
        p = showUser(row);
    return SaveOutcome::Saved;
}

} // namespace quorvane::admin
