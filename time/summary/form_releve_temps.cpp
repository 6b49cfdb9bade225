#include "time/summary/form_releve_temps.h"

#include "core/ui/command_guard.h"
#include "core/ui/field_leaving.h"
#include "core/ui/grid_footer.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/values/date_refusal.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "shared_windows/calendar/form_calendar.h"
#include "shared_windows/reports/html_report_writer.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/user_output_folder.h"
#include "time/summary/form_releve_temps_texts.h"
#include "time/summary/form_time_sheet_summary_parts.h"
#include "time/summary/summary_grid_report.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace quorvane::timesheets
{

using core::TwipsToPixels;
using T = ReleveText;
using namespace summary_parts;

namespace
{
QString text(T id)
{
    return ReleveTextOf(id);
}
} // namespace

FormReleveTemps::FormReleveTemps(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QStringLiteral("ReleveTemps"), host, parent), logic_(core::Session())
{
    setObjectName(QString::fromLatin1(kWindowName));
    build();
    connectControls();
}

void FormReleveTemps::build()
{
    setFixedSize(TwipsToPixels(9135), TwipsToPixels(5205));
    lblShow = named(new QLabel, "lblShow", this);
    place(lblShow, 60, 60, 2100, 255);
    OptionVacances = named(new QRadioButton, "OptionVacances", this);
    place(OptionVacances, 2160, 30, 1500, 285);
    OptionMaladie = named(new QRadioButton, "OptionMaladie", this);
    place(OptionMaladie, 3660, 30, 1300, 285);
    OptionFormation = named(new QRadioButton, "OptionFormation", this);
    place(OptionFormation, 4960, 30, 1500, 285);
    OptionOverTime = named(new QRadioButton, "OptionOverTime", this);
    place(OptionOverTime, 6460, 30, 1300, 285);
    OptionVacances->setChecked(true);
    cmdReport = named(new QPushButton, "cmdReport", this);
    place(cmdReport, 7980, 15, 1005, 315);
    cmdReport->hide();

    gridTemps = named(new QTableView, "gridTemps", this);
    place(gridTemps, 60, 360, 8925, 4395 - 330);
    gridTemps->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridTemps->setSelectionMode(QAbstractItemView::SingleSelection);
    gridTemps->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridTemps->verticalHeader()->hide();
    gridTemps->setStyleSheet(QStringLiteral(
        "QTableView { selection-background-color: rgb(255,255,192); selection-color: black; }"));
    gridTemps->hide();
    model_ = new core::RecordsetModel(core::Session(), this);
    model_->setColumnSpecs(logic_.columnSpecs());
    model_->setSortHeaderColours(QColor(255, 0, 0), QColor(0, 0, 255));
    model_->setDefaultSort(QString());
    model_->applyTo(*gridTemps);
    footer_ = new core::GridFooter(*gridTemps, this);
    place(footer_, 60, 360 + 4395 - 330, 8925, 330);
    footer_->hide();

    lblDateAdjust = named(new QLabel, "lblDateAdjust", this);
    place(lblDateAdjust, 120, 4800, 1500, 195);
    txtDateAdjust = named(new QLineEdit, "txtDateAdjust", this);
    place(txtDateAdjust, 60, 4995, 1500, 315);
    txtDateAdjust->setAlignment(Qt::AlignCenter);
    txtDateAdjust->setMaxLength(100);
    lblAdjust = named(new QLabel, "lblAdjust", this);
    txtAdjust = named(new QLineEdit, "txtAdjust", this);
    txtAdjust->setAlignment(Qt::AlignCenter);
    txtAdjust->setMaxLength(100);
    CmdSaveAdjust = named(new QPushButton, "CmdSaveAdjust", this);
    for (QWidget* w : {static_cast<QWidget*>(lblDateAdjust), static_cast<QWidget*>(txtDateAdjust),
                       static_cast<QWidget*>(lblAdjust), static_cast<QWidget*>(txtAdjust),
                       static_cast<QWidget*>(CmdSaveAdjust)})
        w->hide();

    cmdRefresh = named(new QPushButton, "cmdRefresh", this);
    cmdRefresh->hide();
    txtContactNumber = named(new QLineEdit, "txtContactNumber", this);
    txtContactNumber->hide();
    txtFullName = named(new QLineEdit, "txtFullName", this);
    txtFullName->hide();
}

void FormReleveTemps::connectControls()
{
    const auto guarded = [](std::function<void()> f) { return [f] { core::GuardCommand(f); }; };
    connect(cmdRefresh, &QPushButton::clicked, this, guarded([this] { CmdRefresh_Click(); }));
    connect(cmdReport, &QPushButton::clicked, this, guarded([this] { cmdReport_Click(); }));
    connect(CmdSaveAdjust, &QPushButton::clicked, this, guarded([this] { CmdSaveAdjust_Click(); }));
    const QList<QPair<QRadioButton*, TimeBank>> options{{OptionVacances, TimeBank::Vacation},
                                                        {OptionMaladie, TimeBank::SickTime},
                                                        {OptionFormation, TimeBank::Training},
                                                        {OptionOverTime, TimeBank::OverTime}};
    for (const auto& [option, bank] : options) {
        connect(option, &QRadioButton::toggled, this, [this, bank = bank](bool on) {
            if (on)
                core::GuardCommand([this, bank] { Option_Click(bank); });
        });
    }
    connect(txtDateAdjust, &QLineEdit::returnPressed, txtAdjust,
            [this] { txtAdjust->setFocus(Qt::OtherFocusReason); });
    connect(txtDateAdjust, &QLineEdit::editingFinished, this,
            guarded([this] { txtDateAdjust_LostFocus(); }));
    connect(txtAdjust, &QLineEdit::returnPressed, CmdSaveAdjust,
            [this] { CmdSaveAdjust->setFocus(Qt::OtherFocusReason); });
    connect(txtAdjust, &QLineEdit::editingFinished, this,
            guarded([this] { txtAdjust_LostFocus(); }));
    connect(gridTemps, &QTableView::clicked, this, [this](const QModelIndex& index) {
        core::GuardCommand([this, index] { gridTemps_RowClick(index.row()); });
    });
}

void FormReleveTemps::Form_Language()
{
    lblShow->setText(text(T::ShowSummaryOf));
    OptionVacances->setText(text(T::Vacation));
    OptionMaladie->setText(text(T::SickTime));
    OptionFormation->setText(text(T::Training));
    OptionOverTime->setText(text(T::OverTime));
    cmdReport->setText(text(T::Report));
    lblDateAdjust->setText(text(T::EffectiveDate));
    lblAdjust->setText(text(T::Hours));
    CmdSaveAdjust->setText(logic_.adjustCaption());
    gridTemps->setToolTip(text(T::GridTip));
    model_->retranslate();
}

void FormReleveTemps::Form_Load()
{
    // The frame around the window is what moves in the client area.
    QWidget* frame = parentWidget();
    if (QWidget* area = frame ? frame->parentWidget() : nullptr)
        frame->move(qMax(0, (area->width() - frame->width()) / 2),
                    qMax(0, (area->height() - frame->height()) / 2));
}

// The effective date of an adjustment is picked in the date picker, which is brought up with
// the window; its picks come here while this window is the last one activated.
void FormReleveTemps::Form_Activate()
{
    QWidget* picker =
        host().FindChildWindow(QString::fromLatin1(shared_windows::FormCalendar::kWindowName));
    if (picker && picker->isVisible())
        return;
    shared_windows::ShowDatePicker(host());
    core::Session().CurrentWindowName = windowName();
    raise();
}

bool FormReleveTemps::Form_Unload()
{
    core::Session().CurrentWindowName = QStringLiteral("None");
    return true;
}

void FormReleveTemps::open(const QString& contactNumber, const QString& fullName, bool mayAdjust)
{
    txtContactNumber->setText(contactNumber);
    txtFullName->setText(fullName);
    setWindowTitle(text(T::CaptionFor) + fullName.trimmed());
    logic_.setMayAdjust(mayAdjust);
    explicitRight_ = true;
    CmdRefresh_Click();
    explicitRight_ = false;
}

void FormReleveTemps::CmdRefresh_Click()
{
    logic_.setEmployee(txtContactNumber->text(), txtFullName->text());
    // An opener that says nothing leaves the session's own rule.
    if (!explicitRight_)
        logic_.setMayAdjust(FormReleveTempsLogic::DefaultMayAdjust(core::Session()));
    ShowTimeSummary();
}

void FormReleveTemps::Option_Click(TimeBank bank)
{
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    logic_.setBank(bank);
    ShowTimeSummary();
}

void FormReleveTemps::showAdjustRow()
{
    const bool overtime = logic_.bank() == TimeBank::OverTime;
    place(txtAdjust, overtime ? 3180 : 2040, 4995, 1080, 315);
    place(lblAdjust, overtime ? 3240 : 2100, 4800, 900, 195);
    place(CmdSaveAdjust, overtime ? 4380 : 3240, 4860, 3000, 450);
    CmdSaveAdjust->setText(logic_.adjustCaption());
    txtAdjust->clear();
    // Offered only to those the opener lets adjust; out of reach of mouse and keyboard else.
    const bool offered = logic_.mayAdjust();
    for (QWidget* w : {static_cast<QWidget*>(lblDateAdjust), static_cast<QWidget*>(txtDateAdjust),
                       static_cast<QWidget*>(lblAdjust), static_cast<QWidget*>(txtAdjust),
                       static_cast<QWidget*>(CmdSaveAdjust)}) {
        w->setVisible(offered);
        w->setEnabled(offered);
    }
    setFixedHeight(TwipsToPixels(offered ? 5760 : 5205));
}

void FormReleveTemps::ShowTimeSummary()
{
    const WaitPointer wait;
    cmdReport->show();
    showAdjustRow();
    logic_.ShowTimeSummary();
    model_->setSort(core::GridSort());
    model_->setColumnSpecs(logic_.columnSpecs());
    model_->setRecordset(logic_.rows());
    gridTemps->show();
    footer_->show();
    GridTempsReset();
    repaintNow();
    if (logic_.mayAdjust())
        txtDateAdjust->setFocus(Qt::OtherFocusReason);
}

void FormReleveTemps::GridTempsReset()
{
    model_->applyTo(*gridTemps);
    QHeaderView* header = gridTemps->horizontalHeader();
    for (int c = 0; c < model_->columnCount(); ++c)
        header->setSectionResizeMode(c, QHeaderView::Fixed);
    footer_->clear();
    footer_->setText(0, text(T::Totals), Qt::AlignRight);
    footer_->setText(1, logic_.creditFooter(), Qt::AlignRight);
    footer_->setText(2, logic_.takenFooter(), Qt::AlignRight);
    footer_->setText(3, logic_.balanceFooter(), Qt::AlignCenter,
                     logic_.balanceIsExcess() ? QColor(255, 0, 0) : QColor(0, 0, 0));
    if (model_->rowCount() > 0)
        gridTemps->scrollTo(model_->index(0, 0));
}

void FormReleveTemps::gridTemps_RowClick(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    const QDate day = QDate::fromString(model_->row(row).dateText(QStringLiteral("PeriodStart")),
                                        QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return;
    const WaitPointer wait;
    QWidget* sheet = host().ShowChildWindow(QStringLiteral("GesTempsForm"));
    if (!sheet) {
        core::ShowAvailableSoon();
        return;
    }
    OpenWeekInTimeSheet(sheet, day.addDays(1).toString(QStringLiteral("yyyy-MM-dd")),
                        logic_.contactNumber());
}

void FormReleveTemps::txtDateAdjust_LostFocus()
{
    const std::optional<QString> date = FormReleveTempsLogic::DateOnLeaving(txtDateAdjust->text());
    if (!date) {
        core::RefuseField(txtDateAdjust,
                          core::DateRefusal(core::Session().MsgInvalidDate, txtDateAdjust->text(),
                                            core::Session().isFrench()));
        return;
    }
    txtDateAdjust->setText(*date);
}

void FormReleveTemps::txtAdjust_LostFocus()
{
    txtAdjust->setText(FormReleveTempsLogic::HoursOnLeaving(txtAdjust->text()));
}

void FormReleveTemps::CmdSaveAdjust_Click()
{
    txtDateAdjust->setText(txtDateAdjust->text().trimmed());
    const AdjustOutcome done = logic_.CmdSaveAdjust(txtDateAdjust->text(), txtAdjust->text());
    if (done != AdjustOutcome::Saved)
        return; // both boxes keep what was typed
    model_->setSort(core::GridSort());
    model_->setRecordset(logic_.rows());
    GridTempsReset();
    txtAdjust->clear();
}

void FormReleveTemps::cmdReport_Click()
{
    lastReport_ = WriteGridReport(
        host(), shared_windows::UserOutputFolder(shared_windows::report_folders::kTimeManagement),
        logic_.reportTitle(), QString(), *gridTemps, footer_);
}

} // namespace quorvane::timesheets
