/*
 * Runs the window that lists time sheets, lets the user approve them, arrange the columns and
 * print the list. The user's choices are written into logic_, whose rows pass to model_ and from
 * there to the grid and its footer. ListColumns holds one tick per column, and gridTimeSheetsReset
 * turns those ticks into what the grid shows. IsLoading holds back reads and tick handling while
 * code fills the controls. Form_Load must run before the column layout commands, because it
 * creates target_.
 */
#include "time/summary/form_time_sheet_summary.h"

#include "core/ui/command_guard.h"
#include "core/ui/grid_footer.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"
#include "shared_windows/list_layouts/form_list_layout.h"
#include "shared_windows/list_layouts/list_layout_family.h"
#include "shared_windows/list_layouts/recordset_grid_target.h"
#include "shared_windows/reports/html_report_writer.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/user_output_folder.h"
#include "time/summary/form_time_sheet_summary_grid.h"
#include "time/summary/form_time_sheet_summary_parts.h"
#include "time/summary/form_time_sheet_summary_texts.h"
#include "time/summary/summary_grid_report.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace quorvane::timesheets
{

using core::TwipsToPixels;
using shared_windows::ListLayoutKind;
using T = SummaryText;
using namespace summary_parts;

namespace
{

QString text(T id)
{
    return SummaryTextOf(id);
}

} // namespace

// logic_ receives this window before any control exists, so it must not call back during its own
// construction. build comes before connectControls, which needs the controls and the grid's
// selection model.
FormTimeSheetSummary::FormTimeSheetSummary(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QStringLiteral("TimeSheetSummary"), host, parent),
      logic_(core::Session(), *this)
{
    setObjectName(QString::fromLatin1(kWindowName));
    setFixedSize(TwipsToPixels(10860), TwipsToPixels(6600));
    build();
    connectControls();
}

FormTimeSheetSummary::~FormTimeSheetSummary() = default;

void FormTimeSheetSummary::build()
{
    lblListType = named(new QLabel, "lblListType", this);
    place(lblListType, 60, 90, 2250, 255);
    ComboListType = named(new QComboBox, "ComboListType", this);
    place(ComboListType, 2310, 45, 3000, 315);
    lblWeeks = named(new QLabel, "lblWeeks", this);
    place(lblWeeks, 5400, 90, 390, 255);
    ComboWeeks = named(new QComboBox, "ComboWeeks", this);
    place(ComboWeeks, 5790, 45, 750, 315);
    lblStartDate = named(new QLabel, "lblStartDate", this);
    place(lblStartDate, 6600, 90, 1800, 255);
    ComboStartDate = named(new QComboBox, "ComboStartDate", this);
    place(ComboStartDate, 8400, 45, 1350, 315);
    CheckSelectColumns = named(new QCheckBox, "CheckSelectColumns", this);
    place(CheckSelectColumns, 60, 6180, 2400, 315);
    cmdReport = named(new QPushButton, "cmdReport", this);
    place(cmdReport, 9810, 45, 960, 330);

    gridTimeSheets = named(new QTableView, "gridTimeSheets", this);
    gridTimeSheets->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows cannot be selected at first; CheckSelectionsMultiples_Click switches to MultiSelection
    // and back.
    gridTimeSheets->setSelectionMode(QAbstractItemView::NoSelection);
    gridTimeSheets->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridTimeSheets->verticalHeader()->hide();
    gridTimeSheets->setStyleSheet(QStringLiteral(
        "QTableView { selection-background-color: rgb(255,255,192); selection-color: black; }"));
    gridTimeSheets->hide();
    model_ = new core::RecordsetModel(core::Session(), this);
    // The specs receive a function instead of a value, so they can ask for the list type in force
    // at the time and need not be rebuilt when it changes.
    model_->setColumnSpecs(SummaryColumnSpecs([this] { return logic_.listType(); }));
    model_->setSortHeaderColours(QColor(255, 0, 0), QColor(0, 0, 255));
    // An empty stored sort keeps the query's order: by name, then by week.
    model_->setDefaultSort(QString());
    model_->applyTo(*gridTimeSheets);
    footer_ = new core::GridFooter(*gridTimeSheets, this);
    footer_->hide();

    ListColumns = named(new QListWidget, "ListColumns", this);
    ListColumns->hide();
    CheckSelectionsMultiples = named(new QCheckBox, "CheckSelectionsMultiples", this);
    place(CheckSelectionsMultiples, 3000, 6135, 2400, 315);
    CheckSelectionsMultiples->hide();
    cmdApprove = named(new QPushButton, "cmdApprove", this);
    place(cmdApprove, 5520, 6090, 4665, 420);
    cmdApprove->hide();
    cmdStart = named(new QPushButton, "cmdStart", this);
    cmdStart->hide();
    cmdGridTimeSheetsReset = named(new QPushButton, "cmdGridTimeSheetsReset", this);
    cmdGridTimeSheetsReset->hide();

    txtUpdateStatus = named(new QPlainTextEdit, "txtUpdateStatus", this);
    place(txtUpdateStatus, 3180, 2400, 4515, 1335);
    txtUpdateStatus->setReadOnly(true);
    txtUpdateStatus->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background-color: rgb(255,224,192); }"));
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    txtUpdateStatus->setFont(bold);
    txtUpdateStatus->hide();
}

