/*
 * Answers the two requests of the new-contact dialog that need the contact rules: a proposed
 * number for a type, and a verdict on the number typed. The proposal comes from the numbers stored
 * for the type, or from the type's prefix when there are none. The two answers don't depend on
 * each other, so a person may type a number without asking for a proposal.
 */
#include "contacts/window/new_contact_form_logic.h"

#include "contacts/card/contact_store.h"
#include "contacts/card/contacts_form_texts.h"
#include "contacts/contact_type_lookup.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/password_protection.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

namespace quorvane::contacts
{

NewContactFormLogic::NewContactFormLogic(core::SessionState& session, ContactStore& store)
    : s_(session), store_(store)
{
}

void NewContactFormLogic::Form_Load()
{
    s_.CurrentWindowName = QStringLiteral("NewContact");
}

std::optional<QString> NewContactFormLogic::CmdNoSuivant_Click(const QString& typeName)
{
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    const ContactTypeLookup lookup(s_);
    const int slot = lookup.slotOfDisplayName(typeName);
    // The store is asked by the French type name whatever language the typeName is shown in.
    const auto numbers = store_.highestNumbers(s_.ContactTypeNamesFr[slot]);
    if (!numbers)
        return std::nullopt;
    // With nothing stored the prefix starts the series: a first supplier gets FS001.
    if (numbers->isEmpty())
        return NextContactNumber(nullptr, lookup.prefixOf(typeName));
    // By value FS100 beats FS0099, though it sorts lower as text; the next is FS101.
    const QString highest = HighestByValue(*numbers);
    return NextContactNumber(&highest, QString());
}

std::optional<QString> NewContactFormLogic::cmdAccept_Click(const QString& typed,
                                                            const QString& typeName)
{
    // Trimmed first, so blanks alone count as empty.
    const QString number = core::TrimBlanks(typed);
    if (number.size() == 9 &&
        core::DeploymentSettings::instance().matchesPrefix(QStringLiteral("SinCheckTeamPrefixes"),
                                                           s_.CurrentTeam) &&
        !core::IsValidSIN(number)) {
        core::ShowMessage(ContactsTexts(ContactsText::InvalidSin).french, core::MsgIcon::Critical);
        return std::nullopt;
    }
    if (number.isEmpty()) {
        core::ShowMessage(ContactsTextIn(ContactsText::EnterNumber) + typeName +
                              ContactsTextIn(ContactsText::EnterNumberTail),
                          core::MsgIcon::Critical, core::MsgButtons::Ok,
                          QString::fromLatin1(core::kSoundExclamation));
        return std::nullopt;
    }
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    return number;
}

} // namespace quorvane::contacts
