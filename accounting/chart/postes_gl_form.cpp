/*
 * Runs the chart of accounts window, turning what the person does in the list, the card and the
 * ledger page into calls on the logic object, which answers through the private screen interface
 * this class implements. An account reaches the card through fillCard, and resetToBlack then
 * records each field's content as its saved value. From there on the change handlers compare a
 * field with that saved value and turn it red, and card() hands values and red fields back to the
 * logic. Two flags keep the program's own changes from being taken for the person's: filling_ for
 * the card's fields, moving_ for the list's current row and the tabs. A third, pressed_, tells a
 * mouse selection from a keyboard one.
 */
#include "accounting/chart/postes_gl_form.h"

#include "accounting/account_codes.h"
#include "accounting/chart/trial_balance_screen.h"
#include "accounting/postes_gl_form_texts.h"
#include "core/data/server_call.h"
#include "core/ui/field_keys.h"
#include "core/ui/field_leaving.h"
#include "core/ui/number_field.h"
#include "core/ui/window_host.h"
#include "core/values/messages.h"
#include "core/values/money.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/typed_number.h"
#include "core/values/value_routines.h"
#include "shared_windows/calendar/form_calendar.h"
#include "shared_windows/printer/program_printer.h"
#include "shared_windows/printer/window_print.h"
#include "shared_windows/reports/html_report_writer.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/reports/view_report_grid.h"
#include "shared_windows/user_output_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

namespace quorvane::accounting
{

namespace
{
// Names of the dynamic properties kept on the card's widgets: the content last recorded as saved,
// and whether the field now differs from it.
const char* const kSavedValue = "SavedValueTag";
const char* const kChanged = "ChangedMark";
// A stored type that the list does not offer, added for the account shown only.
const char* const kExtraType = "StoredTypeEntry";
// Counted as QString counts, in UTF-16 units, so a character outside the basic plane takes two.
constexpr int kCommentLimit = 250;
// The tab index of the ledger page; resetToBlack and tabPostesGL_Click compare the current tab
// with it.
constexpr int kLedgerPage = 2;

// Reduces a field of whatever kind to one string, so that saved and present content compare alike.
// A check box gives "1" or "0", and a widget of another kind gives a null string.
QString valueOf(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* b = qobject_cast<const QCheckBox*>(w))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return QString();
}

// Shows the text in an editable list: its entry when one equals it, else the text as it is.
void showText(QComboBox* c, const QString& text)
{
    // Without a match the index becomes -1, which leaves a list that cannot be edited showing no
    // entry; an editable one still takes the text.
    const int at = c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    c->setCurrentIndex(at);
    if (c->isEditable())
        c->setEditText(text);
}

// In an editable list the text can stand apart from the entries, so it is cleared as well as the
// index.
void clearChoice(QComboBox* c)
{
    c->setCurrentIndex(-1);
    if (c->isEditable())
        c->clearEditText();
}

// An empty list is left as it is.
void selectLast(QComboBox* c)
{
    if (c->count() > 0)
        c->setCurrentIndex(c->count() - 1);
}
} // namespace

// The logic keeps to the screen interface, and since that base is private the cast has to be made
// inside the class. The controls must exist before wireControls, which uses their pointers at
// once. store_ is declared before logic_, so it is built first and outlives the logic that was
// given it.
PostesGLForm::PostesGLForm(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QStringLiteral("PostesGL"), host, parent), store_(core::Session())
{
    setObjectName(QString::fromLatin1(kWindowName));
    logic_ = std::make_unique<PostesGLFormLogic>(core::Session(), store_,
                                                 static_cast<PostesGLScreen&>(*this));
    buildControls();
    wireControls();
}

PostesGLForm::~PostesGLForm()
{
    disconnect(helpFollowsFocus_);
}

