/*
 * Builds the contact window and joins it to ContactsFormLogic, which holds the card's state and
 * rules. User edits reach the logic through fieldChanged, leaveField and the click calls; the
 * logic answers through the screen methods at the end, which find controls by object name, so
 * those names are part of the contract. While the window writes a control itself, syncing_ is up
 * and keeps the change from coming back as an edit. The list side is a ContactListPanel wired by
 * callbacks. Commands copy the contact number between the hidden TxtContactNumber box and the
 * logic, since both hold it.
 */
#include "contacts/contacts_form.h"

#include "agenda/agenda_session.h"
#include "contacts/contact_envelope.h"
#include "contacts/contact_list_panel.h"
#include "contacts/contact_type_lookup.h"
#include "contacts/contact_web_link.h"
#include "contacts/contacts_form_texts.h"
#include "contacts/new_contact_form.h"
#include "core/ui/window_host.h"
#include "core/ui/window_registry.h"
#include "core/values/deployment_settings.h"
#include "core/values/menu_names.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/shell_services.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"
#include "shared_windows/printer_dialog_form.h"
#include "shared_windows/program_printer.h"
#include "shared_windows/savoir_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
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
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace quorvane::contacts
{

namespace
{
QString at(const QString& name, int i)
{
    return ContactsFormLogic::blockField(name, i);
}

// The index in brackets at the end of a control name, or -1.
int indexOf(const QString& name)
{
    // For txtPhone(1) the bracket is at 8 and the length is 11, so mid takes 11 - 8 - 2 = 1
    // character and the result is 1. The name has to end at the closing bracket.
    const int open = name.indexOf(QLatin1Char('('));
    return open < 0 ? -1 : name.mid(open + 1, name.size() - open - 2).toInt();
}

QString baseOf(const QString& name)
{
    const int open = name.indexOf(QLatin1Char('('));
    return open < 0 ? name : name.left(open);
}

// Presses a command of another window as a click would: its handler runs at once.
bool press(QWidget* window, const QString& command)
{
    auto* b = window ? window->findChild<QAbstractButton*>(command) : nullptr;
    if (!b)
        return false;
    // A hidden button still answers click(), while a disabled one does nothing; the result is true
    // in both cases, as it only tells that the button was found.
    b->click();
    return true;
}

void writeText(QWidget* window, const QString& box, const QString& text)
{
    if (auto* e = window->findChild<QLineEdit*>(box))
        e->setText(text);
}

// An entry the host does not know counts as not visible, so a missing menu gives no right;
// menuEnabled treats it the same way.
bool menuVisible(core::WindowHost& host, QLatin1String entry)
{
    QAction* a = host.menuEntry(QString(entry));
    return a && a->isVisible();
}

bool menuEnabled(core::WindowHost& host, QLatin1String entry)
{
    QAction* a = host.menuEntry(QString(entry));
    return a && a->isEnabled();
}

// The order has to match the numeric values of Sex, because buildBlock turns a position into a Sex
// and showSex turns a Sex back into a position.
const char* const kSexOptions[] = {"OptionInconnu", "OptionMasculin", "OptionFeminin", "OptionNA"};
} // namespace

// logic_ receives this window as its screen before a single control exists; buildCard creates them
// afterwards. The logic must therefore not call the screen while it is being constructed.
ContactsForm::ContactsForm(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QString::fromLatin1(kWindowName), host, parent), store_(core::Session()),
      logic_(core::Session(), store_, *this)
{
    buildCard();
}

// An edit made here reports its text under its control name, which is also its entry in fieldOf_.
// A maxLength of 0, as for txtCreditLimit, leaves Qt's own limit in place. textChanged also fires
// for setText, so the syncing_ test is what separates typing from the logic's own writes.
QLineEdit* ContactsForm::edit(const QString& name, int maxLength, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    watch(e, name);
    connect(e, &QLineEdit::textChanged, this, [this, name](const QString& t) {
        if (!syncing_)
            logic_.fieldChanged(name, t);
    });
    return e;
}

// The caption is looked up by the control's name, and Form_Language looks it up again by the same
// name when it rewrites the captions.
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

// Puts the widget under eventFilter with a field name. Only widgets entered in fieldOf_ get
// leaveField, Escape and Enter handling; a label or frame that merely installs the filter is known
// there by its object name and reacts to the mouse.
void ContactsForm::watch(QWidget* w, const QString& field)
{
    fieldOf_.insert(w, field);
    w->installEventFilter(this);
}

// Called for block 0 and block 1, which differ only in the index in their control names and in the
// envelope button. FrameDetail has to exist first, as it is the parent.
QWidget* ContactsForm::buildBlock(int b)
{
    auto* frame = new QFrame(FrameDetail);
    frame->setObjectName(at(QStringLiteral("FrameSupplier"), b));
    frame->setFrameShape(QFrame::StyledPanel);
    FrameSupplier[b] = frame;
    frame->installEventFilter(this);
    auto* g = new QGridLayout(frame);
    auto* sexes = new QHBoxLayout;
    auto* group = new QButtonGroup(frame);
    for (int i = 0; i < 4; ++i) {
        const QString name = at(QString::fromLatin1(kSexOptions[i]), b);
        auto* o = new QRadioButton(ContactsCaption(name).in(core::Session().UiLanguage), frame);
        o->setObjectName(name);
        group->addButton(o, i);
        sexes->addWidget(o);
        // clicked comes from the user and not from setChecked, so showSex can set a button without
        // a report. The position i is the Sex value.
        connect(o, &QRadioButton::clicked, this, [this, b, i]() {
            if (!syncing_)
                logic_.sexClicked(b, Sex(i));
        });
    }
    g->addLayout(sexes, 0, 0, 1, 4);
    g->addWidget(label(at(QStringLiteral("LblFirstName"), b), frame), 1, 0);
    g->addWidget(edit(at(QStringLiteral("txtFirstName"), b), 50, frame), 1, 1);
    g->addWidget(label(at(QStringLiteral("LblContactName"), b), frame), 1, 2);
    g->addWidget(edit(at(QStringLiteral("TxtContactName"), b), 100, frame), 1, 3);
    g->addWidget(label(at(QStringLiteral("LblAddress"), b), frame), 2, 0);
    g->addWidget(edit(at(QStringLiteral("TxtAddressA"), b), 100, frame), 2, 1, 1, 3);
    g->addWidget(edit(at(QStringLiteral("TxtAddressB"), b), 50, frame), 3, 1, 1, 3);
    g->addWidget(edit(at(QStringLiteral("TxtAddressC"), b), 50, frame), 4, 1, 1, 3);
    g->addWidget(label(at(QStringLiteral("Text27"), b), frame), 5, 0);
    g->addWidget(edit(at(QStringLiteral("TxtState"), b), 50, frame), 5, 1);
    g->addWidget(label(at(QStringLiteral("Text29"), b), frame), 5, 2);
    g->addWidget(edit(at(QStringLiteral("TxtPostalCode"), b), 50, frame), 5, 3);
    g->addWidget(label(at(QStringLiteral("Text31"), b), frame), 6, 0);
    g->addWidget(edit(at(QStringLiteral("TxtCountry"), b), 50, frame), 6, 1);
    auto* tel = label(at(QStringLiteral("LblTelephone"), b), frame);
    tel->installEventFilter(this);
    g->addWidget(tel, 7, 0);
    g->addWidget(edit(at(QStringLiteral("txtPhone"), b), 50, frame), 7, 1);
    g->addWidget(label(at(QStringLiteral("LblFax"), b), frame), 7, 2);
    g->addWidget(edit(at(QStringLiteral("txtFax"), b), 50, frame), 7, 3);
    g->addWidget(label(at(QStringLiteral("LblEmail"), b), frame), 8, 0);
    g->addWidget(edit(at(QStringLiteral("txtEmail"), b), 50, frame), 8, 1, 1, 3);
    auto* person = label(at(QStringLiteral("LblContactPerson"), b), frame);
    person->installEventFilter(this);
    g->addWidget(person, 9, 0);
    g->addWidget(edit(at(QStringLiteral("TxtContactPerson"), b), 50, frame), 9, 1);
    g->addWidget(label(at(QStringLiteral("LblAccountNumber"), b), frame), 9, 2);
    g->addWidget(edit(at(QStringLiteral("txtContactReferenceNo"), b), 50, frame), 9, 3);
    g->addWidget(label(at(QStringLiteral("lblLangue"), b), frame), 10, 0);
    auto* langue = new QComboBox(frame);
    const QString langName = at(QStringLiteral("ComboLangue"), b);
    langue->setObjectName(langName);
    watch(langue, langName);
    connect(langue, &QComboBox::activated, this, [this, langName, langue]() {
        if (!syncing_)
            logic_.fieldChanged(langName, langue->currentText());
    });
    g->addWidget(langue, 10, 1);
    // Only block 0 gets the envelope button, since CmdPrintAddress_Click reads the fields of block
    // 0.
    if (b == 0) {
        auto* envelope = new QPushButton(QStringLiteral("✉"), frame);
        envelope->setObjectName(QStringLiteral("CmdPrintAddress"));
        envelope->hide();
        connect(envelope, &QPushButton::clicked, this, &ContactsForm::CmdPrintAddress_Click);
        g->addWidget(envelope, 10, 3);
    }
    return frame;
}

// The order matters in places: FrameDetail comes before the blocks built into it, the check boxes
// before FrameAdmin takes two of them, and the buttons before the connects that look them up by
// name. A name that differed between the two would leave a command without a handler.
void ContactsForm::buildCard()
{
    const QString lang = core::Session().UiLanguage;
    auto* top = new QVBoxLayout(this);

    // The search bar (its list side comes later; the card uses its type list).
    auto* bar = new QHBoxLayout;
    bar->addWidget(label(QStringLiteral("lblComboContactType"), this));
    ComboContactType = new QComboBox(this);
    ComboContactType->setObjectName(QStringLiteral("ComboContactType"));
    connect(ComboContactType, &QComboBox::activated, this, &ContactsForm::ComboContactType_Click);
    bar->addWidget(ComboContactType);
    bar->addWidget(label(QStringLiteral("LblNumero"), this));
    auto* numero = new QLineEdit(this);
    numero->setObjectName(QStringLiteral("txtNumero"));
    bar->addWidget(numero);
    auto* chercher = button(QStringLiteral("CmdChercher"), this);
    // The button lists contacts without applying a type's layout; choosing a type or running
    // cmdFormLoad sets the flag to true instead.
    connect(chercher, &QPushButton::clicked, this, [this]() {
        listPanel_->search().ApplyTypeLayout = false;
        showContactList();
    });
    // Enter calls runSearch directly because showContactList empties this box first, and the typed
    // number would be gone before currentBar reads it.
    connect(numero, &QLineEdit::returnPressed, this, [this]() { runSearch(); });
    bar->addWidget(chercher);
    auto* add = button(QStringLiteral("cmdNewContact"), this);
    add->hide();
    connect(add, &QPushButton::clicked, this, &ContactsForm::cmdNewContact_Click);
    bar->addWidget(add);
    auto* inactiveContacts =
        new QCheckBox(ContactsCaption(QStringLiteral("CheckInactiveContacts")).in(lang), this);
    inactiveContacts->setObjectName(QStringLiteral("CheckInactiveContacts"));
    bar->addWidget(inactiveContacts);
    auto* regroupements =
        new QCheckBox(ContactsCaption(QStringLiteral("CheckRegroupements")).in(lang), this);
    regroupements->setObjectName(QStringLiteral("CheckRegroupements"));
    bar->addWidget(regroupements);
    top->addLayout(bar);

    // The list side's place: its grid, search fields and bulk panels are not built yet.
    FrameFind = new QFrame(this);
    FrameFind->setObjectName(QStringLiteral("FrameFind"));
    FrameFind->setFrameShape(QFrame::StyledPanel);
    auto* findLayout = new QVBoxLayout(FrameFind);
    listPanel_ = new ContactListPanel(FrameFind);
    findLayout->addWidget(listPanel_);
    listPanel_->captionShown = [this](const QString& c) { setWindowTitle(c); };
    listPanel_->numberShown = [this](const QString& n) {
        if (auto* e = findChild<QLineEdit*>(QStringLiteral("txtNumero")))
            e->setText(n);
    };
    // CmdShowDetails_Click takes the number from the hidden box, so it has to be written there
    // before the call.
    listPanel_->openContact = [this](const QString& number) {
        TxtContactNumber->setText(number);
        CmdShowDetails_Click();
    };
    // Built anew for each search from the present state. The type comes from the logic rather than
    // from the combo's text, and the number box is read as typed.
    listPanel_->currentBar = [this]() {
        ContactSearchBar bar;
        bar.typeText = logic_.txtContactType;
        bar.typeEntries = logic_.typeEntries();
        if (auto* c = findChild<QCheckBox*>(QStringLiteral("CheckInactiveContacts")))
            bar.includeInactive = c->isChecked();
        if (auto* e = findChild<QLineEdit*>(QStringLiteral("txtNumero")))
            bar.number = e->text();
        return bar;
    };
    for (const char* name : {"cmdFollowUp", "FrameFollowUps"}) {
        auto* placeholder = new QWidget(FrameFind);
        placeholder->setObjectName(QString::fromLatin1(name));
        placeholder->hide();
    }
    top->addWidget(FrameFind);
    for (const char* name :
         {"FrameFactures", "FrameCheques", "FrameCommandes", "FrameImputations"}) {
        auto* history = new QFrame(this);
        history->setObjectName(QString::fromLatin1(name));
        history->hide();
        top->addWidget(history);
    }

    FrameDetail = new QFrame(this);
    FrameDetail->setObjectName(QStringLiteral("FrameDetail"));
    FrameDetail->installEventFilter(this);
    auto* card = new QGridLayout(FrameDetail);
    auto* blocks = new QVBoxLayout;
    blocks->addWidget(buildBlock(0));
    blocks->addWidget(buildBlock(1));
    // Both blocks share one place in the card; OptionAchats and OptionPaiements show one and hide
    // the other.
    FrameSupplier[1]->hide();
    card->addLayout(blocks, 0, 0, 6, 2);

    // The last-change notes, pale yellow.
    for (int n = 0; n < 2; ++n) {
        auto* f = new QFrame(FrameDetail);
        f->setObjectName(n == 0 ? QStringLiteral("FrameName_Updated")
                                : QStringLiteral("FrameAddr_Updated"));
        f->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
        // The notes belong to no layout: they float over the card at fixed positions given in
        // twips, and showUpdateLabel raises them above their neighbours.
        f->setGeometry(core::TwipsToPixels(4080), core::TwipsToPixels(n == 0 ? 660 : 900),
                       core::TwipsToPixels(2895), core::TwipsToPixels(495));
        auto* l = new QLabel(f);
        l->setObjectName(n == 0 ? QStringLiteral("LblName_Updated")
                                : QStringLiteral("LblAddr_Updated"));
        l->setWordWrap(true);
        l->installEventFilter(this);
        auto* fl = new QVBoxLayout(f);
        fl->setContentsMargins(2, 2, 2, 2);
        fl->addWidget(l);
        f->hide();
        (n == 0 ? FrameName_Updated : FrameAddr_Updated) = f;
        (n == 0 ? LblName_Updated : LblAddr_Updated) = l;
    }

    auto* side = new QGridLayout;
    int row = 0;
    CheckInactif =
        new QCheckBox(ContactsCaption(QStringLiteral("CheckInactif")).in(lang), FrameDetail);
    CheckInactif->setObjectName(QStringLiteral("CheckInactif"));
    connect(CheckInactif, &QCheckBox::clicked, this, [this](bool c) { logic_.inactiveClicked(c); });
    side->addWidget(CheckInactif, row++, 0, 1, 2);
    side->addWidget(label(QStringLiteral("LblWebSite"), FrameDetail), row, 0);
    side->addWidget(edit(QStringLiteral("txtWebSite"), 260, FrameDetail), row++, 1);
    side->addWidget(label(QStringLiteral("LblGroupe"), FrameDetail), row, 0);
    side->addWidget(edit(QStringLiteral("txtGroupe"), 97, FrameDetail), row++, 1);
    side->addWidget(label(QStringLiteral("lblComment"), FrameDetail), row++, 0, 1, 2);
    txtComments = new QPlainTextEdit(FrameDetail);
    txtComments->setObjectName(QStringLiteral("txtComments"));
    watch(txtComments, QStringLiteral("txtComments"));
    connect(txtComments, &QPlainTextEdit::textChanged, this, [this]() {
        if (syncing_)
            return;
        QString t = txtComments->toPlainText();
        // A plain text box has no length limit of its own, so longer text is cut to the 500
        // characters of the Comments column. setPlainText fires textChanged again; that inner call
        // sees 500 characters, reports them and does not cut further.
        if (t.size() > 500) {
            t.truncate(500);
            txtComments->setPlainText(t);
        }
        logic_.fieldChanged(QStringLiteral("txtComments"), t);
    });
    side->addWidget(txtComments, row++, 0, 1, 2);
    const std::pair<const char*, const char*> commercial[] = {
        {"LblTPS", "txtTPSnumber"}, {"LblTVP", "txtTVPnumber"}, {"LblFAB", "TxtFAB"}};
    for (const auto& [l, e] : commercial) {
        side->addWidget(label(QString::fromLatin1(l), FrameDetail), row, 0);
        side->addWidget(edit(QString::fromLatin1(e), 50, FrameDetail), row++, 1);
    }
    const std::pair<const char*, const char*> lists[] = {{"lblDevise", "ComboDevise"},
                                                         {"LblPaymentTerms", "ComboPaymentTerms"},
                                                         {"LblShipVia", "ComboShipVia"}};
    for (const auto& [l, c] : lists) {
        side->addWidget(label(QString::fromLatin1(l), FrameDetail), row, 0);
        auto* combo = new QComboBox(FrameDetail);
        const QString name = QString::fromLatin1(c);
        combo->setObjectName(name);
        // The user may type a value that is not in the list, and NoInsert keeps Enter from adding
        // it to the list.
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        watch(combo, name);
        // In an editable combo the inner line edit takes the focus and the keys, so it is filtered
        // too and entered under the combo's field name.
        if (combo->lineEdit())
            combo->lineEdit()->installEventFilter(this), fieldOf_.insert(combo->lineEdit(), name);
        connect(combo, &QComboBox::currentTextChanged, this, [this, name](const QString& t) {
            if (!syncing_)
                logic_.fieldChanged(name, t);
        });
        side->addWidget(combo, row++, 1);
    }
    for (int i = 1; i <= 2; ++i) {
        side->addWidget(edit(at(QStringLiteral("txtUserDate"), i), 50, FrameDetail), row, 0);
        side->addWidget(edit(at(QStringLiteral("txtUserAmount"), i), 50, FrameDetail), row++, 1);
    }
    for (int i = 0; i <= 3; ++i) {
        auto* box = new QCheckBox(FrameDetail);
        const QString name = at(QStringLiteral("CheckUserYesNo"), i);
        box->setObjectName(name);
        connect(box, &QCheckBox::clicked, this, [this, i, box]() {
            if (!syncing_)
                logic_.yesNoClicked(i, int(box->checkState()) == Qt::Checked ? 1 : 0);
        });
        // Box 0 stays hidden and box 1 goes here. Boxes 2 and 3 get no place yet; they are added
        // to FrameAdmin further down.
        if (i == 0)
            box->hide();
        else if (i == 1)
            side->addWidget(box, row++, 0);
    }
    card->addLayout(side, 0, 2, 6, 2);

    auto* admin = new QFrame(FrameDetail);
    admin->setObjectName(QStringLiteral("FrameAdmin"));
    admin->setFrameShape(QFrame::StyledPanel);
    auto* ag = new QGridLayout(admin);
    ag->addWidget(label(QStringLiteral("FrameAdmin"), admin), 0, 0, 1, 4);
    ag->addWidget(label(QStringLiteral("lblNoTransit"), admin), 1, 0);
    ag->addWidget(edit(QStringLiteral("TxtNoTransit"), 50, admin), 1, 1);
    ag->addWidget(label(QStringLiteral("LblNoFolio"), admin), 1, 2);
    ag->addWidget(edit(QStringLiteral("TxtNoFolio"), 50, admin), 1, 3);
    ag->addWidget(label(QStringLiteral("lblCreditLimit"), admin), 2, 0);
    ag->addWidget(edit(QStringLiteral("txtCreditLimit"), 0, admin), 2, 1);
    // These dates and amounts, with flags 2 and 3 below, are the same fields that ContactExport
    // treats as restricted. The index doubles as the grid row, after the three rows above it.
    for (int i = 3; i <= 6; ++i) {
        ag->addWidget(edit(at(QStringLiteral("txtUserDate"), i), 50, admin), i, 0);
        ag->addWidget(edit(at(QStringLiteral("txtUserAmount"), i), 50, admin), i, 1);
    }
    // The boxes were made with FrameDetail as parent; adding them to this layout moves them into
    // FrameAdmin, so they show and hide with it.
    ag->addWidget(findChild<QCheckBox*>(QStringLiteral("CheckUserYesNo(2)")), 3, 2);
    ag->addWidget(findChild<QCheckBox*>(QStringLiteral("CheckUserYesNo(3)")), 4, 2);
    card->addWidget(admin, 6, 0, 1, 4);

    auto* buttons = new QHBoxLayout;
    const char* const row1[] = {"CmdSave",        "CmdSuivis(0)",    "cmdProfilRH", "cmdAgenda",
                                "cmdDownload",    "cmdUpload",       "cmdFTPlog",   "cmdListPO",
                                "CmdListCheques", "CmdListFactures", "CmdFacture",  "CmdCheque",
                                "CmdCommandes",   "cmdPrintScreen"};
    for (const char* n : row1) {
        auto* b = button(QString::fromLatin1(n), FrameDetail);
        buttons->addWidget(b);
        if (QLatin1String(n) != QLatin1String("cmdPrintScreen"))
            b->hide();
    }
    card->addLayout(buttons, 7, 0, 1, 4);
    connect(findChild<QPushButton*>(QStringLiteral("CmdSave")), &QPushButton::clicked, this,
            &ContactsForm::cmdSave_Click);
    connect(findChild<QPushButton*>(QStringLiteral("CmdSuivis(0)")), &QPushButton::clicked, this,
            &ContactsForm::CmdSuivis_Click);
    connect(findChild<QPushButton*>(QStringLiteral("cmdAgenda")), &QPushButton::clicked, this,
            &ContactsForm::cmdAgenda_Click);
    connect(findChild<QPushButton*>(QStringLiteral("cmdProfilRH")), &QPushButton::clicked, this,
            &ContactsForm::cmdProfilRH_Click);
    connect(findChild<QPushButton*>(QStringLiteral("cmdPrintScreen")), &QPushButton::clicked, this,
            &ContactsForm::cmdPrintScreen_Click);
    // Commands of the commercial history and the document files, which are later pieces.
    for (const char* n : {"cmdDownload", "cmdUpload", "cmdFTPlog", "cmdListPO", "CmdListCheques",
                          "CmdListFactures", "CmdFacture", "CmdCheque", "CmdCommandes"})
        connect(findChild<QPushButton*>(QString::fromLatin1(n)), &QPushButton::clicked, this,
                []() { core::ShowAvailableSoon(); });
    top->addWidget(FrameDetail);

    // Working controls that the user never sees: the open-card inputs and the switches of the
    // address blocks that lie outside the card.
    TxtContactNumber = new QLineEdit(this);
    TxtContactNumber->setObjectName(QStringLiteral("TxtContactNumber"));
    TxtContactNumber->hide();
    // Hidden buttons can still be pressed from code by name, the way press() drives the commands
    // of other windows.
    for (const char* n : {"CmdShowDetails", "CmdNew", "cmdFormLoad"}) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(n));
        b->hide();
    }
    connect(findChild<QPushButton*>(QStringLiteral("CmdShowDetails")), &QPushButton::clicked, this,
            &ContactsForm::CmdShowDetails_Click);
    connect(findChild<QPushButton*>(QStringLiteral("CmdNew")), &QPushButton::clicked, this,
            &ContactsForm::CmdNew_Click);
    connect(findChild<QPushButton*>(QStringLiteral("cmdFormLoad")), &QPushButton::clicked, this,
            &ContactsForm::cmdFormLoad_Click);
    CheckAdressesIdentiques = new QCheckBox(this);
    CheckAdressesIdentiques->setObjectName(QStringLiteral("CheckAdressesIdentiques"));
    CheckAdressesIdentiques->hide();
    // toggled fires for setChecked as well as for a click, so this handler depends on the syncing_
    // test, while clicked stays silent when code sets the box.
    connect(CheckAdressesIdentiques, &QCheckBox::toggled, this, [this](bool c) {
        if (!syncing_)
            logic_.setSameAddresses(c);
    });
    OptionAchats = new QRadioButton(this);
    OptionAchats->setObjectName(QStringLiteral("OptionAchats"));
    OptionPaiements = new QRadioButton(this);
    OptionPaiements->setObjectName(QStringLiteral("OptionPaiements"));
    OptionAchats->hide();
    OptionPaiements->hide();
    // The two options share a parent and exclude each other, so one choice can fire toggled on
    // both; the test for on lets just the newly checked one act. There is no syncing_ test here:
    // showChecked on an option also switches the block.
    connect(OptionAchats, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OptionAchats_Click();
    });
    connect(OptionPaiements, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OptionPaiements_Click();
    });
    resize(core::TwipsToPixels(9495), core::TwipsToPixels(5995));
}