void FormTimeSheetSummary::connectControls()
{
    // Turns a member function into a slot that runs inside GuardCommand. The handler is captured
    // by value because the connections outlive this call, and the lambda takes no parameters, so
    // the index or checked state sent by a signal is dropped and handlers read the control itself.
    const auto guarded = [this](void (FormTimeSheetSummary::*handler)()) {
        return [this, handler] { core::GuardCommand([this, handler] { (this->*handler)(); }); };
    };
    connect(cmdStart, &QPushButton::clicked, this, guarded(&FormTimeSheetSummary::cmdStart_Click));
    connect(cmdGridTimeSheetsReset, &QPushButton::clicked, this,
            guarded(&FormTimeSheetSummary::cmdGridTimeSheetsReset_Click));
    connect(cmdApprove, &QPushButton::clicked, this,
            guarded(&FormTimeSheetSummary::cmdApprove_Click));
    connect(cmdReport, &QPushButton::clicked, this,
            guarded(&FormTimeSheetSummary::cmdReport_Click));
    // activated comes only from a choice by the user, so filling the combos or setting their index
    // in code starts no read.
    connect(ComboListType, &QComboBox::activated, this,
            guarded(&FormTimeSheetSummary::ComboListType_Click));
    connect(ComboWeeks, &QComboBox::activated, this,
            guarded(&FormTimeSheetSummary::ComboWeeks_Click));
    connect(ComboStartDate, &QComboBox::activated, this,
            guarded(&FormTimeSheetSummary::ComboStartDate_Click));
    // Unlike activated, toggled also fires when code changes the tick, so setChecked elsewhere in
    // this class runs these two handlers too.
    connect(CheckSelectColumns, &QCheckBox::toggled, this,
            guarded(&FormTimeSheetSummary::CheckSelectColumns_Click));
    connect(CheckSelectionsMultiples, &QCheckBox::toggled, this,
            guarded(&FormTimeSheetSummary::CheckSelectionsMultiples_Click));
    connect(ListColumns, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // A column ticked in the layout window shows at once; not while a layout is copied.
        if (IsLoading || !WasActivated)
            return;
        const int column = ListColumns->row(item);
        model_->setColumnVisible(column, item->checkState() == Qt::Checked);
        gridTimeSheetsReset();
    });
    connect(gridTimeSheets, &QTableView::clicked, this, [this](const QModelIndex& index) {
        core::GuardCommand([this, index] { gridTimeSheets_RowClick(index.row()); });
    });
    // Keeps the chosen rows in the order they were clicked: choosing row 5 and then row 2 gives 5,
    // 2. The numbers are those the row reader reports, not the positions in the grid.
    connect(gridTimeSheets->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                for (const QModelIndex& i : deselected.indexes())
                    selectionOrder_.removeAll(model_->row(i.row()).row());
                for (const QModelIndex& i : selected.indexes()) {
                    const int row = model_->row(i.row()).row();
                    // With whole rows selected, the signal carries an index for each column of a
                    // row; this test keeps the row from being listed several times.
                    if (!selectionOrder_.contains(row))
                        selectionOrder_ << row;
                }
            });
    // The stored numbers belong to the old rows, and a selection model that is reset along with
    // its model sends no selectionChanged, so the list has to be emptied here.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { selectionOrder_.clear(); });
}