void PostesGLForm::wireControls()
{
    // Comes before the connection to selectionModel() below: a view without a model has no
    // selection model to connect to.
    logic_->model().applyTo(*gridPosteGL);
    // The window sorts on heading clicks itself: red ascending, blue descending.
    gridPosteGL->setSortingEnabled(false);
    gridPosteGL->horizontalHeader()->setSectionsClickable(true);
    connect(gridPosteGL->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { logic_->headingClicked(c); });
    // The grid moves its current row on the press and reports the click on the release: the
    // click alone loads the row, so that one click loads one account.
    connect(gridPosteGL->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                // listChanged and setCurrentRow move the row themselves; passing that on would
                // make the logic answer its own change.
                if (moving_)
                    return;
                const int row = now.isValid() ? now.row() : -1;
                // The mouse press has already set pressed_ when this runs, so the logic hears
                // rowSelected and the load waits for listClicked. A move by keyboard has no click
                // to follow and goes to rowChanged. No current row is passed as -1.
                if (pressed_)
                    logic_->rowSelected(row);
                else
                    logic_->rowChanged(row);
            });
    connect(gridPosteGL, &QTableView::clicked, this, [this](const QModelIndex& i) {
        pressed_ = false;
        if (i.isValid())
            logic_->listClicked(i.row());
    });
    // Mouse presses arrive at the viewport, not at the table itself, so it needs the filter of its
    // own; the table is added to the filtered widgets below for its keys.
    gridPosteGL->viewport()->installEventFilter(this);
    connect(CmdFind, &QPushButton::clicked, this, &PostesGLForm::CmdFind_Click);
    connect(CmdChercher, &QPushButton::clicked, this, &PostesGLForm::CmdChercher_Click);
    connect(CheckIncludeObsoleteGLaccounts, &QCheckBox::clicked, this,
            &PostesGLForm::CheckIncludeObsoleteGLaccounts_Click);
    connect(cmdPostesGLReport, &QPushButton::clicked, this, &PostesGLForm::cmdPostesGLReport_Click);
    connect(CmdPrintScreen, &QPushButton::clicked, this, &PostesGLForm::CmdPrintScreen_Click);
    connect(cmdNouveau, &QPushButton::clicked, this, &PostesGLForm::cmdNouveau_Click);
    connect(CmdSave, &QPushButton::clicked, this, &PostesGLForm::cmdSave_Click);
    connect(CmdSave2, &QPushButton::clicked, this, &PostesGLForm::CmdSave2_Click);
    connect(CmdTrialBalance, &QPushButton::clicked, this, &PostesGLForm::CmdTrialBalance_Click);
    connect(tabPostesGL, &QTabWidget::currentChanged, this, &PostesGLForm::tabPostesGL_Click);
    connect(cmbType, qOverload<int>(&QComboBox::activated), this, &PostesGLForm::cmbType_Click);
    connect(cmbCode, qOverload<int>(&QComboBox::activated), this, &PostesGLForm::cmbCode_Click);
    // Unlike activated, this signal also fires when the program changes the text, which is why
    // cmbCode_Click starts with the filling_ test.
    connect(cmbCode, &QComboBox::editTextChanged, this, &PostesGLForm::cmbCode_Click);
    for (QComboBox* c : {ComboCAP, ComboCAR})
        connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, c] {
            if (!filling_)
                mark(c, c->currentText() != c->property(kSavedValue).toString());
        });
    connect(txtPosteGL, &QLineEdit::textChanged, this, &PostesGLForm::txtPosteGL_Change);
    // The comparison is with the saved text, not with the previous one, so typing a value back to
    // what was saved turns the field black again.
    for (QLineEdit* e : {TxtDescription, TxtPosteGLAncien, TxtSoldeInitial})
        connect(e, &QLineEdit::textChanged, this, [this, e] {
            if (!filling_)
                mark(e, e->text() != e->property(kSavedValue).toString());
        });
    connect(txtTaxRate, &QLineEdit::textChanged, this, [this] {
        if (!filling_)
            mark(txtTaxRate,
                 !SameRate(txtTaxRate->text(), txtTaxRate->property(kSavedValue).toString()));
    });
    connect(txtCommentaire, &QPlainTextEdit::textChanged, this, [this] {
        // Cuts a comment that has grown too long: a paste that makes 260 characters keeps the
        // first 250. The blocker stops setPlainText from running this handler again, and the
        // cursor is moved because setPlainText puts it at the start. The mark below is then made
        // on the shortened text.
        if (txtCommentaire->toPlainText().size() > kCommentLimit) {
            const QSignalBlocker block(txtCommentaire);
            txtCommentaire->setPlainText(txtCommentaire->toPlainText().left(kCommentLimit));
            txtCommentaire->moveCursor(QTextCursor::End);
        }
        if (!filling_)
            mark(txtCommentaire,
                 txtCommentaire->toPlainText() != txtCommentaire->property(kSavedValue).toString());
    });
    // clicked does not fire for setChecked, so fillCard cannot set this off and no filling_ test
    // is needed.
    connect(CheckPosteGLObsolete, &QCheckBox::clicked, this, [this] {
        mark(CheckPosteGLObsolete, valueOf(CheckPosteGLObsolete) !=
                                       CheckPosteGLObsolete->property(kSavedValue).toString());
    });
    connect(txtDateDebut, &QLineEdit::textChanged, this, &PostesGLForm::txtDateDebut_Change);

    // For the editable lists it is the inner line edit that is watched, since the typing happens
    // there; eventFilter finds the list again through the parent widget.
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtFindGL, TxtFindPosteGL, gridPosteGL, txtPosteGL, TxtDescription, TxtPosteGLAncien,
             txtTaxRate, TxtSoldeInitial, cmbCode->lineEdit(), ComboCAP->lineEdit(),
             ComboCAR->lineEdit(), tabPostesGL->tabBar()})
        w->installEventFilter(this);
    // Without mouse tracking Qt reports moves only while a button is held, and the help could not
    // go when the pointer merely passes over the page.
    for (int i = 0; i < tabPostesGL->count(); ++i) {
        tabPostesGL->widget(i)->setMouseTracking(true);
        tabPostesGL->widget(i)->installEventFilter(this);
    }
    tabPostesGL->tabBar()->setMouseTracking(true);
    // The help belongs to the number field: it goes as soon as the person works elsewhere, and
    // a click through it reaches the field beneath.
    for (QPlainTextEdit* panel : TxtToolTip)
        panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Cut on destruction: the children die after this object's members, and a focused one
    // changes the application's focus as it goes.
    helpFollowsFocus_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            // now is null when no widget of the application has the focus, so switching to another
            // program hides the help too.
            if (now != txtPosteGL)
                hideHelp();
        });
    wireLedger();
    showAdd(true);
}