// ---- Moments of the window ----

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
}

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
    // Places count from 1, so place p is character p - 1. Code 48 is the digit 0, and any
    // character above it counts as a right: a 1 at place 12 gives 6540 and ends the loop. A text
    // shorter than 150 is simply read to its end.
    for (int p = 10; p <= 150; ++p)
        if (p <= rights.size() && rights[p - 1].unicode() > 48) {
            height = 6540;
            break;
        }
    resize(core::TwipsToPixels(9495), std::max(core::TwipsToPixels(height), sizeHint().height()));
    logic_.Form_Load(menus, admin);
}

void ContactsForm::Form_Activate()
{
    // A child window can sit in a frame that is its parent, and then it is the frame that has to
    // be shown; without a parent the window itself is taken.
    if (QWidget* calendar = host().FindChildWindow(QStringLiteral("FormCalendar"))) {
        QWidget* frame = calendar->parentWidget() ? calendar->parentWidget() : calendar;
        if (!frame->isVisible())
            frame->show();
    }
    logic_.Form_Activate();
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
    // The logic works on its own copy of the number. It is loaded from the box before the call and
    // written back after it, since the logic may settle on another number.
    logic_.TxtContactNumber = TxtContactNumber->text();
    logic_.CmdShowDetails_Click();
    TxtContactNumber->setText(logic_.TxtContactNumber);
    if (auto* n = findChild<QLineEdit*>(QStringLiteral("txtNumero")))
        n->setText(logic_.txtNumero);
}

