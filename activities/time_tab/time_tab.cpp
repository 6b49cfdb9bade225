/*
 * Lists time entries by person, dates and scope, and lets the user lay out, sort, print and bill
 * them. RefreshTime is the one path that reads: filter() gathers the controls, the store returns
 * rows, and the model, the totals and the footer grid are filled from them. A column number means
 * the same field in the model, the header model and the footer, however the sections are hidden or
 * moved. An edited date does not read again: DetectChange compares it with the values last read
 * and swaps the grid for a notice. Widths, order and sort text live in a grid layout held outside
 * the tab.
 */
#include "activities/time_tab/time_tab.h"

#include "activities/activity_fields.h"
#include "activities/card/activity_form.h"
#include "activities/time_tab/time_grid_columns.h"
#include "activities/time_tab/time_grid_header.h"
#include "activities/time_tab/time_listing_query.h"
#include "activities/time_tab/time_report.h"
#include "activities/time_tab/time_tab_texts.h"
#include "core/ui/entry_functions.h"
#include "core/ui/field_keys.h"
#include "core/ui/field_leaving.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/values/date_refusal.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "shared_windows/calendar/date_routes.h"
#include "shared_windows/list_layouts/form_list_layout.h"
#include "shared_windows/list_layouts/list_layout_family.h"
#include "shared_windows/reports/html_report_writer.h"
#include "shared_windows/reports/report_grid.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/user_output_folder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace quorvane::activities
{

using core::ColumnSpec;
using shared_windows::GridColumnLayout;
using shared_windows::ListLayoutKind;
using T = TimeTabText;

namespace
{

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
constexpr int kListColumns = TimeListingQuery::kLayoutColumns;

QString lang()
{
    return core::Session().UiLanguage;
}

QString text(TimeTabText t)
{
    return TimeTabTexts(t).in(lang());
}

// Handed out by reference, so widths, places and sort text written through it stay in the layout
// object after the call.
shared_windows::GridLayout& shared()
{
    return shared_windows::SharedGridLayout(ListLayoutKind::TimeWorked);
}

// The column table with a row for every listed column, its start values where it has none.
QVector<GridColumnLayout>& columnTable()
{
    QVector<GridColumnLayout>& table = shared().ColumnTable;
    const auto& list = TimeGridColumns::list();
    // Only missing rows are appended, so stored widths and places survive. Places count from 1: an
    // empty table gets 52 rows with places 1 to 52.
    while (table.size() < kListColumns) {
        const int c = int(table.size());
        table.append({list.at(c).widthTwips, c + 1});
    }
    return table;
}

// Returns the same pointer, so a control can be created, named and kept in one expression.
template <typename W> W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

// The models must exist before buildControls runs, because it hands header_ and footerModel_ to
// the two grids.
TimeTab::TimeTab(ActivityForm& form, core::WindowHost& host, QWidget* parent)
    : QWidget(parent), form_(form), host_(host), store_(core::Session())
{
    setObjectName(QStringLiteral("TimeTab"));
    model_ = new core::RecordsetModel(core::Session(), this);
    model_->setColumnSpecs(TimeGridColumns::specs());
    model_->setRowStyle([](const core::RowReader& r) {
        core::CellStyle s;
        // Overtime entries dark blue, the others black; schedule rows light cyan.
        s.foreground =
            r.integer(QStringLiteral("Overtime")) == 0 ? QColor(0, 0, 0) : QColor(0, 0, 192);
        if (r.integer(QStringLiteral("ScheduledTime")) != 0)
            s.background = QColor(224, 255, 255);
        return s;
    });
    header_ = new TimeGridHeader(this);
    header_->setSourceModel(model_);
    // The single footer row has all 71 fields, so a field's index serves for the grid and its
    // footer alike.
    footerModel_ = new QStandardItemModel(1, TimeListingQuery::kFieldCount, this);
    for (int c = 0; c < kListColumns; ++c)
        listColumns_ << TimeGridColumns::list().at(c).checked;
    buildControls();
}

TimeTab::~TimeTab() = default;

// The controls are created without a parent. Adding them to layouts under the tab's own layout
// makes the tab their parent, and Qt then deletes them with it.
void TimeTab::buildControls()
{
    lblBy = named(new QLabel, "lblBy");
    ComboTimeWorkedBy = named(new QComboBox, "ComboTimeWorkedBy");
    ComboTimeWorkedBy->setMinimumContentsLength(18);
    lblFrom = named(new QLabel, "lblFrom");
    txtDateFrom = named(new QLineEdit, "txtDateFrom");
    lblTo = named(new QLabel, "lblTo");
    txtDateTo = named(new QLineEdit, "txtDateTo");
    OptionThisActivity = named(new QRadioButton, "OptionThisActivity");
    OptionThisActivity->setChecked(true);
    OptionActivityType = named(new QRadioButton, "OptionActivityType");
    OptionToutesActivites = named(new QRadioButton, "OptionToutesActivites");
    OptionFacture = named(new QRadioButton, "OptionFacture");
    txtFindNofacture = named(new QLineEdit, "txtFindNofacture");
    CheckMontrerCedule = named(new QCheckBox, "CheckMontrerCedule");
    CheckUnbilledTimeOnly = named(new QCheckBox, "CheckUnbilledTimeOnly");
    lblDetectChange = named(new QLabel, "lblDetectChange");
    lblDetectChange->setWordWrap(true);
    CmdRefreshTime = named(new QPushButton, "CmdRefreshTime");
    CmdPrintTimeSpent = named(new QPushButton, "CmdPrintTimeSpent");
    CheckAccountingView = named(new QCheckBox, "CheckAccountingView");
    CheckFacture = named(new QCheckBox, "CheckFacture");
    txtNofacture = named(new QLineEdit, "txtNofacture");
    txtNofacture->setMaxLength(50);
    CheckReference = named(new QCheckBox, "CheckReference");
    txtNoReference = named(new QLineEdit, "txtNoReference");
    txtNoReference->setMaxLength(50);
    CheckSelectLines = named(new QCheckBox, "CheckSelectLines");
    CmdBillTime = named(new QPushButton, "CmdBillTime");
    CheckSelectColumns = named(new QCheckBox, "CheckSelectColumns");
    cmdDeleteActivity = named(new QPushButton, "cmdDeleteActivity");
    gridTemps = named(new QTableView, "gridTemps");
    gridTempsFooter = named(new QTableView, "gridTempsFooter");

    gridTemps->setModel(header_);
    // Qt's own sorting stays off because gridTemps_HeaderSort sorts the model by field name and
    // manages the header colours itself.
    gridTemps->setSortingEnabled(false);
    gridTemps->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridTemps->setSelectionMode(QAbstractItemView::NoSelection);
    gridTemps->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridTemps->verticalHeader()->setDefaultSectionSize(17);
    gridTemps->setStyleSheet(QStringLiteral(
        "QTableView { selection-background-color: #FFFFC0; selection-color: black; }"));
    // Qt emits sectionClicked only for clickable sections, and sorting hangs on that signal.
    gridTemps->horizontalHeader()->setSectionsClickable(true);
    gridTempsFooter->setModel(footerModel_);
    gridTempsFooter->horizontalHeader()->hide();
    gridTempsFooter->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridTempsFooter->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridTempsFooter->setSelectionMode(QAbstractItemView::NoSelection);
    gridTempsFooter->setFixedHeight(gridTempsFooter->verticalHeader()->defaultSectionSize() + 4);
    // The footer's row header takes the width of the grid's, so that footer cells start under
    // their own columns.
    gridTempsFooter->verticalHeader()->setFixedWidth(
        gridTemps->verticalHeader()->sizeHint().width());

    auto* v = new QVBoxLayout(this);
    auto* who = new QHBoxLayout;
    who->addWidget(lblBy);
    who->addWidget(ComboTimeWorkedBy);
    who->addWidget(lblFrom);
    who->addWidget(txtDateFrom);
    who->addWidget(lblTo);
    who->addWidget(txtDateTo);
    who->addWidget(CheckMontrerCedule);
    who->addStretch();
    v->addLayout(who);
    auto* scope = new QHBoxLayout;
    scope->addWidget(named(new QLabel, "lblPour"));
    scope->addWidget(OptionThisActivity);
    scope->addWidget(OptionActivityType);
    scope->addWidget(OptionToutesActivites);
    scope->addWidget(OptionFacture);
    scope->addWidget(txtFindNofacture);
    scope->addWidget(CheckUnbilledTimeOnly);
    scope->addStretch();
    scope->addWidget(CheckAccountingView);
    v->addLayout(scope);
    auto* billing = new QHBoxLayout;
    billing->addWidget(CheckFacture);
    billing->addWidget(txtNofacture);
    billing->addWidget(CheckReference);
    billing->addWidget(txtNoReference);
    billing->addWidget(CmdBillTime);
    billing->addWidget(CheckSelectLines);
    billing->addWidget(CheckSelectColumns);
    billing->addStretch();
    v->addLayout(billing);
    v->addWidget(gridTemps, 1);
    v->addWidget(gridTempsFooter);
    v->addWidget(lblDetectChange, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdPrintTimeSpent);
    buttons->addWidget(CmdRefreshTime);
    buttons->addStretch();
    buttons->addWidget(cmdDeleteActivity);
    v->addLayout(buttons);

    setBillingControlsVisible(false);
    CheckAccountingView->hide();
    lblDetectChange->hide();
    CmdRefreshTime->hide();
    CmdPrintTimeSpent->hide();
    core::ShowsCapitals(txtNofacture);
    core::ShowsCapitals(txtFindNofacture);

    // Qt emits activated for a user's choice, not for a change made by code. The filling_ test
    // also covers the time when RefreshTime rebuilds the list.
    connect(ComboTimeWorkedBy, &QComboBox::activated, this, [this] {
        if (!form_.isLoading() && !filling_)
            RefreshTime();
    });
    // Clicked, unlike toggled, is not emitted by setChecked, so code can switch an option without
    // starting a read.
    connect(OptionThisActivity, &QRadioButton::clicked, this, [this] {
        if (!form_.isLoading())
            RefreshTime();
    });
    connect(OptionActivityType, &QRadioButton::clicked, this, &TimeTab::RefreshTime);
    connect(OptionToutesActivites, &QRadioButton::clicked, this, &TimeTab::RefreshTime);
    connect(CheckMontrerCedule, &QCheckBox::clicked, this, &TimeTab::RefreshTime);
    connect(CheckUnbilledTimeOnly, &QCheckBox::clicked, this,
            &TimeTab::CheckUnbilledTimeOnly_Click);
    connect(CmdRefreshTime, &QPushButton::clicked, this, &TimeTab::CmdRefreshTime_Click);
    connect(CmdPrintTimeSpent, &QPushButton::clicked, this, &TimeTab::CmdPrintTimeSpent_Click);
    connect(CheckAccountingView, &QCheckBox::clicked, this, &TimeTab::CheckAccountingView_Click);
    connect(CheckSelectLines, &QCheckBox::clicked, this, &TimeTab::CheckSelectLines_Click);
    connect(CheckSelectColumns, &QCheckBox::clicked, this, &TimeTab::CheckSelectColumns_Click);
    connect(CmdBillTime, &QPushButton::clicked, this, &TimeTab::CmdBillTime_Click);
    connect(txtFindNofacture, &QLineEdit::textChanged, this, &TimeTab::txtFindNofacture_Change);
    connect(gridTemps->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TimeTab::gridTemps_HeaderSort);
    connect(gridTemps, &QTableView::clicked, this,
            [this](const QModelIndex& index) { gridTemps_RowClick(index.row(), index.column()); });
    // The footer row follows the grid's columns and scrolling.
    QHeaderView* h = gridTemps->horizontalHeader();
    connect(h, &QHeaderView::sectionResized, this,
            [this](int column, int, int size) { gridTempsFooter->setColumnWidth(column, size); });
    connect(h, &QHeaderView::sectionMoved, this, [this] { syncFooterColumns(); });
    // The link runs one way: the footer follows the grid's scroll bar and never drives it.
    connect(gridTemps->horizontalScrollBar(), &QScrollBar::valueChanged,
            gridTempsFooter->horizontalScrollBar(), &QScrollBar::setValue);
    // These widgets have no signal for what is needed here, such as a label being clicked, so
    // eventFilter watches their raw events.
    for (QWidget* w : QList<QWidget*>{txtDateFrom, txtDateTo, ComboTimeWorkedBy, lblFrom, lblTo})
        w->installEventFilter(this);
}

// ---- Load and language ----

void TimeTab::Form_Load()
{
    CmdPrintTimeSpent->show();
    // A permissions text that starts with '1' hides the accounting box, and with it the way to the
    // billing controls.
    const bool mayBill = !core::Session().UserPermissions.startsWith(QLatin1Char('1'));
    CheckAccountingView->setVisible(mayBill);
    for (int c = 0; c < kListColumns; ++c)
        listColumns_[c] = TimeGridColumns::list().at(c).checked;
    QVector<GridColumnLayout>& table = shared().ColumnTable;
    // Emptying the table first makes columnTable() rebuild all its rows, so each load begins with
    // the standard widths and places.
    table.clear();
    columnTable();
    gridTemps->setToolTip(lang() == QLatin1String("FRENCH")
                              ? QStringLiteral(" Un clic sur le nom montre sa Feuille de Temps ")
                              : QStringLiteral(" A Clic on a name displays his Time Sheet. "));
    rowClicked_ = false;
}

void TimeTab::Form_Language()
{
    lblDetectChange->setText(
        lang() == QLatin1String("FRENCH")
            ? QStringLiteral(
                  "Les critères de sélection ont changé. Cliquez sur 'Rafraichir' pour rafraichir "
                  "la liste.")
            : QStringLiteral(
                  "The selection criteria has changed. Click 'Refresh' to refresh the list."));
    model_->retranslate();
    // Before the first listing there are no captions or footers on screen to redo. Afterwards they
    // are rebuilt from the rows at hand, without a new read.
    if (listed_) {
        GridTempsReset();
        showFooters();
    }
}

// ---- The listing ----

TimeFilter TimeTab::filter() const
{
    TimeFilter f;
    // ThisActivity is the fallback when none of the other three options is checked.
    f.scope = OptionActivityType->isChecked()      ? TimeScope::ActivityType
              : OptionToutesActivites->isChecked() ? TimeScope::AllActivities
              : OptionFacture->isChecked()         ? TimeScope::Invoice
                                                   : TimeScope::ThisActivity;
    f.activityNumber = form_.TxtGroupNumber->text();
    f.activityType = form_.txtGroupType->text();
    f.invoiceNumber = txtFindNofacture->text();
    f.showSchedule = CheckMontrerCedule->isChecked();
    f.unbilledSignedOnly = CheckUnbilledTimeOnly->isChecked();
    f.clientName = form_.txtClientName->text();
    f.clientNumber = form_.chosenClientNumber();
    f.keywordSearch = form_.CheckRegroupements->isChecked();
    f.keywords = form_.txtRegroupements->text();
    f.allKeywords = form_.OptionAllGroups->isChecked();
    f.dateFrom = txtDateFrom->text();
    f.dateTo = txtDateTo->text();
    // Entry 0 means everybody and leaves the person unset. personNumbers_ has a filler at 0, so
    // its index equals the list's: choice 2 reads personNumbers_.at(2).
    const int person = ComboTimeWorkedBy->currentIndex();
    if (person > 0 && person < personNumbers_.size())
        f.person = personNumbers_.at(person);
    return f;
}

// The steps depend on each other: read, total, hand the rows to the model, lay out, rebuild the
// person list, then record what was read. A failed read returns before any of this, so the rows,
// footers and recorded values still belong together.
void TimeTab::RefreshTime()
{
    const TimeFilter f = filter();
    std::optional<core::Recordset> rs = store_.list(f);
    if (!rs) {
        // The list shown stays; the user is told it is not the new one.
        core::ShowMessage(text(T::ListingFailed), core::MsgIcon::Critical);
        return;
    }
    // The totals are walked first because the rows are moved into the model a few lines below and
    // cannot be used from rs afterwards.
    const TimeTotals totals = TimeTotals::walk(*rs);
    gridTemps->clearSelection();
    // A new reading comes in the order of its query.
    model_->setSort(core::GridSort());
    model_->setRecordset(std::move(*rs));
    // The sort was just dropped, so no header may go on showing a sort colour. The next click on a
    // column therefore starts ascending.
    header_->clearHeaderColours();
    listed_ = true;
    scheduleListed_ = f.showSchedule;
    gridTemps->show();
    GridTempsReset();

    // The person list is rebuilt only when everybody was listed. With one person chosen, the rows
    // hold that person alone, and a rebuild would remove the other choices.
    if (ComboTimeWorkedBy->currentIndex() < 1) {
        filling_ = true;
        ComboTimeWorkedBy->clear();
        // The blank filler stands opposite the "everybody" entry and keeps both lists in step.
        personNumbers_ = QStringList{QStringLiteral(" ")} + totals.personNumbers;
        ComboTimeWorkedBy->addItem(text(T::Everybody));
        ComboTimeWorkedBy->addItems(totals.personNames);
        ComboTimeWorkedBy->setCurrentIndex(0);
        filling_ = false;
    }
    footers_ = totals.footers(lang(), f.showSchedule);
    overtimeFooter_ = footers_.overtimeHoursText;
    showFooters();

    // Recorded after the person list is rebuilt. Before the first listing the list's text is still
    // empty, and a tag taken then would make DetectChange see a change at once and hide the new
    // list.
    personTag_ = ComboTimeWorkedBy->currentText();
    fromTag_ = txtDateFrom->text();
    toTag_ = txtDateTo->text();
    DetectChange();
    cmdDeleteActivity->setVisible(deleteAllowed());
}

// An empty list says something about the activity only when person and dates do not narrow it,
// hence index 0 or -1 and two blank date boxes. A blank number, a standard activity and the
// new-activity mode also keep the button hidden.
bool TimeTab::deleteAllowed() const
{
    const QString number = form_.TxtGroupNumber->text();
    return listed_ && model_->rowCount() == 0 && !CheckAccountingView->isChecked() &&
           OptionThisActivity->isChecked() && !number.trimmed().isEmpty() &&
           !IsStandardActivity(number) && ComboTimeWorkedBy->currentIndex() <= 0 &&
           txtDateFrom->text().trimmed().isEmpty() && txtDateTo->text().trimmed().isEmpty() &&
           !form_.logic().newActivityMode();
}

// Rebuilds the whole footer row from the stored totals without reading. Values are placed by field
// name, so moved or hidden columns do not matter here.
void TimeTab::showFooters()
{
    const TimeListFooters& f = footers_;
    // All 71 cells start empty, so a column that gets no value below also loses any text it had
    // before.
    QStringList cells(TimeListingQuery::kFieldCount);
    auto at = [&](const char* field, const QString& value) {
        cells[TimeListingQuery::field(QLatin1String(field))] = value;
    };
    at("ActivityDateTime", f.rowCountText);
    // The worked hours go under both the duration and the minutes, so the total shows whichever of
    // the two columns is visible.
    at("ActivityDuration", f.workedHoursText);
    at("ActivityMinutes", f.workedHoursText);
    at("Amount", f.expensesText);
    at("Description", f.scheduleText);
    at("Date_Signed", f.scheduleLabel);
    at("BillNumber", f.scheduledHoursText);
    at("OvertimeRate", overtimeFooter_);
    at("ContactNumber", TimeGridColumns::memberFooter(lang()));
    // These names are paired by position with the amounts in the totals. The loop runs to the size
    // of that list, so it may hold at most eight amounts and both orders must change together.
    const char* amountFields[] = {"ContactRegTimeAmount",  "ContactOverTimeAmount",
                                  "ContactInternalAmount", "ContactBillableAmount",
                                  "TaskRegTimeAmount",     "TaskOverTimeAmount",
                                  "TaskInternalAmount",    "TaskBillableAmount"};
    for (size_t i = 0; i < f.amounts.size(); ++i)
        at(amountFields[i], f.amounts[i].footerText());
    at("RegTimeAmount", f.regTimeTotal.footerText());
    at("OvertimeAmount", f.overTimeTotal.footerText());
    at("InternalAmount", f.internalTotal.footerText());
    at("BillableAmount", f.billableTotal.footerText());
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QStandardItem(cells.at(c));
        item->setTextAlignment(model_->columnSpec(c).alignment);
        // The model takes ownership of the new item and deletes the one it replaces.
        footerModel_->setItem(0, c, item);
    }
}

QString TimeTab::footerText(int column) const
{
    // A cell that has not been filled yet has no item, which reads as an empty text.
    const QStandardItem* item = footerModel_->item(0, column);
    return item ? item->text() : QString();
}

QString TimeTab::headerCaption(int column) const
{
    return header_->caption(column);
}

QColor TimeTab::headerColour(int column) const
{
    return header_->headerColour(column);
}

// ---- Filters and the change notice ----

void TimeTab::DetectChange()
{
    // The comparison is with the values last read, so undoing an edit brings the list back without
    // a read. With "2024-03-01" recorded, typing "2024-04-01" hides the grid and retyping the
    // first date shows it again.
    const bool changed = ComboTimeWorkedBy->currentText() != personTag_ ||
                         txtDateFrom->text() != fromTag_ || txtDateTo->text() != toTag_;
    setListingState(!changed);
}

// The grid, its footer and the print button are shown together or replaced together by the notice
// and the refresh button. txtFindNofacture_Change relies on the print button's visibility to know
// which state holds.
void TimeTab::setListingState(bool current)
{
    gridTemps->setVisible(current);
    gridTempsFooter->setVisible(current);
    CmdPrintTimeSpent->setVisible(current);
    lblDetectChange->setVisible(!current);
    CmdRefreshTime->setVisible(!current);
}

void TimeTab::CmdRefreshTime_Click()
{
    RefreshTime();
    fromTag_ = txtDateFrom->text();
    toTag_ = txtDateTo->text();
}

void TimeTab::CheckUnbilledTimeOnly_Click()
{
    CheckSelectLines->show();
    CmdBillTime->show();
    RefreshTime();
}

void TimeTab::txtFindNofacture_Change()
{
    // A visible print button means a current list is on screen. Typing "INV" therefore acts on the
    // "I" alone: it hides the button, and the next two letters return here, leaving cursor and
    // focus as they are. Text set while the tab is off screen is ignored too.
    if (filling_ || !CmdPrintTimeSpent->isVisible())
        return;
    setListingState(false);
    // Checking the option by code emits no clicked signal, so nothing is read until the user
    // presses the refresh button.
    OptionFacture->setChecked(true);
    // The cursor goes behind the first character, or to 0 when the box has just been emptied.
    txtFindNofacture->setCursorPosition(std::min<int>(1, int(txtFindNofacture->text().size())));
    txtFindNofacture->setFocus();
}

// Runs when a date box loses the focus: it trims the text, puts a valid date in its normal form
// and checks the list against it. A refused text stays in the box.
void TimeTab::dateBox_LostFocus(QLineEdit* box)
{
    // The focus going back to a refused box is no leaving of this one.
    if (core::FieldRefusalPending())
        return;
    const QString trimmed = box->text().trimmed();
    box->setText(trimmed);
    // A blank box is accepted as it is and means no bound on that side.
    if (!trimmed.isEmpty()) {
        const QString normal = core::NormalizeDate(core::FieldValue(trimmed));
        // The length alone is not enough: "2024-02-30" has ten characters but names no day, and
        // isSqlDate turns it down.
        if (normal.size() != 10 || !TimeListingQuery::isSqlDate(normal)) {
            core::RefuseField(box, core::DateRefusal(core::Session().MsgInvalidDate, trimmed,
                                                     core::Session().isFrench()));
            // Leaving here skips DetectChange, so a refused text does not change what is on
            // screen.
            return;
        }
        box->setText(normal);
    }
    DetectChange();
}

// The tab's two date labels and the form's two are treated as one group, so marking one clears the
// other three.
void TimeTab::lblDate_Click(QLabel* label)
{
    for (QWidget* l : QList<QWidget*>{lblFrom, lblTo, form_.lblStartDate, form_.lblEndDate})
        shared_windows::SetMarkedRed(l, l == label);
}

bool TimeTab::eventFilter(QObject* watched, QEvent* event)
{
    // filling_ serves here as a re-entry guard: a second FocusOut raised while the check runs is
    // passed over. The event itself is not consumed, so the box still handles its loss of focus.
    if (event->type() == QEvent::FocusOut && (watched == txtDateFrom || watched == txtDateTo) &&
        !filling_) {
        // The message box takes the focus too: one check per leaving.
        filling_ = true;
        dateBox_LostFocus(static_cast<QLineEdit*>(watched));
        filling_ = false;
    }
    // The event is swallowed only when EnterMovesOn reports that it dealt with it; otherwise the
    // widget receives it as usual.
    if ((watched == txtDateFrom || watched == txtDateTo || watched == ComboTimeWorkedBy) &&
        core::EnterMovesOn(static_cast<QWidget*>(watched), event))
        return true;
    // A QLabel has no clicked signal, so the release of the mouse button stands in for it.
    if (event->type() == QEvent::MouseButtonRelease && (watched == lblFrom || watched == lblTo))
        lblDate_Click(static_cast<QLabel*>(watched));
    return QWidget::eventFilter(watched, event);
}

// ---- Layout ----

void TimeTab::GridTempsReset()
{
    // Lays out the rows already read, in the billing view from the user's choices and in the
    // normal view from a fixed set. Before the first listing there is nothing to arrange, and
    // callers need not check for that.
    if (!listed_)
        return;
    ++layoutCount_;
    QHeaderView* h = gridTemps->horizontalHeader();
    const QString language = lang();
    const bool billing = CheckAccountingView->isChecked();
    // Widths can be dragged only when the billing view and the column choice are both on.
    const bool choosing = billing && CheckSelectColumns->isChecked();
    const int n = TimeListingQuery::kFieldCount;
    QList<int> shown;
    if (billing) {
        const QVector<GridColumnLayout>& table = columnTable();
        for (int c = 0; c < kListColumns; ++c) {
            gridTemps->setColumnHidden(c, !listColumns_.at(c));
            if (!listColumns_.at(c))
                continue;
            const int width = table.at(c).width;
            // A stored width of zero or less leaves the column as wide as it is. Stored widths are
            // in twips, so they are converted before they reach the grid.
            if (width > 0)
                gridTemps->setColumnWidth(c, ColumnSpec::twipsToPixels(width));
            header_->setCaption(c, TimeGridColumns::billingCaption(c, language));
            shown << c;
        }
        // Shown columns by their stored place; a tie keeps the lower column first.
        std::stable_sort(shown.begin(), shown.end(),
                         [&](int a, int b) { return table.at(a).order < table.at(b).order; });
        // With -1 no column number matches, so the billing view has no blue column.
        header_->setBlueColumn(-1);
    } else {
        // The normal view starts from nothing and shows its fixed columns only. It leaves
        // listColumns_ alone, so the user's choice is still there when the billing view returns.
        for (int c = 0; c < n; ++c)
            gridTemps->setColumnHidden(c, true);
        for (const FixedTimeColumn& fixed : TimeGridColumns::normalView()) {
            gridTemps->setColumnHidden(fixed.column, false);
            gridTemps->setColumnWidth(fixed.column, ColumnSpec::twipsToPixels(fixed.widthTwips));
            header_->setCaption(fixed.column, fixed.caption);
            shown << fixed.column;
        }
        // Column 10 holds the person's name, the one column whose click opens a week sheet in
        // gridTemps_RowClick.
        header_->setBlueColumn(10);
    }
    // Runs after both branches, so the fields from 52 up end hidden in either view.
    for (int c = kListColumns; c < n; ++c)
        gridTemps->setColumnHidden(c, true);
    // Filling places from the left never disturbs those already set. With columns 10 and 3 to
    // show, 10 moves to place 0 and pushes 3 from place 3 to 4. That is why the current place is
    // looked up again before 3 moves to place 1.
    for (int place = 0; place < shown.size(); ++place)
        h->moveSection(h->visualIndex(shown.at(place)), place);
    h->setSectionResizeMode(choosing ? QHeaderView::Interactive : QHeaderView::Fixed);
    h->setSectionsMovable(CheckSelectColumns->isChecked());
    if (!billing) {
        // The captions every layout gives; the normal view shows only the last two.
        header_->setCaption(13, QStringLiteral("Minutes"));
        header_->setCaption(11, QStringLiteral("Description"));
    }
    // The footer follows through the scroll bar connection made in buildControls.
    gridTemps->horizontalScrollBar()->setValue(0);
    syncFooterColumns();
}

// Copies visibility, width and order from the grid to the footer, so each total stands under its
// column. It runs after a layout and after each section move.
void TimeTab::syncFooterColumns()
{
    QHeaderView* from = gridTemps->horizontalHeader();
    QHeaderView* to = gridTempsFooter->horizontalHeader();
    for (int c = 0; c < TimeListingQuery::kFieldCount; ++c) {
        gridTempsFooter->setColumnHidden(c, gridTemps->isColumnHidden(c));
        gridTempsFooter->setColumnWidth(c, gridTemps->columnWidth(c));
    }
    // Hidden columns are placed as well, so both headers end in the same full order and a column
    // shown later is already in its place.
    for (int place = 0; place < from->count(); ++place)
        to->moveSection(to->visualIndex(from->logicalIndex(place)), place);
}

// Ticking the box opens the list of layouts and lets columns be moved. Unticking it stores what
// the user arranged, closes that list and lays the grid out from the stored values.
void TimeTab::CheckSelectColumns_Click()
{
    const QString language = lang();
    if (CheckSelectColumns->isChecked()) {
        gridTemps->horizontalHeader()->setSectionsMovable(true);
        gridTemps->setToolTip(text(T::ColumnChoiceTooltip));
        if (!shared_windows::ShowListLayouts(host_, ListLayoutKind::TimeWorked, *this))
            return;
        GridTempsReset();
        return;
    }
    // With the pending mark off, the next header click sorts by the clicked column and not by the
    // stored sort text.
    shared().LayoutPending = false;
    gridTemps->horizontalHeader()->setSectionsMovable(false);
    QVector<GridColumnLayout>& table = columnTable();
    QHeaderView* h = gridTemps->horizontalHeader();
    // The widths and places on screen must be stored before GridTempsReset, which lays out from
    // this table and would otherwise undo the user's dragging. Hidden columns are skipped because
    // Qt reports their width as 0, which would overwrite a good value.
    for (int c = 0; c < kListColumns; ++c) {
        if (!listColumns_.at(c) || gridTemps->isColumnHidden(c))
            continue;
        table[c].width = ColumnSpec::pixelsToTwips(gridTemps->columnWidth(c));
        // Qt counts places from 0 and the table from 1, so the leftmost column is stored as 1.
        table[c].order = h->visualIndex(c) + 1;
    }
    gridTemps->setToolTip(text(T::NameClickTooltip));
    shared_windows::HideListLayouts(host_, ListLayoutKind::TimeWorked);
    GridTempsReset();
}

QStringList TimeTab::columnNames() const
{
    QStringList names;
    for (const TimeGridColumn& c : TimeGridColumns::list())
        names << c.caption.in(lang());
    return names;
}

// A number outside the listed columns counts as unchecked.
bool TimeTab::columnChecked(int column) const
{
    return column >= 0 && column < listColumns_.size() && listColumns_.at(column);
}

void TimeTab::setColumnChecked(int column, bool checked)
{
    if (column < 0 || column >= listColumns_.size())
        return;
    // The check is kept even while the form is loading; only the layout is put off until the form
    // is ready.
    listColumns_[column] = checked;
    // ListColumns_Click: the grid follows at once, once the window is ready.
    if (!form_.isLoading() && form_.isReady())
        GridTempsReset();
}

std::optional<GridColumnLayout> TimeTab::columnLayout(int column) const
{
    if (column < 0 || column >= kListColumns)
        return std::nullopt;
    // A hidden column is answered from the table, since the grid would report width 0. A visible
    // one is answered from the grid, so drags not yet stored are included.
    if (gridTemps->isColumnHidden(column))
        return shared().ColumnTable.value(column);
    return GridColumnLayout{ColumnSpec::pixelsToTwips(gridTemps->columnWidth(column)),
                            gridTemps->horizontalHeader()->visualIndex(column) + 1};
}

QStringList TimeTab::sortWhitelist() const
{
    return model_->sortWhitelist();
}

// This text must always parse against the whitelist, because gridTemps_HeaderSort uses the parsed
// result without testing it.
QString TimeTab::defaultSort() const
{
    return QStringLiteral(" eContactName ASC ");
}

void TimeTab::ResetGridLayout(const QList<bool>& checked)
{
    // cmdGridMembersReset: the checks taken without laying out once per check, then the sort
    // handler lays the grid out once.
    for (int c = 0; c < kListColumns && c < checked.size(); ++c)
        listColumns_[c] = checked.at(c);
    // With a layout pending, the handler applies the stored sort and ignores the 0. Otherwise this
    // acts as a click on the first column.
    gridTemps_HeaderSort(0);
}

// ---- Sorting ----

void TimeTab::gridTemps_HeaderSort(int column)
{
    // Serves two cases. A plain click builds a sort from the column and the colour of its header;
    // a pending layout brings its own stored sort text, and the clicked column is ignored.
    shared_windows::GridLayout& layout = shared();
    QString expression = layout.SortSequence;
    const bool pending = layout.LayoutPending;
    QColor colour = kRed;
    if (!pending) {
        QString direction = QStringLiteral(" ASC ");
        // The header colour is the memory of the direction: red is ascending, blue is descending.
        // The first click on a column gives red, the second blue, and the third red again, since
        // blue is not red.
        if (header_->headerColour(column) == kRed) {
            direction = QStringLiteral(" DESC ");
            colour = kBlue;
        }
        // When several columns carry the same caption, the lowest of them supplies the sort field.
        // If columns 4 and 9 shared one, a click on 9 would sort by field 4, while the colour
        // still goes to 9.
        int first = column;
        const QString caption = header_->caption(column);
        for (int c = 0; c < column; ++c)
            if (header_->caption(c) == caption) {
                first = c;
                break;
            }
        const QString field = column == 10 ? QStringLiteral("eContactName")
                                           : TimeListingQuery::fieldNames().value(first);
        expression = field + QLatin1Char(' ') + direction;
    }
    // A stored sort is read only against the grid's own fields.
    const core::GridSort sort =
        expression.trimmed().isEmpty()
            ? core::GridSort()
            : core::GridSort::rebuild(expression, model_->sortWhitelist(),
                                      *core::GridSort::parse(defaultSort(), sortWhitelist()));
    model_->setSort(sort);
    GridTempsReset();
    showFooters();
    // The old colour is cleared before the new one is set, so at most one header is coloured.
    header_->clearHeaderColours();
    if (!pending) {
        header_->setHeaderColour(column, colour);
        // Only a plain click stores its text; a pending one was read from there in the first
        // place.
        layout.SortSequence = expression;
    } else if (!sort.isEmpty()) {
        // The colour follows the first column of the sort as rebuilt, which may differ from the
        // stored text.
        header_->setHeaderColour(TimeListingQuery::field(sort.firstColumn()),
                                 sort.firstDescending() ? kBlue : kRed);
    }
    gridTemps->selectionModel()->clearCurrentIndex();
    rowClicked_ = false;
    // A pending layout is used once, so the next click is a plain one again.
    layout.LayoutPending = false;
}

// ---- A click in the grid ----

void TimeTab::gridTemps_RowClick(int row, int column)
{
    rowClicked_ = true;
    if (form_.isReady())
        core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    if (!rowClicked_ || row < 0 || row >= model_->rowCount())
        return;
    // The row change that follows the click.
    rowClicked_ = false;
    // The clicked row number is used on model_ unchanged, so the header model must keep the rows
    // in the same order.
    const core::RowReader r = model_->row(row);
    if (column == 10) {
        const QDateTime at = r.dateTime(QStringLiteral("ActivityDateTime"));
        // A value that does not convert to a date falls back on its first ten characters:
        // "2024-05-06 08:00" gives "2024-05-06".
        const QString day = at.isValid() ? at.date().toString(QStringLiteral("yyyy-MM-dd"))
                                         : r.text(QStringLiteral("ActivityDateTime")).left(10);
        const QVariant opened = core::Entries().call(
            QStringLiteral("OpenTimeSheetWeek"), host_,
            {{QStringLiteral("EmployeeID"), r.text(QStringLiteral("ContactNumber"))},
             {QStringLiteral("Date"), day},
             {QStringLiteral("ShowSchedule"), r.integer(QStringLiteral("ScheduledTime")) != 0}});
        // An invalid result means that the call opened nothing, so the user gets a notice in its
        // place.
        if (!opened.isValid())
            core::ShowAvailableSoon();
    }
    // The current cell back to the first column, the selection as the click left it.
    gridTemps->selectionModel()->setCurrentIndex(header_->index(row, 0),
                                                 QItemSelectionModel::NoUpdate);
    // In this scope the rows belong to the activity already on the form, so there is no other one
    // to select.
    if (OptionThisActivity->isChecked())
        return;
    const QString number = r.trimmed(QStringLiteral("ActivityNumber"));
    // A row without an activity number leaves the form on its current activity.
    if (!number.isEmpty())
        form_.selectListedActivity(number);
}

// ---- Billing ----

void TimeTab::setBillingControlsVisible(bool visible)
{
    // CheckAccountingView is left out of the list because it is the box that brings these controls
    // back.
    for (QWidget* w : QList<QWidget*>{CheckFacture, txtNofacture, CheckReference, txtNoReference,
                                      CheckSelectLines, CheckUnbilledTimeOnly, CmdBillTime,
                                      OptionFacture, txtFindNofacture, CheckSelectColumns})
        w->setVisible(visible);
}

void TimeTab::CheckAccountingView_Click()
{
    const bool on = CheckAccountingView->isChecked();
    setBillingControlsVisible(on);
    // Turning the view off does not show the button again; the next RefreshTime decides that
    // through deleteAllowed.
    if (on)
        cmdDeleteActivity->hide();
    // Both views draw on the same rows, so switching needs a new layout but no read.
    GridTempsReset();
}

void TimeTab::CheckSelectLines_Click()
{
    if (CheckSelectLines->isChecked()) {
        gridTemps->setSelectionMode(QAbstractItemView::MultiSelection);
    } else {
        gridTemps->setSelectionMode(QAbstractItemView::NoSelection);
        // Rows picked earlier are dropped, so they do not come back as chosen when the box is
        // ticked again.
        gridTemps->clearSelection();
    }
}

// With line selection on, the chosen rows count; with it off, every listed row does, whatever the
// grid shows as selected.
QList<qint64> TimeTab::chosenRecordIds() const
{
    QList<int> rows;
    if (CheckSelectLines->isChecked()) {
        for (const QModelIndex& i : gridTemps->selectionModel()->selectedRows())
            rows << i.row();
        // Qt returns the selected rows in no promised order, so they are sorted to give the ids in
        // list order.
        std::sort(rows.begin(), rows.end());
    } else {
        for (int r = 0; r < model_->rowCount(); ++r)
            rows << r;
    }
    QList<qint64> ids;
    ids.reserve(rows.size());
    for (int r : rows)
        ids << model_->row(r).integer(QStringLiteral("RecordID"));
    return ids;
}

// The checks run from the cheapest to the question put to the user, and each one that fails leaves
// the list and the boxes as they are.
void TimeTab::CmdBillTime_Click()
{
    const core::SessionState& s = core::Session();
    if (s.CurrentUserID == QLatin1String("READONLY")) {
        core::ShowReadOnlyNotice();
        return;
    }
    if (!CheckFacture->isChecked() && !CheckReference->isChecked()) {
        core::ShowMessage(text(T::CheckInvoiceOrReference), core::MsgIcon::Critical);
        return;
    }
    if (!CheckSelectLines->isChecked())
        gridTemps->selectAll();
    // The ids are fixed before the question is asked, so the answer applies to the rows chosen at
    // the click.
    const QList<qint64> ids = chosenRecordIds();
    if (ids.isEmpty()) {
        core::ShowMessage(text(T::NoTimeSelected), core::MsgIcon::Critical);
        return;
    }
    const core::MsgAnswer answer = core::ShowMessage(
        text(T::ConfirmBilling), core::MsgIcon::Information, core::MsgButtons::YesNo);
    if (answer == core::MsgAnswer::Yes) {
        BillingMark mark;
        // Both texts are copied whatever the boxes say; the two flags decide which of them is
        // written.
        mark.writeInvoice = CheckFacture->isChecked();
        mark.invoiceNumber = txtNofacture->text();
        mark.writeReference = CheckReference->isChecked();
        mark.reference = txtNoReference->text();
        const bool ok = store_.markBilled(ids, mark);
        if (!ok) {
            // Nothing was marked: the rows chosen, the number and the reference stay for
            // another try.
            core::ShowMessage(text(T::BillingFailed), core::MsgIcon::Critical);
            return;
        }
    }
    // Answering No also comes here: nothing is written, but the selection is cleared and the list
    // read again.
    gridTemps->clearSelection();
    RefreshTime();
    gridTemps->selectionModel()->clearCurrentIndex();
}

// ---- The report ----

QString TimeTab::reportTitle() const
{
    return TimeReportTitle::of(ComboTimeWorkedBy->currentText(), filter(), lang()).title;
}

QString TimeTab::reportPeriod() const
{
    return TimeReportTitle::of(ComboTimeWorkedBy->currentText(), filter(), lang()).period;
}

void TimeTab::CmdPrintTimeSpent_Click()
{
    // The heading is taken from the controls as they stand. For person and dates this agrees with
    // the rows, because DetectChange hides the print button when they differ from those last read.
    const TimeReportTitle heading =
        TimeReportTitle::of(ComboTimeWorkedBy->currentText(), filter(), lang());
    const QString folder =
        shared_windows::UserOutputFolder(shared_windows::report_folders::kTimeByActivity);
    if (!QDir(folder).exists()) {
        core::ShowMessage(text(T::ReportFolderFailed) + folder, core::MsgIcon::Critical);
        return;
    }
    QString path = shared_windows::ReportFilePath(folder, heading.title, heading.period);
    // A report that could not be opened leaves lastReportPath_ on the previous one.
    if (!shared_windows::OpenHtmlReport(path, heading.title, heading.period))
        return;
    shared_windows::ReportGrid grid;
    grid.width = gridTemps->width();
    grid.columnFooters = true;
    QHeaderView* h = gridTemps->horizontalHeader();
    const int n = header_->columnCount();
    // Hidden columns are passed along with their flag, so that cell c of each row still belongs to
    // column c.
    for (int c = 0; c < n; ++c) {
        shared_windows::ReportColumn rc;
        rc.caption = header_->caption(c);
        rc.visible = !gridTemps->isColumnHidden(c);
        rc.width = gridTemps->columnWidth(c);
        // Columns are added in field order, and this number, counted from 1, carries their order
        // on screen.
        rc.displayPosition = h->visualIndex(c) + 1;
        const Qt::Alignment a = model_->columnSpec(c).alignment;
        // The alignment is a set of flags, so each is tested by its bit; anything neither right
        // nor centred becomes 0.
        rc.alignment = (a & Qt::AlignRight)     ? shared_windows::kAlignRight
                       : (a & Qt::AlignHCenter) ? shared_windows::kAlignCenter
                                                : 0;
        rc.footerText = footerText(c);
        rc.footerAlignment = rc.alignment;
        grid.columns << rc;
    }
    for (int r = 0; r < header_->rowCount(); ++r) {
        QStringList cells;
        // Reading through header_ with the default role gives the display text of each cell and
        // not the raw field value.
        for (int c = 0; c < n; ++c)
            cells << header_->data(header_->index(r, c)).toString();
        grid.rows << cells;
    }
    shared_windows::WriteGridHtml(grid);
    shared_windows::WriteHtml(QStringLiteral("</tr></table>"));
    shared_windows::CloseHtmlReport();
    lastReportPath_ = path;
    if (!path.isEmpty())
        shared_windows::ShowHtmlReport(host_, path, heading.title);
}

} // namespace quorvane::activities