void PostesGLForm::Form_Load()
{
    // At 96 dots an inch, where a pixel is 15 twips, this is 718 by 414. The size comes first
    // because the placement is worked out from it.
    resize(core::TwipsToPixels(10770), core::TwipsToPixels(6210));
    placeInClientArea();
    tabPostesGL->setCurrentIndex(0);
}

// Puts the window in the bottom right corner of the client area. In an area of 1000 by 600, a
// frame of 730 by 450 goes to 270, 150; in one 700 wide the left edge stops at 0, so that the
// start of the title bar stays in view. Outside an MDI area nothing is moved.
void PostesGLForm::placeInClientArea()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = host().mdiArea();
    if (!sub || !area)
        return;
    sub->adjustSize();
    const QSize inner = area->viewport()->size();
    sub->move(qMax(0, inner.width() - sub->width()), qMax(0, inner.height() - sub->height()));
}

void PostesGLForm::Form_Activate()
{
    QWidget* picker =
        host().FindChildWindow(QString::fromLatin1(shared_windows::FormCalendar::kWindowName));
    if (!picker || !picker->isVisible()) {
        shared_windows::ShowDatePicker(host());
        // The picker has just been opened over this window, so the session's current window and
        // the stacking order are set back to this one.
        core::Session().CurrentWindowName = windowName();
        raise();
    }
    // What follows is done once; later activations leave the list, the card and the dates as the
    // person left them.
    if (activated_)
        return;
    logic_->firstActivation();
    const QString today = core::FormatDateSql(core::FieldValue(core::ServerNow(core::Session())));
    txtDateFin->setText(today);
    // Setting the start date runs txtDateDebut_Change, so with a date filled in the initial
    // balance is read-only and CmdSave2 is hidden from the start.
    txtDateDebut->setText(core::FiscalYearStart(core::FieldValue(today)));
    activated_ = true;
}

