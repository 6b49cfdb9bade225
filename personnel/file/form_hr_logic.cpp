/*
 * Applies the rules of the personnel file without touching a widget. A choice in the list leads
 * through ListHR_Click to loadSection, which reads the rows and fills the editor by loadRow or
 * reset; save writes the editor back as an insert or an update. Field texts live in fields_ beside
 * the text they are compared with, and each section keeps its rows, the id under edit (0 for a new
 * record) and any save of unknown outcome. sectionLoadBusy_ and saving_ keep loads and saves from
 * overlapping. The contact number has to be set before CmdRefreshData_Click.
 */
#include "personnel/file/form_hr_logic.h"

#include "contacts/card/contact_store.h"
#include "contacts/card/contact_type_rights.h"
#include "contacts/contact_type_lookup.h"
#include "contacts/contacts_session.h"
#include "core/data/contact_type_table.h"
#include "core/data/server_call.h"
#include "core/values/date_refusal.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/shell_services.h"
#include "core/values/value_routines.h"
#include "personnel/form_hr_texts.h"
#include "personnel/sections/hr_date.h"
#include "personnel/sections/skill_ratings.h"

#include <QUrl>

namespace quorvane::personnel
{

using core::FieldValue;

namespace
{

// Compared exactly, case included. For this user save, cmdSetDefaultAddress_Click and UpdateSkills
// return before they write.
const QString kReadOnlyUser = QStringLiteral("READONLY");

// Trims before it cuts, so that trimmed blanks use up none of the width. The cut itself can leave
// a blank at the end: "abc def" at width 4 becomes "abc ".
QString cutStored(const QString& text, int width)
{
    return core::TrimBlanks(text).left(width);
}

// The contact's first address block, written through the card's store: the row is found by
// its number within the team, then changed by its key.
bool WriteThroughContactStore(core::SessionState& session, const QString& contactNumber,
                              const CardAddress& a, const QString& stamp)
{
    contacts::ContactStore store(session);
    const auto row = store.byNumber(contactNumber);
    // The number has to lead to exactly one row. With none, or with duplicates, nothing is written
    // and the caller shows the failure.
    if (!row || row->rowCount() != 1)
        return false;
    const int id = int(row->value(0, QStringLiteral("ID")).toInteger());
    const auto col = [](const char* name, const QString& v) {
        return contacts::ContactColumn{QString::fromLatin1(name), FieldValue(v)};
    };
    return store.update(
        id, {col("MachineID", session.SessionMachineID), col("LastUpdatedDate", stamp),
             col("LastUpdatedBy", session.CurrentUserID), col("AddressA", a.addressA),
             col("AddressB", a.addressB), col("AddressC", a.addressC), col("State", a.state),
             col("Country", a.country), col("Postal_Code", a.postalCode), col("Phone", a.phone)});
}

} // namespace

// Fills fields_ with an empty entry for every control of the record sections. fieldEdited relies
// on this to tell known controls from unknown ones.
FormHRLogic::FormHRLogic(core::SessionState& session, HrScreen& screen)
    : s_(session), screen_(screen)
{
    // This function and the clock below hold the address of this object, so the object must not be
    // copied or moved.
    writer_ = [this](const QString& number, const CardAddress& a, const QString& stamp) {
        return WriteThroughContactStore(s_, number, a, stamp);
    };
    // Time stamps come from the server, so that records written from different machines share one
    // clock.
    clock_ = [this] { return core::ServerNow(s_); };
    for (HrSection section : RecordSections())
        for (const FieldSpec& f : SpecOf(section).fields)
            fields_.insert(f.control, Field{});
}

// ---- Window ----

void FormHRLogic::Form_Load()
{
    // Makes the next Form_Activate clear the editors again.
    firstActivationDone_ = false;
    ratingsCreated_ = true;
    const QStringList entries =
        core::DeploymentSettings::instance().list(QStringLiteral("ShortHrListTeams"));
    items_ = SectionListItems(s_.UiLanguage, MatchTeamList(entries, s_.CurrentTeam));
    // No item is chosen yet. CmdRefreshData_Click takes a negative index as the sign to choose the
    // opening item itself.
    listIndex_ = -1;
    screen_.showSectionList(items_);
    screen_.showSection(HrSection::None);
}

void FormHRLogic::Form_Activate()
{
    s_.CurrentWindowName = QStringLiteral("HR");
    // The ratings of the contact last shown on the card: three characters per skill.
    const QString& ratings = s_.moduleState<contacts::ContactsSession>().LastContactSkills;
    // A ratings string that is too short, or empty, gives empty entries instead of a read past its
    // end.
    const auto at = [&ratings](int i) {
        return i < ratings.size() ? QString(ratings.at(i)) : QString();
    };
    // Own, superior and office ratings lie in three blocks that start at positions 0, 20 and 40.
    // Skill 1 is read from 0, 20 and 40, skill 17 from 16, 36 and 56. UpdateSkills takes them from
    // the same columns 3, 8 and 9.
    for (int i = 1; i <= 17; ++i) {
        skills_[i][3] = at(i - 1);
        skills_[i][8] = at(i + 19);
        skills_[i][9] = at(i + 39);
    }
    // Later activations refresh the ratings only. Going on to the resets would wipe what the user
    // has typed each time the window comes back to the front.
    if (firstActivationDone_)
        return;
    firstActivationDone_ = true;
    sectionLoadBusy_ = false;
    for (HrSection section : {HrSection::Address, HrSection::Reference, HrSection::Emergency,
                              HrSection::Education, HrSection::Jobs})
        reset(section);
}

void FormHRLogic::CmdRefreshData_Click()
{
    // Another person's file: the editors of the other sections held the former person's
    // records, which a save must not write under the new one.
    if (TxtContactNumber != loadedContact_) {
        loadedContact_ = TxtContactNumber;
        for (HrSection section : RecordSections()) {
            // The old rows go first; reset then sets the id to 0, so that the next save adds a
            // record instead of changing one of the former person's.
            state(section).rows = core::Recordset();
            screen_.showRows(section, state(section).rows);
            reset(section);
        }
    }
    // Only the first call chooses an item. Later calls load the section that is already chosen, so
    // moving from contact to contact keeps the same section open.
    if (listIndex_ < 0) {
        listIndex_ = OpeningItem(items_);
        screen_.selectListItem(listIndex_);
    }
    ListHR_Click(listIndex_);
}

void FormHRLogic::ListHR_Click(int index)
{
    // A click that arrives during a load or a save is dropped, not queued.
    if (sectionLoadBusy_ || saving_)
        return;
    listIndex_ = index;
    const HrSection section =
        index >= 0 && index < items_.size() ? SectionOfItem(items_.at(index)) : HrSection::None;
    // The ratings may need a server call, so clicks are held off while it runs. The flag is lifted
    // before the branches below because loadSection sets it for itself.
    sectionLoadBusy_ = true;
    UpdateSkills();
    sectionLoadBusy_ = false;
    if (section == HrSection::Hierarchy || section == HrSection::Groupings ||
        section == HrSection::Equipment) {
        // These sections keep no rows or fields here. The screen shows the frame first and is then
        // told to fill it.
        sectionLoadBusy_ = true;
        core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
        shown_ = section;
        screen_.showSection(section);
        screen_.showFurtherSection(section);
        sectionLoadBusy_ = false;
        return;
    }
    // An entry that leads to no known section, or an index outside the list, clears the area and
    // shows a notice.
    if (!IsRecordSection(section)) {
        screen_.showSection(HrSection::None);
        shown_ = HrSection::None;
        core::ShowAvailableSoon();
        return;
    }
    loadSection(section);
}

// Reads the section's rows for the current contact and opens the first one. sectionLoadBusy_ stays
// set from the first line until the screen is released, so that list clicks, row clicks and saves
// arriving in between are ignored.
void FormHRLogic::loadSection(HrSection section)
{
    sectionLoadBusy_ = true;
    screen_.setBusy(true);
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    shown_ = section;
    screen_.showSection(section);
    HrRecordStore store(s_, section);
    Section& st = state(section);
    const auto rows = store.load(TxtContactNumber);
    // No value means that the load failed, while an empty recordset is a person without records.
    // Both leave an empty grid and an editor for a new record; the failure alone brings a message
    // at the end.
    st.rows = rows.value_or(core::Recordset());
    st.contact = TxtContactNumber;
    screen_.showRows(section, st.rows);
    if (st.rows.rowCount() == 0)
        reset(section);
    else
        loadRow(section, 0);
    // Runs while sectionLoadBusy_ is still set, so clicks that piled up during the load are used
    // up without starting another one.
    if (SpecOf(section).recordType.size() > 0)
        screen_.letEventsRun();
    screen_.setBusy(false);
    sectionLoadBusy_ = false;
    // Shown last, when the busy state is already lifted, so that the window is not left blocked
    // behind the message.
    if (!rows)
        core::ShowMessage(texts::kLoadFailed.in(s_.UiLanguage), core::MsgIcon::Critical);
}

// Packs the ratings table and writes it to the contact only if it differs from the string it was
// read from. Every section choice passes through here, so the checks that stop it come before the
// server call.
void FormHRLogic::UpdateSkills()
{
    if (!ratingsCreated_ || TxtContactNumber.isEmpty())
        return;
    contacts::ContactsSession& hand = s_.moduleState<contacts::ContactsSession>();
    SkillRatings ratings;
    // Skills count from 1, in skills_ and in the arrays of SkillRatings alike.
    for (int i = 1; i <= kSkillCount; ++i) {
        ratings.own[size_t(i)] = skills_[i][3];
        ratings.superior[size_t(i)] = skills_[i][8];
        ratings.office[size_t(i)] = skills_[i][9];
    }
    const QString packed = PackSkills(ratings);
    // Nothing has changed, so moving between sections costs no server call.
    if (packed == hand.LastContactSkills)
        return;
    // The table came from LastContactSkills: another contact's ratings are never written here.
    // No ratings at all is the one case written whoever shows on the card (67 blanks).
    if (!hand.LastContactSkills.isEmpty() &&
        hand.LastContactSkillsOwner.compare(TxtContactNumber, Qt::CaseInsensitive) != 0)
        return;
    if (s_.CurrentUserID == kReadOnlyUser)
        return;
    screen_.setBusy(true);
    core::ServerCallRetry call(s_, QStringLiteral("SELECT Contact"));
    call.ExecuteSQL(
        SkillsUpdateStatement(s_, TxtContactNumber, packed,
                              core::ServerNow(s_).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    screen_.setBusy(false);
    // Taken only once written, so that a failed write is sent again by the next call.
    if (call.ok()) {
        hand.LastContactSkills = packed;
        hand.LastContactSkillsOwner = TxtContactNumber;
    }
}

// ---- Rows and editors ----

void FormHRLogic::rowClicked(HrSection section, int row)
{
    // reset does not ask for sectionLoadBusy_, since loadSection calls it while that is set; a
    // click by the user has to be checked here.
    if (sectionLoadBusy_ || saving_ || !IsRecordSection(section))
        return;
    // The row is an index into the section's rows, which the grid shows in the same order. An
    // invalid grid index arrives as -1.
    if (row < 0 || row >= state(section).rows.rowCount())
        return;
    loadRow(section, row);
}

// Puts one row into the editor and makes it the record that the next save updates. The row must
// exist: the callers check the range.
void FormHRLogic::loadRow(HrSection section, int row)
{
    const SectionSpec& spec = SpecOf(section);
    Section& st = state(section);
    const core::Recordset& rs = st.rows;
    screen_.highlightRow(section, row);
    screen_.setSaveCaption(section, modeCaption(false));
    st.id = rs.value(row, QStringLiteral("ID")).toInteger();
    // The editor now holds another record, so a save whose outcome is still open must not give its
    // id to this one.
    st.onPending = false;
    for (const FieldSpec& f : spec.fields) {
        const FieldValue v = rs.value(row, f.column);
        switch (f.kind) {
        case FieldKind::Line:
            setField(f.control, core::NullToEmpty(v).toText());
            break;
        case FieldKind::Multi:
            setField(f.control, core::NullToEmptyTrim(v));
            break;
        case FieldKind::Date:
            // Ten characters are the length of yyyy-MM-dd; a time of day behind the date is
            // dropped.
            setField(f.control, core::FormatDateSql(v).left(10));
            break;
        case FieldKind::Combo: {
            // Every list reads its stored item back by its first digit, so that a record
            // saved in the other language keeps its choice.
            const int n = StoredPosition(v);
            // A position past the end of the list becomes -1, which shows no choice. setFieldIndex
            // does the same for a negative one.
            setFieldIndex(f.control, n < PickListItems(f.list, s_.UiLanguage).size() ? n : -1);
            break;
        }
        }
    }
    resetToBlack(section);
}

// Empties the editor for a new record: id 0 makes the next save an insert. Lists go to their first
// item, not to an empty choice. During a save it does nothing, because the save still needs the id
// and the texts.
void FormHRLogic::reset(HrSection section)
{
    if (!IsRecordSection(section) || saving_)
        return;
    const SectionSpec& spec = SpecOf(section);
    screen_.setSaveCaption(section, modeCaption(true));
    screen_.highlightRow(section, -1);
    state(section).id = 0;
    state(section).onPending = false;
    for (const FieldSpec& f : spec.fields) {
        if (f.kind == FieldKind::Combo)
            setFieldIndex(f.control, 0);
        else
            setField(f.control, QString());
    }
    resetToBlack(section);
}

// Takes the present texts as the new starting point for the red marks and for Esc. It has to
// follow the filling of the fields, since setField compares with the former record's texts and may
// have turned them red.
void FormHRLogic::resetToBlack(HrSection section)
{
    const SectionSpec& spec = SpecOf(section);
    for (const FieldSpec& f : spec.fields) {
        Field& field = fields_[f.control];
        field.saved = field.text;
        field.red = false;
        screen_.showColour(f.control, restColour(f.control));
    }
    // Sections are also reset while hidden; only the one on show may take the focus.
    if (shown_ == section && !spec.fields.isEmpty())
        screen_.focusControl(spec.fields.first().control);
}

QString FormHRLogic::modeCaption(bool adding) const
{
    return (adding ? texts::kAdd : texts::kModify).in(s_.UiLanguage);
}

// ---- Fields ----

const FieldSpec* FormHRLogic::fieldSpec(const QString& control, HrSection* section) const
{
    // The first section that has the control wins, so control names must be unique across all
    // record sections.
    for (HrSection s : RecordSections())
        if (const FieldSpec* f = SpecOf(s).field(control)) {
            if (section)
                *section = s;
            return f;
        }
    return nullptr;
}

FieldColour FormHRLogic::restColour(const QString& control) const
{
    const FieldSpec* f = fieldSpec(control);
    // A control without a spec counts as black.
    return f && f->email ? FieldColour::DarkBlue : FieldColour::Black;
}

// Sets text by program, in the logic and on the screen. The saved text stays as it is, so the
// field turns red unless resetToBlack follows or the text equals the saved one.
void FormHRLogic::setField(const QString& control, const QString& text)
{
    Field& f = fields_[control];
    f.text = text;
    screen_.showText(control, text);
    mark(control);
}

void FormHRLogic::setFieldIndex(const QString& control, int index)
{
    const FieldSpec* spec = fieldSpec(control);
    if (!spec)
        return;
    const QStringList items = PickListItems(spec->list, s_.UiLanguage);
    Field& f = fields_[control];
    // An index outside the list is kept as -1 with an empty text, so index and text agree in
    // either case.
    f.index = index >= 0 && index < items.size() ? index : -1;
    f.text = f.index >= 0 ? items.at(f.index) : QString();
    screen_.showIndex(control, f.index);
    mark(control);
}

void FormHRLogic::mark(const QString& control)
{
    Field& f = fields_[control];
    // An exact comparison: case, blanks at either end and line breaks all count.
    f.red = f.text != f.saved;
    screen_.showColour(control, f.red ? FieldColour::Red : restColour(control));
}

void FormHRLogic::fieldEdited(const QString& control, const QString& text)
{
    // Without this check the lookup below would add an entry for an unknown name.
    if (!fields_.contains(control))
        return;
    Field& f = fields_[control];
    // A changed text is a new one to judge, so the next save may show the date message again.
    if (f.text != text)
        lastRefused_.clear();
    f.text = text;
    mark(control);
}

// Does the same as setFieldIndex but leaves the screen's index alone, since the list already shows
// what the user picked.
void FormHRLogic::comboPicked(const QString& control, int index)
{
    const FieldSpec* spec = fieldSpec(control);
    if (!spec || spec->kind != FieldKind::Combo)
        return;
    const QStringList items = PickListItems(spec->list, s_.UiLanguage);
    Field& f = fields_[control];
    f.index = index >= 0 && index < items.size() ? index : -1;
    f.text = f.index >= 0 ? items.at(f.index) : QString();
    mark(control);
}

void FormHRLogic::escape(const QString& control)
{
    const FieldSpec* spec = fieldSpec(control);
    if (!spec)
        return;
    const QString saved = fields_.value(control).saved;
    // The saved text is looked up in the list to find its index. A text that is not there gives
    // -1, so a list that was loaded without a choice goes back to none.
    if (spec->kind == FieldKind::Combo)
        setFieldIndex(control, int(PickListItems(spec->list, s_.UiLanguage).indexOf(saved)));
    else
        setField(control, saved);
    // Black after Esc, the e-mail boxes too, until their next change.
    screen_.showColour(control, FieldColour::Black);
}

// Serves a screen that does not override it. The focus is set before the message, so that the box
// to be corrected has it once the message is closed.
void HrScreen::refuseControl(const QString& control, const QString& message)
{
    focusControl(control);
    core::ShowMessage(message, core::MsgIcon::Critical);
}

void FormHRLogic::refuseDate(const QString& control)
{
    // Remembered so that a save straight after does not repeat the message for the same text.
    lastRefused_ = control;
    const bool endOfEducation = control == QLatin1String("txtEndDateEducation");
    QString message = texts::kDateInvalidShort.in(s_.UiLanguage);
    // The end date of education has a message of its own: the session's text where there is one,
    // otherwise the long built-in one.
    if (endOfEducation)
        message = s_.MsgInvalidDate.isEmpty() ? texts::kDateInvalidLong.in(s_.UiLanguage)
                                              : s_.MsgInvalidDate;
    // Leaving the box again while the message shows must not ask a second time.
    refusing_ = true;
    screen_.refuseControl(control, core::DateRefusal(message, text(control), s_.isFrench()));
    refusing_ = false;
}

// True lets the focus go, false holds it in the box. A control that is no date field always
// passes.
bool FormHRLogic::dateLeft(const QString& control)
{
    if (refusing_)
        return false;
    const FieldSpec* spec = fieldSpec(control);
    if (!spec || spec->kind != FieldKind::Date)
        return true;
    const TypedDate d = CheckTypedDate(text(control));
    if (!d.accepted) {
        refuseDate(control);
        return false;
    }
    // Replaces the typed form by the normalised date. An equal text is left alone, so the screen
    // is not written to without need.
    if (d.date != text(control))
        setField(control, d.date);
    return true;
}

void FormHRLogic::dateDoubleClicked(const QString& control, const QString& pickedDay)
{
    const QDate d = QDate::fromString(pickedDay, QStringLiteral("yyyy-MM-dd"));
    // A day that does not parse, such as an empty string, leaves the box unchanged.
    if (d.isValid())
        setField(control, d.toString(QStringLiteral("yyyy-MM-dd")));
}

// Marks one date caption as the target for the next picked day. Within its section the choice is
// exclusive: a click on one date caption turns that one red and the others black.
void FormHRLogic::dateCaptionClicked(const QString& caption)
{
    for (HrSection section : {HrSection::Education, HrSection::Jobs}) {
        const SectionSpec& spec = SpecOf(section);
        QStringList captions;
        for (const FieldSpec& f : spec.fields)
            if (f.kind == FieldKind::Date)
                captions << f.caption;
        // The caption belongs to the other section, whose marks must stay as they are.
        if (!captions.contains(caption))
            continue;
        for (const QString& c : captions) {
            const bool red = c == caption;
            if (red)
                redCaptions_.insert(c);
            else
                redCaptions_.remove(c);
            screen_.showCaptionRed(c, red);
        }
    }
}

void FormHRLogic::datePicked(const QString& day)
{
    if (shown_ != HrSection::Education && shown_ != HrSection::Jobs)
        return;
    // Writes the day into the field whose caption is red and then clears the marks, so each pick
    // needs a new click on a caption. The day is not checked here; storedValue checks the text
    // when the record is saved.
    for (const FieldSpec& f : SpecOf(shown_).fields) {
        if (f.kind != FieldKind::Date)
            continue;
        if (redCaptions_.contains(f.caption))
            setField(f.control, day);
        redCaptions_.remove(f.caption);
        screen_.showCaptionRed(f.caption, false);
    }
}

void FormHRLogic::emailDoubleClicked(const QString& control)
{
    if (control != QLatin1String("txtEmergencyEmail"))
        return;
    const QString address = core::TrimBlanks(text(control));
    if (address.isEmpty())
        return;
    // Encoded whole, so that "?", "&" or a line break in the box add no header to the
    // message; the desktop's open service gets the link.
    const QByteArray encoded = QUrl::toPercentEncoding(address, "@");
    // The text is already encoded, so it is taken with fromEncoded: "a?b@c" is sent as
    // "mailto:a%3Fb@c", and the "@" stays readable.
    core::OpenWithDesktop(QUrl::fromEncoded(QByteArrayLiteral("mailto:") + encoded));
}

// ---- Saves ----

QString FormHRLogic::stamp()
{
    return clock_().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Gives the value to store for one field. False means that a date was refused and the save must
// stop; value is then left untouched.
bool FormHRLogic::storedValue(const FieldSpec& f, QString& value)
{
    const Field& field = fields_[f.control];
    switch (f.kind) {
    case FieldKind::Line:
    case FieldKind::Multi:
        // Cut before anything else: the value is bound, so nothing is doubled.
        value = cutStored(field.text, f.storeWidth());
        return true;
    case FieldKind::Date: {
        const TypedDate d = CheckTypedDate(field.text);
        if (!d.accepted) {
            // Stopped with the box's own message, unless it has just been shown for this text.
            if (lastRefused_ != f.control)
                refuseDate(f.control);
            else
                screen_.focusControl(f.control);
            return false;
        }
        value = d.date;
        return true;
    }
    case FieldKind::Combo:
        // Item 0 is stored as empty where the spec marks it as a placeholder, and with its own
        // text elsewhere. With no choice (-1) the text is empty already.
        value = field.index == 0 && f.placeholderEmpty ? QString() : field.text;
        return true;
    }
    return true;
}

// Collects and checks the values, settles an earlier save of unknown outcome, writes, and then
// shows the rows that came back. The id decides the kind of write: 0 inserts, any other value
// updates that record.
void FormHRLogic::save(HrSection section)
{
    if (!IsRecordSection(section) || saving_ || sectionLoadBusy_)
        return;
    if (s_.CurrentUserID == kReadOnlyUser) {
        core::ShowReadOnlyNotice();
        return;
    }
    const SectionSpec& spec = SpecOf(section);
    RecordValues values;
    // All values are collected before saving_ is set, so that a refused date can return with
    // nothing to undo. The first refused date ends the loop, and the user corrects them one at a
    // time.
    for (const FieldSpec& f : spec.fields) {
        QString v;
        if (!storedValue(f, v))
            return;
        values.append({f.column, v});
    }
    saving_ = true;
    screen_.setBusy(true);
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    Section& st = state(section);
    HrRecordStore store(s_, section);
    // The early exits below must call this; a saving_ left set would block every later load, reset
    // and save.
    const auto done = [this] {
        screen_.setBusy(false);
        saving_ = false;
    };
    // An earlier save of this section whose answer was lost is known before anything else is
    // written: stored, the record the editor still holds is that row, and the edits go as its
    // update; still unknown, nothing new goes (the person was told).
    switch (st.pending.settleFirst(s_, spec.saveStep)) {
    case core::PendingSave::Settled::StillUnknown:
        done();
        return;
    case core::PendingSave::Settled::Stored:
        // Say an insert lost its answer and left id 0 with its key. If it proves to be stored as
        // record 57, the id becomes 57 here and the present texts update that row instead of
        // adding a second one. After a reset or a row change onPending is false, and the stored
        // row is left alone.
        if (st.onPending && st.id == 0 && st.pending.storedRows())
            st.id = IdOfSaveKey(*st.pending.storedRows(), st.pendingKey);
        break;
    case core::PendingSave::Settled::NotStored:
        break;
    }
    // The earlier save is settled, so its key must not be matched against the write that follows.
    st.onPending = false;
    st.pendingKey.clear();
    const QString when = stamp();
    const RecordWrite written =
        st.id == 0 ? store.insert(TxtContactNumber, txtDBContactType, values, when, st.pending)
                   : store.update(st.id, TxtContactNumber, values, when, st.pending);
    if (!written.ok) {
        // The editor stays as the user left it: values, marks, mode and key.
        done();
        if (written.outcomeUnknown) {
            // The person was told it may have been stored.
            st.onPending = true;
            // The next save uses this key to find the row, should the insert turn out to be
            // stored.
            st.pendingKey = written.saveKey;
            return;
        }
        core::ShowMessage(texts::kSaveFailed.in(s_.UiLanguage), core::MsgIcon::Critical);
        return;
    }
    // The write returns the section's rows, so the grid is refreshed without a second load.
    st.rows = written.rows;
    st.id = written.id;
    screen_.showRows(section, st.rows);
    const int c = st.rows.columnIndex(QStringLiteral("ID"));
    // Stays at -1 if the saved id is not among the rows, and then no row is highlighted.
    int row = -1;
    for (int r = 0; r < st.rows.rowCount(); ++r)
        if (st.rows.value(r, c).toInteger() == st.id)
            row = r;
    screen_.highlightRow(section, row);
    screen_.setSaveCaption(section, modeCaption(false));
    // What was just stored becomes the text that later edits and Esc are measured against.
    resetToBlack(section);
    screen_.setBusy(false);
    saving_ = false;
}

bool FormHRLogic::hasChangeRight() const
{
    // The type the opener found for the card: its displayed name carries the rights.
    QString display = TxtContactType;
    // The stored type is looked up among the French names, and the displayed name is taken from
    // the same slot. The first match ends the search; without one, or with an empty stored type,
    // the name in TxtContactType counts.
    for (int slot = core::kFirstContactTypeSlot; slot <= 150; ++slot)
        if (!txtDBContactType.isEmpty() && s_.ContactTypeNamesFr[slot] == txtDBContactType) {
            display = s_.ContactTypeNames[slot];
            break;
        }
    return contacts::ContactTypeRightsFor(s_, display, contacts::MenuRightStates{}).save;
}

// Copies the address editor to the contact itself and does not save the address record. It takes
// the texts as they stand in the editor, whether saved or not. Read-only user, missing right and a
// refused question all end it before anything is written.
void FormHRLogic::cmdSetDefaultAddress_Click()
{
    if (saving_ || sectionLoadBusy_)
        return;
    if (s_.CurrentUserID == kReadOnlyUser) {
        core::ShowReadOnlyNotice();
        return;
    }
    if (!hasChangeRight()) {
        core::ShowMessage(texts::kNoChangeRight.in(s_.UiLanguage), core::MsgIcon::Critical);
        return;
    }
    if (core::ShowMessage(texts::kDefaultAddressQuestion.in(s_.UiLanguage), core::MsgIcon::Question,
                          core::MsgButtons::YesNo) != core::MsgAnswer::Yes)
        return;
    screen_.setBusy(true);
    CardAddress a;
    a.addressA = cutStored(text(QStringLiteral("txtAddressLine1")), 50);
    a.addressB = cutStored(text(QStringLiteral("txtAddressLine2")), 50);
    a.addressC = cutStored(text(QStringLiteral("txtAddressCity")), 50);
    a.state = cutStored(text(QStringLiteral("txtAddressState")), 50);
    a.postalCode = cutStored(text(QStringLiteral("txtAddressZipCode")), 50);
    a.phone = cutStored(text(QStringLiteral("txtAddressPhone")), 50);
    // The name after "n-"; no country for the placeholder.
    const QString country = QStringLiteral("ComboAddressCountry");
    // Index 0 is the placeholder and -1 is no choice, and both give no country. An item such as
    // "3-Canada" loses its first two characters and leaves "Canada".
    a.country = index(country) > 0 ? text(country).mid(2).left(50) : QString();
    const bool written = writer_(TxtContactNumber, a, stamp());
    screen_.setBusy(false);
    if (!written) {
        core::ShowMessage(texts::kDefaultAddressFailed.in(s_.UiLanguage), core::MsgIcon::Critical);
        return;
    }
    // Reached only after a successful write, so that the screen does not show an address the
    // contact does not have.
    screen_.mirrorDefaultAddress(TxtContactNumber, a);
}

} // namespace quorvane::personnel
