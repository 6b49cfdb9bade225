/*
 * Connects the contact window's controls with the card logic, the document commands and the search
 * list. Controls are found by object name, and the names double as field names for the logic:
 * typing goes to logic_.fieldChanged, leaving a box to logic_.leaveField, and the logic answers
 * through the show and set methods near the end. While those write to a control, syncing_ is set
 * so that the change is not taken for typing. The contact number lives both in its box and in the
 * logic, so the commands copy it across after each call. The card frame and the search frame share
 * the window and are shown in turn.
 */
#include "contacts/window/contacts_form.h"

#include "agenda/agenda_session.h"
#include "contacts/card/contacts_form_texts.h"
#include "contacts/contact_type_lookup.h"
#include "contacts/documents/form_ftp_log.h"
#include "contacts/history/contact_history_panel.h"
#include "contacts/search/contact_list_panel.h"
#include "contacts/search/contact_search_texts.h"
#include "contacts/window/contact_envelope.h"
#include "contacts/window/contact_web_link.h"
#include "contacts/window/new_contact_form.h"
#include "core/ui/field_keys.h"
#include "core/ui/field_leaving.h"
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
#include "shared_windows/calendar/form_calendar.h"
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
#include <algorithm>

namespace quorvane::contacts
{

using namespace contacts_helpers;

// The logic receives the store and this window, and the document part receives the logic. Members
// are initialised in the order of their declaration whatever this list says, so the class must
// declare store_, logic_ and docs_ in that order.
ContactsForm::ContactsForm(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QString::fromLatin1(kWindowName), host, parent), store_(core::Session()),
      logic_(core::Session(), store_, *this), docs_(core::Session(), logic_, *this)
{
    buildCard();
}

// The object name matters as much as the box: the show methods find the control by it, and the
// logic knows the field by it. A maxLength of 0 or less keeps Qt's own limit.
QLineEdit* ContactsForm::edit(const QString& name, int maxLength, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    watch(e, name);
    connect(e, &QLineEdit::textChanged, this, [this, name](const QString& t) {
        // Without this test a text written by showText would come back to the logic as if the user
        // had typed it.
        if (!syncing_)
            logic_.fieldChanged(name, t);
    });
    return e;
}

QLabel* ContactsForm::label(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(ContactsCaption(name).in(core::Session().UiLanguage), parent);
    l->setObjectName(name);
    return l;
}

QPushButton* ContactsForm::button(const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(ContactsCaption(name).in(core::Session().UiLanguage), parent);
    b->setObjectName(name);
    return b;
}

// Registers the widget as a field of the card. The event filter treats leaving, Escape and Enter
// only for widgets entered here.
void ContactsForm::watch(QWidget* w, const QString& field)
{
    fieldOf_.insert(w, field);
    w->installEventFilter(this);
}

// Can be called again after a change of language. Captions are matched by object name; a name
// without a control is passed over, because a cast of a null pointer gives null.
void ContactsForm::Form_Language()
{
    const QString lang = core::Session().UiLanguage;
    for (const auto& [name, text] : ContactsCaptions()) {
        QWidget* w = findChild<QWidget*>(name);
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(text.in(lang));
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(text.in(lang));
    }
    const bool french = core::Session().isFrench();
    for (const ContactsTooltip& t : ContactsTooltips())
        if (QWidget* w = findChild<QWidget*>(t.control))
            w->setToolTip(french ? t.text.french : t.text.english);
    // The set-up writes the first box's tooltip and copies it to the others.
    for (int i = 2; i <= 6; ++i)
        if (auto* w = findChild<QWidget*>(at(QStringLiteral("txtUserDate"), i)))
            w->setToolTip(findChild<QWidget*>(at(QStringLiteral("txtUserDate"), 1))->toolTip());
    if (auto* w = findChild<QWidget*>(at(QStringLiteral("txtUserAmount"), 2)))
        w->setToolTip(findChild<QWidget*>(at(QStringLiteral("txtUserAmount"), 1))->toolTip());
    // The history panel may not exist yet when the captions are first written.
    if (history_)
        history_->Form_Language();
}

// Collects what the logic needs to know about the menus, sets the size of the window and only then
// starts the logic.
void ContactsForm::Form_Load()
{
    core::WindowHost& h = host();
    MenuRightStates menus;
    menus.invoicesEnabled = menuEnabled(h, core::menu::kFactures);
    menus.chequesEnabled = menuEnabled(h, core::menu::kCheques);
    const bool admin = menuVisible(h, core::menu::kAdminUsagers);
    // A commercial right on any type makes the window taller (two button rows).
    const QString& rights = core::Session().UserPermissions;
    int height = 5995;
    // Positions are counted from 1, and any character above "0" (code 48) is a right. With "1" in
    // position 10, rights[9] is 49 and the height becomes 6540. A string shorter than 150 is read
    // only to its end.
    for (int p = 10; p <= 150; ++p)
        if (p <= rights.size() && rights[p - 1].unicode() > 48) {
            height = 6540;
            break;
        }
    // The size in twips is a lower bound: with larger fonts the layout's own minimum wins, so that
    // no control is cut off.
    resize(std::max(core::TwipsToPixels(9495), minimumSizeHint().width()),
           std::max(core::TwipsToPixels(height), sizeHint().height()));
    logic_.Form_Load(menus, admin);
}

void ContactsForm::Form_Activate()
{
    // Shown behind this window: the picker must not cover its title bar.
    shared_windows::ShowDatePickerIfHidden(host());
    logic_.Form_Activate();
    history_->firstActivation();
}

bool ContactsForm::Form_Unload()
{
    // The layout window of the list side belongs to this window.
    if (QWidget* layouts = host().FindChildWindow(QStringLiteral("FormListContacts")))
        host().CloseChildWindow(layouts);
    return true;
}

// ---- Commands ----

void ContactsForm::CmdShowDetails_Click()
{
    // The logic works on its own copy of the number. It gets the typed one before the call, and
    // the box takes the copy back afterwards, since loading a card can change it.
    logic_.TxtContactNumber = TxtContactNumber->text();
    history_->cardShown();
    logic_.CmdShowDetails_Click();
    TxtContactNumber->setText(logic_.TxtContactNumber);
    if (auto* n = findChild<QLineEdit*>(QStringLiteral("txtNumero")))
        n->setText(logic_.txtNumero);
}

void ContactsForm::cmdFormLoad_Click()
{
    // Set before the logic runs, so that a list filled during the call already uses the layout of
    // the type. CmdChercher_Click clears the same flag for a plain search.
    listPanel_->search().ApplyTypeLayout = true;
    logic_.cmdFormLoad_Click();
    TxtContactNumber->setText(logic_.TxtContactNumber);
}

void ContactsForm::cmdSave_Click()
{
    logic_.cmdSave_Click();
    TxtContactNumber->setText(logic_.TxtContactNumber);
}

void ContactsForm::cmdNewContact_Click()
{
    logic_.cmdNewContact_Click();
    TxtContactNumber->setText(logic_.TxtContactNumber);
    if (auto* n = findChild<QLineEdit*>(QStringLiteral("txtNumero")))
        n->setText(logic_.txtNumero);
}

void ContactsForm::ComboContactType_Click(int index)
{
    listPanel_->search().ApplyTypeLayout = true;
    logic_.ComboContactType_Click(index);
}

void ContactsForm::CmdChercher_Click()
{
    for (const char* f : {"FrameImputations", "FrameCheques", "FrameFactures", "FrameCommandes"})
        setControlVisible(QString::fromLatin1(f), false);
    // A search started by hand keeps the grid as the user has it. The flag must be down before
    // showContactList, which runs the search at once.
    listPanel_->search().ApplyTypeLayout = false;
    showContactList();
}

// Offers the choice between all groups and any group only when there is something to choose. The
// text is trimmed first: "Golf " is one word and shows the plain label, "Golf Ski" shows the two
// options.
void ContactsForm::txtRegroupements_Change(const QString& text)
{
    // The box can change while group mode is off; its labels must then stay hidden.
    if (!findChild<QCheckBox*>(QStringLiteral("CheckRegroupements"))->isChecked())
        return;
    const bool several = text.trimmed().contains(QLatin1Char(' '));
    setControlVisible(QStringLiteral("lblRegroupements"), !several);
    for (const char* c : {"lblSelectMode", "OptionAllGroups", "OptionAnyGroups"})
        setControlVisible(QString::fromLatin1(c), several);
}

// Switches the search between type and number on one side and groups on the other. The two sets of
// controls exclude each other, so each branch undoes what the other one shows.
void ContactsForm::CheckRegroupements_Click(bool checked)
{
    static const char* const typeControls[] = {"lblComboContactType", "ComboContactType",
                                               "LblNumero", "txtNumero"};
    for (const char* c : typeControls)
        setControlVisible(QString::fromLatin1(c), !checked);
    if (checked) {
        for (const char* f :
             {"FrameImputations", "FrameCheques", "FrameFactures", "FrameCommandes"})
            setControlVisible(QString::fromLatin1(f), false);
        FrameDetail->hide();
        FrameFind->show();
        setControlVisible(QStringLiteral("cmdNewContact"), false);
        setControlVisible(QStringLiteral("txtRegroupements"), true);
        // Called directly because the box may still hold text from before; showing it sends no
        // change signal, and the labels would not fit that text.
        txtRegroupements_Change(findChild<QLineEdit*>(QStringLiteral("txtRegroupements"))->text());
    } else {
        for (const char* c : {"lblRegroupements", "lblSelectMode", "OptionAllGroups",
                              "OptionAnyGroups", "txtRegroupements"})
            setControlVisible(QString::fromLatin1(c), false);
        // The add button comes back only for a single type with the add right.
        const QString type = logic_.txtContactType;
        const bool single =
            !type.isEmpty() && type != QLatin1String(".Tous") && type != QLatin1String(".All");
        setControlVisible(QStringLiteral("cmdNewContact"), single && logic_.rights().add);
    }
    listPanel_->setFreeTextShown(!checked);
    // Comes after the free text controls have been shown or hidden, so that the grid is laid out
    // for the space that is left.
    listPanel_->layOutGrid();
}

// Waits until the dialog is closed. The result of exec is not looked at: the answer is whatever
// number() holds then, so a cancelled dialog has to express that through its number.
QString ContactsForm::askNewNumber(const NewNumberRequest& request)
{
    NewContactForm dialog(core::Session(), store_, this);
    dialog.prepare(request.caption, request.prompt, request.typeName);
    dialog.raise();
    dialog.exec();
    return dialog.number();
}

// ---- Actions on the contact ----

void ContactsForm::txtEmail_DblClick(int block)
{
    // Read from the logic and not from the widget, by the field name made of the base name and the
    // block.
    const QString address = core::TrimBlanks(logic_.text(at(QStringLiteral("txtEmail"), block)));
    if (address.isEmpty())
        return;
    // Nothing is opened for an address without "@", or when the default mail program has NOTES or
    // LOTUS in its name. The name is put in capitals first, so its spelling does not matter.
    const QString mailer = core::GetDefaultMailClient().toUpper();
    if (!address.contains(QLatin1Char('@')) || mailer.contains(QLatin1String("NOTES")) ||
        mailer.contains(QLatin1String("LOTUS")))
        return;
    // Built from its parts rather than parsed from one string: a "?" typed in the address is
    // encoded as part of it and cannot begin a list of mail headers.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    core::OpenWithDesktop(url);
}

void ContactsForm::txtWebSite_DblClick()
{
    const QString field = QStringLiteral("txtWebSite");
    const QString trimmed = core::TrimBlanks(logic_.text(field));
    // Written back only when trimming changed something, so that a double click on a tidy field
    // does not count as a change to the card.
    if (trimmed != logic_.text(field))
        logic_.setText(field, trimmed);
    if (trimmed.isEmpty())
        return;
    const WebLink link = ReadWebLink(trimmed, core::Session().TeamWebRoots);
    if (link.file) {
        // Only the desktop's open service is asked: the program runs nothing itself.
        QString local = link.target;
        // QUrl::fromLocalFile expects forward slashes: "\\server\docs\a.pdf" becomes
        // "//server/docs/a.pdf", from which Qt takes the server as host. The message below still
        // shows the path with backslashes.
        local.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!core::OpenWithDesktop(QUrl::fromLocalFile(local)))
            core::ShowMessage(
                core::BilingualMessage(QStringLiteral("Impossible d'ouvrir le fichier : "),
                                       QStringLiteral("The file could not be opened: ")) +
                    link.target,
                core::MsgIcon::Critical);
        return;
    }
    shared_windows::ShowWebPage(
        host(), ContactsTextIn(ContactsText::KnowledgeBase) + core::Session().CurrentTeam,
        link.target);
}

