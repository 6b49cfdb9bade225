// The contact card's new contact: its number asked for and checked, and the blank card.
#include "contacts/card/contacts_form_logic.h"
#include "contacts/card/contacts_form_logic_fields.h"
#include "contacts/card/contacts_form_texts.h"
#include "contacts/contact_type_lookup.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"

namespace quorvane::contacts
{

using namespace card;

// Asks for a number, blanks the card, then counts the contacts already stored under the composed
// number. A count of zero leaves the blank card ready for entry, a higher one offers the existing
// contact or the list, and a negative one ends the command.
void ContactsFormLogic::cmdNewContact_Click()
{
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    txtNumero.clear();
    NewNumberRequest request;
    request.typeName = txtContactType;
    // In French the type name is put in lower case and ends the prompt. Otherwise it keeps its
    // case and a closing piece of text follows it.
    if (s_.isFrench()) {
        request.caption = ContactsTextIn(ContactsText::AddOf) + txtContactType.toLower();
        request.prompt = ContactsTextIn(ContactsText::EnterTheNumber) + txtContactType.toLower();
    } else {
        request.caption = ContactsTextIn(ContactsText::AddOf) + txtContactType;
        request.prompt = ContactsTextIn(ContactsText::EnterTheNumber) + txtContactType +
                         ContactsTextIn(ContactsText::EnterTheNumberTail);
    }
    const QString former = txtNoContact;
    const QString number = screen_.askNewNumber(request);
    // An empty answer counts as a cancel. CmdNew_Click has not run yet, so the card is not
    // blanked, and txtNoContact gets back what it held before the question.
    if (number.isEmpty()) {
        txtNoContact = former;
        return;
    }
    txtNoContact = number;
    // Blanking has to come before the number is composed: CmdNew_Click writes its own placeholder
    // into TxtContactNumber, which would otherwise replace the real one.
    if (!Loading)
        CmdNew_Click();
    QString key;
    // The key is taken from the French names whatever the session's language, because it becomes
    // part of the contact number and not of a text on screen.
    const int slot = ContactTypeLookup(s_).slotOfDisplayName(txtContactType);
    key = s_.ContactTypeNamesFr[slot];
    txtNumero = number;
    // Team A, key Client and number 1001 give "A Client 1001". With an empty team, trimmed() drops
    // the leading space and leaves "Client 1001".
    TxtContactNumber =
        (s_.CurrentTeam + QLatin1Char(' ') + key + QLatin1Char(' ') + number).trimmed();
    screen_.setBusy(true);
    const int existing = store_.countNumber(TxtContactNumber);
    screen_.setBusy(false);
    // A negative count says nothing about whether the number exists, so neither the caption for an
    // addition nor the question about an existing contact follows.
    if (existing < 0)
        return;
    if (existing == 0) {
        screen_.setWindowCaption(ContactsTextIn(ContactsText::AdditionOf) + txtContactType +
                                 ContactsTextIn(ContactsText::HavingTheNumber) + number +
                                 QStringLiteral("' "));
        screen_.setControlVisible(QStringLiteral("cmdProfilRH"), false);
        screen_.setControlVisible(QStringLiteral("cmdAgenda"), false);
        screen_.focusControl(QStringLiteral("TxtContactName(0)"));
        return;
    }
    const core::MsgAnswer a =
        core::ShowMessage(ContactsTextIn(ContactsText::ExistsShowIt), core::MsgIcon::Critical,
                          core::MsgButtons::YesNo, QString::fromLatin1(core::kSoundExclamation));
    if (a == core::MsgAnswer::Yes)
        CmdShowDetails_Click();
    else
        screen_.showContactList();
}

// Puts the card in the state of a contact not yet saved. Fields, stored values and flags are all
// reset together, so that nothing of the previous contact is carried into the next save.
void ContactsFormLogic::CmdNew_Click()
{
    // Comes before the first reset, so handlers that run here still find the previous card whole.
    screen_.letEventsRun();
    // An earlier save still unknown is settled by the next one; its row is not this new card's.
    pendingNumber_.clear();
    // Only a placeholder; cmdNewContact_Click puts the composed number over it.
    TxtContactNumber = QStringLiteral("nouveau");
    // This mode is what ContactsForm::saveBeforeOpening tests to decide that the card must be
    // saved before a related window opens.
    txtMode = QStringLiteral("AJOUTER");
    for (const char* l : {"ComboDevise", "ComboPaymentTerms", "ComboShipVia"})
        setText(QString::fromLatin1(l), QString());
    screen_.setControlVisible(QStringLiteral("CmdFacture"), false);
    for (const auto& [field, column] : kRedSingles)
        setText(field, QString());
    // The user amounts and dates are numbered from 1 to 6, while the check boxes below run from 0
    // to 3.
    for (int i = 1; i <= 6; ++i) {
        setText(indexed(QStringLiteral("txtUserAmount"), i), QString());
        setText(indexed(QStringLiteral("txtUserDate"), i), QString());
    }
    setText(QStringLiteral("txtCreditLimit"), QStringLiteral("0.00"));
    for (int i = 0; i <= 3; ++i)
        setText(indexed(QStringLiteral("CheckUserYesNo"), i), QStringLiteral("0"));
    // The card has two blocks of the same fields; b is the index in brackets in their control
    // names.
    for (int b = 0; b <= 1; ++b) {
        sex_[b] = Sex::NA;
        screen_.showSex(b, Sex::NA);
        showPrenom(b);
        for (const QString& f : kBlockFields)
            setText(indexed(f, b), QString());
        setText(indexed(QStringLiteral("ComboLangue"), b), QString());
    }
    storedListValue_.clear();
    storedSexe_ = {};
    // A card never saved has no last change of its name or address to tell, nor shows the
    // note of the card before it.
    NameUpdated = {};
    AddrUpdated = {};
    for (const char* note : {"FrameName_Updated", "FrameAddr_Updated"})
        screen_.setControlVisible(QString::fromLatin1(note), false);
    // The saved flag and the current setting are both set to true, so a new card starts with no
    // difference between them.
    sameAddressSaved_ = true;
    setSameAddresses(true);
    inactive_ = false;
    screen_.showChecked(QStringLiteral("CheckInactif"), false);
    ResetToBlack();
    // Cleared after the fields are rewritten, so blanking the card does not itself leave it marked
    // as changed.
    CardChanged = false;
    // Whatever the previous card showed (its invoices, orders, cheques or lines), the new
    // contact's own card is shown, ready to be filled in.
    for (const QString& f : kHistoryFrames)
        screen_.setControlVisible(f, false);
    screen_.showCardFrame();
}

} // namespace quorvane::contacts