void FormTimeSheetSummary::Form_Language()
{
    setWindowTitle(logic_.windowCaption());
    lblListType->setText(text(T::ListTypeLabel));
    lblWeeks->setText(text(T::WeeksLabel));
    lblStartDate->setText(text(T::StartDateLabel));
    CheckSelectColumns->setText(text(T::SelectColumns));
    cmdReport->setText(text(T::Report));
    CheckSelectionsMultiples->setText(text(T::MultipleSelection));
    gridTimeSheets->setToolTip(text(T::GridTip));
    model_->retranslate();
    // Changing an item's text also sends itemChanged; once the window is active, the handler then
    // applies the same ticks again.
    for (int i = 0; i < ListColumns->count(); ++i)
        ListColumns->item(i)->setText(SummaryColumnCaption(i).text());
    SetApproveCaption();
}

void FormTimeSheetSummary::Form_Load()
{
    WasActivated = false;
    // Stays true until every control is filled, so the ticks set below do not act on the grid.
    IsLoading = true;
    logic_.load(QDate::currentDate());
    setWindowTitle(logic_.windowCaption());
    ComboWeeks->clear();
    // Index i holds i + 1 weeks, so index 0 stands for one week.
    for (int i = 1; i <= 520; ++i)
        ComboWeeks->addItem(QString::number(i));
    ComboWeeks->setCurrentIndex(0);
    ComboStartDate->clear();
    ComboStartDate->addItems(logic_.startDates());
    ComboStartDate->setCurrentIndex(logic_.defaultStartIndex());
    ComboListType->clear();
    ComboListType->addItems(logic_.listTypeEntries());
    ListColumns->clear();
    // Row i of the list stands for column i of the model. The methods that read or write ticks
    // rely on this, so the list must not be sorted or filtered.
    for (int i = 0; i < kSummaryListColumns; ++i) {
        auto* item = new QListWidgetItem(SummaryColumnCaption(i).text(), ListColumns);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(SummaryColumnShownAtFirst(i) ? Qt::Checked : Qt::Unchecked);
    }
    // Each opening starts from the default layout.
    target_ = std::make_unique<shared_windows::RecordsetGridTarget>(ListLayoutKind::TimeSheets,
                                                                    *model_, *gridTimeSheets);
    // When the layout target reports changed columns, the ticks follow, so the next
    // gridTimeSheetsReset does not undo the change.
    target_->columnsChanged = [this] { listColumnsFromGrid(); };
    ComboListType->setCurrentIndex(0);
    logic_.chooseList(0);
    SetApproveCaption();
    IsLoading = false;
}

void FormTimeSheetSummary::Form_Activate()
{
    // From here on, a change of tick in ListColumns acts on the grid.
    WasActivated = true;
}

bool FormTimeSheetSummary::Form_Unload()
{
    // The layouts were given a reference to target_, which belongs to this window, so they must
    // not outlive it.
    shared_windows::CloseListLayouts(host(), ListLayoutKind::TimeSheets);
    return true;
}

void FormTimeSheetSummary::cmdStart_Click()
{
    // Read before the combo is cleared, which would lose it. The clamp to 0 to 4 also turns -1,
    // the index of a combo with no choice, into the first list.
    const int chosen = ComboListType->currentIndex();
    logic_.chooseList(qMax(0, qMin(chosen, 4)));
    if (!logic_.start())
        return;
    IsLoading = true;
    ComboListType->clear();
    ComboListType->addItems(logic_.listTypeEntries());
    ComboListType->setCurrentIndex(qMax(0, qMin(chosen, 4)));
    // Must be false again before the next call, because ShowTimeSummary returns at once while
    // loading.
    IsLoading = false;
    ShowTimeSummary();
}

void FormTimeSheetSummary::ComboListType_Click()
{
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    // The list must be chosen first: both the approve caption and the choice of visible controls
    // depend on it.
    logic_.chooseList(ComboListType->currentIndex());
    SetApproveCaption();
    ShowTimeSummary();
}

