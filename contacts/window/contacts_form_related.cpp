/*
 * Opens other windows from the contact card and hands them its contact. Most commands go through
 * openRelated, which checks that the window is available, saves a card still being added and shows
 * the window; CmdCommandes_Click opens its window itself, without a save. The command then fills
 * controls found by object name and presses the window's own buttons. Those buttons run their
 * handlers at once, so the values a handler needs must be written before its button is pressed.
 */
#include "contacts/window/contacts_form.h"

#include "agenda/agenda_session.h"
#include "contacts/card/contacts_form_texts.h"
#include "contacts/contact_type_lookup.h"
#include "contacts/documents/form_ftp_log.h"
#include "contacts/search/contact_list_panel.h"
#include "contacts/search/contact_search_texts.h"
#include "contacts/window/contact_envelope.h"
#include "contacts/window/contact_web_link.h"
#include "contacts/window/new_contact_form.h"
#include "core/ui/window_host.h"
#include "core/ui/window_registry.h"
#include "core/values/deployment_settings.h"
#include "core/values/menu_names.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/shell_services.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"
#include "shared_windows/printer/printer_dialog_form.h"
#include "shared_windows/printer/program_printer.h"
#include "shared_windows/reports/savoir_form.h"

#include "contacts/window/contacts_form_helpers.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace quorvane::contacts
{

using namespace contacts_helpers;

// ---- Related windows ----

bool ContactsForm::saveBeforeOpening()
{
    // Only a card in the adding mode is saved. Changes to a contact already stored are not saved
    // by opening a related window.
    if (logic_.txtMode != QLatin1String("AJOUTER"))
        return true;
    // The text box is refreshed from logic_ whatever the outcome, so it shows the number the logic
    // holds after the attempt.
    const SaveOutcome outcome = logic_.cmdSave_Click();
    TxtContactNumber->setText(logic_.TxtContactNumber);
    letEventsRun();
    // A refused or failed save leaves no stored contact to open the window on.
    return outcome == SaveOutcome::Saved;
}

// Returns null when the window is not available, when the save did not succeed or when the host
// gave no window. Callers then stop without a message of their own.
QWidget* ContactsForm::openRelated(const QString& windowName)
{
    // A window is available if it is registered or already open. This is tested before saving, so
    // asking for an unavailable window does not store the new card.
    if (!core::Windows().has(windowName) && !host().FindChildWindow(windowName)) {
        core::ShowAvailableSoon();
        return nullptr;
    }
    if (!saveBeforeOpening())
        return nullptr;
    QWidget* w = host().ShowChildWindow(windowName);
    // Lets waiting events run before the caller starts to fill the window's controls.
    if (w)
        letEventsRun();
    return w;
}

// Opens the follow-ups narrowed to this contact: the title and check box name the contact, and the
// check box is left ticked.
void ContactsForm::CmdSuivis_Click()
{
    QWidget* w = openRelated(QStringLiteral("FollowUpForm"));
    if (!w)
        return;
    setBusy(true);
    const QString type = logic_.txtContactType;
    QString name = logic_.text(QStringLiteral("TxtContactName(0)"));
    const QString first = core::TrimBlanks(logic_.text(QStringLiteral("txtFirstName(0)")));
    if (!first.isEmpty())
        name = first + QLatin1Char(' ') + name;
    // CaptionName is shared with cmdAgenda_Click and cmdProfilRH_Click, which use it as it stands
    // instead of joining the first and last names again.
    logic_.CaptionName = name;
    writeText(w, QStringLiteral("txtSelectedContact"),
              ContactsTextIn(ContactsText::FollowUpTitle) + type + QStringLiteral(" '") +
                  logic_.txtNumero + QStringLiteral(" - ") + name + QLatin1Char('\''));
    if (auto* only = w->findChild<QCheckBox*>(QStringLiteral("CheckCurrentContactOnly"))) {
        only->setVisible(true);
        only->setText(ContactsTextIn(ContactsText::FollowUpCheckHead) + type +
                      QStringLiteral(" '") + name +
                      ContactsTextIn(ContactsText::FollowUpCheckTail));
        // The check box carries the contact number in its tag, and the number box carries the name
        // in its own. Both are set before the click or press below, whose handler runs at once.
        only->setProperty("tag", logic_.TxtContactNumber);
        if (auto* number = w->findChild<QLineEdit*>(QStringLiteral("txtContactNumber"))) {
            number->setText(logic_.TxtContactNumber);
            number->setProperty("tag", name);
        }
        // A click toggles the box, so clicking one that is already ticked would turn the filter
        // off. In that case the list is refreshed for the new contact instead; otherwise the click
        // ticks the box and runs its handler.
        if (only->isChecked())
            press(w, QStringLiteral("CmdRefeshFollowUps"));
        else
            only->click();
    }
    setBusy(false);
}

void ContactsForm::cmdAgenda_Click()
{
    QWidget* w = openRelated(QStringLiteral("FormAgendaCedule"));
    if (!w)
        return;
    // The filter is switched off before the number and name are replaced, so it is not on while
    // the two belong to different contacts.
    if (auto* only = w->findChild<QCheckBox*>(QStringLiteral("CheckAboutContactOnly")))
        only->setChecked(false);
    writeText(w, QStringLiteral("txtAboutContactNumber"), logic_.TxtContactNumber);
    if (auto* name = w->findChild<QLineEdit*>(QStringLiteral("txtAboutContactName"))) {
        // The tag is set before the text, so a handler that reacts to the text change already
        // finds the new name in it.
        name->setProperty("tag", logic_.CaptionName);
        name->setText(logic_.CaptionName);
    }
    // The search is pressed only while the session's agenda is not marked as loaded; the reset
    // after it is pressed on each call.
    if (!core::Session().moduleState<agenda::AgendaSession>().AgendaLoaded)
        press(w, QStringLiteral("CmdChercher"));
    press(w, QStringLiteral("cmdReset"));
    w->raise();
}

// A new invoice or cheque for the card's contact, in the document window's entry sequence.
void ContactsForm::startDocument(const QString& windowName)
{
    // openRelated has already saved a card that was being added, so the contact number used below
    // is the one left by that save.
    QWidget* w = openRelated(windowName);
    if (!w)
        return;
    // A document window whose entry commands are not offered yet.
    if (!w->findChild<QAbstractButton*>(QStringLiteral("CmdNew"))) {
        core::ShowAvailableSoon();
        return;
    }
    w->raise();
    // The order matters because each press finishes before the next line. CmdNew starts the entry
    // first, then the contact number goes into its label, and only then does
    // CmdResetContactInformation run, with the number in place.
    press(w, QStringLiteral("CmdNew"));
    if (auto* number = w->findChild<QLabel*>(QStringLiteral("LblContactNumber")))
        number->setText(logic_.TxtContactNumber);
    press(w, QStringLiteral("CmdResetContactInformation"));
    press(w, QStringLiteral("CmdCancel"));
    if (auto* total = w->findChild<QWidget*>(QStringLiteral("txtInvoice_Total")))
        total->setFocus();
}

void ContactsForm::CmdFacture_Click()
{
    startDocument(QStringLiteral("FormFactures"));
}

void ContactsForm::CmdCheque_Click()
{
    startDocument(QStringLiteral("FormCheques"));
}

// A new purchase order for the supplier on the card; nothing is saved first.
void ContactsForm::CmdCommandes_Click()
{
    const QString name = QStringLiteral("POform");
    // The same availability test as in openRelated, repeated because this command must not go
    // through saveBeforeOpening. The order window receives TxtContactNumber as it stands, even
    // from a card still being added.
    if (!core::Windows().has(name) && !host().FindChildWindow(name)) {
        core::ShowAvailableSoon();
        return;
    }
    QWidget* w = host().ShowChildWindow(name);
    if (!w)
        return;
    letEventsRun();
    w->raise();
    writeText(w, QStringLiteral("TxtContactNumber"), logic_.TxtContactNumber);
    auto caption = [w](const char* label, const QString& text) {
        if (auto* l = w->findChild<QLabel*>(QString::fromLatin1(label)))
            l->setText(text);
    };
    // Leaves the control's visible text alone and puts the value in its tag property, where the
    // order window's code can read it.
    auto tag = [w](const char* control, const QString& text) {
        if (auto* c = w->findChild<QWidget*>(QString::fromLatin1(control)))
            c->setProperty("tag", text);
    };
    const QString blank = QStringLiteral(" ");
    QString fullName = logic_.text(QStringLiteral("TxtContactName(0)"));
    const QString first = core::TrimBlanks(logic_.text(QStringLiteral("txtFirstName(0)")));
    // The first name goes in front only when it is not blank, so a contact without one does not
    // get an extra space.
    if (!first.isEmpty())
        fullName = core::TrimBlanks(first + blank + fullName);
    caption("LblContactName", blank + fullName);
    caption("LblAddressA", blank + logic_.text(QStringLiteral("TxtAddressA(0)")));
    caption("LblAddressB", blank + logic_.text(QStringLiteral("TxtAddressB(0)")));
    caption("LblAddressC", blank + logic_.text(QStringLiteral("TxtAddressC(0)")));
    caption("LblState", logic_.text(QStringLiteral("TxtState(0)")));
    caption("lblZip", blank + logic_.text(QStringLiteral("TxtPostalCode(0)")));
    caption("lblCountry", logic_.text(QStringLiteral("TxtCountry(0)")));
    caption("LblDevise", logic_.text(QStringLiteral("ComboDevise")));
    const auto* langue = findChild<QComboBox*>(QStringLiteral("ComboLangue(0)"));
    const QStringList french = {QStringLiteral("Français"), QStringLiteral("Anglais"),
                                QStringLiteral("Espagnol"), QStringLiteral("Autre")};
    // The language is passed on by its position in the card's list, so the order shows the French
    // name whatever language the list is displayed in. Index 1 gives Anglais; a missing list or no
    // selection gives -1 and an empty label.
    const int chosen = langue ? langue->currentIndex() : -1;
    caption("lblLangue", chosen >= 0 && chosen < french.size() ? french[chosen] : QString());
    writeText(w, QStringLiteral("txtTPSnumber"), logic_.text(QStringLiteral("txtTPSnumber")));
    writeText(w, QStringLiteral("txtTVPnumber"), logic_.text(QStringLiteral("txtTVPnumber")));
    tag("TxtContactPerson", logic_.text(QStringLiteral("TxtContactPerson(0)")));
    tag("txtPhone", logic_.text(QStringLiteral("txtPhone(0)")));
    tag("TxtFAB", logic_.text(QStringLiteral("TxtFAB")));
    tag("ComboPaymentTerms", logic_.text(QStringLiteral("ComboPaymentTerms")));
    tag("ComboShipVia", logic_.text(QStringLiteral("ComboShipVia")));
    // Pressed last, because its handler runs at once and the labels, boxes and tags above must
    // already hold this contact.
    press(w, QStringLiteral("CmdAddNewPO"));
}

// The customer's deposit, in the receipt window's entry sequence.
void ContactsForm::CmdEncaisser_Click()
{
    QWidget* w = openRelated(QStringLiteral("FormEncaisseFactures"));
    if (!w)
        return;
    w->raise();
    // Both names are read straight from the card's text boxes and the result of findChild is not
    // tested, so this form must own controls with exactly these names.
    const QString first =
        core::TrimBlanks(findChild<QLineEdit*>(QStringLiteral("txtFirstName(0)"))->text());
    const QString name = findChild<QLineEdit*>(QStringLiteral("TxtContactName(0)"))->text();
    // With an empty first name the joined text starts with a space, which trimmed() removes.
    writeText(w, QStringLiteral("txtFullContactName"), (first + QLatin1Char(' ') + name).trimmed());
    writeText(w, QStringLiteral("txtContactNumber"), logic_.TxtContactNumber);
    // The contact number has to be written before this press, since the command runs immediately.
    press(w, QStringLiteral("cmdShowUnpaidInvoices"));
    if (auto* total = w->findChild<QWidget*>(QStringLiteral("txtTotalAmountPaid")))
        total->setFocus();
}

void ContactsForm::cmdProfilRH_Click()
{
    QWidget* w = openRelated(QStringLiteral("FormHR"));
    if (!w)
        return;
    // The type shown on the card is turned into its key without regard to case. The window
    // receives both: the key in txtDBContactType and the displayed type, in capitals, in
    // TxtContactType.
    const QString key =
        ContactTypeLookup(core::Session()).firstKeyIgnoringCase(logic_.txtContactType);
    w->setWindowTitle(QStringLiteral("Profil de ") + logic_.CaptionName);
    writeText(w, QStringLiteral("TxtContactNumber"), logic_.TxtContactNumber);
    writeText(w, QStringLiteral("txtDBContactType"), key);
    writeText(w, QStringLiteral("TxtContactType"), logic_.txtContactType.toUpper());
    writeText(w, QStringLiteral("TxtNumero"), logic_.txtNumero);
    writeText(w, QStringLiteral("TxtFullName"), logic_.CaptionName);
    // Refreshes only after the number, key and names are in place, so the handler does not run
    // with those of an earlier contact.
    press(w, QStringLiteral("CmdRefreshData"));
    w->raise();
}

} // namespace quorvane::contacts