// Lets the user mark a part of the number, for instance without an extension, and dial only that.
// A missing box gives an empty text, which both callers treat as nothing to dial.
QString ContactsForm::selectedOrWhole(const QString& field) const
{
    auto* e = findChild<QLineEdit*>(field);
    if (!e)
        return QString();
    return e->hasSelectedText() ? e->selectedText() : e->text();
}

void ContactsForm::LblTelephone_DblClick(int block)
{
    const QString number = selectedOrWhole(at(QStringLiteral("txtPhone"), block));
    if (!number.isEmpty())
        core::DialNumber(number, logic_.ContactDisplayName);
}

void ContactsForm::LblContactPerson_Click(int block)
{
    const QString number = selectedOrWhole(at(QStringLiteral("TxtContactPerson"), block));
    if (!number.isEmpty())
        core::DialNumber(number, logic_.ContactDisplayName);
}

// Prints one envelope for the first block of the card. The template is looked for before the
// printer is chosen, so that nobody picks a printer for nothing.
void ContactsForm::CmdPrintAddress_Click()
{
    const QString path = core::ProgramPath(QString::fromLatin1(kEnvelopeTemplate));
    if (!QFileInfo::exists(path)) {
        core::ShowMessage(ContactsTextIn(ContactsText::EnvelopeMissing) + path +
                              ContactsTextIn(ContactsText::EnvelopeMissingTail),
                          core::MsgIcon::Critical);
        return;
    }
    // Taking the focus away from the box being edited sends it a FocusOut, through which
    // eventFilter lets the logic finish the field. The values below are read from the logic and
    // would otherwise lack that last step.
    if (auto* save = findChild<QPushButton*>(QStringLiteral("CmdSave")); save && save->isVisible())
        save->setFocus();
    if (!shared_windows::ChoosePrinter(this))
        return;
    bool readable = false;
    const QStringList lines = ReadEnvelopeTemplate(path, &readable);
    EnvelopeValues v;
    v.contactNumber = TxtContactNumber->text();
    v.masculine = logic_.sex(0) == Sex::Masculin;
    v.feminine = logic_.sex(0) == Sex::Feminin;
    v.firstName = logic_.text(QStringLiteral("txtFirstName(0)"));
    v.name = logic_.text(QStringLiteral("TxtContactName(0)"));
    v.addressA = logic_.text(QStringLiteral("TxtAddressA(0)"));
    v.addressB = logic_.text(QStringLiteral("TxtAddressB(0)"));
    v.addressC = logic_.text(QStringLiteral("TxtAddressC(0)"));
    v.state = logic_.text(QStringLiteral("TxtState(0)"));
    v.zip = logic_.text(QStringLiteral("TxtPostalCode(0)"));
    v.country = logic_.text(QStringLiteral("TxtCountry(0)"));
    QPainter painter;
    // The order of the test counts: with an unreadable template the painter is never started, and
    // so no empty print job is opened.
    if (!readable || !painter.begin(&shared_windows::ProgramPrinter::printer())) {
        core::ShowMessage(
            core::BilingualMessage(QStringLiteral("L'enveloppe n'a pas pu être imprimée."),
                                   QStringLiteral("The envelope could not be printed.")),
            core::MsgIcon::Critical);
        return;
    }
    painter.setFont(QFont(QStringLiteral("Courier New"), 13, QFont::Bold));
    const int step = painter.fontMetrics().lineSpacing();
    // drawText takes the height of the baseline, not of the top edge. Starting at 0 would put the
    // first line above the page; with a step of 30 the lines stand at 30, 60, 90.
    int y = step;
    for (const QString& line : FillEnvelope(lines, v, core::Session().isFrench())) {
        painter.drawText(0, y, line);
        y += step;
    }
    // Ends the print job; the page is handed to the printer only now.
    painter.end();
}