void FormTimeSheetSummary::ComboWeeks_Click()
{
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    ShowTimeSummary();
}

void FormTimeSheetSummary::ComboStartDate_Click()
{
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    ShowTimeSummary();
}

// Arranges the window for the kind of list, drops the selection, copies the combos into the choice
// and reads. Period lists show the weeks and the start date; the others show multiple selection
// and the approve button instead.
void FormTimeSheetSummary::ShowTimeSummary()
{
    if (IsLoading)
        return;
    const WaitPointer wait;
    const bool period = logic_.isPeriodList();
    for (QWidget* w : {static_cast<QWidget*>(lblWeeks), static_cast<QWidget*>(ComboWeeks),
                       static_cast<QWidget*>(lblStartDate), static_cast<QWidget*>(ComboStartDate)})
        w->setVisible(period);
    CheckSelectionsMultiples->setVisible(!period);
    cmdApprove->setVisible(!period);
    // The other lists give up 450 twips (5685 - 5235) for the approve button below the grid. The
    // footer's height comes off in both cases, as it sits directly under the grid.
    const int gridHeight = TwipsToPixels(period ? 5685 : 5235) - footer_->sizeHint().height();
    gridTimeSheets->setGeometry(TwipsToPixels(60), TwipsToPixels(420), TwipsToPixels(10650),
                                gridHeight);
    // In Qt, bottom() is the last row of pixels inside: a grid at y 28 with height 300 ends at
    // 327, so the footer starts at 328.
    footer_->setGeometry(gridTimeSheets->x(), gridTimeSheets->geometry().bottom() + 1,
                         gridTimeSheets->width(), footer_->sizeHint().height());
    CheckSelectColumns->move(CheckSelectColumns->x(), footer_->geometry().bottom() + 4);
    // If the box was ticked, this runs CheckSelectionsMultiples_Click, which returns the grid to
    // NoSelection and empties the selection order before new rows arrive.
    CheckSelectionsMultiples->setChecked(false);
    gridTimeSheets->clearSelection();

    // This is a reference, so the two assignments below change what logic_ will read with.
    SummaryChoice& choice = logic_.choice();
    choice.weeks = ComboWeeks->currentText().toInt();
    choice.startDate = ComboStartDate->currentText();
    if (!logic_.showTimeSummary())
        return;
    showAnswer();
}

// Also used after an approval, so the grid and totals are refreshed from what logic_ then holds.
void FormTimeSheetSummary::showAnswer()
{
    // A load brings the query's order, the name heading marked as sorted ascending. The rows of
    // a long list that the first screen left are read when the grid scrolls to them, or when
    // a sort or the report needs them.
    model_->setRecordset(logic_.rows());
    model_->setSort(core::GridSort({{QStringLiteral("eContactName"), false}}));
    if (logic_.hasMoreRows())
        model_->setRemainingRows([this] { return logic_.readRemainingRows(); });
    gridTimeSheets->show();
    footer_->show();
    gridTimeSheetsReset();
    writeFooters();
    repaintNow();
}

void FormTimeSheetSummary::writeFooters()
{
    // Only columns with a text are written below, so without this a total from the previous list
    // could remain.
    footer_->clear();
    for (int c = 0; c < kSummaryListColumns; ++c) {
        const QString t = logic_.footer(c);
        if (!t.isEmpty())
            footer_->setText(c, t);
    }
}

// Brings the grid in line with the ticks and with whether columns are being arranged. It ends at
// the left edge, so call it after any change of ticks, rows or mode.
void FormTimeSheetSummary::gridTimeSheetsReset()
{
    const bool choosing = CheckSelectColumns->isChecked();
    QHeaderView* header = gridTimeSheets->horizontalHeader();
    for (int c = 0; c < model_->columnCount(); ++c) {
        // Model columns beyond the tick list are always hidden.
        const bool shown = c < kSummaryListColumns && c < ListColumns->count() &&
                           ListColumns->item(c)->checkState() == Qt::Checked;
        model_->setColumnVisible(c, shown);
    }
    model_->applyTo(*gridTimeSheets);
    // Runs after applyTo because it asks the view which columns are hidden. Only shown columns can
    // be resized, and only while the layout is being chosen.
    for (int c = 0; c < model_->columnCount(); ++c)
        header->setSectionResizeMode(c, choosing && !gridTimeSheets->isColumnHidden(c)
                                            ? QHeaderView::Interactive
                                            : QHeaderView::Fixed);
    header->setSectionsMovable(choosing);
    // The leftmost shown column comes into view.
    for (int visual = 0; visual < header->count(); ++visual) {
        // Once columns can be moved, position and column number differ: if column 4 was dragged to
        // the front, position 0 gives logical column 4. An empty grid has no cell to scroll to and
        // is left as it is.
        const int logical = header->logicalIndex(visual);
        if (!gridTimeSheets->isColumnHidden(logical)) {
            if (model_->rowCount() > 0)
                gridTimeSheets->scrollTo(model_->index(0, logical));
            break;
        }
    }
    footer_->update();
}