// ---- The list and its search ----

void PostesGLForm::CmdFind_Click()
{
    logic_->findByNumber(txtFindGL->text());
}

void PostesGLForm::CmdChercher_Click()
{
    logic_->searchByName(TxtFindPosteGL->text());
}

void PostesGLForm::CheckIncludeObsoleteGLaccounts_Click()
{
    logic_->setIncludeObsolete(CheckIncludeObsoleteGLaccounts->isChecked());
}

void PostesGLForm::cmdPostesGLReport_Click()
{
    const QString title = texts::kReportTitle.in(core::Session().UiLanguage);
    setBusy(true);
    const QString folder =
        shared_windows::UserOutputFolder(shared_windows::report_folders::kGlAccountLists);
    QString path = shared_windows::ReportFilePath(folder, title);
    if (!shared_windows::OpenHtmlReport(path, title, QStringLiteral(" "))) {
        // setBusy counts its calls, so this early way out has to give back its own or the wait
        // cursor would stay.
        setBusy(false);
        return;
    }
    shared_windows::WriteGridHtml(shared_windows::ReportGridOf(*gridPosteGL));
    shared_windows::WriteHtml(QStringLiteral("</tr></table>"));
    shared_windows::CloseHtmlReport();
    setBusy(false);
    if (!path.isEmpty())
        shared_windows::ShowHtmlReport(host(), path, title);
}

void PostesGLForm::CmdPrintScreen_Click()
{
    shared_windows::PrintWindowImage(*this, shared_windows::report_folders::kGlAccountLists);
}

void PostesGLForm::listChanged()
{
    // Applying the model can move the grid's current row, which must not reach the logic as a
    // choice of account.
    moving_ = true;
    logic_->model().applyTo(*gridPosteGL);
    gridPosteGL->setSortingEnabled(false);
    moving_ = false;
}

void PostesGLForm::setCurrentRow(int row)
{
    moving_ = true;
    // A row outside the list, -1 included, means no current row. clearSelection leaves the current
    // index where it was, so that is reset separately, with NoUpdate because the selection is
    // already empty.
    if (row < 0 || row >= logic_->model().rowCount()) {
        gridPosteGL->clearSelection();
        gridPosteGL->selectionModel()->setCurrentIndex(QModelIndex(),
                                                       QItemSelectionModel::NoUpdate);
    } else {
        const QModelIndex at = logic_->model().index(row, 0);
        gridPosteGL->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
        gridPosteGL->scrollTo(at);
    }
    moving_ = false;
}

void PostesGLForm::setChoiceLists(const QStringList& payables, const QStringList& receivables,
                                  const QStringList& all, const QStringList& allPayables,
                                  const QStringList& allReceivables)
{
    // The former value is put back at the end instead of false, so that a call made during a fill
    // does not end that fill early.
    const bool wasFilling = filling_;
    filling_ = true;
    // The card keeps what it shows while its lists are refilled.
    for (auto [box, items] : {std::pair{ComboCAP, &payables}, std::pair{ComboCAR, &receivables}}) {
        // Read before clear(), which empties the edit text along with the entries. showText then
        // puts it back even when the new list no longer holds it.
        const QString shown = box->currentText();
        box->clear();
        box->addItems(*items);
        showText(box, shown);
    }
    for (auto [box, items] :
         {std::pair{ComboAllGLaccounts, &all}, std::pair{ComboAllCAPaccounts, &allPayables},
          std::pair{ComboAllCARaccounts, &allReceivables}}) {
        box->clear();
        box->addItems(*items);
    }
    filling_ = wasFilling;
}

void PostesGLForm::clearNameSearch()
{
    TxtFindPosteGL->clear();
}