// Prints the window as it looks at this moment, from the top left corner and without scaling. No
// printer dialog is shown: the one chosen last in the program is used.
void ContactsForm::cmdPrintScreen_Click()
{
    QPainter painter;
    if (!painter.begin(&shared_windows::ProgramPrinter::printer()))
        return;
    const QPixmap image = grab();
    painter.drawPixmap(0, 0, image);
    painter.end();
}

// Purchases and payments share one place on the card. The frame is shown before the focus moves,
// because focusControl passes over a control that is not visible.
void ContactsForm::OptionAchats_Click()
{
    FrameSupplier[0]->show();
    FrameSupplier[1]->hide();
    letEventsRun();
    focusControl(QStringLiteral("TxtContactName(0)"));
}

void ContactsForm::OptionPaiements_Click()
{
    FrameSupplier[0]->hide();
    FrameSupplier[1]->show();
    letEventsRun();
    focusControl(QStringLiteral("TxtContactName(1)"));
}

// ---- Events of the fields ----

void ContactsForm::showUpdateLabel(int block, bool name)
{
    (name ? FrameAddr_Updated : FrameName_Updated)->hide();
    // The other note is already hidden here, so an empty text leaves no note on the card at all.
    const QString text = name ? logic_.nameTooltip(block) : logic_.addressTooltip(block);
    if (text.isEmpty())
        return;
    QLabel* l = name ? LblName_Updated : LblAddr_Updated;
    l->setText(text);
    QFrame* note = name ? FrameName_Updated : FrameAddr_Updated;
    // Beside the block's name field, as the card was drawn: 180 twips to its right, the address
    // note one line below the name note; kept within the card.
    if (auto* field = findChild<QLineEdit*>(
            ContactsFormLogic::blockField(QStringLiteral("TxtContactName"), block))) {
        const QPoint at = field->mapTo(FrameDetail, QPoint(field->width(), 0));
        // In a card 600 wide a note of 200 starts at 400 at the latest. If the note is wider than
        // the card, the inner maximum keeps it at 0 rather than at a negative place.
        const int left = std::min(at.x() + core::TwipsToPixels(180),
                                  std::max(0, FrameDetail->width() - note->width()));
        note->move(left, at.y() + (name ? 0 : core::TwipsToPixels(900 - 660)));
    }
    note->show();
    note->raise();
}

