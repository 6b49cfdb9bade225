// The cheque window's print run and the register's report: the cheques to issue chosen in the
// register's grid, printed by the run's logic, the spoiled forms named in their dialog, and the
// list written as an HTML report.
#include "accounting/cheques/cheque_print_register_report.h"
#include "accounting/cheques/form_cheques.h"
#include "accounting/cheques/form_cheques_texts.h"
#include "accounting/print_run/check_error_form.h"
#include "accounting/print_run/cheque_print_run.h"
#include "accounting/print_run/cheque_print_texts.h"
#include "core/data/row_reader.h"
#include "core/ui/recordset_model.h"
#include "core/values/session_state.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/reports/view_report_grid.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace quorvane::accounting
{

namespace P = cheque_print_texts;
using core::Session;

namespace
{

// What the run asks of the window: the printer, the spoiled range, the viewer and the search.
class WindowPrintScreen : public ChequePrintScreen
{
public:
    explicit WindowPrintScreen(FormCheques& w) : w_(w) {}

    std::unique_ptr<ChequePageSink> choosePrinter(const QString& pdfPath) override
    {
        w_.LblDue->hide();
        w_.LblTotalDue->hide();
        QCoreApplication::processEvents();
        return ChooseChequePrinter(&w_, pdfPath);
    }
    std::optional<std::pair<QString, QString>> spoiledRange(const QString& firstPrinted,
                                                            const QString& lastPrinted) override
    {
        auto range = CheckErrorForm::ask(Session().UiLanguage, firstPrinted, lastPrinted, &w_);
        // Selection mode ends before the spoiled cheques are put back.
        if (range)
            w_.CheckMultiplePrint->setChecked(false);
        return range;
    }
    void showReport(const QString& path, const QString& caption) override
    {
        shared_windows::ShowHtmlReport(w_.host(), path, caption);
    }
    void searchAgain() override
    {
        searched = true;
        w_.CmdChercher_Click();
    }
    void progress(const QString& text) override
    {
        w_.txtPrintTip->setText(text);
        w_.txtPrintTip->setVisible(!text.isEmpty());
        QCoreApplication::processEvents();
    }

    bool searched = false;

private:
    FormCheques& w_;
};

// The box of the register's frame that holds `w`.
QBoxLayout* RowHolding(QLayout* outer, QWidget* w)
{
    for (int i = 0; outer && i < outer->count(); ++i)
        if (auto* row = qobject_cast<QBoxLayout*>(outer->itemAt(i)->layout()))
            if (row->indexOf(w) >= 0)
                return row;
    return nullptr;
}

} // namespace

void FormCheques::wirePrintRun()
{
    cmdgridTransactionsReport = new QPushButton(FrameFind);
    cmdgridTransactionsReport->setObjectName(QStringLiteral("cmdgridTransactionsReport"));
    txtPrintTip = new QLabel(FrameFind);
    txtPrintTip->setObjectName(QStringLiteral("txtPrintTip"));
    txtPrintTip->hide();
    if (QBoxLayout* totals = RowHolding(FrameFind->layout(), LblTotalDue)) {
        totals->insertWidget(totals->indexOf(LblTotalDue) + 1, cmdgridTransactionsReport);
        totals->insertWidget(totals->indexOf(cmdgridTransactionsReport) + 1, txtPrintTip);
    }
    connect(CmdPrintAll, &QPushButton::clicked, this, &FormCheques::CmdPrintAll_Click);
    connect(CheckMultiplePrint, &QCheckBox::toggled, this, &FormCheques::CheckMultiplePrint_Click);
    connect(cmdgridTransactionsReport, &QPushButton::clicked, this,
            &FormCheques::cmdgridTransactionsReport_Click);
    printRunLanguage();
}

void FormCheques::printRunLanguage()
{
    const QString l = lang();
    CmdPrintAll->setText(CheckMultiplePrint->isChecked() ? P::kPrintSelections.in(l)
                                                         : cheques_texts::kPrintAll.in(l));
    if (cmdgridTransactionsReport)
        cmdgridTransactionsReport->setText(P::kReport.in(l));
}

void FormCheques::CheckMultiplePrint_Click()
{
    const bool several = CheckMultiplePrint->isChecked();
    gridTransactions->setSelectionMode(several ? QAbstractItemView::ExtendedSelection
                                               : QAbstractItemView::SingleSelection);
    printRunLanguage();
    if (!several)
        gridTransactions->clearSelection();
}

void FormCheques::CmdPrintAll_Click()
{
    // The run numbers and marks what is stored: a lost save of the cheque on screen first.
    if (!settledFirst())
        return;
    QItemSelectionModel* selection = gridTransactions->selectionModel();
    // Print-all mode selects every listed cheque, in list order.
    if (CmdPrintAll->text() == cheques_texts::kPrintAll.in(lang()) && listModel_->rowCount() > 0) {
        selection->select(QItemSelection(listModel_->index(0, 0),
                                         listModel_->index(listModel_->rowCount() - 1, 0)),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        gridTransactions->viewport()->update();
        QCoreApplication::processEvents();
    }
    QList<ListedCheque> chosen;
    for (const QModelIndex& index : selection->selectedRows()) {
        const core::RowReader r = listModel_->row(index.row());
        chosen << ListedChequeAt(r.recordset(), r.row());
    }
    WindowPrintScreen screen(*this);
    ChequePrintRun run(Session(), screen);
    const PrintRunResult result =
        run.run(chosen, txtNextCheckNumber->text(), txtLastCheckNumber->text());
    if (!result.commonEnd)
        return;
    txtLastCheckNumber->setText(result.last);
    // The search proposes its own next number; without one the run's stands.
    if (!screen.searched)
        txtNextCheckNumber->setText(result.next);
    CheckMultiplePrint->setChecked(false);
    gridTransactions->clearSelection();
}

void FormCheques::cmdgridTransactionsReport_Click()
{
    const bool french = Session().isFrench();
    ChequeListReport r;
    r.grid = shared_windows::ReportGridOf(*gridTransactions);
    for (const core::ColumnSpec& spec : listModel_->columnSpecs())
        r.fieldNames << spec.column;
    r.listType = ComboListType->currentText();
    r.monthShown = ComboMois->isVisibleTo(this);
    r.month = ComboMois->currentText();
    r.sortField = sortColumn();
    r.sortDirection = sortDescending() ? QStringLiteral("DESC") : QStringLiteral("ASC");
    // The count and total of the list shown, which every search writes.
    r.countCaption = lblEnCirculation->text();
    r.totalCaption = lblTotalEnCirculation->text();
    const QString path = WriteChequeListReport(r, Session().CurrentTeam, french);
    if (!path.isEmpty())
        shared_windows::ShowHtmlReport(host(), path, ChequeListReportTitle(r, french));
}

} // namespace quorvane::accounting