// Lets repaints and timers through while clicks and keys stay queued, so the person cannot start
// another action in the middle of the one running.
void PostesGLForm::letEventsRun()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Calls nest: after two starts, the first end takes busy_ from 2 to 1 and keeps the wait cursor,
// and the second restores it. An end without a start is ignored, so the count does not fall below
// zero.
void PostesGLForm::setBusy(bool busy)
{
    if (busy) {
        if (busy_++ == 0)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busy_ > 0 && --busy_ == 0) {
        QGuiApplication::restoreOverrideCursor();
    }
}

// ---- The card ----

void PostesGLForm::mark(QWidget* field, bool changed)
{
    field->setProperty(kChanged, changed);
    field->setStyleSheet(changed ? QStringLiteral("color: rgb(255, 0, 0)") : QString());
}

bool PostesGLForm::isChanged(const QWidget* field) const
{
    return field->property(kChanged).toBool();
}

CardState PostesGLForm::card() const
{
    CardState s;
    CardValues& v = s.values;
    v.obsolete = CheckPosteGLObsolete->isChecked();
    v.number = txtPosteGL->text();
    v.type = cmbType->currentText();
    v.code = cmbCode->currentText();
    v.payable = ComboCAP->currentText();
    v.receivable = ComboCAR->currentText();
    v.rate = txtTaxRate->text();
    v.oldNumber = TxtPosteGLAncien->text();
    v.accumulator = txtNoAccumulateur->text();
    v.excelLine = TxtNoLigneExcel->text();
    v.name = TxtDescription->text();
    v.comment = txtCommentaire->toPlainText();
    v.initialBalance = TxtSoldeInitial->text();
    // The accumulator and the Excel line are read into the values above but are not among the
    // fields that can be reported as changed.
    const std::pair<CardField, const QWidget*> fields[] = {
        {CardField::Obsolete, CheckPosteGLObsolete},
        {CardField::Number, txtPosteGL},
        {CardField::Type, cmbType},
        {CardField::Code, cmbCode},
        {CardField::Payable, ComboCAP},
        {CardField::Receivable, ComboCAR},
        {CardField::Rate, txtTaxRate},
        {CardField::OldNumber, TxtPosteGLAncien},
        {CardField::Name, TxtDescription},
        {CardField::Comment, txtCommentaire},
        {CardField::InitialBalance, TxtSoldeInitial}};
    for (const auto& [field, widget] : fields) {
        if (isChanged(widget))
            s.red.insert(field);
    }
    // The type and code count as changed whenever they show another text than the fill left,
    // a code list reset included.
    for (const auto& [field, box] :
         {std::pair{CardField::Type, cmbType}, std::pair{CardField::Code, cmbCode}}) {
        if (box->currentText() != box->property(kSavedValue).toString())
            s.red.insert(field);
    }
    // isHidden tells whether the field itself was hidden. isVisible would also be false for a
    // shown field while another tab page is in front.
    s.payableShown = !ComboCAP->isHidden();
    s.receivableShown = !ComboCAR->isHidden();
    s.rateShown = !txtTaxRate->isHidden();
    return s;
}

