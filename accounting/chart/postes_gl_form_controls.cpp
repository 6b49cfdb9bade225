// The construction of the accounts window's controls.
#include "accounting/chart/postes_gl_form.h"
#include "accounting/postes_gl_form_texts.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace quorvane::accounting
{

namespace
{
// Sets the object name and returns the same pointer with its own type, so a control can be
// created, named and assigned in one expression. The names are more than labels: findChild looks
// controls up by them, as the ledger page does in the invoice and cheque windows.
template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Sizes here are in twips, 1440 to the inch. At 96 dots per inch a pixel is 15 twips, so the 60
// used for the outer margins comes to 4 pixels.
int px(int twips)
{
    return core::TwipsToPixels(twips);
}

// Call lineEdit() only on a box made with editable true: for a plain list Qt returns a null
// pointer there. NoInsert keeps typed text out of the list when Enter is pressed; Qt's default
// policy would append it as a new entry.
QComboBox* comboBox(const char* name, bool editable)
{
    auto* c = named(new QComboBox, name);
    c->setEditable(editable);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}
} // namespace

// Creates the controls, then arranges them; most are made without a parent and get one when a
// layout or tab takes them over. It has to run once, before Form_Language and wireLedger, because
// both use the control pointers without testing them. Labels, buttons and tabs stay blank until
// Form_Language has run.
void PostesGLForm::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(px(60), px(60), px(60), px(60));

    txtFindGL = named(new QLineEdit, "txtFindGL");
    CmdFind = named(new QPushButton, "CmdFind");
    CmdPrintScreen = named(new QPushButton, "CmdPrintScreen");
    cmdPostesGLReport = named(new QPushButton, "cmdPostesGLReport");
    Label12 = named(new QLabel, "Label12");
    TxtFindPosteGL = named(new QLineEdit, "TxtFindPosteGL");
    CmdChercher = named(new QPushButton, "CmdChercher");
    auto* strip = new QHBoxLayout;
    strip->addWidget(txtFindGL);
    strip->addWidget(CmdFind);
    strip->addWidget(CmdPrintScreen);
    strip->addWidget(cmdPostesGLReport);
    strip->addStretch();
    strip->addWidget(Label12);
    strip->addWidget(TxtFindPosteGL, 1);
    strip->addWidget(CmdChercher);
    outer->addLayout(strip);

    gridPosteGL = named(new QTableView, "gridPosteGL");
    gridPosteGL->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridPosteGL->setSelectionMode(QAbstractItemView::SingleSelection);
    gridPosteGL->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With this off, Tab leaves the list for the next control; Qt would otherwise walk through it
    // cell by cell.
    gridPosteGL->setTabKeyNavigation(false);
    gridPosteGL->verticalHeader()->hide();
    gridPosteGL->horizontalHeader()->setStretchLastSection(true);
    gridPosteGL->setStyleSheet(QStringLiteral("QTableView { selection-background-color: rgb(255, "
                                              "255, 192); selection-color: black; }"));
    gridPosteGL->setMinimumHeight(px(1800));
    // Stretch 1 here against 2 for the tabs below: once the minimum heights are met, the tabs get
    // about two thirds of the height the two share.
    outer->addWidget(gridPosteGL, 1);

    CheckIncludeObsoleteGLaccounts = named(new QCheckBox, "CheckIncludeObsoleteGLaccounts");
    CheckShowHelp = named(new QCheckBox, "CheckShowHelp");
    CheckShowHelp->setChecked(true);
    CheckShowHelp->hide();
    auto* obsoleteRow = new QHBoxLayout;
    obsoleteRow->addStretch();
    obsoleteRow->addWidget(CheckIncludeObsoleteGLaccounts);
    outer->addLayout(obsoleteRow);

    tabPostesGL = named(new QTabWidget, "tabPostesGL");
    tabPostesGL->setMinimumHeight(px(3445) - px(600));
    outer->addWidget(tabPostesGL, 2);

    // The account page.
    auto* cardPage = named(new QWidget, "cardPage");
    lblPosteGL = named(new QLabel, "lblPosteGL");
    txtPosteGL = named(new QLineEdit, "txtPosteGL");
    // The same 50 characters to which PostesGLFormLogic cuts a number before looking it up, so a
    // number typed in full here can also be found in full.
    txtPosteGL->setMaxLength(50);
    txtPosteGL->setMouseTracking(true);
    lblDescription = named(new QLabel, "lblDescription");
    TxtDescription = named(new QLineEdit, "TxtDescription");
    TxtDescription->setMaxLength(100);
    lblType = named(new QLabel, "lblType");
    cmbType = comboBox("cmbType", false);
    lblCode = named(new QLabel, "lblCode");
    cmbCode = comboBox("cmbCode", true);
    cmbCode->lineEdit()->setMaxLength(50);
    lblCAP = named(new QLabel, "lblCAP");
    ComboCAP = comboBox("ComboCAP", true);
    ComboCAP->lineEdit()->setMaxLength(50);
    lblCAR = named(new QLabel, "lblCAR");
    ComboCAR = comboBox("ComboCAR", true);
    ComboCAR->lineEdit()->setMaxLength(50);
    lblTaxRate = named(new QLabel, "lblTaxRate");
    txtTaxRate = named(new QLineEdit, "txtTaxRate");
    txtTaxRate->setMaxLength(10);
    lblTaxRate->hide();
    txtTaxRate->hide();
    lblPosteGLAncien = named(new QLabel, "lblPosteGLAncien");
    TxtPosteGLAncien = named(new QLineEdit, "TxtPosteGLAncien");
    TxtPosteGLAncien->setMaxLength(50);
    lblNoAccumulateur = named(new QLabel, "lblNoAccumulateur");
    txtNoAccumulateur = named(new QLineEdit, "txtNoAccumulateur");
    lblNoLigneExcel = named(new QLabel, "lblNoLigneExcel");
    TxtNoLigneExcel = named(new QLineEdit, "TxtNoLigneExcel");
    // The element type is spelled out because the braces mix QLabel and QLineEdit pointers, from
    // which the compiler cannot deduce a common type. Hiding each control explicitly also keeps it
    // hidden when the page around it is shown.
    for (QWidget* hidden : std::initializer_list<QWidget*>{lblNoAccumulateur, txtNoAccumulateur,
                                                           lblNoLigneExcel, TxtNoLigneExcel})
        hidden->hide();
    lblCommentaire = named(new QLabel, "lblCommentaire");
    txtCommentaire = named(new QPlainTextEdit, "txtCommentaire");
    txtCommentaire->setTabChangesFocus(true);
    txtCommentaire->setMinimumHeight(px(600));
    CheckPosteGLObsolete = named(new QCheckBox, "CheckPosteGLObsolete");
    cmdNouveau = named(new QPushButton, "cmdNouveau");
    CmdSave = named(new QPushButton, "CmdSave");
    ComboAllGLaccounts = comboBox("ComboAllGLaccounts", false);
    ComboAllCAPaccounts = comboBox("ComboAllCAPaccounts", false);
    ComboAllCARaccounts = comboBox("ComboAllCARaccounts", false);

    auto* card = new QGridLayout(cardPage);
    card->addWidget(lblPosteGL, 0, 0);
    card->addWidget(txtPosteGL, 0, 1);
    card->addWidget(lblDescription, 0, 2);
    card->addWidget(TxtDescription, 0, 3, 1, 2);
    card->addWidget(lblType, 1, 0);
    card->addWidget(cmbType, 1, 1);
    card->addWidget(lblCode, 1, 2);
    card->addWidget(cmbCode, 1, 3);
    // The rate takes the place of the payable account: they are never shown together.
    card->addWidget(lblCAP, 2, 0);
    card->addWidget(ComboCAP, 2, 1);
    card->addWidget(lblTaxRate, 2, 0);
    card->addWidget(txtTaxRate, 2, 1);
    card->addWidget(lblCAR, 2, 2);
    card->addWidget(ComboCAR, 2, 3);
    card->addWidget(lblPosteGLAncien, 3, 0);
    card->addWidget(TxtPosteGLAncien, 3, 1);
    card->addWidget(CheckPosteGLObsolete, 3, 2, 1, 3);
    card->addWidget(lblCommentaire, 4, 0, Qt::AlignTop);
    // Two rows high and three columns wide, it leaves column 4 free for cmdNouveau and CmdSave,
    // one above the other in rows 4 and 5.
    card->addWidget(txtCommentaire, 4, 1, 2, 3);
    card->addWidget(cmdNouveau, 4, 4);
    card->addWidget(CmdSave, 5, 4);
    card->addWidget(lblNoAccumulateur, 6, 0);
    card->addWidget(txtNoAccumulateur, 6, 1);
    card->addWidget(lblNoLigneExcel, 6, 2);
    card->addWidget(TxtNoLigneExcel, 6, 3);
    // Adding these lists to the grid makes cardPage their parent, and with that their owner. They
    // can share one cell while hidden, since Qt gives hidden widgets no room in a layout.
    for (QComboBox* hidden : {ComboAllGLaccounts, ComboAllCAPaccounts, ComboAllCARaccounts}) {
        card->addWidget(hidden, 7, 0);
        hidden->hide();
    }
    card->setColumnStretch(1, 1);
    card->setColumnStretch(3, 2);
    // The help panels lie over the card, outside its layout.
    for (int i = 0; i < 2; ++i) {
        TxtToolTip[size_t(i)] = new QPlainTextEdit(cardPage);
        TxtToolTip[size_t(i)]->setObjectName(QStringLiteral("TxtToolTip(%1)").arg(i));
        TxtToolTip[size_t(i)]->setReadOnly(true);
        TxtToolTip[size_t(i)]->setPlainText(i == 0 ? texts::kHelpEn : texts::kHelpFr);
        TxtToolTip[size_t(i)]->hide();
    }

    // The ledger page.
    auto* ledgerPage = named(new QWidget, "ledgerPage");
    lblDateDebut = named(new QLabel, "lblDateDebut");
    txtDateDebut = named(new QLineEdit, "txtDateDebut");
    lblEnDateDu = named(new QLabel, "lblEnDateDu");
    txtDateFin = named(new QLineEdit, "txtDateFin");
    lblSuccursale = named(new QLabel, "lblSuccursale");
    ComboSuccursale = comboBox("ComboSuccursale", false);
    // The object name differs from the member's name here and on some labels of the totals below.
    // A lookup with findChild needs the quoted form, with its bracketed index.
    lblSoldeInitial = named(new QLabel, "LblTotal(10)");
    TxtSoldeInitial = named(new QLineEdit, "TxtSoldeInitial");
    CheckIncludeAEmettre = named(new QCheckBox, "CheckIncludeAEmettre");
    CheckExclureCheques = named(new QCheckBox, "CheckExclureCheques");
    cmdImputationsReport = named(new QPushButton, "cmdImputationsReport");
    CmdTrialBalance = named(new QPushButton, "CmdTrialBalance");
    CmdSave2 = named(new QPushButton, "CmdSave2");
    TxtWait = named(new QLineEdit, "TxtWait");
    TxtWait->setReadOnly(true);
    TxtWait->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192); color: black; "
                                          "font: bold 12pt \"Arial\";"));
    // Being hidden does not take a control out of use: ShowImputations treats a hidden
    // txtDateDebut as no start date, but reads CheckExclureCheques whether it can be seen or not.
    // fillBranches shows the branch pair when the session has a branch contact type, and TxtWait
    // is shown around each query.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{lblDateDebut, txtDateDebut, lblSuccursale, ComboSuccursale,
                                         CheckExclureCheques, TxtWait})
        hidden->hide();
    auto* ledger = new QGridLayout(ledgerPage);
    ledger->addWidget(lblDateDebut, 0, 0);
    ledger->addWidget(txtDateDebut, 0, 1);
    ledger->addWidget(lblEnDateDu, 0, 2);
    ledger->addWidget(txtDateFin, 0, 3);
    ledger->addWidget(lblSuccursale, 0, 4);
    ledger->addWidget(ComboSuccursale, 0, 5);
    ledger->addWidget(lblSoldeInitial, 1, 0);
    ledger->addWidget(TxtSoldeInitial, 1, 1);
    ledger->addWidget(CmdSave2, 1, 2);
    ledger->addWidget(CheckIncludeAEmettre, 2, 0, 1, 3);
    ledger->addWidget(CheckExclureCheques, 2, 3, 1, 3);
    ledger->addWidget(TxtWait, 3, 0, 1, 6);
    auto* commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(cmdImputationsReport);
    commands->addWidget(CmdTrialBalance);
    ledger->addLayout(commands, 4, 0, 1, 6);
    gridImputations = named(new QTableView, "gridImputations");
    ledger->addWidget(gridImputations, 5, 0, 1, 6);
    ledger->setRowStretch(5, 1);
    LblDebit = named(new QLabel, "LblDebit");
    txtTotalDebit = named(new QLineEdit, "txtTotalDebit");
    lblDebits = named(new QLabel, "LblTotal(5)");
    LblCredit = named(new QLabel, "LblCredit");
    txtTotalCredit = named(new QLineEdit, "txtTotalCredit");
    lblCredits = named(new QLabel, "LblTotal(8)");
    lblEquals = named(new QLabel, "LblTotal(6)");
    txtSolde = named(new QLineEdit, "txtSolde");
    lblSolde = named(new QLabel, "LblTotal(9)");
    // Read-only because the program fills them, yet they also serve as storage: the member
    // ComputeSoldeFinal parses the two totals back from their text.
    for (QLineEdit* box : {txtTotalDebit, txtTotalCredit, txtSolde}) {
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
    }
    auto* totals = new QHBoxLayout;
    // Laid out to read as a sum: sign, amount and caption for the debits, the same for the
    // credits, then the equals sign and the closing balance. ComputeSoldeFinal sets the signs in
    // LblDebit and LblCredit.
    for (QWidget* w :
         std::initializer_list<QWidget*>{LblDebit, txtTotalDebit, lblDebits, LblCredit,
                                         txtTotalCredit, lblCredits, lblEquals, txtSolde, lblSolde})
        totals->addWidget(w);
    totals->addStretch();
    ledger->addLayout(totals, 6, 0, 1, 6);

    // The order fixes the page indexes 0, 1 and 2, which Form_Language uses for the tab captions
    // and kLedgerTab repeats for the ledger. Moving a page means changing those too.
    tabPostesGL->addTab(cardPage, QString());
    tabPostesGL->addTab(named(new QWidget, "blankPage"), QString());
    tabPostesGL->addTab(ledgerPage, QString());
}