void ContactsForm::hideUpdateLabels()
{
    FrameName_Updated->hide();
    FrameAddr_Updated->hide();
}

// Gathers the events of all watched widgets, since the controls come in numbered blocks and share
// one handler for each base name. Returning true swallows the event; everything else goes on to
// the base class, so that Qt's normal handling still takes place.
bool ContactsForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // Widgets that are watched without being fields, such as labels and frames, have no entry
    // here; for them the object name is used instead.
    const QString field = fieldOf_.value(w);
    const QString name = w ? w->objectName() : QString();
    const QString base = baseOf(field.isEmpty() ? name : field);
    const int index = indexOf(field.isEmpty() ? name : field);
    switch (event->type()) {
    case QEvent::Enter:
        if (base == QLatin1String("TxtContactName") || base == QLatin1String("TxtAddressA"))
            showUpdateLabel(index, true);
        else if (base == QLatin1String("TxtAddressB") || base == QLatin1String("TxtAddressC") ||
                 base == QLatin1String("TxtState") || base == QLatin1String("TxtPostalCode") ||
                 base == QLatin1String("TxtCountry"))
            showUpdateLabel(index, false);
        else if (base == QLatin1String("txtPhone") || base == QLatin1String("txtFax") ||
                 base == QLatin1String("LblTelephone"))
            FrameAddr_Updated->hide();
        else if (base == QLatin1String("FrameDetail") || base == QLatin1String("FrameSupplier") ||
                 base == QLatin1String("txtComments") || base == QLatin1String("LblName_Updated") ||
                 base == QLatin1String("LblAddr_Updated"))
            hideUpdateLabels();
        break;
    case QEvent::MouseButtonDblClick:
        if (base == QLatin1String("txtEmail"))
            txtEmail_DblClick(index);
        else if (base == QLatin1String("txtWebSite"))
            txtWebSite_DblClick();
        else if (base == QLatin1String("LblTelephone"))
            LblTelephone_DblClick(index);
        else if (base == QLatin1String("txtUserDate")) {
            QString picked;
            // Without an open calendar the picked text stays empty, and the logic is called all
            // the same and decides what that means.
            if (QWidget* cal = host().FindChildWindow(QStringLiteral("FormCalendar")))
                if (auto* l = cal->findChild<QLabel*>(QStringLiteral("LblSelectedDate")))
                    picked = l->text();
            logic_.takePickedDate(index, picked);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (base == QLatin1String("LblContactPerson"))
            LblContactPerson_Click(index);
        break;
    case QEvent::FocusIn:
        // Queued, so that it runs after the mouse click that brought the focus. Selecting at once
        // would be undone by the same click, which sets the cursor.
        if (base == QLatin1String("txtUserDate") || base == QLatin1String("txtUserAmount"))
            if (auto* e = qobject_cast<QLineEdit*>(w))
                QMetaObject::invokeMethod(e, &QLineEdit::selectAll, Qt::QueuedConnection);
        break;
    case QEvent::FocusOut:
        // The focus that goes with the window (a message over it, another program) leaves no box.
        if (!field.isEmpty() && core::LeavesField(event))
            logic_.leaveField(field);
        break;
    case QEvent::KeyPress: {
        // Only fields have Escape and Enter handled here; buttons and other widgets keep their own
        // keys.
        if (field.isEmpty())
            break;
        auto* key = static_cast<QKeyEvent*>(event);
        // These two boxes keep the ordinary meaning of Escape and Enter.
        const bool plainKeys =
            base == QLatin1String("TxtNoTransit") || base == QLatin1String("TxtNoFolio");
        if (key->key() == Qt::Key_Escape && !plainKeys) {
            logic_.escape(field);
            return true;
        }
        // Enter moves on like the Tab key. In the comments it has to start a new line, so that box
        // is left out.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !plainKeys &&
            base != QLatin1String("txtComments")) {
            focusNextChild();
            return true;
        }
        if (base == QLatin1String("TxtPostalCode"))
            if (auto* e = qobject_cast<QLineEdit*>(w); e && core::TypesCapitals(e, event))
                return true;
        break;
    }
    default:
        break;
    }
    return core::ModuleWindow::eventFilter(watched, event);
}