// Copies visibility from the model to the ticks, the reverse of gridTimeSheetsReset. Without
// IsLoading, the first changed tick would run that method and overwrite the columns not yet copied
// with their old ticks. The earlier value is put back, so a call during loading does not end the
// loading state.
void FormTimeSheetSummary::listColumnsFromGrid()
{
    const bool was = IsLoading;
    IsLoading = true;
    for (int c = 0; c < ListColumns->count(); ++c)
        ListColumns->item(c)->setCheckState(model_->columnSpec(c).visible ? Qt::Checked
                                                                          : Qt::Unchecked);
    IsLoading = was;
}

void FormTimeSheetSummary::cmdGridTimeSheetsReset_Click()
{
    QList<bool> checked;
    for (int c = 0; c < ListColumns->count(); ++c)
        checked << (ListColumns->item(c)->checkState() == Qt::Checked);
    target_->ResetGridLayout(checked);
    gridTimeSheetsReset();
}

void FormTimeSheetSummary::CheckSelectColumns_Click()
{
    QHeaderView* header = gridTimeSheets->horizontalHeader();
    // Ticking opens the layout window on this grid; unticking, further down, stores the
    // arrangement and locks the columns again.
    if (CheckSelectColumns->isChecked()) {
        gridTimeSheets->setToolTip(text(T::ColumnsTip));
        gridTimeSheetsReset();
        shared_windows::ShowListLayouts(host(), ListLayoutKind::TimeSheets, *target_);
        return;
    }
    // The widths and order the user arranged are kept for the next layouts.
    shared_windows::GridLayout& shared =
        shared_windows::SharedGridLayout(ListLayoutKind::TimeSheets);
    shared.LayoutPending = false;
    // Only ever grows the table, so entries already stored are kept.
    if (shared.ColumnTable.size() < kSummaryListColumns)
        shared.ColumnTable.resize(kSummaryListColumns);
    for (int c = 0; c < kSummaryListColumns; ++c) {
        // A hidden column keeps the entry it had before.
        if (gridTimeSheets->isColumnHidden(c))
            continue;
        if (const auto now = target_->columnLayout(c)) {
            shared.ColumnTable[c] = *now;
            // The model needs the width as well, because gridTimeSheetsReset below applies the
            // model to the grid again.
            model_->setColumnWidthTwips(c, now->width);
        }
    }
    Q_UNUSED(header);
    gridTimeSheets->setToolTip(text(T::NameTip));
    shared_windows::HideListLayouts(host(), ListLayoutKind::TimeSheets);
    gridTimeSheetsReset();
}

void FormTimeSheetSummary::SetApproveCaption()
{
    cmdApprove->setText(logic_.approveCaption(CheckSelectionsMultiples->isChecked()));
}

void FormTimeSheetSummary::CheckSelectionsMultiples_Click()
{
    SetApproveCaption();
    if (CheckSelectionsMultiples->isChecked()) {
        gridTimeSheets->setSelectionMode(QAbstractItemView::MultiSelection);
        return;
    }
    // Switching to NoSelection does not unmark rows already selected, so they are cleared first.
    gridTimeSheets->clearSelection();
    gridTimeSheets->setSelectionMode(QAbstractItemView::NoSelection);
    selectionOrder_.clear();
}

QList<int> FormTimeSheetSummary::selectedRows() const
{
    return selectionOrder_;
}