// Puts the captions in the session's language and can run again when the language changes. It
// needs the controls of buildControls and an existing logic_, whose model is told at the end to
// translate its own texts.
void PostesGLForm::Form_Language()
{
    const QString lang = core::Session().UiLanguage;
    CmdFind->setText(texts::kFind.in(lang));
    CmdPrintScreen->setText(texts::kPrintScreen.in(lang));
    cmdPostesGLReport->setText(texts::kHtmlReport.in(lang));
    Label12->setText(texts::kNamePart.in(lang));
    CmdChercher->setText(texts::kFind.in(lang));
    CheckIncludeObsoleteGLaccounts->setText(texts::kIncludeObsolete.in(lang));
    CheckShowHelp->setText(texts::kShowHelp.in(lang));
    tabPostesGL->setTabText(0, texts::kTabCard.in(lang));
    tabPostesGL->setTabText(1, QString());
    tabPostesGL->setTabText(2, texts::kTabLedger.in(lang));
    lblPosteGL->setText(texts::kNumber.in(lang));
    lblDescription->setText(texts::kName.in(lang));
    lblType->setText(texts::kType.in(lang));
    lblCode->setText(texts::kCode.in(lang));
    lblCAP->setText(texts::kPayable.in(lang));
    lblCAR->setText(texts::kReceivable.in(lang));
    lblTaxRate->setText(texts::kRate.in(lang));
    lblPosteGLAncien->setText(texts::kOldNumber.in(lang));
    lblNoAccumulateur->setText(texts::kAccumulator.in(lang));
    lblNoLigneExcel->setText(texts::kExcelLine.in(lang));
    lblCommentaire->setText(texts::kComment.in(lang));
    CheckPosteGLObsolete->setText(texts::kObsolete.in(lang));
    cmdNouveau->setText(texts::kAdd.in(lang));
    CmdSave->setText(texts::kSave.in(lang));
    lblDateDebut->setText(texts::kStartDate.in(lang));
    lblEnDateDu->setText(texts::kAsOfDate.in(lang));
    lblSuccursale->setText(texts::kBranch.in(lang));
    lblSoldeInitial->setText(texts::kInitialBalance.in(lang));
    CheckIncludeAEmettre->setText(texts::kIncludeToBeIssued.in(lang));
    CheckExclureCheques->setText(texts::kExcludeNotCashed.in(lang));
    cmdImputationsReport->setText(texts::kHtmlReport.in(lang));
    CmdTrialBalance->setText(texts::kFinancialStatements.in(lang));
    CmdSave2->setText(texts::kSave2.in(lang));
    lblDebits->setText(texts::kDebits.in(lang));
    lblCredits->setText(texts::kCredits.in(lang));
    lblEquals->setText(QStringLiteral("="));
    lblSolde->setText(texts::kCurrentBalance.in(lang));
    // The ledger model is made in wireLedger, so a call before that has no headings to translate;
    // wireLedger then sets them itself.
    if (ledgerModel_)
        gridImputationsReset();
    setWindowTitle(texts::kCaption.in(lang) + core::Session().CurrentTeam);
    const bool french = core::Session().isFrench();
    {
        // Emptying and refilling the box changes its current index, as Qt selects the first item
        // added to an empty list. The blocker hides these steps from connected slots, and index -1
        // then leaves no type chosen until the card is filled or the user picks one.
        const QSignalBlocker block(cmbType);
        cmbType->clear();
        cmbType->addItems(french ? texts::kTypesFr : texts::kTypesEn);
        cmbType->setCurrentIndex(-1);
    }
    logic_->model().retranslate();
}

} // namespace quorvane::accounting