void PostesGLForm::selectType(const QString& type)
{
    // Takes out the entry added for the account shown before. It goes from the end because
    // removing an entry shifts those after it.
    for (int i = cmbType->count() - 1; i >= 0; --i) {
        if (cmbType->itemData(i).toString() == QLatin1String(kExtraType))
            cmbType->removeItem(i);
    }
    int at = cmbType->findText(type, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A type the list does not offer ("Surplus", "Capital") is shown as it is stored.
    if (at < 0 && !type.isEmpty()) {
        cmbType->addItem(type, QString::fromLatin1(kExtraType));
        at = cmbType->count() - 1;
    }
    cmbType->setCurrentIndex(at);
}

// Rebuilds all that depends on the type: the code list with its first entry chosen, the two
// control accounts, and which fields show. filling_ is held throughout, as refilling the code list
// changes its text and would run cmbCode_Click.
void PostesGLForm::ResetComboCode()
{
    const QString type = cmbType->currentText();
    const bool wasFilling = filling_;
    filling_ = true;
    cmbCode->clear();
    cmbCode->addItems(CodeChoices(type, core::Session().isFrench()));
    cmbCode->setCurrentIndex(0);
    clearChoice(ComboCAP);
    clearChoice(ComboCAR);
    CheckIncludeAEmettre->hide();
    CheckExclureCheques->hide();
    const CardFields f = TypeFields(type);
    lblCode->setVisible(f.code);
    cmbCode->setVisible(f.code);
    lblCAP->setVisible(f.payable);
    ComboCAP->setVisible(f.payable);
    lblCAR->setVisible(f.receivable);
    ComboCAR->setVisible(f.receivable);
    CheckIncludeAEmettre->setVisible(IsRevenueType(type));
    // The type alone does not settle whether there is a rate; showAccountFields shows it again
    // once the code is looked at too.
    lblTaxRate->hide();
    txtTaxRate->hide();
    if (f.payable)
        selectLast(ComboCAP);
    if (f.receivable)
        selectLast(ComboCAR);
    filling_ = wasFilling;
}

// Changes visibility only and leaves the contents alone, so that fillCard can use it for stored
// values and cmbCode_Click for a new choice.
void PostesGLForm::showAccountFields()
{
    const CardFields f = AccountFields(cmbType->currentText(), cmbCode->currentText());
    lblCAP->setVisible(f.payable);
    ComboCAP->setVisible(f.payable);
    lblCAR->setVisible(f.receivable);
    ComboCAR->setVisible(f.receivable);
    lblTaxRate->setVisible(f.rate);
    txtTaxRate->setVisible(f.rate);
}

void PostesGLForm::cmbType_Click()
{
    if (filling_)
        return;
    mark(cmbType, cmbType->currentText() != cmbType->property(kSavedValue).toString());
    ResetComboCode();
}

void PostesGLForm::cmbCode_Click()
{
    if (filling_)
        return;
    mark(cmbCode, cmbCode->currentText() != cmbCode->property(kSavedValue).toString());
    const bool wasFilling = filling_;
    filling_ = true;
    showAccountFields();
    // Each change of code by the person sets the lists that show to their last entry. During
    // fillCard the filling_ test above prevents this, or the stored accounts would be replaced.
    if (!ComboCAP->isHidden())
        selectLast(ComboCAP);
    if (!ComboCAR->isHidden())
        selectLast(ComboCAR);
    filling_ = wasFilling;
}

// The order matters: the type rebuilds the code list, the code then decides which fields show, and
// the rate and control accounts are filled accordingly. Except for the initial balance, the marks
// and saved values stay those of the former content until resetToBlack runs.
void PostesGLForm::fillCard(const CardValues& v)
{
    filling_ = true;
    selectType(v.type);
    ResetComboCode();
    filling_ = true;
    showText(cmbCode, v.code);
    showAccountFields();
    txtTaxRate->setText(IsTaxCode(v.code) ? v.rate : QString());
    for (auto [box, value] : {std::pair{ComboCAP, v.payable}, std::pair{ComboCAR, v.receivable}}) {
        // A field the account does not use is emptied, so that card() does not hand on what the
        // former account had there.
        if (box->isHidden())
            clearChoice(box);
        else
            showText(box, value);
    }
    CheckPosteGLObsolete->setChecked(v.obsolete);
    txtPosteGL->setText(v.number);
    TxtPosteGLAncien->setText(v.oldNumber);
    txtNoAccumulateur->setText(v.accumulator);
    TxtDescription->setText(v.name);
    txtCommentaire->setPlainText(v.comment);
    TxtNoLigneExcel->setText(v.excelLine);
    TxtSoldeInitial->setText(v.initialBalance);
    // txtPosteGL_Change and txtDateDebut_Change put the balance back from this property, so it has
    // to match the new account at once.
    TxtSoldeInitial->setProperty(kSavedValue, v.initialBalance);
    // The ledger page's options follow the account.
    lblDateDebut->show();
    txtDateDebut->show();
    CheckExclureCheques->setVisible(IsAssetType(v.type) && !v.type.isEmpty() &&
                                    v.code.startsWith(QLatin1String("Ba")));
    filling_ = false;
}

// Takes whatever the card shows now as the saved state, so it belongs after a fill or a successful
// save; called earlier, it would make unsaved typing look saved.
void PostesGLForm::resetToBlack()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             CheckPosteGLObsolete, cmbCode, ComboCAP, ComboCAR, txtPosteGL, TxtDescription,
             txtTaxRate, TxtPosteGLAncien, TxtNoLigneExcel, txtNoAccumulateur, txtCommentaire,
             TxtSoldeInitial, cmbType}) {
        w->setProperty(kSavedValue, valueOf(w));
        mark(w, false);
    }
    // A new account on the card while the ledger page shows: its ledger follows.
    if (tabPostesGL->currentIndex() == kLedgerPage)
        ShowImputations();
}

