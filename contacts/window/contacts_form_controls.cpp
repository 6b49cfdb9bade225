// The contact card's controls: the address blocks and the card's places, names and wiring.
#include "contacts/window/contacts_form.h"

#include "agenda/agenda_session.h"
#include "contacts/card/contacts_form_texts.h"
#include "contacts/contact_type_lookup.h"
#include "contacts/history/contact_history_panel.h"
#include "contacts/search/contact_list_panel.h"
#include "contacts/window/contact_envelope.h"
#include "contacts/window/contact_web_link.h"
#include "contacts/window/new_contact_form.h"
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
#include "shared_windows/printer/printer_dialog_form.h"
#include "shared_windows/printer/program_printer.h"
#include "shared_windows/reports/savoir_form.h"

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
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace quorvane::contacts
{

// Builds address block b, which must be 0 or 1 because it indexes FrameSupplier. FrameDetail must
// already exist, as it becomes the parent and owner of the frame. Each control's object name comes
// from blockField, which appends the index, so the country box of the second block is
// "TxtCountry(1)". The rest of the form finds controls by these names, so changing one here breaks
// its lookups elsewhere. The frame is returned for the caller to place in a layout.
QWidget* ContactsForm::buildBlock(int b)
{
    auto* frame = new QFrame(FrameDetail);
    frame->setObjectName(ContactsFormLogic::blockField(QStringLiteral("FrameSupplier"), b));
    frame->setFrameShape(QFrame::StyledPanel);
    FrameSupplier[b] = frame;
    // The frame itself is watched as well as the controls in it, so its events also pass through
    // the form's eventFilter.
    frame->installEventFilter(this);
    auto* g = new QGridLayout(frame);
    auto* sexes = new QHBoxLayout;
    auto* group = new QButtonGroup(frame);
    // The loop index does three jobs: it picks the option name from kSexOptions, becomes the
    // button's id in the group and is cast to Sex when the option is clicked. Reordering
    // kSexOptions would therefore store a different sex from the one the caption shows.
    for (int i = 0; i < 4; ++i) {
        const QString name = ContactsFormLogic::blockField(QString::fromLatin1(kSexOptions[i]), b);
        auto* o = new QRadioButton(ContactsCaption(name).in(core::Session().UiLanguage), frame);
        o->setObjectName(name);
        group->addButton(o, i);
        sexes->addWidget(o);
        // QAbstractButton::clicked is not emitted by setChecked, so filling the card from a
        // contact does not come back here as a user's choice. The syncing_ test also stops a
        // click() made while the form is writing to its own controls.
        connect(o, &QRadioButton::clicked, this, [this, b, i]() {
            if (!syncing_)
                logic_.sexClicked(b, Sex(i));
        });
    }
    // The block is a grid of four columns, used as two pairs of label and box per row. The sex
    // options span all four columns, and the address lines start in column 1 and span three, which
    // keeps them aligned with the boxes above and below.
    g->addLayout(sexes, 0, 0, 1, 4);
    g->addWidget(label(ContactsFormLogic::blockField(QStringLiteral("LblFirstName"), b), frame), 1,
                 0);
    g->addWidget(edit(ContactsFormLogic::blockField(QStringLiteral("txtFirstName"), b), 50, frame),
                 1, 1);
    g->addWidget(label(ContactsFormLogic::blockField(QStringLiteral("LblContactName"), b), frame),
                 1, 2);
    g->addWidget(
        edit(ContactsFormLogic::blockField(QStringLiteral("TxtContactName"), b), 100, frame), 1, 3);
    g->addWidget(label(ContactsFormLogic::blockField(QStringLiteral("LblAddress"), b), frame), 2,
                 0);
    g->addWidget(edit(ContactsFormLogic::blockField(QStringLiteral("TxtAddressA"), b), 100, frame),
                 2, 1, 1, 3);
    g->addWidget(edit(ContactsFormLogic::blockField(QStringLiteral("TxtAddressB"), b), 50, frame),
                 3, 1, 1, 3);
    g->addWidget(edit(ContactsFormLogic::blockField(QStringLiteral("TxtAddressC"), b), 50, frame),
                 4, 1, 1, 3);
    g->addWidget(label(ContactsFormLogic::blockField(QStringLiteral("Text27"), b), frame), 5, 0);
    g->addWidget(edit(ContactsFormLogic::blockField(QStringLiteral("TxtState"), b), 50, frame), 5,
                 1);
    g->addWidget(label(ContactsFormLogic::blockField(QStringLiteral("Text29"), b), frame), 5, 2);
    g->addWidget(edit(ContactsFormLogic::blockField(QStringLiteral("TxtPostalCode"), b), 50, frame),
                 5, 3);
    g->addWidget(label(ContactsFormLogic::blockField(QStringLiteral("Text31"), b), frame), 6, 0);
    g->addWidget(edit(ContactsFormLogic::blockField(QStringLiteral("TxtCountry"), b), 50, frame), 6,
                 1);
    auto* tel = label(ContactsFormLogic::blockField(QStringLiteral("LblTelephone"), b), frame);
    // A QLabel has no click or double-click signal, so the telephone label needs the event filter
    // to react to the mouse. LblContactPerson below is watched for the same reason.
    tel->installEventFilter(this);
    g->addWidget(tel, 7, 0);
    g->addWidget(edit(ContactsFormLogic::blockField(QStringLiteral("txtPhone"), b), 50, frame), 7,
                 1);
    g->addWidget(label(ContactsFormLogic::blockField(QStringLiteral("LblFax"), b), frame), 7, 2);
    g->addWidget(edit(ContactsFormLogic::blockField(QStringLiteral("txtFax"), b), 50, frame), 7, 3);
    g->addWidget(label(ContactsFormLogic::blockField(QStringLiteral("LblEmail"), b), frame), 8, 0);
    g->addWidget(edit(ContactsFormLogic::blockField(QStringLiteral("txtEmail"), b), 50, frame), 8,
                 1, 1, 3);
    auto* person =
        label(ContactsFormLogic::blockField(QStringLiteral("LblContactPerson"), b), frame);
    person->installEventFilter(this);
    g->addWidget(person, 9, 0);
    g->addWidget(
        edit(ContactsFormLogic::blockField(QStringLiteral("TxtContactPerson"), b), 50, frame), 9,
        1);
    g->addWidget(label(ContactsFormLogic::blockField(QStringLiteral("LblAccountNumber"), b), frame),
                 9, 2);
    g->addWidget(
        edit(ContactsFormLogic::blockField(QStringLiteral("txtContactReferenceNo"), b), 50, frame),
        9, 3);
    g->addWidget(label(ContactsFormLogic::blockField(QStringLiteral("lblLangue"), b), frame), 10,
                 0);
    auto* langue = new QComboBox(frame);
    const QString langName = ContactsFormLogic::blockField(QStringLiteral("ComboLangue"), b);
    langue->setObjectName(langName);
    watch(langue, langName);
    // activated is emitted when the user picks an entry, not when code changes the current index,
    // so loading a contact's language is not reported as an edit. It also fires when the user
    // picks the entry that is already current.
    connect(langue, &QComboBox::activated, this, [this, langName, langue]() {
        if (!syncing_)
            logic_.fieldChanged(langName, langue->currentText());
    });
    g->addWidget(langue, 10, 1);
    // Just the first block has the envelope button, which is why its name carries no index. It
    // starts hidden and keeps its place in column 3, beside the language row.
    if (b == 0) {
        auto* envelope = new QPushButton(QStringLiteral("✉"), frame);
        envelope->setObjectName(QStringLiteral("CmdPrintAddress"));
        envelope->hide();
        connect(envelope, &QPushButton::clicked, this, &ContactsForm::CmdPrintAddress_Click);
        g->addWidget(envelope, 10, 3);
    }
    return frame;
}

// Builds the window from top to bottom: search bar, list side, history frames, card, then the
// hidden working controls. The order matters in several places, because later steps look up
// earlier controls with findChild and buildHistory connects buttons that the card has just
// created. The lambdas capture local widget pointers by value. That holds because those widgets
// are children of the form and live as long as it does.
void ContactsForm::buildCard()
{
    const QString lang = core::Session().UiLanguage;
    auto* top = new QVBoxLayout(this);

    // The search bar: type mode (type list, number, Show List, add) or keyword mode.
    auto* bar = new QHBoxLayout;
    bar->addWidget(label(QStringLiteral("lblComboContactType"), this));
    ComboContactType = new QComboBox(this);
    ComboContactType->setObjectName(QStringLiteral("ComboContactType"));
    // The types are read after the first showing: the list stays as wide as its longest one.
    ComboContactType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Never narrower than its longest type, whatever the frames below ask for.
    ComboContactType->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // As activated ignores changes made by code, selecting a type from the program does not run
    // ComboContactType_Click. Code that needs the effect of a choice has to call the slot itself.
    connect(ComboContactType, &QComboBox::activated, this, &ContactsForm::ComboContactType_Click);
    bar->addWidget(ComboContactType);
    bar->addWidget(label(QStringLiteral("LblNumero"), this));
    auto* numero = new QLineEdit(this);
    numero->setObjectName(QStringLiteral("txtNumero"));
    bar->addWidget(numero);
    auto* keywordLabel = label(QStringLiteral("lblRegroupements"), this);
    keywordLabel->hide();
    bar->addWidget(keywordLabel);
    auto* selectLabel = label(QStringLiteral("lblSelectMode"), this);
    selectLabel->hide();
    bar->addWidget(selectLabel);
    auto* allGroups =
        new QRadioButton(ContactsCaption(QStringLiteral("OptionAllGroups")).in(lang), this);
    allGroups->setObjectName(QStringLiteral("OptionAllGroups"));
    allGroups->hide();
    bar->addWidget(allGroups);
    auto* anyGroups =
        new QRadioButton(ContactsCaption(QStringLiteral("OptionAnyGroups")).in(lang), this);
    anyGroups->setObjectName(QStringLiteral("OptionAnyGroups"));
    // Any-word matching is the starting mode: currentBar reads only OptionAllGroups, so allWords
    // stays false until that option is chosen.
    anyGroups->setChecked(true);
    anyGroups->hide();
    bar->addWidget(anyGroups);
    auto* keywords = new QLineEdit(this);
    keywords->setObjectName(QStringLiteral("txtRegroupements"));
    keywords->hide();
    bar->addWidget(keywords);
    auto* chercher = button(QStringLiteral("CmdChercher"), this);
    connect(chercher, &QPushButton::clicked, this, &ContactsForm::CmdChercher_Click);
    // Return in the number box goes straight to runSearch, while Return in the keyword box presses
    // CmdChercher and so takes the same path as a mouse click, CmdChercher_Click included.
    connect(numero, &QLineEdit::returnPressed, this, [this]() { runSearch(); });
    connect(keywords, &QLineEdit::returnPressed, chercher, &QPushButton::click);
    connect(keywords, &QLineEdit::textChanged, this, &ContactsForm::txtRegroupements_Change);
    bar->addWidget(chercher);
    auto* add = button(QStringLiteral("cmdNewContact"), this);
    add->hide();
    connect(add, &QPushButton::clicked, this, &ContactsForm::cmdNewContact_Click);
    bar->addWidget(add);
    auto* inactiveContacts =
        new QCheckBox(ContactsCaption(QStringLiteral("CheckInactiveContacts")).in(lang), this);
    inactiveContacts->setObjectName(QStringLiteral("CheckInactiveContacts"));
    // Ticking or clearing the box repeats the search at once, by pressing CmdChercher. The sound
    // is kept for a window that is ready. click() does nothing on a disabled button, so the search
    // is skipped while CmdChercher is disabled.
    connect(inactiveContacts, &QCheckBox::clicked, this, [this, chercher] {
        if (logic_.WindowReady)
            core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
        chercher->click();
    });
    auto* regroupements =
        new QCheckBox(ContactsCaption(QStringLiteral("CheckRegroupements")).in(lang), this);
    regroupements->setObjectName(QStringLiteral("CheckRegroupements"));
    // toggled is used here, not clicked, because the list panel leaves keyword mode by unchecking
    // this box from code. With clicked, CheckRegroupements_Click would not run then and the bar
    // would stay in keyword mode.
    connect(regroupements, &QCheckBox::toggled, this, &ContactsForm::CheckRegroupements_Click);
    // The two boxes one above the other: side by side, with the card's add button shown, the
    // French captions need more than the card's drawn width.
    auto* boxes = new QVBoxLayout;
    boxes->setSpacing(0);
    boxes->addWidget(inactiveContacts);
    boxes->addWidget(regroupements);
    bar->addLayout(boxes);
    top->addLayout(bar);

    // The list side: its free-text row, grid, list commands and referral panel.
    FrameFind = new QFrame(this);
    FrameFind->setObjectName(QStringLiteral("FrameFind"));
    FrameFind->setFrameShape(QFrame::StyledPanel);
    auto* findLayout = new QVBoxLayout(FrameFind);
    listPanel_ = new ContactListPanel(FrameFind);
    findLayout->addWidget(listPanel_);
    // The panel knows nothing of this form's class: it reaches the window through the host pointer
    // and the callbacks set below. They all have to be in place before the panel is used, so a new
    // callback belongs in this group.
    listPanel_->host = &host();
    listPanel_->captionShown = [this](const QString& c) { setWindowTitle(c); };
    listPanel_->numberShown = [this](const QString& n) {
        if (auto* e = findChild<QLineEdit*>(QStringLiteral("txtNumero")))
            e->setText(n);
    };
    // setChecked emits toggled only when the state really changes, so calling this outside keyword
    // mode has no effect.
    listPanel_->keywordModeLeft = [regroupements]() { regroupements->setChecked(false); };
    // Opening from the list works like opening from another window: the number goes into the
    // hidden TxtContactNumber first, because CmdShowDetails_Click takes no argument.
    // TxtContactNumber is created near the end of buildCard, so this must not be called before
    // then.
    listPanel_->openContact = [this](const QString& number) {
        TxtContactNumber->setText(number);
        CmdShowDetails_Click();
    };
    listPanel_->typeListText = [this]() { return ComboContactType->currentText(); };
    listPanel_->keywordText = [keywords]() { return keywords->text(); };
    // A menu entry that does not exist counts as not shown, so the answer is true only for an
    // entry that is both present and visible.
    listPanel_->userAdministrationShown = [this]() {
        QAction* a = host().menuEntry(QString(core::menu::kAdminUsagers));
        return a && a->isVisible();
    };
    // Takes a fresh snapshot of the search bar on each call, so the panel never works on old
    // settings. The type comes from the logic's txtContactType, not from the text of the list,
    // which typeListText gives instead. A control that findChild does not find leaves its field at
    // the default of ContactSearchBar.
    listPanel_->currentBar = [this, regroupements, keywords, allGroups]() {
        ContactSearchBar bar;
        bar.typeText = logic_.txtContactType;
        bar.typeEntries = logic_.typeEntries();
        bar.keywordMode = regroupements->isChecked();
        bar.keywords = keywords->text();
        bar.allWords = allGroups->isChecked();
        if (auto* c = findChild<QCheckBox*>(QStringLiteral("CheckInactiveContacts")))
            bar.includeInactive = c->isChecked();
        if (auto* e = findChild<QLineEdit*>(QStringLiteral("txtNumero")))
            bar.number = e->text();
        return bar;
    };
    top->addWidget(FrameFind);
    QFrame* history[4] = {};
    // The position of a name here is its index in the array handed to buildHistory, which passes
    // the frames on in that order. Index 0 is FrameFactures and index 3 is FrameImputations, so
    // both places must change together.
    const char* const historyNames[] = {"FrameFactures", "FrameCheques", "FrameCommandes",
                                        "FrameImputations"};
    for (int i = 0; i < 4; ++i) {
        history[i] = new QFrame(this);
        history[i]->setObjectName(QString::fromLatin1(historyNames[i]));
        history[i]->hide();
    }

    FrameDetail = new QFrame(this);
    FrameDetail->setObjectName(QStringLiteral("FrameDetail"));
    FrameDetail->installEventFilter(this);
    auto* card = new QGridLayout(FrameDetail);
    auto* blocks = new QVBoxLayout;
    blocks->addWidget(buildBlock(0));
    blocks->addWidget(buildBlock(1));
    // The second block starts hidden, though its controls exist and can be filled by name from the
    // beginning.
    FrameSupplier[1]->hide();
    // The card's grid has four columns. The blocks take columns 0 and 1 of rows 0 to 5 and the
    // side fields columns 2 and 3 of the same rows. FrameAdmin is on row 6, and the two button
    // rows are 7 and 8.
    card->addLayout(blocks, 0, 0, 6, 2);

    // The last-change notes, pale yellow.
    for (int n = 0; n < 2; ++n) {
        auto* f = new QFrame(FrameDetail);
        f->setObjectName(n == 0 ? QStringLiteral("FrameName_Updated")
                                : QStringLiteral("FrameAddr_Updated"));
        f->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
        // The notes are placed by hand and left out of the grid, so they float over the card and
        // showing one does not move any field. They come after the address blocks under the same
        // parent, which stacks them above the blocks. Their vertical ranges meet: the first runs
        // from 660 to 1155 twips and the second starts at 900.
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
    // row is the next free row of the side grid. In a pair, the label uses row and the box uses
    // row++, so the increment must stay on the last widget of the pair. Traced through:
    // CheckInactif is on row 0, the comment box on 4, the commercial fields on 5 to 7, the three
    // lists on 8 to 10, the dates and amounts on 11 and 12, and CheckUserYesNo(1) on 13.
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
    // QPlainTextEdit has no maximum length, so the limit of 500 characters is kept here. For 501
    // characters, setPlainText emits textChanged again: the nested call sees 500, reports them and
    // returns, then the outer call reports the same text once more. The nested call cannot cut
    // again, so the recursion ends there. Text written while syncing_ is set is neither cut nor
    // reported.
    connect(txtComments, &QPlainTextEdit::textChanged, this, [this]() {
        if (syncing_)
            return;
        QString t = txtComments->toPlainText();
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
        combo->setEditable(true);
        // The user may type a value that is not in the list. NoInsert keeps such a text in the box
        // without adding it to the entries when Return is pressed.
        combo->setInsertPolicy(QComboBox::NoInsert);
        watch(combo, name);
        // An editable combo box takes its typing in an inner line edit, a separate widget with its
        // own events. It is watched too and entered in fieldOf_ under the combo's name, so both
        // widgets lead to the same field.
        if (combo->lineEdit())
            combo->lineEdit()->installEventFilter(this), fieldOf_.insert(combo->lineEdit(), name);
        // currentTextChanged fires on each keystroke, on each choice and also when code sets the
        // text. Here the syncing_ test is essential: without it, showing a contact would be
        // reported to the logic as changes by the user.
        connect(combo, &QComboBox::currentTextChanged, this, [this, name](const QString& t) {
            if (!syncing_)
                logic_.fieldChanged(name, t);
        });
        side->addWidget(combo, row++, 1);
    }
    // Dates and amounts 1 and 2 belong to the side fields, while 3 to 6 go into FrameAdmin below.
    // The numbering runs on across both places, so an index says which field it is, not where it
    // stands.
    for (int i = 1; i <= 2; ++i) {
        side->addWidget(
            edit(ContactsFormLogic::blockField(QStringLiteral("txtUserDate"), i), 50, FrameDetail),
            row, 0);
        side->addWidget(edit(ContactsFormLogic::blockField(QStringLiteral("txtUserAmount"), i), 50,
                             FrameDetail),
                        row++, 1);
    }
    // All four boxes are created and connected here, but they end up in different places. Box 0 is
    // hidden and put in no layout, box 1 joins the side fields, and boxes 2 and 3 wait until
    // FrameAdmin takes them by name. The logic receives 1 for a ticked box and 0 otherwise.
    for (int i = 0; i <= 3; ++i) {
        auto* box = new QCheckBox(FrameDetail);
        const QString name = ContactsFormLogic::blockField(QStringLiteral("CheckUserYesNo"), i);
        box->setObjectName(name);
        connect(box, &QCheckBox::clicked, this, [this, i, box]() {
            if (!syncing_)
                logic_.yesNoClicked(i, int(box->checkState()) == Qt::Checked ? 1 : 0);
        });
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
    // The index doubles as the grid row: date and amount 3 stand on row 3, below the credit limit
    // on row 2, and number 6 on row 6.
    for (int i = 3; i <= 6; ++i) {
        ag->addWidget(
            edit(ContactsFormLogic::blockField(QStringLiteral("txtUserDate"), i), 50, admin), i, 0);
        ag->addWidget(
            edit(ContactsFormLogic::blockField(QStringLiteral("txtUserAmount"), i), 50, admin), i,
            1);
    }
    // Adding a widget to a layout moves it to that layout's parent, so boxes 2 and 3 leave
    // FrameDetail and become children of FrameAdmin. Hiding or disabling that frame then affects
    // them too. The lookup needs the exact name that blockField gave them in the loop above.
    ag->addWidget(findChild<QCheckBox*>(QStringLiteral("CheckUserYesNo(2)")), 3, 2);
    ag->addWidget(findChild<QCheckBox*>(QStringLiteral("CheckUserYesNo(3)")), 4, 2);
    card->addWidget(admin, 6, 0, 1, 4);

    auto* buttons = new QHBoxLayout;
    const char* const row1[] = {"CmdSave",     "CmdSuivis(0)", "cmdProfilRH", "cmdAgenda",
                                "cmdDownload", "cmdUpload",    "cmdFTPlog",   "cmdPrintScreen"};
    // Only cmdPrintScreen is visible from the start; the other buttons stay hidden until something
    // shows them. The names are compared as QLatin1String because comparing two char pointers
    // would compare addresses, not text.
    for (const char* n : row1) {
        auto* b = button(QString::fromLatin1(n), FrameDetail);
        buttons->addWidget(b);
        if (QLatin1String(n) != QLatin1String("cmdPrintScreen"))
            b->hide();
    }
    card->addLayout(buttons, 7, 0, 1, 4);
    // The history's list buttons have a row of their own below.
    auto* listRow = new QHBoxLayout;
    listRow->addStretch(1);
    for (const char* n : {"cmdListPO", "CmdListCheques", "CmdListFactures"}) {
        auto* b = button(QString::fromLatin1(n), FrameDetail);
        listRow->addWidget(b);
        b->hide();
    }
    card->addLayout(listRow, 8, 0, 1, 4);
    // The buttons were made in a loop and no pointers were kept, so each connection finds its
    // button by name. A name changed in the row above must change here as well: connect on a null
    // sender fails at run time, not at compile time, and the button would do nothing.
    connect(findChild<QPushButton*>(QStringLiteral("CmdSave")), &QPushButton::clicked, this,
            [this] {
                // The click that left a refused box waits for it to be corrected.
                if (!core::FieldRefusalPending())
                    cmdSave_Click();
            });
    connect(findChild<QPushButton*>(QStringLiteral("CmdSuivis(0)")), &QPushButton::clicked, this,
            &ContactsForm::CmdSuivis_Click);
    connect(findChild<QPushButton*>(QStringLiteral("cmdAgenda")), &QPushButton::clicked, this,
            &ContactsForm::cmdAgenda_Click);
    connect(findChild<QPushButton*>(QStringLiteral("cmdProfilRH")), &QPushButton::clicked, this,
            &ContactsForm::cmdProfilRH_Click);
    connect(findChild<QPushButton*>(QStringLiteral("cmdPrintScreen")), &QPushButton::clicked, this,
            &ContactsForm::cmdPrintScreen_Click);
    connect(findChild<QPushButton*>(QStringLiteral("cmdUpload")), &QPushButton::clicked, this,
            &ContactsForm::cmdUpload_Click);
    connect(findChild<QPushButton*>(QStringLiteral("cmdDownload")), &QPushButton::clicked, this,
            &ContactsForm::cmdDownload_Click);
    connect(findChild<QPushButton*>(QStringLiteral("cmdFTPlog")), &QPushButton::clicked, this,
            &ContactsForm::cmdFTPlog_Click);
    TransferStatusBar = new QProgressBar(FrameDetail);
    TransferStatusBar->setObjectName(QStringLiteral("TransferStatusBar"));
    // The range of 0 to 100 lets progress be given directly as a percentage. The bar is in no
    // layout, so its position has to be set separately.
    TransferStatusBar->setRange(0, 100);
    TransferStatusBar->hide();
    // The history frames lie over the card, in its place.
    auto* place = new QGridLayout;
    place->setContentsMargins(0, 0, 0, 0);
    place->addWidget(FrameDetail, 0, 0);
    for (QFrame* f : history)
        place->addWidget(f, 0, 0);
    top->addLayout(place, 1);
    // Must come after the list buttons cmdListPO, CmdListCheques and CmdListFactures exist, since
    // buildHistory connects them by name.
    buildHistory(history);

    // Working controls that the user never sees: the open-card inputs and the switches of the
    // address blocks that lie outside the card.
    TxtContactNumber = new QLineEdit(this);
    TxtContactNumber->setObjectName(QStringLiteral("TxtContactNumber"));
    TxtContactNumber->hide();
    // These buttons let code run an entry command by finding a button by name and clicking it.
    // Hidden buttons still respond to click(), so they need no place in a layout.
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
    // toggled also fires when code sets the box, which is how a hidden box changes. The syncing_
    // test separates a real switch from the form merely showing the contact's current state.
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
    // Switching between the two options makes both emit toggled, one turning off and one turning
    // on. Acting only on the one turned on runs a single command per switch. Setting an option
    // that is already on emits nothing, so it does not run the command again.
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

// Connects the history panel to the form. The callbacks in card are filled first, because card is
// moved into the panel's constructor and cannot be changed from here afterwards. The panel then
// builds its content in the four frames, and last the card's list buttons are connected to it.
void ContactsForm::buildHistory(QFrame* const frames[4])
{
    HistoryCard card;
    // The number is read at the time of the call, so the panel follows the contact now open.
    // TxtContactNumber is still null while buildHistory runs, so this callback must not be used
    // until buildCard has created it.
    card.contactNumber = [this] { return TxtContactNumber->text(); };
    card.saveIfNew = [this] { return saveBeforeOpening(); };
    // Tells the panel whether a control may be shown under the rights of the contact's type. The
    // rights are fetched on every call, so a change of type takes effect the next time the panel
    // asks. A name that matches none of the tests gets the followUps right, so a new control with
    // a right of its own needs its own test here.
    card.shown = [this](const QString& control) {
        const CardRights& r = logic_.rights();
        if (control == QLatin1String("CmdListCheques"))
            return r.chequeList;
        if (control == QLatin1String("CmdListFactures"))
            return r.invoiceList;
        if (control == QLatin1String("cmdListPO"))
            return r.commercialFields;
        if (control == QLatin1String("CmdCheque"))
            return r.newCheque;
        if (control == QLatin1String("CmdFacture"))
            return r.newInvoice;
        if (control == QLatin1String("CmdCommandes"))
            return r.newPurchaseOrder;
        return r.followUps;
    };
    // These commands call the form's own slots, so an action started in the history panel runs the
    // same code as one started by another window.
    card.followUps = [this] { CmdSuivis_Click(); };
    card.newInvoice = [this] { CmdFacture_Click(); };
    card.newCheque = [this] { CmdCheque_Click(); };
    card.newOrder = [this] { CmdCommandes_Click(); };
    card.receipt = [this] { CmdEncaisser_Click(); };
    history_ = new ContactHistoryPanel(this, host(), core::Session(), std::move(card));
    history_->build(frames[0], frames[1], frames[2], frames[3]);
    const std::pair<const char*, void (ContactHistoryPanel::*)()> lists[] = {
        {"cmdListPO", &ContactHistoryPanel::cmdListPO_Click},
        {"CmdListCheques", &ContactHistoryPanel::CmdListCheques_Click},
        {"CmdListFactures", &ContactHistoryPanel::CmdListFactures_Click}};
    // The list buttons stand on the card, but the panel is the receiver, so their clicks go to it
    // directly without a slot of the form in between. Qt drops the connections when the panel is
    // destroyed.
    for (const auto& [name, slot] : lists)
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, history_,
                slot);
}

// ---- Moments of the window ----

} // namespace quorvane::contacts