void FormTimeSheetSummary::cmdApprove_Click()
{
    const bool multiple = CheckSelectionsMultiples->isChecked();
    // The rows must be taken before the box is unticked, since that empties the selection order.
    // Outside multiple mode the grid selects nothing, so the list is normally empty.
    const ApprovalOutcome out = logic_.approve(selectedRows(), multiple);
    CheckSelectionsMultiples->setChecked(false);
    gridTimeSheets->clearSelection();
    // When none of the three flags is set, the grid and its totals are left untouched.
    if (out.confirmed || out.asked || out.failed)
        showAnswer();
}

// An empty text hides the box; any other text replaces the one shown.
void FormTimeSheetSummary::showProgress(const QString& progress)
{
    if (progress.isEmpty()) {
        txtUpdateStatus->hide();
        return;
    }
    txtUpdateStatus->setPlainText(progress);
    txtUpdateStatus->show();
    txtUpdateStatus->raise();
    // Paints at once, without waiting for the event loop, so the text appears even while a long
    // command is still running.
    txtUpdateStatus->repaint();
    repaintNow();
}

void FormTimeSheetSummary::gridTimeSheets_RowClick(int row)
{
    // In multiple selection a click chooses the row; it opens nothing.
    if (CheckSelectionsMultiples->isChecked() || row < 0 || row >= model_->rowCount())
        return;
    const core::RowReader r = model_->row(row);
    // A row without a readable week is passed over before any window is opened.
    const QDate week =
        QDate::fromString(r.dateText(QStringLiteral("PeriodStart")), QStringLiteral("yyyy-MM-dd"));
    if (!week.isValid())
        return;
    const QString person = r.text(QStringLiteral("OwnerContactNumber"));
    const WaitPointer wait;
    QWidget* sheet = host().ShowChildWindow(QStringLiteral("GesTempsForm"));
    if (!sheet) {
        core::ShowAvailableSoon();
        return;
    }
    // The time sheet is opened on the day after PeriodStart: a row starting 2024-03-03 passes
    // 2024-03-04.
    OpenWeekInTimeSheet(sheet, week.addDays(1).toString(QStringLiteral("yyyy-MM-dd")), person);
}

// The lists to approve and to authorize are titled with the role's user ID; any other list takes
// the entry now shown in the combo.
QString FormTimeSheetSummary::reportTitle() const
{
    const int list = logic_.choice().listType;
    const QString role = core::Session().RoleUserID;
    if (list == ToApprove)
        return text(T::ReportApproveTitle) + role + QLatin1Char('\'');
    if (list == ToAuthorize)
        return text(T::ReportAuthorizeTitle) + role + QLatin1Char('\'');
    return text(T::ReportListTitle) + ComboListType->currentText();
}

QString FormTimeSheetSummary::reportSubtitle() const
{
    // Lists without a period have no weeks or start date to name, so the subtitle is a single
    // space.
    if (!logic_.isPeriodList())
        return QStringLiteral(" ");
    return text(T::ReportFor) + ComboWeeks->currentText() + text(T::ReportWeeksBeginning) +
           ComboStartDate->currentText();
}

void FormTimeSheetSummary::cmdReport_Click()
{
    // The report prints the whole list; the road has told of a read that failed.
    if (!model_->readRemainingRows())
        return;
    const core::SessionState& s = core::Session();
    QString folder = core::ProgramFolder();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // The program folder, the team and the subfolder of the language: no user level here.
    for (const QString& level :
         {s.CurrentTeam, shared_windows::report_folders::kTimeSheetSummary.text()}) {
        // Accents are removed before the name is made fit for a path. A level that ends up empty
        // becomes "_", so the depth stays the same: with no team, the report goes under "_/" and
        // then the language subfolder.
        QString name =
            shared_windows::SafePathComponent(core::RemoveAccents(core::FieldValue(level)));
        folder += (name.isEmpty() ? QStringLiteral("_") : name) + QLatin1Char('/');
    }
    // Creates all missing levels at once and succeeds when they already exist, so repeated reports
    // need no check.
    QDir().mkpath(folder);
    lastReport_ =
        WriteGridReport(host(), folder, reportTitle(), reportSubtitle(), *gridTimeSheets, footer_);
}

} // namespace quorvane::timesheets
