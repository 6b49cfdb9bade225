/*
 * Drives the contact window: it fills the type list, opens a contact, follows the edits and saves
 * them, talking to ContactsScreen for display and to ContactStore for rows. Form_Load must come
 * before Form_Activate, which sets the window up once. The shared state is the fields_ map, where
 * a field has its current text, its saved text and a red flag. Loading sets both texts, edits
 * recompute red, buildColumns picks most columns by it, and ResetToBlack makes the current state
 * the new baseline after a load or a save. pending_ lives across saves, so a doubtful one is
 * settled before the next.
 */
#include "contacts/card/contacts_form_logic.h"
#include "contacts/card/contacts_form_logic_fields.h"

#include "contacts/card/contact_field_format.h"
#include "contacts/card/contacts_form_texts.h"
#include "contacts/contact_type_lookup.h"
#include "contacts/contacts_session.h"
#include "core/data/pending_save.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/values/date_refusal.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/money.h"
#include "core/values/platform.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/typed_number.h"
#include "core/values/value_routines.h"

#include <algorithm>

namespace quorvane::contacts
{

using core::FieldValue;
using core::RowReader;

using namespace card;

QStringList ContactsFormLogic::blockTextFields()
{
    return kBlockFields;
}

void ContactsScreen::refuseControl(const QString& control, const QString& message)
{
    focusControl(control);
    core::ShowMessage(message, core::MsgIcon::Critical);
}

QString ContactsFormLogic::blockField(const QString& name, int block)
{
    return indexed(name, block);
}

ContactsFormLogic::ContactsFormLogic(core::SessionState& session, ContactStore& store,
                                     ContactsScreen& screen)
    : s_(session), store_(store), screen_(screen)
{
    // Every editable field has to be registered here: setText, fieldChanged and escape ignore a
    // name that isn't in fields_, so an unregistered control would never turn red or be saved.
    for (int b = 0; b <= 1; ++b) {
        for (const QString& f : kBlockFields)
            define(indexed(f, b),
                   f == QLatin1String("txtEmail") ? FieldColour::Blue : FieldColour::Black);
        define(indexed(QStringLiteral("ComboLangue"), b));
    }
    for (const auto& [field, column] : kRedSingles)
        define(field,
               field == QLatin1String("txtWebSite") ? FieldColour::Blue : FieldColour::Black);
    for (const char* f : {"txtCreditLimit", "ComboDevise", "ComboPaymentTerms", "ComboShipVia"})
        define(QString::fromLatin1(f));
    for (int i = 1; i <= 6; ++i) {
        define(indexed(QStringLiteral("txtUserDate"), i));
        define(indexed(QStringLiteral("txtUserAmount"), i));
    }
    for (int i = 0; i <= 3; ++i) {
        define(indexed(QStringLiteral("CheckUserYesNo"), i));
        // Both sides start at "0", so an untouched box on a new card counts as unchanged and
        // buildColumns leaves its column out.
        fields_[indexed(QStringLiteral("CheckUserYesNo"), i)].text = QStringLiteral("0");
        fields_[indexed(QStringLiteral("CheckUserYesNo"), i)].saved = QStringLiteral("0");
    }
    txtMode = QStringLiteral("MODIFIER");
}

void ContactsFormLogic::define(const QString& name, FieldColour unchanged)
{
    // The unchanged colour is kept outside Field, so that e-mail and web site go back to blue, not
    // black, when ResetToBlack or an undone edit clears the red.
    fields_.insert(name, Field());
    unchanged_.insert(name, unchanged);
}

FieldColour ContactsFormLogic::unchangedColour(const QString& field) const
{
    return unchanged_.value(field, FieldColour::Black);
}

// ---- Set-up and activation ----

void ContactsFormLogic::Form_Load(const MenuRightStates& menus, bool userAdministrationVisible)
{
    // Kept because ApplySecurity needs the menu states again each time the contact type changes.
    menus_ = menus;
    userAdministrationVisible_ = userAdministrationVisible;
    for (const QString& f : kHistoryFrames)
        screen_.setControlVisible(f, false);
    screen_.setControlVisible(QStringLiteral("FrameAdmin"), userAdministrationVisible);
    screen_.setWindowCaption(ContactsTextIn(ContactsText::CaptionList));
    Loading = false;
    screen_.setControlVisible(QStringLiteral("CmdPrintAddress"),
                              userAdministrationVisible &&
                                  core::DeploymentSettings::instance().contains(
                                      QStringLiteral("EnvelopePrintTeams"), s_.CurrentTeam));
    // Makes the next Form_Activate do the full set-up; until then CmdShowDetails_Click also opens
    // contacts without its sound.
    WindowReady = false;
}

void ContactsFormLogic::SetLanguage()
{
    // The shown names and the French names must stay in the same order: a row stores the French
    // name, and loadRow and buildColumns translate between the two by position.
    const QStringList names = s_.isFrench() ? LanguagesFrench() : LanguagesEnglish();
    for (int b = 0; b <= 1; ++b) {
        listItems_[indexed(QStringLiteral("ComboLangue"), b)] = names;
        screen_.setListItems(indexed(QStringLiteral("ComboLangue"), b), names);
    }
}

void ContactsFormLogic::Form_Activate()
{
    s_.CurrentWindowName = QStringLiteral("Contacts");
    // A window can be activated many times, but the type list and language lists are built at the
    // first activation after Form_Load only; later ones just record the window name.
    if (WindowReady)
        return;
    SetLanguage();
    typeEntries_.clear();
    for (int slot = 10; slot <= kNoSlot; ++slot) {
        if (s_.ContactTypeNames[slot].isEmpty())
            continue;
        // A character above the blank (32) means at least some right on the type, the same scale
        // on which ContactTypeRightsFor subtracts 32. The entry gets a leading blank, which is why
        // entries are trimmed wherever they are compared or copied.
        if (core::PermissionAt(s_.UserPermissions, slot).unicode() > 32)
            typeEntries_ << QLatin1Char(' ') + s_.ContactTypeNames[slot];
    }
    // The all-types entry needs at least two types to be of use: one type gives a list of one, two
    // types give a list of three.
    if (typeEntries_.size() > 1)
        typeEntries_ << ContactsTextIn(ContactsText::AllTypes);
    // The list keeps itself in alphabetical order; the all-types entry's point sorts it last.
    std::stable_sort(
        typeEntries_.begin(), typeEntries_.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    screen_.setTypeList(typeEntries_);
    if (typeEntries_.size() > 1)
        txtContactType = typeEntries_.first().trimmed();
    screen_.letEventsRun();
    // Cleared after the waiting events have run, so that a change mark set by filling the lists
    // doesn't survive the set-up.
    CardChanged = false;
    WindowReady = true;
}

void ContactsFormLogic::cmdFormLoad_Click()
{
    // The basic profile has no contact type: such a user edits his own card only.
    if (s_.UserPermissions == core::PadPermissions(core::BasicProfile())) {
        // The key has the same three parts as the one cmdSave_Click composes for a new contact:
        // team, type key and number, here with the user's ID as the number.
        TxtContactNumber = s_.CurrentTeam + QStringLiteral(" QuorMember ") + s_.CurrentUserID;
        CmdShowDetails_Click();
        // Has to follow the opening, because loadRow runs ApplySecurity, which shows or hides
        // CmdSave by the rights on the type.
        screen_.setControlVisible(QStringLiteral("CmdSave"), true);
        return;
    }
    if (!typeEntries_.isEmpty()) {
        ComboContactType_Click(0);
        return;
    }
    core::ShowMessage(ContactsTextIn(ContactsText::NoTypeAllowed), core::MsgIcon::Warning);
    screen_.closeWindow();
}

void ContactsFormLogic::ComboContactType_Click(int index)
{
    selectedType_ = index;
    screen_.selectType(index);
    // While loadRow is filling the card, the selection is recorded and nothing more: going on
    // would clear txtNumero and switch the window back to the list. An index of -1, for a type
    // that isn't in the list, stops here too.
    if (Loading || index < 0 || index >= typeEntries_.size())
        return;
    txtContactType = typeEntries_[index].trimmed();
    txtNumero.clear();
    // The all-types entry is tested in both languages. It isn't a contact type, so no rights are
    // worked out for it and only the button for a new contact is hidden.
    if (txtContactType == QLatin1String(".Tous") || txtContactType == QLatin1String(".All"))
        screen_.setControlVisible(QStringLiteral("cmdNewContact"), false);
    else
        ApplySecurity();
    for (const QString& f : kHistoryFrames)
        screen_.setControlVisible(f, false);
    // The contact search belongs to the list side of the window.
    screen_.showContactList();
}

// ---- Rights ----

void ContactsFormLogic::ApplySecurity()
{
    // The rights follow the selected entry, not txtContactType, so selectedType_ must be up to
    // date before this runs. With no valid selection they are worked out for an empty type text.
    const QString typeText = selectedType_ >= 0 && selectedType_ < typeEntries_.size()
                                 ? typeEntries_[selectedType_].trimmed()
                                 : QString();
    rights_ = ContactTypeRightsFor(s_, typeText, menus_);
    const CardRights& r = rights_;
    for (const QString& c : kCommercialControls)
        screen_.setControlVisible(c, r.commercialFields);
    // The pick lists cost three queries, so they are fetched when the commercial fields first
    // become visible, and not for users who never see them. In loadRow this happens before
    // selectListEntry needs the entries.
    if (r.commercialFields && !pickListsFilled_)
        fillPickLists();
    screen_.setControlVisible(QStringLiteral("CmdCommandes"), r.newPurchaseOrder);
    screen_.setControlVisible(QStringLiteral("CmdListFactures"), r.invoiceList);
    screen_.setControlVisible(QStringLiteral("CmdFacture"), r.newInvoice);
    // Payments are recorded where the invoices are listed, by those who may handle invoices.
    screen_.setControlVisible(QStringLiteral("CmdEncaisser"),
                              r.invoiceList && menus_.invoicesEnabled);
    // Kept in step with the button, so that other code can ask for the right without looking at
    // the screen.
    CanCreateInvoices = r.newInvoice;
    screen_.setControlVisible(QStringLiteral("CmdListCheques"), r.chequeList);
    screen_.setControlVisible(QStringLiteral("CmdCheque"), r.newCheque);
    CanCreateCheques = r.newCheque;
    for (int i = 0; i <= 2; ++i)
        screen_.setControlVisible(indexed(QStringLiteral("CmdSuivis"), i), r.followUps);
    screen_.setControlVisible(QStringLiteral("cmdNewContact"), r.add);
    screen_.setControlVisible(QStringLiteral("cmdDownload"), r.download);
    screen_.setControlVisible(QStringLiteral("cmdUpload"), r.uploadAndLog);
    screen_.setControlVisible(QStringLiteral("cmdFTPlog"), r.uploadAndLog);
    screen_.setControlVisible(QStringLiteral("LblWebSite"), r.webSite);
    screen_.setControlVisible(QStringLiteral("txtWebSite"), r.webSite);
    // The lock and the visibility concern block 0 alone; the options of block 1 are left as they
    // are.
    for (const char* o : {"OptionInconnu", "OptionMasculin", "OptionFeminin", "OptionNA"}) {
        screen_.setControlVisible(indexed(QString::fromLatin1(o), 0), r.firstBlockSexOptions);
        screen_.setControlEnabled(indexed(QString::fromLatin1(o), 0), !r.lockMemberNames);
    }
    for (const TypeWording& w : ContactsTypeWordings())
        screen_.setControlCaption(w.control,
                                  (r.documentType ? w.document : w.other).in(s_.UiLanguage));
    screen_.setControlVisible(QStringLiteral("cmdProfilRH"), r.profileAndAgenda);
    screen_.setControlVisible(QStringLiteral("cmdAgenda"), r.profileAndAgenda);
    screen_.setControlVisible(QStringLiteral("CmdSave"), r.save);
    for (const char* f : {"txtFirstName(0)", "TxtContactName(0)", "txtEmail(0)"})
        screen_.setControlLocked(QString::fromLatin1(f), r.lockMemberNames);
    screen_.setControlEnabled(QStringLiteral("CheckInactif"), !r.lockMemberNames);
    screen_.setControlVisible(QStringLiteral("cmdFollowUp"), r.memberType);
    screen_.setControlVisible(QStringLiteral("FrameFollowUps"), false);
}

void ContactsFormLogic::fillPickLists()
{
    const std::pair<const char*, const char*> lists[] = {{"PaymentTerms", "ComboPaymentTerms"},
                                                         {"Currency", "ComboDevise"},
                                                         {"ShippedVia", "ComboShipVia"}};
    for (const auto& [column, list] : lists) {
        // A failed read and a column without values are handled alike: the list gets a single
        // blank entry instead of none.
        QStringList values =
            store_.distinctValues(QString::fromLatin1(column)).value_or(QStringList());
        if (values.isEmpty())
            values << QStringLiteral(" ");
        // The logic keeps its own copy of the entries, since selectListEntry searches this copy
        // and not the screen.
        listItems_[QString::fromLatin1(list)] = values;
        screen_.setListItems(QString::fromLatin1(list), values);
    }
    pickListsFilled_ = true;
}

// ---- Field editing ----

void ContactsFormLogic::setText(const QString& field, const QString& text)
{
    auto it = fields_.find(field);
    if (it == fields_.end())
        return;
    // The text is stored before it is shown, so a change event raised by the screen would bring
    // back a value that is already in place.
    it->text = text;
    screen_.showText(field, text);
    applyChangeRule(field);
}

void ContactsFormLogic::loadField(const QString& field, const QString& text)
{
    // The saved side goes first: setText compares the two, and the other order would turn a
    // freshly loaded field red and set CardChanged.
    fields_[field].saved = text;
    setText(field, text);
}

void ContactsFormLogic::applyChangeRule(const QString& field)
{
    // Yes/no boxes are compared as integers, so an empty text equals "0"; other fields are
    // compared as exact text, so "10" against a saved "10.00" is a change. The field turns
    // unchanged again when its saved text is typed back, but CardChanged is only ever raised here
    // and stays set until a load, a save or the set-up clears it.
    Field& f = fields_[field];
    if (field.startsWith(QLatin1String("CheckUserYesNo")))
        f.red = f.saved.toInt() != f.text.toInt();
    else
        f.red = f.text != f.saved;
    screen_.showColour(field, f.red ? FieldColour::Red : unchangedColour(field));
    if (f.red)
        CardChanged = true;
}

void ContactsFormLogic::fieldChanged(const QString& field, const QString& text)
{
    auto it = fields_.find(field);
    if (it == fields_.end())
        return;
    // The text came from the screen, so it isn't sent back to it as setText would do.
    it->text = text;
    applyChangeRule(field);
}

void ContactsFormLogic::escape(const QString& field)
{
    if (!fields_.contains(field) || field.startsWith(QLatin1String("ComboLangue")))
        return;
    // Goes back to the text of the last load or save. CardChanged isn't lowered, since other
    // fields may still be changed.
    setText(field, fields_[field].saved);
    screen_.showColour(field, unchangedColour(field));
}

bool ContactsFormLogic::leaveField(const QString& field)
{
    const QString t = text(field);
    // Splits an indexed name into base and number. For "txtUserAmount(3)", 16 characters long with
    // the bracket at 13, mid(14, 1) gives "3"; a name without a bracket gets -1.
    const int open = field.indexOf(QLatin1Char('('));
    const QString base = open < 0 ? field : field.left(open);
    const int index = open < 0 ? -1 : field.mid(open + 1, field.size() - open - 2).toInt();
    // The contact person and reference fields hold a phone number when the block is a person, and
    // free text when its sex is NA. The number in the name is then the block, 0 or 1, that indexes
    // sex_.
    if (base == QLatin1String("txtPhone") || base == QLatin1String("txtFax") ||
        ((base == QLatin1String("TxtContactPerson") ||
          base == QLatin1String("txtContactReferenceNo")) &&
         sex_[index] != Sex::NA)) {
        const QString shaped = FormatPhoneOnLeave(t);
        if (shaped != t)
            setText(field, shaped);
    } else if (base == QLatin1String("TxtPostalCode")) {
        const QString shaped = FormatPostalCodeOnLeave(t);
        if (shaped != t)
            setText(field, shaped);
    } else if ((base == QLatin1String("txtCreditLimit") ||
                base == QLatin1String("txtUserAmount")) &&
               !core::Money::fromTyped(t)) {
        // Not a number, or beyond what an amount holds: refused as typed, not rewritten.
        screen_.refuseControl(field, core::MsgNumbersRefused({t}));
        return false;
    } else if (base == QLatin1String("txtCreditLimit")) {
        const QString shaped = FormatCreditLimitOnLeave(t);
        if (shaped != t)
            setText(field, shaped);
    } else if (base == QLatin1String("txtUserAmount")) {
        const QString shaped = FormatFreeAmountOnLeave(t);
        if (shaped != t)
            setText(field, shaped);
    } else if (base == QLatin1String("txtUserDate")) {
        // The trimmed text is stored even when the date is then refused. A date that is accepted
        // is rewritten in its normalised form, which buildColumns later parses as yyyy-MM-dd.
        const QString trimmed = core::TrimBlanks(t);
        if (trimmed != t)
            setText(field, trimmed);
        const auto date = NormalizeFreeDate(trimmed, ServerNowDate());
        if (!date) {
            const QString message =
                s_.MsgInvalidDate.isEmpty()
                    ? core::BilingualMessage(QStringLiteral("Cette date est invalide. Veuillez la "
                                                            "corriger puis essayez à nouveau."),
                                             QStringLiteral("This date is invalid. Please correct "
                                                            "it and try again."))
                    : s_.MsgInvalidDate;
            screen_.refuseControl(field, core::DateRefusal(message, trimmed, s_.isFrench()));
            return false;
        }
        if (*date != trimmed)
            setText(field, *date);
    }
    return true;
}

QDate ContactsFormLogic::ServerNowDate() const
{
    const QDateTime now = core::ServerNow(s_);
    // The computer's own date stands in when the session has no valid server time.
    return now.isValid() ? now.date() : QDate::currentDate();
}

void ContactsFormLogic::yesNoClicked(int index, int state)
{
    const QString field = indexed(QStringLiteral("CheckUserYesNo"), index);
    // The box already shows its new state, so the text is set directly and only the change rule
    // runs.
    fields_[field].text = QString::number(state);
    applyChangeRule(field);
}

void ContactsFormLogic::sexClicked(int block, Sex sex)
{
    sex_[block] = sex;
    screen_.showSex(block, sex);
    showPrenom(block);
    // The new layout gets the chance to take effect before the focus moves, as the target field
    // depends on it: the contact name for NA, the first name otherwise.
    screen_.letEventsRun();
    screen_.focusControl(indexed(
        sex == Sex::NA ? QStringLiteral("TxtContactName") : QStringLiteral("txtFirstName"), block));
}

void ContactsFormLogic::showPrenom(int block)
{
    const bool person = sex_[block] != Sex::NA;
    screen_.showPersonLayout(block, person);
    // One block's sex sets the captions of both blocks, so the last call decides them. loadRow
    // therefore handles block 1 first and block 0 last.
    for (int b = 0; b <= 1; ++b) {
        screen_.setControlCaption(indexed(QStringLiteral("LblContactPerson"), b),
                                  ContactsTextIn(person ? ContactsText::PersonContact
                                                        : ContactsText::OrganisationContact));
        screen_.setControlCaption(indexed(QStringLiteral("LblAccountNumber"), b),
                                  ContactsTextIn(person ? ContactsText::PersonReference
                                                        : ContactsText::OrganisationReference));
    }
    screen_.showSexColours(block, sex_[block] != sexSaved_[block]);
}

void ContactsFormLogic::setSameAddresses(bool checked)
{
    sameAddress_ = checked;
    screen_.showChecked(QStringLiteral("CheckAdressesIdentiques"), checked);
    screen_.setControlVisible(QStringLiteral("OptionAchats"), !checked);
    screen_.setControlVisible(QStringLiteral("OptionPaiements"), !checked);
    // Ticking copies the first block's texts into the second as they are now; unticking brings
    // back the second block's saved texts. Both go through setText, so copied fields that differ
    // from the saved ones turn red and will be written.
    for (const QString& f : kCopiedFields)
        setText(indexed(f, 1), checked ? text(indexed(f, 0)) : fields_[indexed(f, 1)].saved);
    // Measured against the saved state, so ticking and then unticking the box shows no change.
    // loadRow sets sameAddressSaved_ before calling this, which keeps a load from raising
    // CardChanged on this line.
    const bool red = sameAddress_ != sameAddressSaved_;
    screen_.showColour(QStringLiteral("CheckAdressesIdentiques"),
                       red ? FieldColour::Red : FieldColour::Black);
    if (red)
        CardChanged = true;
}

void ContactsFormLogic::takePickedDate(int index, const QString& pickedDate)
{
    const QDate d = QDate::fromString(pickedDate, QStringLiteral("yyyy-MM-dd"));
    // Text that isn't a real date in this format, empty text included, leaves the field alone.
    if (d.isValid())
        setText(indexed(QStringLiteral("txtUserDate"), index), pickedDate);
}

QString ContactsFormLogic::nameTooltip(int block) const
{
    const QString& st = NameUpdated[block];
    if (st.isEmpty())
        return QString();
    // Takes apart what stamp() put together: in "2024-03-05 Full Name" the first 10 characters are
    // the date and the name starts at position 11, after the blank.
    return ContactsTextIn(ContactsText::NameUpdatedPrefix) + st.left(10) +
           ContactsTextIn(ContactsText::UpdatedBy) + st.mid(11, 50);
}

QString ContactsFormLogic::addressTooltip(int block) const
{
    const QString& st = AddrUpdated[block];
    if (st.isEmpty())
        return QString();
    return ContactsTextIn(ContactsText::AddrUpdatedPrefix) + st.left(10) +
           ContactsTextIn(ContactsText::UpdatedBy) + st.mid(11, 50);
}

void ContactsFormLogic::ResetToBlack()
{
    // Takes over the current texts, sexes and address box as the saved state, whatever it was
    // before. It must run after the last field is loaded or after a save has succeeded; run
    // earlier, it would make unsaved edits look stored. CardChanged is left to the callers.
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        it->saved = it->text;
        it->red = false;
        screen_.showColour(it.key(), unchangedColour(it.key()));
    }
    for (int b = 0; b <= 1; ++b) {
        sexSaved_[b] = sex_[b];
        screen_.showSexColours(b, false);
    }
    sameAddressSaved_ = sameAddress_;
    screen_.showColour(QStringLiteral("CheckAdressesIdentiques"), FieldColour::Black);
}

void ContactsFormLogic::ResetCaption()
{
    CaptionName = text(QStringLiteral("TxtContactName(0)"));
    const QString first = core::TrimBlanks(text(QStringLiteral("txtFirstName(0)")));
    if (!first.isEmpty())
        CaptionName = first + QLatin1Char(' ') + CaptionName;
    screen_.setWindowCaption(txtContactType + QStringLiteral(" - ") + CaptionName);
}

// ---- Opening a contact ----

void ContactsFormLogic::selectListEntry(const QString& list, const QString& stored, bool prefix)
{
    const QStringList& items = listItems_.value(list);
    QString shown;
    // An empty text is a prefix of every entry, so without this test an empty stored value would
    // select the last one.
    if (!(prefix && stored.isEmpty())) {
        // Searched from the end, so the last match wins: with the entries "Air" and "Airmail", a
        // stored "Air" shows "Airmail" by prefix and "Air" by equality. Without a match the list
        // shows nothing; storedListValue_ still holds the value that was read.
        for (int i = int(items.size()) - 1; i >= 0; --i) {
            if (prefix ? items[i].startsWith(stored) : items[i] == stored) {
                shown = items[i];
                break;
            }
        }
    }
    setText(list, shown);
}

void ContactsFormLogic::CmdShowDetails_Click()
{
    screen_.setBusy(true);
    if (WindowReady)
        core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    const auto rs = store_.byNumber(TxtContactNumber);
    if (!rs) {
        // Every attempt failed: nothing was read, so the card and the session stay as they were.
        screen_.setBusy(false);
        return;
    }
    // Reset only once the server has answered. If the contact isn't found the ID stays 0, and
    // cmdSave_Click refuses to update a card that is bound to no row.
    ContactRowID = 0;
    if (rs->rowCount() == 0) {
        screen_.showContactList();
        screen_.setBusy(false);
        return;
    }
    loadRow(*rs);
    screen_.setBusy(false);
}

void ContactsFormLogic::loadRow(const core::Recordset& rs)
{
    // Expects at least one row; CmdShowDetails_Click has already dealt with an empty recordset.
    const RowReader row(rs, 0);
    ContactRowID = int(row.integer(QStringLiteral("ID")));
    for (const QString& f : kHistoryFrames)
        screen_.setControlVisible(f, false);
    screen_.showCardFrame();
    screen_.setControlVisible(QStringLiteral("cmdProfilRH"), true);
    screen_.setControlVisible(QStringLiteral("cmdAgenda"), true);
    screen_.letEventsRun();

    const bool same = row.flag(QStringLiteral("AdressesIdentiques"));
    sameAddressSaved_ = same;
    if (same != sameAddress_)
        setSameAddresses(same);

    const QString display =
        ContactTypeLookup(s_).displayOfStoredType(row.text(QStringLiteral("ContactType")));
    // A stored type without a display name leaves the former text for the search below; if that
    // isn't in the list either, the text ends up empty.
    if (!display.isEmpty())
        txtContactType = display;
    int found = -1;
    for (int i = int(typeEntries_.size()) - 1; i >= 0; --i)
        if (typeEntries_[i].trimmed() == txtContactType) {
            found = i;
            break;
        }
    // The flag makes the click select the entry and stop there, so the card stays in view.
    // ApplySecurity is then called here, once the new selection is in place.
    Loading = true;
    ComboContactType_Click(found);
    Loading = false;
    txtContactType = found >= 0 ? typeEntries_[found].trimmed() : QString();
    ApplySecurity();

    for (int i = 1; i <= 6; ++i) {
        loadField(indexed(QStringLiteral("txtUserDate"), i),
                  core::FormatDateSql(row.value(QStringLiteral("Date%1").arg(i))));
        const QString amount =
            core::FormatFieldAmount(row.value(QStringLiteral("Dollar%1").arg(i)));
        // A zero amount is shown as an empty box. Saved and shown text are both empty, so it
        // doesn't count as a change.
        loadField(indexed(QStringLiteral("txtUserAmount"), i),
                  core::ParseNumber(FieldValue(amount)) == 0.0 ? QString() : amount);
    }
    const auto yesNo = [&](int column) {
        return row.flag(QStringLiteral("YesNo%1").arg(column)) ? QStringLiteral("1")
                                                               : QStringLiteral("0");
    };
    loadField(QStringLiteral("CheckUserYesNo(1)"), yesNo(1));
    loadField(QStringLiteral("CheckUserYesNo(0)"), yesNo(2));
    loadField(QStringLiteral("CheckUserYesNo(2)"), yesNo(2));
    loadField(QStringLiteral("CheckUserYesNo(3)"), yesNo(3));

    // Block 1's columns carry the suffix "1" and block 0's have none. Block 0 comes last because
    // showPrenom sets the captions of both blocks.
    for (int b = 1; b >= 0; --b) {
        const QString suffix = b == 1 ? QStringLiteral("1") : QString();
        NameUpdated[b] = row.text(QStringLiteral("Name_Updated") + suffix);
        AddrUpdated[b] = row.text(QStringLiteral("Addr_Updated") + suffix);
        for (int i = 0; i < kBlockFields.size(); ++i)
            loadField(indexed(kBlockFields[i], b), row.text(kBlockColumns[i] + suffix));
        const QString langue = row.text(QStringLiteral("Langue") + suffix);
        const QString langList = indexed(QStringLiteral("ComboLangue"), b);
        storedListValue_[langList] = langue;
        // The position of the stored French name picks the entry in the list's own language: a
        // name at position 1 shows entry 1. An unknown name shows nothing, but its text is kept in
        // storedListValue_ for the next save.
        const int at = int(LanguagesFrench().indexOf(langue));
        const QStringList& shown = listItems_.value(langList);
        setText(langList, at >= 0 && at < shown.size() ? shown[at] : QString());
        const QString sexe = row.text(QStringLiteral("Sexe") + suffix);
        storedSexe_[b] = sexe;
        sex_[b] = sexOfStored(sexe);
        screen_.showSex(b, sex_[b]);
        sexSaved_[b] = sex_[b];
        showPrenom(b);
    }

    const QString first = text(QStringLiteral("txtFirstName(0)"));
    ContactDisplayName =
        core::TrimBlanks(first).isEmpty()
            ? text(QStringLiteral("TxtContactName(0)"))
            : (first + QLatin1Char(' ') + text(QStringLiteral("TxtContactName(0)"))).trimmed();
    // This is a reference into the session, so the name, number and skills set through it reach
    // other users of the same state.
    ContactsSession& hand = s_.moduleState<ContactsSession>();
    hand.LastContactName = ContactDisplayName;
    hand.LastContactNumber = TxtContactNumber;

    const std::pair<const char*, const char*> lists[] = {{"ComboDevise", "Currency"},
                                                         {"ComboPaymentTerms", "PaymentTerms"},
                                                         {"ComboShipVia", "ShippedVia"}};
    for (const auto& [list, column] : lists) {
        const QString stored = row.text(QString::fromLatin1(column));
        const QString name = QString::fromLatin1(list);
        // The raw value has to be kept apart from the field: ResetToBlack below makes the shown
        // text the saved one, so a value that the list lacks would otherwise be lost and written
        // back empty.
        storedListValue_[name] = stored;
        fields_[name].saved = stored;
        selectListEntry(name, stored, name == QLatin1String("ComboShipVia"));
    }

    inactive_ = row.integer(QStringLiteral("Inactive")) != 0;
    screen_.showChecked(QStringLiteral("CheckInactif"), inactive_);
    const std::pair<const char*, const char*> singles[] = {
        {"txtTPSnumber", "TPSnumber"}, {"txtTVPnumber", "TVPnumber"}, {"TxtFAB", "FAB"},
        {"txtWebSite", "WebSite"},     {"txtGroupe", "Groupe"},       {"TxtNoTransit", "NoTransit"},
        {"TxtNoFolio", "NoFolio"},     {"txtComments", "Comments"}};
    for (const auto& [field, column] : singles)
        loadField(QString::fromLatin1(field), row.text(QString::fromLatin1(column)));
    loadField(QStringLiteral("txtCreditLimit"),
              core::FormatFieldAmount(row.value(QStringLiteral("CreditLimit"))));
    txtNumero = row.text(QStringLiteral("Numero"));
    txtNoContact = txtNumero;
    // Adding 67 blanks and then cutting gives exactly 67 characters for any input: a text of 10
    // grows to 77 and is cut to 67.
    hand.LastContactSkills =
        (row.text(QStringLiteral("Competences")) + QString(67, QLatin1Char(' '))).left(67);
    hand.LastContactSkillsOwner = TxtContactNumber;

    // The list selections above can raise this through setText, so it is cleared after the last of
    // them; ResetToBlack then drops the red they left.
    CardChanged = false;
    txtMode = QStringLiteral("MODIFIER");
    ResetToBlack();
    ResetCaption();
}

// ---- Saving ----

QString ContactsFormLogic::stamp() const
{
    // The date must stay the first 10 characters, followed by one blank, because the tooltips read
    // it by position. The cut to 50 leaves 39 characters for the name.
    return (core::ServerNow(s_).toString(QStringLiteral("yyyy-MM-dd ")) + s_.UserFullName).left(50);
}

ContactColumns ContactsFormLogic::buildColumns(bool insert, const QString& typeKey)
{
    // The first five columns, the three commercial lists and the languages are written every time;
    // most others go only when their field is red, also on an insert. NameUpdated and AddrUpdated
    // are changed along the way, so a caller whose save fails has to put them back.
    ContactColumns c;
    const auto red = [this](const QString& f) { return fields_.value(f).red; };
    // An always-written list that the user left alone keeps the value it was loaded with, also
    // one that the list lacks.
    const auto listValue = [&](const QString& list, const QString& shown) {
        if (!insert && !red(list) && storedListValue_.contains(list))
            return storedListValue_.value(list);
        return shown;
    };
    c.append({"Inactive", inactive_ ? 1 : 0});
    c.append({"AdressesIdentiques", sameAddress_ ? 1 : 0});
    // These three values mark this very save: after a lost answer, ContactStore::ownRow looks for
    // the inserted row by them.
    c.append({"MachineID", s_.SessionMachineID});
    c.append({"LastUpdatedBy", s_.CurrentUserID});
    c.append(
        {"LastUpdatedDate", core::ServerNow(s_).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    for (const auto& [field, column] : kRedSingles) {
        if (!red(field))
            continue;
        // The word list is sent as an exact value, so the store puts its padding back after the
        // builder has trimmed it.
        if (column == QLatin1String("Groupe"))
            c.append({column, PaddedWordList(text(field)), true});
        else
            c.append({column, text(field)});
    }
    c.append({"Currency", listValue("ComboDevise", text("ComboDevise"))});
    c.append({"PaymentTerms", listValue("ComboPaymentTerms", text("ComboPaymentTerms"))});
    for (int i = 1; i <= 6; ++i) {
        const QString date = indexed(QStringLiteral("txtUserDate"), i);
        if (red(date)) {
            // cmdSave_Click has already normalised each changed date through leaveField. A box
            // that was emptied gives no valid date and sends an empty text.
            const QDate d = QDate::fromString(text(date), QStringLiteral("yyyy-MM-dd"));
            c.append({QStringLiteral("Date%1").arg(i),
                      d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString()});
        }
        const QString amount = indexed(QStringLiteral("txtUserAmount"), i);
        if (red(amount))
            c.append({QStringLiteral("Dollar%1").arg(i),
                      core::FormatAmount(FieldValue(text(amount))).toDouble()});
    }
    // Box 0 is never shown, so only the other three can change.
    for (int i = 1; i <= 3; ++i) {
        const QString box = indexed(QStringLiteral("CheckUserYesNo"), i);
        // Any state other than 0 is stored as 1.
        if (red(box))
            c.append({QStringLiteral("YesNo%1").arg(i), text(box).toInt() == 0 ? 0 : 1});
    }
    if (red(QStringLiteral("txtCreditLimit")))
        c.append({"CreditLimit", core::ParseNumber(FieldValue(text("txtCreditLimit")))});
    c.append({"ShippedVia", listValue("ComboShipVia", text("ComboShipVia"))});

    // Taken once, so both blocks carry the same stamp even if the second changes in between.
    const QString blockStamp = stamp();
    for (int b = 0; b <= 1; ++b) {
        const QString suffix = b == 1 ? QStringLiteral("1") : QString();
        bool nameMarked = false;
        bool addrMarked = false;
        for (int i = 0; i < kBlockFields.size(); ++i) {
            const QString f = indexed(kBlockFields[i], b);
            if (!red(f))
                continue;
            c.append({kBlockColumns[i] + suffix, text(f)});
            // Only changed fields reach this point, so a block's name or address stamp moves only
            // when one of its own fields is written. A field in neither list is saved without
            // moving a stamp.
            nameMarked = nameMarked || kNameFields.contains(kBlockFields[i]);
            addrMarked = addrMarked || kAddressFields.contains(kBlockFields[i]);
        }
        // An unknown sex isn't written at all, so an update leaves the stored value as it is.
        if (sex_[b] != Sex::Inconnu) {
            // A title the user did not change keeps its stored spelling.
            const bool keep = !insert && sex_[b] == sexSaved_[b] && !storedSexe_[b].isEmpty() &&
                              sexOfStored(storedSexe_[b]) == sex_[b];
            c.append({QStringLiteral("Sexe") + suffix, keep ? storedSexe_[b] : sexValue(sex_[b])});
        }
        const QString langList = indexed(QStringLiteral("ComboLangue"), b);
        // The way back from loadRow: the position of the shown entry gives the French name to
        // store. Text that isn't in the list gives -1 and so an empty name, which listValue
        // replaces by the loaded value if the user didn't touch the list.
        const int at = int(listItems_.value(langList).indexOf(text(langList)));
        const QString langue =
            at >= 0 && !text(langList).isEmpty() ? LanguagesFrench().value(at) : QString();
        c.append({QStringLiteral("Langue") + suffix, listValue(langList, langue)});
        if (nameMarked) {
            c.append({QStringLiteral("Name_Updated") + suffix, blockStamp});
            NameUpdated[b] = blockStamp;
        }
        if (addrMarked) {
            c.append({QStringLiteral("Addr_Updated") + suffix, blockStamp});
            AddrUpdated[b] = blockStamp;
        }
    }
    // The number and the type are fixed at the insert; an update never sends them.
    if (insert) {
        c.append({"ContactNumber", TxtContactNumber});
        c.append({"ContactType", typeKey});
        c.append({"Numero", txtNoContact});
        c.append({"Obsolete", 0});
    }
    return c;
}

SaveOutcome ContactsFormLogic::cmdSave_Click()
{
    if (s_.CurrentUserID == QLatin1String("READONLY")) {
        core::ShowReadOnlyNotice();
        return SaveOutcome::Refused;
    }
    if (txtNoContact.isEmpty()) {
        core::ShowMessage(ContactsTextIn(ContactsText::EnterNumber) + txtContactType +
                              ContactsTextIn(ContactsText::EnterNumberTail),
                          core::MsgIcon::Critical, core::MsgButtons::Ok,
                          QString::fromLatin1(core::kSoundExclamation));
        return SaveOutcome::Refused;
    }
    // An amount saved by its key without leaving its box is refused here as on leaving.
    QStringList amounts{QStringLiteral("txtCreditLimit")};
    for (int i = 1; i <= 6; ++i)
        amounts.append(indexed(QStringLiteral("txtUserAmount"), i));
    for (const QString& field : amounts) {
        // Amounts that weren't changed are not tested, because buildColumns doesn't write them.
        if (fields_.value(field).red && !core::Money::fromTyped(text(field))) {
            screen_.refuseControl(field, core::MsgNumbersRefused({text(field)}));
            return SaveOutcome::Refused;
        }
    }
    // So is a date: it is never stored empty in place of what was typed.
    for (int i = 1; i <= 6; ++i) {
        const QString field = indexed(QStringLiteral("txtUserDate"), i);
        // leaveField is used for more than its answer: it also rewrites a date typed in another
        // accepted form, so that buildColumns can parse it.
        if (fields_.value(field).red && !leaveField(field))
            return SaveOutcome::Refused;
    }
    const bool insert = txtMode == QLatin1String("AJOUTER");
    // A card whose last open found nothing is bound to no row: there is nothing to update.
    if (!insert && ContactRowID == 0)
        return SaveOutcome::Refused;
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    const QString typeKey = ContactTypeLookup(s_).keyForSave(txtContactType);
    // Team "T1", type key "K" and number "0042" give "T1 K 0042".
    if (insert)
        TxtContactNumber =
            s_.CurrentTeam + QLatin1Char(' ') + typeKey + QLatin1Char(' ') + txtNoContact;
    screen_.setBusy(true);
    // Copied before buildColumns changes the stamps, so that a failed save can give the tooltips
    // their former text again.
    const std::array<QString, 2> formerNames = NameUpdated;
    const std::array<QString, 2> formerAddresses = AddrUpdated;
    const ContactColumns columns = buildColumns(insert, typeKey);
    bool saved = false;
    bool unknown = false;
    // A save of this window whose answer was lost is settled before anything new goes.
    const bool pendingInsert = pending_.isPending() && !pendingNumber_.isEmpty();
    const QString pendingNumber = pendingNumber_;
    const core::PendingSave::Settled settled = pending_.settleFirst(s_);
    // Nothing new is sent while the earlier save is in doubt. pendingNumber_ keeps its value on
    // this path, so the next attempt can still recognise the insert.
    if (settled == core::PendingSave::Settled::StillUnknown) {
        NameUpdated = formerNames;
        AddrUpdated = formerAddresses;
        screen_.setBusy(false);
        return SaveOutcome::Failed;
    }
    pendingNumber_.clear();
    const auto& earlierRow = pending_.storedRows();
    // All conditions must hold before the insert is turned into an update: the earlier sending was
    // an insert, it is now known to be stored, its row was returned, and the card still has the
    // same number. With another number the card is inserted as a new contact.
    if (insert && pendingInsert && settled == core::PendingSave::Settled::Stored &&
        pendingNumber == TxtContactNumber && earlierRow && earlierRow->rowCount() > 0) {
        // This card's earlier insert is stored: what the card holds now is written onto its row.
        ContactRowID = int(RowReader(*earlierRow, 0).integer(QStringLiteral("ID")));
        // The columns are built again without the insert's key columns. The ID is taken from
        // earlierRow first, as that refers to data inside pending_, which this call uses for its
        // own sending.
        saved = store_.update(ContactRowID, buildColumns(false, typeKey), pending_);
        unknown = !saved && store_.outcomeUnknown();
    } else if (insert) {
        core::Recordset row;
        const InsertOutcome outcome = store_.insert(TxtContactNumber, columns, row, pending_);
        if (outcome == InsertOutcome::Duplicate) {
            // No row was written under this number, so the stamps set by buildColumns must not
            // show in the tooltips.
            NameUpdated = formerNames;
            AddrUpdated = formerAddresses;
            screen_.setBusy(false);
            core::ShowMessage(ContactsTextIn(ContactsText::NumberTaken) + txtNoContact +
                                  ContactsTextIn(ContactsText::NumberTakenTail),
                              core::MsgIcon::Critical);
            Loading = true;
            cmdNewContact_Click();
            Loading = false;
            return SaveOutcome::Duplicate;
        }
        if (outcome == InsertOutcome::Inserted) {
            ContactRowID = int(RowReader(row, 0).integer(QStringLiteral("ID")));
            saved = true;
        } else {
            unknown = outcome == InsertOutcome::Unknown;
            // Remembered only when in doubt, so that the next save can tell whether the settled
            // row belongs to this card. After a plain failure it stays empty.
            if (unknown)
                pendingNumber_ = TxtContactNumber;
        }
    } else {
        saved = store_.update(ContactRowID, columns, pending_);
        unknown = !saved && store_.outcomeUnknown();
    }
    screen_.setBusy(false);
    if (!saved) {
        // The edits stay red and the card keeps its mode. Without an answer the person was told
        // that the save may have been stored, and the next save settles it.
        NameUpdated = formerNames;
        AddrUpdated = formerAddresses;
        if (!unknown)
            core::ShowMessage(ContactsTextIn(ContactsText::SaveFailed), core::MsgIcon::Critical,
                              core::MsgButtons::Ok, QString::fromLatin1(core::kSoundExclamation));
        return SaveOutcome::Failed;
    }
    storedListValue_.clear();
    for (int b = 0; b <= 1; ++b)
        storedSexe_[b] = sexValue(sex_[b]).isEmpty() ? storedSexe_[b] : sexValue(sex_[b]);
    // Makes the values just written the new baseline. It stands after the failure returns, so the
    // edits of a failed save keep their red marks and go out again with the next one.
    ResetToBlack();
    ResetCaption();
    CardChanged = false;
    // ContactRowID is known by now, so the next save updates this row instead of inserting the
    // number a second time.
    txtMode = QStringLiteral("MODIFIER");
    screen_.setControlVisible(QStringLiteral("cmdAgenda"), true);
    screen_.setControlVisible(QStringLiteral("cmdProfilRH"), true);
    return SaveOutcome::Saved;
}

} // namespace quorvane::contacts