// The two buttons take turns: one shows exactly when the other is hidden.
void PostesGLForm::showAdd(bool add)
{
    cmdNouveau->setVisible(add);
    CmdSave->setVisible(!add);
}

// A number that differs from the saved one is treated as a new account. With "1000" saved, typing
// "10005" brings up the add button and empties the initial balance; going back to "1000" brings
// back the save button and the saved balance.
void PostesGLForm::txtPosteGL_Change()
{
    if (filling_)
        return;
    const bool changed = txtPosteGL->text() != txtPosteGL->property(kSavedValue).toString();
    mark(txtPosteGL, changed);
    showAdd(changed);
    TxtSoldeInitial->setText(changed ? QString()
                                     : TxtSoldeInitial->property(kSavedValue).toString());
}

// The initial balance can be typed only while the start date is blank. Blanking the date puts the
// saved balance back in the box, in place of whatever it showed. A date of spaces counts as blank.
void PostesGLForm::txtDateDebut_Change()
{
    const bool open = core::TrimBlanks(txtDateDebut->text()).isEmpty();
    CmdSave2->setVisible(open);
    TxtSoldeInitial->setReadOnly(!open);
    if (open)
        TxtSoldeInitial->setText(TxtSoldeInitial->property(kSavedValue).toString());
}

void PostesGLForm::cmdNouveau_Click()
{
    if (numbersHeld())
        logic_->add();
}

void PostesGLForm::cmdSave_Click()
{
    if (numbersHeld())
        logic_->save();
}

// Checked before adding and saving. A hidden rate and a read-only balance pass without a look,
// since the person cannot correct them there, and the hidden rate is left out of the message.
bool PostesGLForm::numbersHeld()
{
    const bool held =
        (txtTaxRate->isHidden() || RateHeld(txtTaxRate->text())) &&
        (TxtSoldeInitial->isReadOnly() || core::Money::fromTyped(TxtSoldeInitial->text()));
    // Told once: the click that left a box beyond range has just refused it.
    if (!held && !core::FieldRefusalPending())
        core::ShowMessage(
            core::MsgNumbersRefused(
                {txtTaxRate->isHidden() ? QString() : txtTaxRate->text(), TxtSoldeInitial->text()}),
            core::MsgIcon::Critical, core::MsgButtons::Ok,
            QString::fromLatin1(core::kSoundExclamation));
    return held;
}

void PostesGLForm::CmdSave2_Click()
{
    // Goes through the other button, so this does nothing while CmdSave is disabled.
    CmdSave->click();
}

void PostesGLForm::CmdTrialBalance_Click()
{
    RunFinancialStatements(*this);
}

void PostesGLForm::tabPostesGL_Click(int index)
{
    // back() changes the tab itself, and that change comes here again.
    if (moving_)
        return;
    const auto back = [this] {
        moving_ = true;
        tabPostesGL->setCurrentIndex(0);
        moving_ = false;
    };
    // A tab without a caption is not a page to open; choosing it leads back to the first one.
    if (tabPostesGL->tabText(index).isEmpty()) {
        back();
        return;
    }
    // A ledger needs an account number. The first page is restored before the logic is told, and
    // the test is off until the first activation has ended.
    if (activated_ && index != 0 && core::TrimBlanks(txtPosteGL->text()).isEmpty()) {
        back();
        logic_->ledgerAllowed(txtPosteGL->text());
        return;
    }
    if (index == 0)
        gridPosteGL->setFocus();
    // The ledger is run again each time its page is opened, not kept from the last visit.
    if (index == kLedgerPage)
        ShowImputations();
}

