#pragma once

#include "contacts/card/contact_store.h"
#include "contacts/card/contact_type_rights.h"
#include "core/data/pending_save.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::contacts
{

enum class FieldColour { Black, Blue, Red };
// The title options of a block.
enum class Sex { Inconnu, Masculin, Feminin, NA };

// What the new-contact dialog is asked, and what it answers.
struct NewNumberRequest {
    QString caption;
    QString prompt;
    QString typeName;
};

// What the card's logic asks of its window. Field and control names are those of the card
// ("TxtContactName(0)", "txtUserDate(3)", "CmdSave"); block fields carry their block in
// brackets.
class ContactsScreen
{
public:
    virtual ~ContactsScreen() = default;
    // A text box, an editable list's text, a language list's shown entry ("" for none) or a
    // free yes/no box ("0", "1"); setting it raises no handler of the window.
    virtual void showText(const QString& field, const QString& text) = 0;
    virtual void showColour(const QString& field, FieldColour colour) = 0;
    virtual void showChecked(const QString& control, bool checked) = 0;
    virtual void showSex(int block, Sex sex) = 0;
    // The chosen option of the block red (others black), or all black.
    virtual void showSexColours(int block, bool chosenRed) = 0;
    // Person (first name shown, name narrower) or organisation layout of a block's name line.
    virtual void showPersonLayout(int block, bool person) = 0;
    virtual void setListItems(const QString& list, const QStringList& items) = 0;
    virtual void setControlVisible(const QString& control, bool visible) = 0;
    virtual void setControlEnabled(const QString& control, bool enabled) = 0;
    // Locked on light grey, or unlocked with the type list's background.
    virtual void setControlLocked(const QString& control, bool locked) = 0;
    virtual void setControlCaption(const QString& control, const QString& caption) = 0;
    virtual void setWindowCaption(const QString& caption) = 0;
    // The type list's entries and its selection (-1: none); selecting raises no handler.
    virtual void setTypeList(const QStringList& entries) = 0;
    virtual void selectType(int index) = 0;
    // The card frame in front of the list, or the list side in front of the card.
    virtual void showCardFrame() = 0;
    virtual void showContactList() = 0;
    virtual void focusControl(const QString& control) = 0;
    // A box's typed value refused on leaving (or Enter): told once, with the focus back in the
    // box and its text kept.
    virtual void refuseControl(const QString& control, const QString& message);
    virtual void letEventsRun() = 0;
    virtual void setBusy(bool busy) = 0;
    // The new-contact dialog, modal; the number accepted, or "" when cancelled.
    virtual QString askNewNumber(const NewNumberRequest& request) = 0;
    virtual void closeWindow() = 0;
};

enum class SaveOutcome { Saved, Refused, Duplicate, Failed };

// The rules of ContactsForm's card: opening a contact by its number, the rights of its type,
// change marking, the blank card of a new contact, its number and the save. The list side of
// the window (the contact search) is a later piece: where the card hands over to it, it asks
// its screen to show the list.
class ContactsFormLogic
{
public:
    static constexpr int kNoSlot = 150;

    ContactsFormLogic(core::SessionState& session, ContactStore& store, ContactsScreen& screen);

    // ---- Set-up and activation ----
    void Form_Load(const MenuRightStates& menus, bool userAdministrationVisible);
    void SetLanguage();
    // The first activation builds the type list; later ones only rename the window.
    void Form_Activate();
    // The main menu's entry: the first type of the list, the user's own card for the basic
    // profile, or the refusal of a user without any type.
    void cmdFormLoad_Click();
    void ComboContactType_Click(int index);
    const QStringList& typeEntries() const { return typeEntries_; }
    int selectedType() const { return selectedType_; }

    // ---- Open and save ----
    // Opens the contact whose number stands in TxtContactNumber.
    void CmdShowDetails_Click();
    SaveOutcome cmdSave_Click();
    void cmdNewContact_Click();
    void CmdNew_Click();
    void ApplySecurity();
    void ResetToBlack();
    void ResetCaption();

    // ---- Editing ----
    // The change rule, after the user (or the window) changed a field's text.
    void fieldChanged(const QString& field, const QString& text);
    // Esc in a field: its saved value back.
    void escape(const QString& field);
    // Leaving a field: the shape of telephone numbers, postal codes, amounts and dates. False
    // when a free date is refused (the message is shown, the focus goes back).
    bool leaveField(const QString& field);
    // A free yes/no box clicked into a state (0, 1 or 2).
    void yesNoClicked(int index, int state);
    void sexClicked(int block, Sex sex);
    void inactiveClicked(bool checked) { inactive_ = checked; }
    void setSameAddresses(bool checked);
    // The date picker's date on a free date's double-click; ignored unless it is a date.
    void takePickedDate(int index, const QString& pickedDate);
    // The last-change label of a block: the text to show, or "" for none.
    QString nameTooltip(int block) const;
    QString addressTooltip(int block) const;

    // ---- Values read by the window and its actions ----
    QString text(const QString& field) const { return fields_.value(field).text; }
    bool isRed(const QString& field) const { return fields_.value(field).red; }
    void setText(const QString& field, const QString& text);
    // A value stored by another window (the personnel file's default address): shown and
    // kept as the field's saved value, so the card does not count it as changed.
    void takeStoredValue(const QString& field, const QString& text) { loadField(field, text); }
    Sex sex(int block) const { return sex_[block]; }
    bool sameAddresses() const { return sameAddress_; }
    bool inactive() const { return inactive_; }

    QString TxtContactNumber;
    QString txtContactType;
    QString txtNoContact;
    QString txtNumero;
    QString txtMode;
    int ContactRowID = 0;
    bool CardChanged = false;
    bool WindowReady = false;
    bool Loading = false;
    QString ContactDisplayName;
    QString CaptionName;
    std::array<QString, 2> NameUpdated;
    std::array<QString, 2> AddrUpdated;
    bool CanCreateInvoices = false;
    bool CanCreateCheques = false;
    const CardRights& rights() const { return rights_; }

    // Field names of a block, in the order the card shows them.
    static QStringList blockTextFields();
    static QString blockField(const QString& name, int block);

private:
    struct Field {
        QString text;
        QString saved;
        bool red = false;
    };
    void define(const QString& name, FieldColour unchanged = FieldColour::Black);
    void loadField(const QString& field, const QString& text);
    void applyChangeRule(const QString& field);
    FieldColour unchangedColour(const QString& field) const;
    void showPrenom(int block);
    void selectListEntry(const QString& list, const QString& stored, bool prefix);
    void fillPickLists();
    ContactColumns buildColumns(bool insert, const QString& typeKey);
    QString stamp() const;
    QDate ServerNowDate() const;
    void loadRow(const core::Recordset& rs);

    core::SessionState& s_;
    ContactStore& store_;
    // A save of this window whose every answer was lost, settled before anything new goes, and
    // the number of the contact when it was an insert.
    core::PendingSave pending_;
    QString pendingNumber_;
    ContactsScreen& screen_;
    MenuRightStates menus_;
    bool userAdministrationVisible_ = false;
    QHash<QString, Field> fields_;
    QHash<QString, FieldColour> unchanged_;
    QHash<QString, QStringList> listItems_;
    // A stored list value (language, currency, terms, carrier) as it was loaded: a save that the
    // user did not change writes it back as it was, also when the list lacks it.
    QHash<QString, QString> storedListValue_;
    std::array<QString, 2> storedSexe_;
    std::array<Sex, 2> sex_{Sex::Inconnu, Sex::Inconnu};
    std::array<Sex, 2> sexSaved_{Sex::Inconnu, Sex::Inconnu};
    bool sameAddress_ = false;
    bool sameAddressSaved_ = false;
    bool inactive_ = false;
    QStringList typeEntries_;
    int selectedType_ = -1;
    CardRights rights_;
    bool pickListsFilled_ = false;
};

} // namespace quorvane::contacts