// ---- The screen ----

void ContactsForm::showText(const QString& field, const QString& text)
{
    // One entry for every kind of control: the field's text goes to whichever type is found, and
    // an unknown name changes nothing. For a check box "1" means checked, "2" half checked and any
    // other text unchecked.
    QWidget* w = findChild<QWidget*>(field);
    syncing_ = true;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // A fixed list can only show its own entries: findText gives -1 for a text that is not
        // among them, and the box then shows no choice.
        if (c->isEditable())
            c->setCurrentText(text);
        else
            c->setCurrentIndex(text.isEmpty() ? -1 : c->findText(text));
    } else if (auto* b = qobject_cast<QCheckBox*>(w))
        b->setCheckState(text == QLatin1String("1")   ? Qt::Checked
                         : text == QLatin1String("2") ? Qt::PartiallyChecked
                                                      : Qt::Unchecked);
    syncing_ = false;
}

// The colour is set for three roles because each kind of widget draws with another one: boxes with
// Text, labels with WindowText and buttons with ButtonText.
void ContactsForm::showColour(const QString& field, FieldColour colour)
{
    QWidget* w = findChild<QWidget*>(field);
    if (!w)
        return;
    const QColor c = colour == FieldColour::Red    ? QColor(255, 0, 0)
                     : colour == FieldColour::Blue ? QColor(0, 0, 255)
                                                   : QColor(0, 0, 0);
    QPalette p = w->palette();
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

void ContactsForm::showChecked(const QString& control, bool checked)
{
    syncing_ = true;
    if (auto* b = findChild<QAbstractButton*>(control))
        b->setChecked(checked);
    syncing_ = false;
}

void ContactsForm::showSex(int block, Sex sex)
{
    syncing_ = true;
    // The value of Sex is used as index into the option names, so the enumeration and kSexOptions
    // must keep the same order. Checking one radio button releases the others of its group.
    if (auto* o = findChild<QRadioButton*>(at(QString::fromLatin1(kSexOptions[int(sex)]), block)))
        o->setChecked(true);
    syncing_ = false;
}

void ContactsForm::showSexColours(int block, bool chosenRed)
{
    // All four options are coloured each time, so that the one chosen before goes back to black.
    for (int i = 0; i < 4; ++i)
        showColour(at(QString::fromLatin1(kSexOptions[i]), block),
                   chosenRed && logic_.sex(block) == Sex(i) ? FieldColour::Red
                                                            : FieldColour::Black);
}

void ContactsForm::showPersonLayout(int block, bool person)
{
    setControlVisible(at(QStringLiteral("txtFirstName"), block), person);
    setControlVisible(at(QStringLiteral("LblFirstName"), block), person);
}

// Replaces the entries without losing what the user typed. An editable box gets its text back,
// even if it is not in the new list; a fixed one ends without a choice, and the caller has to show
// the value again.
void ContactsForm::setListItems(const QString& list, const QStringList& items)
{
    if (auto* c = findChild<QComboBox*>(list)) {
        // Clearing and filling the box makes it report changes that nobody typed.
        syncing_ = true;
        const QString shown = c->currentText();
        c->clear();
        c->addItems(items);
        if (c->isEditable())
            c->setCurrentText(shown);
        else
            c->setCurrentIndex(-1);
        syncing_ = false;
    }
}

void ContactsForm::setControlVisible(const QString& control, bool visible)
{
    if (QWidget* w = findChild<QWidget*>(control))
        w->setVisible(visible);
}

void ContactsForm::setControlEnabled(const QString& control, bool enabled)
{
    if (QWidget* w = findChild<QWidget*>(control))
        w->setEnabled(enabled);
}

// Locking keeps the text readable and open to copying, unlike disabling it. Only line edits are
// handled; another control of that name is left as it is.
void ContactsForm::setControlLocked(const QString& control, bool locked)
{
    auto* e = findChild<QLineEdit*>(control);
    if (!e)
        return;
    e->setReadOnly(locked);
    QPalette p = e->palette();
    // The unlocked background is borrowed from the type list, which is never greyed here, so it
    // follows the colours of the desktop.
    p.setColor(QPalette::Base,
               locked ? QColor(224, 224, 224) : ComboContactType->palette().color(QPalette::Base));
    e->setPalette(p);
}

void ContactsForm::setControlCaption(const QString& control, const QString& caption)
{
    QWidget* w = findChild<QWidget*>(control);
    if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(caption);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(caption);
}

void ContactsForm::setWindowCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void ContactsForm::setTypeList(const QStringList& entries)
{
    syncing_ = true;
    ComboContactType->clear();
    ComboContactType->addItems(entries);
    // Qt selects the first entry by itself when an empty list is filled; this takes the choice
    // back.
    ComboContactType->setCurrentIndex(-1);
    syncing_ = false;
}

void ContactsForm::selectType(int index)
{
    syncing_ = true;
    ComboContactType->setCurrentIndex(index);
    syncing_ = false;
}

// The counterpart of showContactList. Group mode belongs to the search side, so its check box is
// disabled as long as the card is up.
void ContactsForm::showCardFrame()
{
    FrameFind->hide();
    FrameDetail->show();
    if (auto* r = findChild<QCheckBox*>(QStringLiteral("CheckRegroupements")))
        r->setEnabled(false);
}

void ContactsForm::showContactList()
{
    FrameDetail->hide();
    FrameFind->show();
    if (auto* n = findChild<QLineEdit*>(QStringLiteral("txtNumero")))
        n->clear();
    if (auto* r = findChild<QCheckBox*>(QStringLiteral("CheckRegroupements")))
        r->setEnabled(true);
    runSearch();
}

// Offers to save a changed card before the list replaces it. Answering No does not stop the
// search: it runs all the same, and the changes count as given up.
void ContactsForm::runSearch()
{
    auto* save = findChild<QPushButton*>(QStringLiteral("CmdSave"));
    bool saved = false;
    // isHidden looks at the button's own state. isVisible would also be false when only a frame
    // around it is hidden, as the card frame is when showContactList calls.
    if (save && !save->isHidden() && logic_.CardChanged) {
        saved =
            core::ShowMessage(ContactSearchTextIn(SearchText::SaveChanges), core::MsgIcon::Question,
                              core::MsgButtons::YesNo,
                              QString::fromLatin1(core::kSoundExclamation)) == core::MsgAnswer::Yes;
        if (saved)
            cmdSave_Click();
    }
    if (!saved && logic_.WindowReady)
        core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    ContactSearchBar bar = listPanel_->currentBar();
    listPanel_->ChercherContacts(bar);
    // Cleared only after the search, and on both answers, so that the next search does not ask
    // about the same card again.
    logic_.CardChanged = false;
}

void ContactsForm::focusControl(const QString& control)
{
    QWidget* w = findChild<QWidget*>(control);
    if (w && w->isVisible() && w->isEnabled())
        w->setFocus();
}

void ContactsForm::refuseControl(const QString& control, const QString& message)
{
    core::RefuseOrTell(findChild<QWidget*>(control), message);
}

// Handlers can run inside this call, and with them the logic. A caller must not count on the state
// it read before.
void ContactsForm::letEventsRun()
{
    QCoreApplication::processEvents();
}

// Qt stacks the wait cursors, and each call with true adds one. A single call with false removes
// them all, so the calls need not be paired.
void ContactsForm::setBusy(bool busy)
{
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
}

void ContactsForm::closeWindow()
{
    // The host is asked first, so that it can drop the window from its own list; close is the way
    // out when the host does not hold it.
    if (!host().CloseChildWindow(this))
        close();
}

// ---- The document commands ----

void ContactsForm::cmdFTPlog_Click()
{
    auto* log = qobject_cast<FormFTPlog*>(host().ShowChildWindow(FormFTPlog::kWindowName));
    // The cast gives null when the window could not be shown or is of another class, and then
    // there is no log to fill.
    if (log) {
        QCoreApplication::processEvents();
        log->raise();
        log->showLogOf(logic_.TxtContactNumber);
    }
    // Takes back one wait cursor, also when no log window came up. With none set the call does
    // nothing.
    QGuiApplication::restoreOverrideCursor();
}

QString ContactsForm::chooseFile(const QString& title, const QString& filter)
{
    QFileDialog dialog(this, title);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // "…(*.*)|*.*": on this system every file, with or without a dot.
    dialog.setNameFilter(filter.section(QLatin1Char('|'), 0, 0) + QStringLiteral(" (*)"));
    // A cancelled dialog and an empty selection both come back as an empty text, which the caller
    // has to test for.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void ContactsForm::placeProgress(const QString& besideButton)
{
    if (QWidget* b = findChild<QWidget*>(besideButton)) {
        // Starts 360 twips to the right of the button's left edge and is at least 1755 twips wide,
        // which at 15 twips to the pixel is 24 and 117 pixels. The place is given in the
        // coordinates of the button's parent, so the bar must have the same parent.
        TransferStatusBar->setGeometry(b->x() + core::TwipsToPixels(360), b->y(),
                                       std::max(b->width(), core::TwipsToPixels(1755)),
                                       b->height());
        TransferStatusBar->raise();
    }
}

void ContactsForm::showProgress(bool shown)
{
    TransferStatusBar->setVisible(shown);
}

void ContactsForm::setProgress(double percent)
{
    // The fraction is cut off, not rounded: 99.9 shows as 99, and the bar is full only at 100.
    TransferStatusBar->setValue(int(percent));
}

void ContactsForm::setCaptionRed(const QString& button, bool red)
{
    if (QWidget* b = findChild<QWidget*>(button)) {
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, red ? QColor(255, 0, 0) : QColor(0, 0, 0));
        b->setPalette(p);
    }
}

void ContactsForm::setButtonVisible(const QString& button, bool visible)
{
    setControlVisible(button, visible);
}

bool ContactsForm::buttonVisible(const QString& button) const
{
    const QWidget* b = findChild<QWidget*>(button);
    // Answers for the button itself, even while the frame around it is hidden. A name without a
    // button counts as not visible.
    return b && !b->isHidden();
}

// The same save as cmdSave_Click, but it reports whether the card was really stored. The number is
// copied to the box first, because a save may change it whatever the outcome.
bool ContactsForm::saveCard()
{
    const SaveOutcome outcome = logic_.cmdSave_Click();
    TxtContactNumber->setText(logic_.TxtContactNumber);
    return outcome == SaveOutcome::Saved;
}

} // namespace quorvane::contacts