void ContactsForm::cmdFormLoad_Click()
{
    // Set before the logic runs, because the logic can start a search through showContactList and
    // the flag has to be in place by then.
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

QString ContactsForm::askNewNumber(const NewNumberRequest& request)
{
    NewContactForm dialog(core::Session(), store_, this);
    dialog.prepare(request.caption, request.prompt, request.typeName);
    dialog.raise();
    // exec waits until the dialog closes, so the number read afterwards is the final one. The
    // dialog lives on the stack and is gone when this returns.
    dialog.exec();
    return dialog.number();
}

// ---- Related windows ----

bool ContactsForm::saveBeforeOpening()
{
    // Only a contact still being added is saved first; in the other modes nothing is written here
    // and the window may open.
    if (logic_.txtMode != QLatin1String("AJOUTER"))
        return true;
    const SaveOutcome outcome = logic_.cmdSave_Click();
    TxtContactNumber->setText(logic_.TxtContactNumber);
    letEventsRun();
    // A refused or failed save leaves no stored contact to open the window on.
    return outcome == SaveOutcome::Saved;
}

QWidget* ContactsForm::openRelated(const QString& windowName)
{
    // The window's existence is checked before the save, so that a new contact is not stored for a
    // window that cannot open. The result is null when the window is unknown, when the save did
    // not succeed, or when the host gives none; the callers stop on null.
    if (!core::Windows().has(windowName) && !host().FindChildWindow(windowName)) {
        core::ShowAvailableSoon();
        return nullptr;
    }
    if (!saveBeforeOpening())
        return nullptr;
    QWidget* w = host().ShowChildWindow(windowName);
    if (w)
        letEventsRun();
    return w;
}

void ContactsForm::CmdSuivis_Click()
{
    QWidget* w = openRelated(QStringLiteral("FollowUpForm"));
    if (!w)
        return;
    // Comes after the early return, so that a window that fails to open leaves no waiting cursor
    // behind.
    setBusy(true);
    const QString type = logic_.txtContactType;
    QString name = logic_.text(QStringLiteral("TxtContactName(0)"));
    const QString first = core::TrimBlanks(logic_.text(QStringLiteral("txtFirstName(0)")));
    // The trimmed first name goes in front with one blank; a contact without one keeps its name
    // alone. The result is also kept as CaptionName, which cmdAgenda_Click and cmdProfilRH_Click
    // read.
    if (!first.isEmpty())
        name = first + QLatin1Char(' ') + name;
    logic_.CaptionName = name;
    writeText(w, QStringLiteral("txtSelectedContact"),
              ContactsTextIn(ContactsText::FollowUpTitle) + type + QStringLiteral(" '") +
                  logic_.txtNumero + QStringLiteral(" - ") + name + QLatin1Char('\''));
    if (auto* only = w->findChild<QCheckBox*>(QStringLiteral("CheckCurrentContactOnly"))) {
        only->setVisible(true);
        only->setText(ContactsTextIn(ContactsText::FollowUpCheckHead) + type +
                      QStringLiteral(" '") + name +
                      ContactsTextIn(ContactsText::FollowUpCheckTail));
        // The number and the name have to be in place before the press below, whose handler runs
        // at once.
        only->setProperty("tag", logic_.TxtContactNumber);
        if (auto* number = w->findChild<QLineEdit*>(QStringLiteral("txtContactNumber"))) {
            number->setText(logic_.TxtContactNumber);
            number->setProperty("tag", name);
        }
        // Clicking a ticked box would untick it, so then the refresh command is pressed instead;
        // an empty box gets the click, which ticks it and runs its handler.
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
    if (auto* only = w->findChild<QCheckBox*>(QStringLiteral("CheckAboutContactOnly")))
        only->setChecked(false);
    writeText(w, QStringLiteral("txtAboutContactNumber"), logic_.TxtContactNumber);
    if (auto* name = w->findChild<QLineEdit*>(QStringLiteral("txtAboutContactName"))) {
        name->setProperty("tag", logic_.CaptionName);
        name->setText(logic_.CaptionName);
    }
    // Pressed only while the session's AgendaLoaded is false; cmdReset then follows in both cases,
    // after the contact's number and name are in.
    if (!core::Session().moduleState<agenda::AgendaSession>().AgendaLoaded)
        press(w, QStringLiteral("CmdChercher"));
    press(w, QStringLiteral("cmdReset"));
    w->raise();
}

void ContactsForm::cmdProfilRH_Click()
{
    QWidget* w = openRelated(QStringLiteral("FormHR"));
    if (!w)
        return;
    // The profile window gets the type twice: as the stored French key, empty when no slot
    // matches, and as the shown name in capitals.
    const QString key =
        ContactTypeLookup(core::Session()).firstKeyIgnoringCase(logic_.txtContactType);
    w->setWindowTitle(QStringLiteral("Profil de ") + logic_.CaptionName);
    writeText(w, QStringLiteral("TxtContactNumber"), logic_.TxtContactNumber);
    writeText(w, QStringLiteral("txtDBContactType"), key);
    writeText(w, QStringLiteral("TxtContactType"), logic_.txtContactType.toUpper());
    writeText(w, QStringLiteral("TxtNumero"), logic_.txtNumero);
    writeText(w, QStringLiteral("TxtFullName"), logic_.CaptionName);
    press(w, QStringLiteral("CmdRefreshData"));
    w->raise();
}

// ---- Actions on the contact ----

void ContactsForm::txtEmail_DblClick(int block)
{
    const QString address = core::TrimBlanks(logic_.text(at(QStringLiteral("txtEmail"), block)));
    if (address.isEmpty())
        return;
    // Raised to capitals so that the two names below match in any case. When either is found, or
    // the address holds no @, the double click does nothing.
    const QString mailer = core::GetDefaultMailClient().toUpper();
    if (!address.contains(QLatin1Char('@')) || mailer.contains(QLatin1String("NOTES")) ||
        mailer.contains(QLatin1String("LOTUS")))
        return;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Set as a path rather than parsed as one text, so that a ? in the address is encoded and does
    // not begin a query.
    url.setPath(address);
    core::OpenWithDesktop(url);
}

void ContactsForm::txtWebSite_DblClick()
{
    const QString field = QStringLiteral("txtWebSite");
    const QString trimmed = core::TrimBlanks(logic_.text(field));
    if (trimmed != logic_.text(field))
        logic_.setText(field, trimmed);
    if (trimmed.isEmpty())
        return;
    // ReadWebLink decides, with the team's web roots, between a file, which is handed to the
    // desktop, and a page, which goes to ShowWebPage.
    const WebLink link = ReadWebLink(trimmed, core::Session().TeamWebRoots);
    if (link.file) {
        // Only the desktop's open service is asked: the program runs nothing itself.
        QString local = link.target;
        // A path such as C:\Docs\a.pdf becomes C:/Docs/a.pdf, the form a file URL needs; the
        // message below still shows the path as it was.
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

// A box may hold more than one number, and a selection lets the user pick one: with 12 selected in
// 555 12 the result is 12. A missing box gives an empty text, on which both callers do nothing.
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

void ContactsForm::CmdPrintAddress_Click()
{
    // The template is looked for before the printer is asked about, so a missing one costs the
    // user no dialog.
    const QString path = core::ProgramPath(QString::fromLatin1(kEnvelopeTemplate));
    if (!QFileInfo::exists(path)) {
        core::ShowMessage(ContactsTextIn(ContactsText::EnvelopeMissing) + path +
                              ContactsTextIn(ContactsText::EnvelopeMissingTail),
                          core::MsgIcon::Critical);
        return;
    }
    // Moving the focus makes the field being edited lose it, so leaveField runs before its value
    // is read below.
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
    // begin is reached only for a readable template, so an unreadable one starts no print job.
    if (!readable || !painter.begin(&shared_windows::ProgramPrinter::printer())) {
        core::ShowMessage(
            core::BilingualMessage(QStringLiteral("L'enveloppe n'a pas pu être imprimée."),
                                   QStringLiteral("The envelope could not be printed.")),
            core::MsgIcon::Critical);
        return;
    }
    painter.setFont(QFont(QStringLiteral("Courier New"), 13, QFont::Bold));
    // Measured on the active printer, so the step fits its resolution. drawText takes the
    // baseline, which is why the first line starts one step down instead of at 0. With a step of
    // 60 the lines stand at 60, 120 and 180.
    const int step = painter.fontMetrics().lineSpacing();
    int y = step;
    for (const QString& line : FillEnvelope(lines, v, core::Session().isFrench())) {
        painter.drawText(0, y, line);
        y += step;
    }
    painter.end();
}

void ContactsForm::cmdPrintScreen_Click()
{
    QPainter painter;
    if (!painter.begin(&shared_windows::ProgramPrinter::printer()))
        return;
    const QPixmap image = grab();
    painter.drawPixmap(0, 0, image);
    painter.end();
}

void ContactsForm::OptionAchats_Click()
{
    // The block is shown before the focus moves, because focusControl passes over a control that
    // is not visible.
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
    // An empty text means there is no change to tell, so the method ends with the opposite note
    // hidden and nothing new shown.
    const QString text = name ? logic_.nameTooltip(block) : logic_.addressTooltip(block);
    if (text.isEmpty())
        return;
    QLabel* l = name ? LblName_Updated : LblAddr_Updated;
    l->setText(text);
    (name ? FrameName_Updated : FrameAddr_Updated)->show();
    (name ? FrameName_Updated : FrameAddr_Updated)->raise();
}

void ContactsForm::hideUpdateLabels()
{
    FrameName_Updated->hide();
    FrameAddr_Updated->hide();
}

bool ContactsForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // The entry in fieldOf_ wins over the object name, since the line edit inside a combo is known
    // to this window only through it. A plain label or frame has no entry, and its field stays
    // empty.
    const QString field = fieldOf_.value(w);
    const QString name = w ? w->objectName() : QString();
    const QString base = baseOf(field.isEmpty() ? name : field);
    const int index = indexOf(field.isEmpty() ? name : field);
    switch (event->type()) {
    // Moving onto the telephone or fax hides the address note alone, while the frames, the
    // comments and the notes themselves hide both.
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
            // With the calendar closed or without its label the picked text stays empty, and the
            // logic is still called with it.
            QString picked;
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
        // The selection is queued because a mouse press that brings the focus is handled after
        // this event and would clear a selection made now.
        if (base == QLatin1String("txtUserDate") || base == QLatin1String("txtUserAmount"))
            if (auto* e = qobject_cast<QLineEdit*>(w))
                QMetaObject::invokeMethod(e, &QLineEdit::selectAll, Qt::QueuedConnection);
        break;
    case QEvent::FocusOut:
        if (!field.isEmpty())
            logic_.leaveField(field);
        break;
    case QEvent::KeyPress: {
        if (field.isEmpty())
            break;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plainKeys =
            base == QLatin1String("TxtNoTransit") || base == QLatin1String("TxtNoFolio");
        // TxtNoTransit and TxtNoFolio are left out here and below: Escape and Enter reach them as
        // ordinary keys. For the other fields true ends the event, so that the key is not handled
        // a second time.
        if (key->key() == Qt::Key_Escape && !plainKeys) {
            logic_.escape(field);
            return true;
        }
        // Enter moves on like Tab, except in the comments, where it starts a new line.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !plainKeys &&
            base != QLatin1String("txtComments")) {
            focusNextChild();
            return true;
        }
        // A lower-case letter is replaced by its capital: h is put in as H and the event ends. A 3
        // equals its own capital and goes on to the box untouched, as do keys without printable
        // text.
        if (base == QLatin1String("TxtPostalCode") && !key->text().isEmpty() &&
            key->text() != key->text().toUpper() && key->text().at(0).isPrint()) {
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                e->insert(key->text().toUpper());
                return true;
            }
        }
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
    QWidget* w = findChild<QWidget*>(field);
    // syncing_ is a flag and not a count, so a method that lowers it must not be called before
    // this one has finished writing, or the rest would be reported as edits.
    syncing_ = true;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // An editable list takes any text; a fixed one has to find it among its entries, and an
        // unknown text gives -1, which shows none.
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

void ContactsForm::showColour(const QString& field, FieldColour colour)
{
    QWidget* w = findChild<QWidget*>(field);
    if (!w)
        return;
    const QColor c = colour == FieldColour::Red    ? QColor(255, 0, 0)
                     : colour == FieldColour::Blue ? QColor(0, 0, 255)
                                                   : QColor(0, 0, 0);
    QPalette p = w->palette();
    // Text boxes, labels and buttons draw their text with different palette roles, so all three
    // are set.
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
    if (auto* o = findChild<QRadioButton*>(at(QString::fromLatin1(kSexOptions[int(sex)]), block)))
        o->setChecked(true);
    syncing_ = false;
}

void ContactsForm::showSexColours(int block, bool chosenRed)
{
    // All four are written each time, so an option that was red and is no longer chosen turns
    // black again.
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

void ContactsForm::setListItems(const QString& list, const QStringList& items)
{
    if (auto* c = findChild<QComboBox*>(list)) {
        syncing_ = true;
        // clear also empties an editable box, so its text is kept and put back even when the new
        // items do not hold it; a fixed list ends with no entry chosen.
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

void ContactsForm::setControlLocked(const QString& control, bool locked)
{
    auto* e = findChild<QLineEdit*>(control);
    if (!e)
        return;
    // Read-only rather than disabled, so the text can still be selected and selectedOrWhole can
    // use the selection. The type list's background serves as the unlocked colour.
    e->setReadOnly(locked);
    QPalette p = e->palette();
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
    // A fixed list chooses its first entry by itself when items arrive, so the choice is cleared;
    // selectType can set one afterwards.
    ComboContactType->setCurrentIndex(-1);
    syncing_ = false;
}

void ContactsForm::selectType(int index)
{
    syncing_ = true;
    ComboContactType->setCurrentIndex(index);
    syncing_ = false;
}

// Card and list take turns: this hides the list and locks CheckRegroupements, and showContactList
// undoes both.
void ContactsForm::showCardFrame()
{
    FrameFind->hide();
    FrameDetail->show();
    if (auto* r = findChild<QCheckBox*>(QStringLiteral("CheckRegroupements")))
        r->setEnabled(false);
}

void ContactsForm::showContactList()
{
    // The contact search and its grid are the list side's; until it exists the list frame
    // stands empty in front of the card.
    FrameDetail->hide();
    FrameFind->show();
    // Emptied before runSearch reads the bar, so the search starts without a number.
    if (auto* n = findChild<QLineEdit*>(QStringLiteral("txtNumero")))
        n->clear();
    if (auto* r = findChild<QCheckBox*>(QStringLiteral("CheckRegroupements")))
        r->setEnabled(true);
    runSearch();
}

void ContactsForm::runSearch()
{
    // A copy for this one search: ChercherContacts takes it by changeable reference, and what it
    // alters there ends with this method.
    ContactSearchBar bar = listPanel_->currentBar();
    listPanel_->ChercherContacts(bar);
    logic_.CardChanged = false;
}

void ContactsForm::focusControl(const QString& control)
{
    QWidget* w = findChild<QWidget*>(control);
    // For a hidden or disabled control the request is dropped, and the focus stays where it is.
    if (w && w->isVisible() && w->isEnabled())
        w->setFocus();
}

void ContactsForm::letEventsRun()
{
    // Handles the waiting events, user input included, so a caller has to expect that the card
    // changed meanwhile.
    QCoreApplication::processEvents();
}

void ContactsForm::setBusy(bool busy)
{
    // Override cursors stack up. Lowering removes the whole stack, also cursors set elsewhere, so
    // one false ends any number of true calls.
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
}

void ContactsForm::closeWindow()
{
    // close() is the way out when the host reports that it did not close this window as a child.
    if (!host().CloseChildWindow(this))
        close();
}

} // namespace quorvane::contacts
