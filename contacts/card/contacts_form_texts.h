#pragma once

#include "core/values/bilingual_text.h"

#include <QList>
#include <QPair>
#include <QString>

namespace quorvane::contacts
{

// The texts of ContactsForm's card side and of NewContactForm, in both languages.
enum class ContactsText {
    CaptionList,
    AllTypes,
    NoTypeAllowed,
    EnterNumber, // "Veuillez entrer un numéro de " + type …
    EnterNumberTail,
    NumberTaken, // "Le numéro '" + number …
    NumberTakenTail,
    SaveFailed,
    ExistsShowIt,
    AddOf,          // new-contact dialog caption head
    EnterTheNumber, // its prompt head
    EnterTheNumberTail,
    AdditionOf, // window caption of a new contact
    HavingTheNumber,
    InvalidSin,
    EnvelopeMissing,
    EnvelopeMissingTail,
    KnowledgeBase,
    NameUpdatedPrefix,
    AddrUpdatedPrefix,
    UpdatedBy,
    PersonContact,
    PersonReference,
    OrganisationContact,
    OrganisationReference,
    FollowUpTitle,
    FollowUpCheckHead,
    FollowUpCheckTail,
    AgendaNotBuilt,
    NewNumberLabel,
    NextNumber,
    Ok,
    Cancel,
    NumbersAreAlphanumeric,
    NewContactCaption,
    ListPlaceholder,
    PrintScreen,
    SameAddresses,
    Purchases,
    Payments,
};

const core::BilingualText& ContactsTexts(ContactsText id);
QString ContactsTextIn(ContactsText id);

// The caption of a control of the card (French, English), by the control's name; an empty
// text for a name that has none.
const core::BilingualText& ContactsCaption(const QString& controlName);
// Every captioned control of the card, for the language step of the set-up.
QList<QPair<QString, core::BilingualText>> ContactsCaptions();

// Tooltips written at load: both languages, or English only (the French one then stands in the
// layout, which this table also holds).
struct ContactsTooltip {
    QString control;
    core::BilingualText text;
};
QList<ContactsTooltip> ContactsTooltips();

// The captions that depend on whether the type is a document type.
struct TypeWording {
    QString control;
    core::BilingualText document;
    core::BilingualText other;
};
QList<TypeWording> ContactsTypeWordings();

// The four languages, French (stored) and English.
QStringList LanguagesFrench();
QStringList LanguagesEnglish();

} // namespace quorvane::contacts