void PostesGLForm::hideHelp()
{
    // The panel pointers start as null, hence the test.
    for (QPlainTextEdit* panel : TxtToolTip)
        if (panel)
            panel->hide();
}

// Returning true swallows the event. The ledger page is asked first, and what it takes does not
// reach the rules below.
bool PostesGLForm::eventFilter(QObject* watched, QEvent* event)
{
    if (ledgerEvent(watched, event))
        return true;
    // A filter runs before its target handles the event, so pressed_ is already set when the press
    // moves the current row.
    if (watched == gridPosteGL->viewport() && event->type() == QEvent::MouseButtonPress)
        pressed_ = true;
    // A press released off its row may bring no click to clear the flag; the next key does, so
    // that row moves by keyboard load their account.
    if (watched == gridPosteGL && event->type() == QEvent::KeyPress)
        pressed_ = false;
    if (event->type() == QEvent::MouseMove) {
        if (watched == txtPosteGL && CheckShowHelp->isChecked()) {
            QPlainTextEdit* panel = TxtToolTip[core::Session().isFrench() ? 1 : 0];
            QWidget* page = panel->parentWidget();
            // The help covers the right half of its page at full height: on a page of 700 by 300
            // it starts at 350 and is 350 wide. It is worked out at each move, so it follows a
            // resized window.
            panel->setGeometry(page->width() / 2, 0, page->width() / 2, page->height());
            panel->show();
            panel->raise();
        } else if (watched != txtPosteGL &&
                   (watched == tabPostesGL->tabBar() ||
                    watched == static_cast<QObject*>(tabPostesGL->widget(0)) ||
                    watched == static_cast<QObject*>(tabPostesGL->widget(2)))) {
            hideHelp();
        }
    }
    if (event->type() == QEvent::Leave && watched == txtPosteGL)
        hideHelp();
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && watched == txtFindGL) {
            CmdFind_Click();
            return true;
        }
        if (enter && watched == TxtFindPosteGL) {
            CmdChercher_Click();
            return true;
        }
        if (enter && watched == gridPosteGL) {
            focusNextChild();
            return true;
        }
        // Letters typed in the number are capitals; a pasted number keeps its case.
        if (watched == txtPosteGL && core::TypesCapitals(txtPosteGL, event))
            return true;
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            // For an editable list the saved value is kept on the list, not on its inner line
            // edit, so the field is the parent in that case.
            QWidget* field = box->parentWidget() && qobject_cast<QComboBox*>(box->parentWidget())
                                 ? box->parentWidget()
                                 : box;
            // Escape puts the saved text back. A box with no saved value recorded, such as the two
            // search boxes, lets the key pass on.
            if (key->key() == Qt::Key_Escape && field->property(kSavedValue).isValid()) {
                if (auto* c = qobject_cast<QComboBox*>(field))
                    c->setEditText(field->property(kSavedValue).toString());
                else
                    box->setText(field->property(kSavedValue).toString());
                return true;
            }
            if (enter) {
                focusNextChild();
                return true;
            }
        }
    }
    if (event->type() == QEvent::FocusOut) {
        // A number the account cannot keep is refused and stays as typed.
        if (watched == txtTaxRate && !txtTaxRate->isHidden() &&
            core::KeepHeldNumber(txtTaxRate, RateHeld(txtTaxRate->text())))
            txtTaxRate->setText(RateText(txtTaxRate->text()));
        // An accepted balance is rewritten as money text, and the final balance is then worked out
        // again from it. While read-only the box is left alone.
        if (watched == TxtSoldeInitial && !TxtSoldeInitial->isReadOnly() &&
            core::KeepHeldAmount(TxtSoldeInitial)) {
            TxtSoldeInitial->setText(core::Money::fromText(TxtSoldeInitial->text()).toText());
            ComputeSoldeFinal();
        }
    }
    // Leaving a field is not swallowed above, so the widget still gets its own focus event after
    // the check.
    return core::ModuleWindow::eventFilter(watched, event);
}

} // namespace quorvane::accounting
