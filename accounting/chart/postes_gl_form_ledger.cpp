// The ledger page of the accounts window: the period fields, the branch list, the grid of the
// account's movements with its balances, the drill-down and the HTML report.
#include "accounting/chart/ledger_grid_model.h"
#include "accounting/chart/postes_gl_form.h"
#include "accounting/journal/ecritures_form.h"
#include "accounting/ledgers/account_ledger.h"
#include "accounting/postes_gl_form_texts.h"
#include "admin/branch_list.h"
#include "contacts/contacts_session.h"
#include "core/ui/field_keys.h"
#include "core/ui/field_leaving.h"
#include "core/ui/window_host.h"
#include "core/values/date_refusal.h"
#include "core/values/messages.h"
#include "core/values/money.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"
#include "shared_windows/reports/html_report_writer.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/reports/view_report_grid.h"
#include "shared_windows/user_output_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace quorvane::accounting
{

using core::Money;
using core::Session;

namespace
{
// Dynamic property on TxtSoldeInitial that holds the stored balance apart from the text shown,
// which a run for a period may replace with a computed opening balance.
const char* const kSavedValue = "SavedValueTag";
constexpr int kLedgerTab = 2;
using LedgerColumn = LedgerGridModel::Column;

QString shownAmount(Money m)
{
    return ShownLedgerAmount(m);
}

QString normalized(const QString& trimmed)
{
    return core::NormalizeDate(core::FieldValue(trimmed));
}
} // namespace

void PostesGLForm::wireLedger()
{
    ledgerModel_ = new LedgerGridModel(this);
    gridImputations->setModel(ledgerModel_);
    // A click is answered by using the grid's row number as an index into ledgerRows_, so the grid
    // has to keep the order of that list.
    gridImputations->setSortingEnabled(false);
    gridImputations->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridImputations->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridImputations->verticalHeader()->hide();
    // Raising the flag just before the call is what lets a click open a document; a call to
    // gridImputations_RowChange that finds it down does nothing.
    connect(gridImputations, &QTableView::clicked, this, [this](const QModelIndex& at) {
        ledgerClickPending_ = true;
        gridImputations_RowChange(at.row());
    });
    connect(gridImputations->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { ledgerClickPending_ = false; });
    connect(ComboSuccursale, qOverload<int>(&QComboBox::activated), this,
            &PostesGLForm::ComboSuccursale_Click);
    connect(CheckExclureCheques, &QCheckBox::clicked, this, &PostesGLForm::ShowImputations);
    connect(CheckIncludeAEmettre, &QCheckBox::clicked, this, &PostesGLForm::ShowImputations);
    connect(cmdImputationsReport, &QPushButton::clicked, this,
            &PostesGLForm::cmdImputationsReport_Click);
    for (QWidget* w : {txtDateDebut, txtDateFin})
        w->installEventFilter(this);
    gridImputationsReset();
}

// Applies the headings, the widths and the hiding of the branch column. As it follows each fill of
// the grid, widths the user has dragged go back to these at the next run.
void PostesGLForm::gridImputationsReset()
{
    const QString lang = Session().UiLanguage;
    for (int c = 0; c < LedgerColumn::Count; ++c)
        ledgerModel_->setHeaderData(c, Qt::Horizontal, texts::kLedgerHeadings[c].in(lang));
    // Widths in twips as drawn; the description takes what is left.
    const int widths[] = {1020, 900, 1350, 1050, 1065, 1065, 990, 300};
    // The array has to hold one width per column up to LedgerColumn::Count, in the same order. At
    // 96 dots per inch, 1350 twips give 90 pixels.
    for (int c = 0; c < LedgerColumn::Count; ++c)
        gridImputations->setColumnWidth(c, core::TwipsToPixels(widths[c]));
    gridImputations->setColumnHidden(LedgerColumn::Branch, Session().BranchContactType.isEmpty());
    gridImputations->horizontalHeader()->setStretchLastSection(true);
}

void PostesGLForm::fillLedgerGrid()
{
    ledgerModel_->setRows(ledgerRows_);
    gridImputationsReset();
}

// Fills the list once per window. Without a branch contact type it returns before setting
// branchesFilled_, so a later call can still do the work.
void PostesGLForm::fillBranches()
{
    core::SessionState& s = Session();
    if (branchesFilled_ || s.BranchContactType.isEmpty())
        return;
    branchesFilled_ = true;
    ComboSuccursale->clear();
    lblSuccursale->show();
    ComboSuccursale->show();
    const QSignalBlocker block(ComboSuccursale);
    // A user bound to one branch gets that branch as the single entry. branchListFull_ records
    // which kind of list was built, because entry 0 is a real branch here and the consolidated
    // view in the other case.
    if (!s.CanViewAllBranches && !s.SessionBranch.isEmpty()) {
        ComboSuccursale->addItem(s.SessionBranch);
        branchListFull_ = false;
    } else {
        // A user without a branch and without the right sees every branch, as in every register.
        ComboSuccursale->addItem(texts::kConsolidated.in(s.UiLanguage));
        for (const QString& n :
             admin::BranchNumbers(s, QStringLiteral("Get Succursales")).value_or(QStringList()))
            ComboSuccursale->addItem(n);
        branchListFull_ = true;
    }
    ComboSuccursale->setCurrentIndex(0);
    const int own = ComboSuccursale->findText(s.SessionBranch);
    if (!s.SessionBranch.isEmpty() && own >= 0)
        ComboSuccursale->setCurrentIndex(own);
}

// An empty result means no limit to one branch. With the full list, index 0 gives an empty text
// and index 2 the second branch; with the single-entry list, index 0 gives that branch. The query
// and the report's subtitle both rely on this.
QString PostesGLForm::chosenBranch() const
{
    if (Session().BranchContactType.isEmpty() || ComboSuccursale->currentIndex() < 0)
        return QString();
    if (branchListFull_ && ComboSuccursale->currentIndex() == 0)
        return QString();
    return ComboSuccursale->currentText();
}

void PostesGLForm::ComboSuccursale_Click()
{
    ShowImputations();
}

// Runs the ledger query for the account on the card and fills the grid, the opening balance and
// the totals. The old lines and totals are cleared before the query, so a failed read leaves none
// of an earlier account on screen. inLedger_ turns away a second call that an event might start
// while this one is at work, and each way out after that point lowers it.
void PostesGLForm::ShowImputations()
{
    if (core::TrimBlanks(txtPosteGL->text()).isEmpty() || inLedger_)
        return;
    inLedger_ = true;
    fillBranches();
    for (QLineEdit* box : {txtTotalDebit, txtTotalCredit, txtSolde})
        box->clear();
    ledgerRows_.clear();
    ledgerRunEnd_.clear();
    fillLedgerGrid();

    LedgerQuery q;
    q.account = txtPosteGL->text();
    q.type = cmbType->currentText();
    q.code = cmbCode->currentText();
    const QString end = core::TrimBlanks(txtDateFin->text());
    // A blank end date, or one that is not in SQL form, means today; the box itself is left as it
    // is.
    q.endDate =
        core::IsSqlDate(end) ? end : QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString start = core::TrimBlanks(txtDateDebut->text());
    // isHidden asks whether the field itself was hidden. isVisible would also be false while
    // another tab is in front, and the start date would then be dropped.
    q.startDate = !txtDateDebut->isHidden() && core::IsSqlDate(start) ? start : QString();
    q.branch = chosenBranch();
    q.includeToBeIssued = CheckIncludeAEmettre->isChecked();
    q.excludeNotCashed = CheckExclureCheques->isChecked();

    TxtWait->setText(texts::kWait.in(Session().UiLanguage));
    TxtWait->show();
    // Qt stacks override cursors, so this one needs exactly one restoreOverrideCursor, made right
    // after the query and before the result is judged.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const LedgerResult result = AccountLedger(Session()).run(q);
    QApplication::restoreOverrideCursor();
    TxtWait->hide();

    filling_ = true;
    if (!result.ok) {
        // Nothing was read: no balance is shown as if it had been.
        TxtSoldeInitial->setText(
            q.startDate.isEmpty() ? TxtSoldeInitial->property(kSavedValue).toString() : QString());
        // Both flags go down before the message, because its own event loop can deliver further
        // events to this window.
        filling_ = false;
        inLedger_ = false;
        core::ShowMessage(texts::kLedgerFailed.in(Session().UiLanguage), core::MsgIcon::Critical);
        return;
    }
    ledgerRows_ = result.rows;
    ledgerRunEnd_ = q.endDate;
    chequeInvoiceFilter_ = result.chequeInvoiceFilter;
    fillLedgerGrid();
    // The stored balance of the account on the card.
    const Money stored = Money::fromText(TxtSoldeInitial->property(kSavedValue).toString());
    // The stored balance is taken from the saved property and not from the box, whose text may be
    // the opening balance of the previous run. Where OpeningBalance has no figure to give, the box
    // is emptied.
    const auto opening = OpeningBalance(q.type, !q.startDate.isEmpty(), stored, result.totals);
    TxtSoldeInitial->setText(opening ? shownAmount(*opening) : QString());
    mark(TxtSoldeInitial, false);
    filling_ = false;
    txtTotalDebit->setText(shownAmount(result.totals.periodDebits));
    txtTotalCredit->setText(shownAmount(result.totals.periodCredits));
    ComputeSoldeFinal();
    inLedger_ = false;
}

// Works out the closing balance from what the boxes show, so the totals must be written to them
// first. The call inside needs the accounting:: prefix: without it the name would resolve to this
// member and not to the free function.
void PostesGLForm::ComputeSoldeFinal()
{
    const auto closing = accounting::ComputeSoldeFinal(
        cmbType->currentText(), Money::fromText(TxtSoldeInitial->text()),
        Money::fromText(txtTotalDebit->text()), Money::fromText(txtTotalCredit->text()));
    if (!closing)
        return;
    LblDebit->setText(closing->debitSign);
    LblCredit->setText(closing->creditSign);
    txtSolde->setText(shownAmount(closing->closing));
}

// Opens the document behind a clicked line, chosen by the first letter of its kind; a line with no
// kind opens nothing. The flag is spent by the first call with a valid row, so one click opens at
// most one document.
void PostesGLForm::gridImputations_RowChange(int row)
{
    if (!ledgerClickPending_ || row < 0 || row >= ledgerRows_.size())
        return;
    ledgerClickPending_ = false;
    const LedgerRow& r = ledgerRows_[row];
    const QChar first = r.kind.isEmpty() ? QChar() : r.kind.at(0);
    if (first == QLatin1Char('C'))
        chequeInvoiceFilter_ = r.invoiceNumber;
    // 0x00C9 is É, given by its code point so that the test does not depend on the encoding of the
    // source file.
    if (first == QLatin1Char('G') || first == QChar(0x00C9)) {
        OpenJournalEntry(host(), r.docNumber);
        return;
    }
    if (first == QLatin1Char('F') || first == QLatin1Char('I')) {
        // The invoice window's show command, fed with the line's transaction number.
        QWidget* w = host().ShowChildWindow(QStringLiteral("FormFactures"));
        if (!w)
            return;
        // Lets the new window work through its queued events before its fields are filled. The
        // number then has to be set before the click, as the show command works from it.
        QCoreApplication::processEvents();
        if (auto* number = w->findChild<QLineEdit*>(QStringLiteral("TxtTransaction_Number")))
            number->setText(r.transactionNumber);
        if (auto* show = w->findChild<QPushButton*>(QStringLiteral("CmdShowDetails")))
            show->click();
        w->raise();
        return;
    }
    if (first == QLatin1Char('C')) {
        // The cheque window's show command, fed with the line's cheque; its filter goes by the
        // hand-over every opener of a cheque uses.
        QWidget* w = host().ShowChildWindow(QStringLiteral("FormCheques"));
        if (!w)
            return;
        QCoreApplication::processEvents();
        // Has to be set before the click below. For a cheque line the value is that line's invoice
        // number, and an empty one is passed as N/A.
        Session().moduleState<contacts::ContactsSession>().ChequeInvoiceFilter =
            chequeInvoiceFilter_.isEmpty() ? QStringLiteral("N/A") : chequeInvoiceFilter_;
        if (auto* number = w->findChild<QLineEdit*>(QStringLiteral("TxtTransaction_Number")))
            number->setText(r.transactionNumber);
        if (auto* find = w->findChild<QWidget*>(QStringLiteral("FrameFind")))
            find->hide();
        if (auto* show = w->findChild<QPushButton*>(QStringLiteral("CmdShowDetails")))
            show->click();
        w->raise();
    }
}

// Handles focus, Enter and leaving for the two date boxes. True is returned only for an Enter key
// that was dealt with here; false lets Qt carry on with the event.
bool PostesGLForm::ledgerEvent(QObject* watched, QEvent* event)
{
    if (watched != txtDateDebut && watched != txtDateFin)
        return false;
    auto* box = static_cast<QLineEdit*>(watched);
    const QString lang = Session().UiLanguage;
    if (event->type() == QEvent::FocusIn) {
        core::SelectsWholeText(box, event);
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (box == txtDateDebut) {
            txtDateFin->setFocus();
            return true;
        }
        const QString text = core::TrimBlanks(txtDateFin->text());
        const QString result = text.isEmpty() ? QString() : normalized(text);
        if (text.isEmpty() || core::IsSqlDate(result)) {
            txtDateFin->setText(result);
            // Enter in the end date derives the start date from it through FiscalYearStart and
            // then runs the query. Leaving the end date sets the start date in the same way, but
            // without a run.
            txtDateDebut->setText(core::FiscalYearStart(core::FieldValue(result)));
            ShowImputations();
        } else {
            txtDateFin->setText(text);
            core::ShowMessage(core::DateRefusal(texts::kInvalidDate.in(lang), text,
                                                lang == QLatin1String("FRENCH")),
                              core::MsgIcon::Critical);
        }
        return true;
    }
    // checkingDate_ is up while a bad date is refused: returning the focus and showing the message
    // can both cause focus events, which would otherwise check the same text again.
    if (core::LeavesField(event) && !checkingDate_) {
        const QString text = core::TrimBlanks(box->text());
        if (text.isEmpty()) {
            box->setText(QString());
            if (box == txtDateDebut)
                ShowImputations();
            return false;
        }
        const QString result = normalized(text);
        if (!core::IsSqlDate(result)) {
            checkingDate_ = true;
            if (!box->isHidden())
                box->setFocus();
            core::ShowMessage(
                core::DateRefusal(Session().MsgInvalidDate, text, Session().isFrench()),
                core::MsgIcon::Critical);
            checkingDate_ = false;
            return false;
        }
        box->setText(result);
        if (box == txtDateDebut)
            ShowImputations();
        else
            txtDateDebut->setText(core::FiscalYearStart(core::FieldValue(result)));
    }
    return false;
}

void PostesGLForm::cmdImputationsReport_Click()
{
    core::SessionState& s = Session();
    const QString lang = s.UiLanguage;
    setBusy(true);
    // The report names the date its lines were read for, whatever the box holds since.
    const QString asOf = ledgerRunEnd_.isEmpty() ? txtDateFin->text() : ledgerRunEnd_;
    const QString title = texts::kLedgerTitle.in(lang) + txtPosteGL->text() +
                          QStringLiteral(" - ") + core::TrimBlanks(TxtDescription->text()) +
                          texts::kLedgerTitleAsOf.in(lang) + asOf;
    QString subtitle;
    if (!s.BranchContactType.isEmpty())
        subtitle = chosenBranch().isEmpty() ? texts::kLedgerConsolidated.in(lang)
                                            : texts::kLedgerForBranch.in(lang) + chosenBranch();
    const QString folder =
        shared_windows::UserOutputFolder(shared_windows::report_folders::kGlAccountLedger);
    QString path = shared_windows::ReportFilePath(folder, title, QStringLiteral(" - ") + subtitle);
    if (!shared_windows::OpenHtmlReport(path, title, subtitle)) {
        setBusy(false);
        return;
    }
    shared_windows::WriteGridHtml(shared_windows::ReportGridOf(*gridImputations));
    // These tags close the table that WriteGridHtml has written, so the balances below get a table
    // of their own.
    shared_windows::WriteHtml(QStringLiteral("</tr></table>"));
    const auto esc = [](const QString& t) { return t.toHtmlEscaped(); };
    const QString head = QStringLiteral(
        "    <TD align=\"CENTER\" valign=\"MIDDLE\" bgcolor=\"#C0C0C0\" width=\"20%\"><font "
        "color=\"#000000\" face=\"MS Sans Serif\" size=\"-1\" weight=\"1\">");
    const QString cell = QStringLiteral("      <td width=\"20%\" align=\"center\"><font "
                                        "color=\"#000000\" face=\"MS Sans Serif\" size=\"-1\" "
                                        "weight=\"1\">");
    const QString close = QStringLiteral("</font></TD>");
    shared_windows::WriteHtml(
        QStringLiteral("<p></p><center><table border width=\"70%\" cellspacing=\"0\" >"));
    shared_windows::WriteHtml(QStringLiteral("<tr>"));
    // The captions here and the values in the next loop must stay in the same order, as each loop
    // fills one row of the same five columns. The values are the texts on screen, so the report
    // repeats the figures of the page.
    for (const QString& t : {lblSoldeInitial->text(), LblDebit->text() + lblDebits->text(),
                             LblCredit->text() + lblCredits->text(),
                             QStringLiteral("= ") + lblSolde->text(), lblEnDateDu->text()})
        shared_windows::WriteHtml(head + esc(t) + close);
    shared_windows::WriteHtml(QStringLiteral("</tr>"));
    shared_windows::WriteHtml(QStringLiteral("<tr>"));
    for (const QString& t : {TxtSoldeInitial->text(), txtTotalDebit->text(), txtTotalCredit->text(),
                             txtSolde->text(), asOf})
        shared_windows::WriteHtml(cell + esc(t) + close);
    shared_windows::WriteHtml(QStringLiteral("</tr></table></center>"));
    shared_windows::CloseHtmlReport();
    setBusy(false);
    if (!path.isEmpty())
        shared_windows::ShowHtmlReport(host(), path, title);
}

} // namespace quorvane::accounting
