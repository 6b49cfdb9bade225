/*
 * Shows and edits the working time of one employee, by day, week or month, beside two month
 * calendars. Clicks go to logic_, which holds the chosen employee, the selected day and the
 * rights; showDay, showWeek and showEmployees put rows and totals on the controls. isLoading_ is
 * set while code fills controls, so that the time rules and view options do not take this for user
 * input. selectedEntryID_ tells whether saving changes an entry or adds one. The window must be
 * built before its signals are connected, and Form_Activate makes the first selection.
 */
#include "time/ges_temps_form.h"
#include "time/ges_temps_form_parts.h"

#include "core/ui/command_guard.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/ui/window_registry.h"
#include "core/values/bilingual_text.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"
#include "shared_windows/html_report_writer.h"
#include "shared_windows/savoir_form.h"
#include "shared_windows/user_output_folder.h"
#include "time/ges_temps_form_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

namespace quorvane::timesheets
{

using core::BilingualText;
using core::ColumnFormat;
using core::ColumnSpec;
using core::TwipsToPixels;

GesTempsForm::GesTempsForm(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QString::fromLatin1(kWindowName), host, parent),
      logic_(core::Session(), *this)
{
    setObjectName(QString::fromLatin1(kWindowName));
    setFixedSize(TwipsToPixels(10905), TwipsToPixels(5955));
    setWindowTitle(QStringLiteral("-"));
    // connectControls uses the pointers that build() fills, so this order must stay.
    build();
    connectControls();
}

void GesTempsForm::buildWeekFrame()
{
    FrameTempsSemaine = named(new QFrame, QStringLiteral("FrameTempsSemaine"));
    place(FrameTempsSemaine, FrameTemps, 90, 3225, 8175, 1860);
    FrameTempsSemaine->hide();
    QWidget* f = FrameTempsSemaine;
    const int columns[8] = {120, 840, 1560, 2280, 3000, 3720, 4440, 5160};
    // Column 0 gives slot 1, column 6 slot 7 and column 7 slot 0. showWeek relies on this: index 0
    // is the total and 1 to 7 are the days. The headings keep the plain column number, 0 to 7
    // above and 8 to 15 below.
    for (int i = 0; i < 8; ++i) {
        lblTotals[i] = heading(f, QStringLiteral("lblTotals%1").arg(i), columns[i], 240, 600, 255);
        lblTotals[8 + i] =
            heading(f, QStringLiteral("lblTotals%1").arg(8 + i), columns[i], 1185, 600, 255);
        // Sunday to Saturday in the first seven columns, the total last.
        const int slot = i == 7 ? 0 : i + 1;
        lblTempsRegParJour[slot] = valueBox(f, QStringLiteral("lblTempsRegParJour%1").arg(slot),
                                            columns[i], 480, 600, 255, Qt::white);
        lblOverTimeParJour[slot] = valueBox(f, QStringLiteral("lblOverTimeParJour%1").arg(slot),
                                            columns[i], 780, 600, 255, Qt::white, kBlue);
        lblAdminTime[slot] = valueBox(f, QStringLiteral("lblAdminTime%1").arg(slot), columns[i],
                                      1410, 600, 255, kGrey);
    }
    lblTotals[19] = heading(f, QStringLiteral("lblTotals19"), 4920, 1635, 1035, 255);
    lblTotals[16] = heading(f, QStringLiteral("lblTotals16"), 5790, 240, 1035, 255);
    lblWeekTotalTime =
        valueBox(f, QStringLiteral("lblWeekTotalTime"), 5910, 480, 810, 255, Qt::white, kRed);
    lblTotals[17] = heading(f, QStringLiteral("lblTotals17"), 5820, 795, 975, 195);
    lblTotals[18] = heading(f, QStringLiteral("lblTotals18"), 5940, 1185, 720, 255);
    lblMontantTotal =
        valueBox(f, QStringLiteral("lblMontantTotal"), 5910, 1410, 810, 255, Qt::white, kRed);
    // Boxes 0 and 2 have the same place. Box 3 lies under the buttons placed at 1320, which is why
    // showReviewButtons hides it when one of them is visible.
    const int statusTop[4] = {180, 870, 180, 1350};
    const int statusHeight[4] = {645, 435, 645, 435};
    for (int i = 0; i < 4; ++i) {
        lblTimeSheetStatus[i] = valueBox(f, QStringLiteral("lblTimeSheetStatus%1").arg(i), 6930,
                                         statusTop[i], 1155, statusHeight[i], kGrey);
        lblTimeSheetStatus[i]->setWordWrap(true);
        lblTimeSheetStatus[i]->hide();
    }
    CmdSigner = named(new QPushButton, QStringLiteral("CmdSigner"));
    // The sign, approve and authorize buttons share one place; the rights in logic_ decide in
    // showReviewButtons which of them appear.
    place(CmdSigner, f, 6930, 1320, 1155, 405);
    CmdApprove = named(new QPushButton, QStringLiteral("CmdApprove"));
    place(CmdApprove, f, 6930, 1320, 1170, 465);
    cmdAuthorize = named(new QPushButton, QStringLiteral("cmdAuthorize"));
    place(cmdAuthorize, f, 6930, 1320, 1170, 465);
    CmdReject = named(new QPushButton, QStringLiteral("CmdReject"));
    place(CmdReject, f, 6930, 960, 1170, 300);
    cmdRefuse = named(new QPushButton, QStringLiteral("cmdRefuse"));
    place(cmdRefuse, f, 6930, 600, 1170, 300);
    for (QPushButton* b : {CmdApprove, cmdAuthorize, CmdReject, cmdRefuse})
        b->hide();
}

void GesTempsForm::connectControls()
{
    // The member pointer is captured by value in both lambdas, since the local variable is gone by
    // the time of the click.
    auto guarded = [this](QPushButton* b, void (GesTempsForm::*slot)()) {
        connect(b, &QPushButton::clicked, this,
                [this, slot] { core::GuardCommand([this, slot] { (this->*slot)(); }); });
    };
    guarded(cmdSelectEmploye, &GesTempsForm::cmdSelectEmploye_Click);
    guarded(cmdShowTimeSheet, &GesTempsForm::cmdShowTimeSheet_Click);
    guarded(CmdTempsJour, &GesTempsForm::CmdTempsJour_Click);
    guarded(CmdTempsSemaine, &GesTempsForm::CmdTempsSemaine_Click);
    guarded(CmdSave, &GesTempsForm::CmdSave_Click);
    guarded(CmdDeleteTime, &GesTempsForm::CmdDeleteTime_Click);
    guarded(cmdSaveReference, &GesTempsForm::cmdSaveReference_Click);
    guarded(CmdHorloge, &GesTempsForm::CmdHorloge_Click);
    guarded(CmdCancel, &GesTempsForm::clearEditor);
    guarded(CmdPrintScreen, &GesTempsForm::weekReport);
    connect(CmdSigner, &QPushButton::clicked, this, [this] { review(&GesTempsFormLogic::sign); });
    connect(CmdApprove, &QPushButton::clicked, this,
            [this] { review(&GesTempsFormLogic::approve); });
    connect(cmdAuthorize, &QPushButton::clicked, this,
            [this] { review(&GesTempsFormLogic::authorize); });
    connect(CmdReject, &QPushButton::clicked, this,
            [this] { review(&GesTempsFormLogic::sendBack); });
    connect(cmdRefuse, &QPushButton::clicked, this, [this] { review(&GesTempsFormLogic::refuse); });
    connect(cmdSaveYellowSticker, &QPushButton::clicked, this,
            [this] { core::GuardCommand([this] { logic_.saveNote(txtYellowSticker->text()); }); });
    connect(cmdApproveTimeSheetSummary, &QPushButton::clicked, this,
            [this] { openLinked(QStringLiteral("FormTimeSheetSummary")); });
    connect(cmdShowReleves, &QPushButton::clicked, this,
            [this] { openLinked(QStringLiteral("FormReleveTemps")); });
    // activated comes from a choice by the user and not from setCurrentIndex, so showEmployees can
    // fill the box without starting a selection.
    connect(ComboEmployeeName, qOverload<int>(&QComboBox::activated), this,
            [this](int) { cmdSelectEmploye->click(); });
    // Unlike activated, currentIndexChanged also fires when code moves the month, so the day
    // panels follow in both cases.
    for (int c = 0; c < 2; ++c)
        connect(cmbMonth[c], qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this, c](int) { monthChosen(c); });
    // Panels 0 to 41 belong to the upper calendar and 42 to 83 to the lower one; dayClicked
    // divides by 42 to tell them apart.
    for (int k = 0; k < 84; ++k)
        connect(pnlDay[k], &QPushButton::clicked, this, [this, k] { dayClicked(k); });
    // A shown week turns at once into its month, and back.
    for (QRadioButton* option : {OptionByWeek, OptionByMonth})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // Changing the option fires toggled twice, once for the button going off and once for
            // the one going on; testing on lets a single refresh through.
            if (on && !isLoading_ && logic_.weeklySide())
                CmdTempsSemaine->click();
        });
    // The time rules keep start, end and duration consistent.
    auto onStart = [this](int) {
        if (!isLoading_)
            applyTimes(TimeRules::startChanged(editorTimes()));
    };
    auto onEnd = [this](int) {
        if (!isLoading_)
            applyTimes(TimeRules::endChanged(editorTimes()));
    };
    connect(ComboHeureDebut, qOverload<int>(&QComboBox::activated), this, onStart);
    connect(ComboMinutesDebut, qOverload<int>(&QComboBox::activated), this, onStart);
    connect(ComboHeureFin, qOverload<int>(&QComboBox::activated), this, onEnd);
    connect(ComboMinutesFin, qOverload<int>(&QComboBox::activated), this, onEnd);
    connect(ComboDuree, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (!isLoading_)
            applyTimes(TimeRules::durationChosen(editorTimes()));
    });
    // editingFinished comes with Enter or when the field loses the focus, so a half-typed duration
    // is not judged.
    connect(ComboDuree->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (isLoading_)
            return;
        RuleOutcome out = TimeRules::durationTyped(editorTimes());
        // An empty duration stays empty, and one that goes over the day is passed on as the rule
        // returned it.
        if (!out.overDay && !out.times.duration.trimmed().isEmpty())
            out.times.duration = TimeRules::normalisedDuration(out.times.duration);
        applyTimes(out);
    });
    connect(CheckOvertime, &QCheckBox::toggled, this, [this](bool on) {
        // The rate options matter for overtime alone. This handler does not look at isLoading_, so
        // they also appear and vanish when entryChosen or clearEditor sets the box.
        lblRealTime->setVisible(on);
        for (QRadioButton* r : OptionRealTime)
            r->setVisible(on);
    });
    connect(TxtDescription, &QPlainTextEdit::textChanged, this, [this] {
        // At most 250 characters, as the column holds.
        const QString t = TxtDescription->toPlainText();
        if (t.size() > 250) {
            // setPlainText fires this signal again; the second pass finds 250 characters and
            // stops. It also puts the cursor at the start, hence the move to the end.
            TxtDescription->setPlainText(t.left(250));
            TxtDescription->moveCursor(QTextCursor::End);
        }
    });
    connect(GridTemps, &QTableView::clicked, this,
            [this](const QModelIndex& i) { entryChosen(i.row()); });
    connect(Timer1, &QTimer::timeout, this, &GesTempsForm::stopwatchTick);
}

void GesTempsForm::Form_Language()
{
    const QString lang = core::Session().UiLanguage;
    for (const Caption& c : Captions()) {
        // Controls are found by object name. A name that finds nothing gives a null pointer, which
        // the casts below pass through without effect.
        QWidget* w = c.control == objectName() ? this : findChild<QWidget*>(c.control);
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(c.text.in(lang));
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(c.text.in(lang));
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(c.text.in(lang));
    }
    for (const Caption& c : Tooltips())
        if (QWidget* w = findChild<QWidget*>(c.control))
            w->setToolTip(c.text.in(lang));
    // Fourteen labels share seven initials, one set for each calendar: label 9 takes initial 2.
    for (int i = 0; i < 14; ++i)
        lblDayID[i]->setText(kDayInitials[i % 7].in(lang));
    entryModel_->retranslate();
    activityModel_->retranslate();
}

void GesTempsForm::Form_Load()
{
    if (QWidget* area = parentWidget() ? parentWidget()->parentWidget() : nullptr)
        move((area->width() - width()) / 2, (area->height() - height()) / 2 + TwipsToPixels(150));
    const bool french = core::Session().isFrench();
    // The lists reach twenty years beyond today.
    const int lastYear = QDate::currentDate().year() + 20;
    // Kept as a member because placeCalendars looks up the position of a day in this list later
    // on.
    upperMonths_ = MonthList(lastYear, french, false);
    isLoading_ = true;
    cmbMonth[0]->addItems(upperMonths_);
    cmbMonth[1]->addItems(MonthList(lastYear, french, true));
    // Filling an empty combo box makes its first item current; -1 takes that back until
    // placeCalendars sets the real month.
    cmbMonth[0]->setCurrentIndex(-1);
    cmbMonth[1]->setCurrentIndex(-1);
    for (QComboBox* b : {ComboHeureDebut, ComboHeureFin})
        b->addItems(numberItems(23));
    for (QComboBox* b : {ComboMinutesDebut, ComboMinutesFin})
        b->addItems(numberItems(59));
    // The prefix of the current team decides which list of durations is offered.
    const bool quarter = core::DeploymentSettings::instance().matchesPrefix(
        QStringLiteral("QuarterHourTeamPrefixes"), core::Session().CurrentTeam);
    ComboDuree->addItems(DurationList(quarter));
    ComboDuree->setCurrentIndex(-1);
    ComboDuree->setEditText(QString());
    isLoading_ = false;
}

void GesTempsForm::Form_Activate()
{
    if (windowActivated_)
        return;
    // Set before logic_.activate(), so a failed activation is not tried again when the window
    // comes back to the front.
    windowActivated_ = true;
    if (!logic_.activate())
        return;
    CheckTAX1applies->setText(logic_.tax1Caption());
    CheckTAX2applies->setText(logic_.tax2Caption());
    // A tax with a zero rate has no box to tick.
    CheckTAX1applies->setVisible(!logic_.tax1Rate().isZero());
    CheckTAX2applies->setVisible(!logic_.tax2Rate().isZero());
    cmdApproveTimeSheetSummary->setVisible(
        HasTimeSheetViewingFlag(core::Session().UserPermissions));
    // Comes last: it places the calendars and loads the time of the employee that is current in
    // the combo box, if there is one.
    cmdSelectEmploye->click();
}

void GesTempsForm::showEmployees(const QList<EmployeeEntry>& employees, int chosen)
{
    isLoading_ = true;
    ComboEmployeeName->clear();
    // The order must stay that of logic_.employees(), since the position in the box is used as an
    // index into that list. The contact number travels as item data and is read back by
    // openLinked.
    for (const EmployeeEntry& e : employees)
        ComboEmployeeName->addItem(e.name, e.contactNumber);
    ComboEmployeeName->setCurrentIndex(chosen);
    isLoading_ = false;
}

void GesTempsForm::cmdSelectEmploye_Click()
{
    if (ComboEmployeeName->currentIndex() < 0)
        return;
    // The calendars are set from the day already selected in logic_; choosing another employee
    // here does not pass a new day.
    placeCalendars();
    logic_.choose(ComboEmployeeName->currentIndex());
}

void GesTempsForm::cmdShowTimeSheet_Click()
{
    // A label that holds no readable date falls back on the day selected in logic_.
    const QDate day = QDate::fromString(LblSelectedDate->text(), QStringLiteral("yyyy-MM-dd"));
    // When this is refused, the combo box and the calendars stay on the employee and day shown
    // before.
    if (!logic_.showTimeSheet(txtContactNumber->text(), day.isValid() ? day : logic_.selectedDay()))
        return;
    isLoading_ = true;
    ComboEmployeeName->setCurrentIndex(logic_.chosen());
    isLoading_ = false;
    placeCalendars();
}

// The entry point for showing a given employee and day from outside the window. It returns false
// when logic_ refuses; the date label and contact number then keep the requested values, while the
// combo box and calendars stay unchanged.
bool GesTempsForm::showWeekOf(const QString& employeeId, const QDate& date)
{
    LblSelectedDate->setText(date.toString(QStringLiteral("yyyy-MM-dd")));
    txtContactNumber->setText(employeeId);
    if (!logic_.showTimeSheet(employeeId, date.isValid() ? date : logic_.selectedDay()))
        return false;
    isLoading_ = true;
    ComboEmployeeName->setCurrentIndex(logic_.chosen());
    isLoading_ = false;
    placeCalendars();
    return true;
}

void GesTempsForm::placeCalendars()
{
    const QDate day = logic_.selectedDay();
    LblSelectedDate->setText(day.toString(QStringLiteral("yyyy-MM-dd")));
    const CalendarPlacement at = PlaceCalendars(upperMonths_, cmbMonth[1]->count(), day);
    isLoading_ = true;
    cmbMonth[0]->setCurrentIndex(at.upper);
    cmbMonth[1]->setCurrentIndex(at.lower);
    isLoading_ = false;
    // Called directly because setCurrentIndex gives no signal when the month stays the same, yet
    // the selected day may have moved within it and the bold number with it.
    monthChosen(0);
    monthChosen(1);
}

void GesTempsForm::monthChosen(int calendar)
{
    // " yyyy-mm..." : the year and month of an item.
    const QString item = cmbMonth[calendar]->currentText();
    // Characters 1 to 4 are the year and 6 to 7 the month. With no current item the text is empty,
    // the date is invalid and all 42 panels are hidden.
    const QDate first(item.mid(1, 4).toInt(), item.mid(6, 2).toInt(), 1);
    calendarMonth_[calendar] = first;
    const std::array<int, 42> cells =
        first.isValid() ? CalendarCells(first.year(), first.month()) : std::array<int, 42>{};
    const QDate selected = logic_.selectedDay();
    for (int k = 0; k < 42; ++k) {
        QPushButton* p = pnlDay[calendar * 42 + k];
        p->setVisible(cells[k] != 0);
        p->setText(cells[k] ? QString::number(cells[k]) : QString());
        // Cells hold the day number, or 0 outside the month. Day 1 is first itself, hence the
        // minus 1.
        const bool isSelected = cells[k] && first.addDays(cells[k] - 1) == selected;
        QFont f = p->font();
        f.setBold(isSelected);
        p->setFont(f);
    }
}

void GesTempsForm::dayClicked(int panel)
{
    // Panel 50 belongs to calendar 1, as 50 / 42 is 1.
    const int calendar = panel / 42;
    const int dayNumber = pnlDay[panel]->text().toInt();
    const QDate month = calendarMonth_[calendar];
    // An empty panel text reads as 0 and is ignored.
    if (!month.isValid() || dayNumber <= 0)
        return;
    if (windowActivated_)
        core::PlaySoundFile(QStringLiteral("Vovuvi Default.wav"));
    const QDate day = month.addDays(dayNumber - 1);
    // logic_ must have the new day before monthChosen runs, as that is where the bold number is
    // taken from. Both calendars are redrawn, since the former day may lie in the other one.
    logic_.selectDay(day);
    LblSelectedDate->setText(day.toString(QStringLiteral("yyyy-MM-dd")));
    monthChosen(0);
    monthChosen(1);
}

// The button of the view on screen is written in red, the other one in black.
void GesTempsForm::paintViewMarker(bool weekly)
{
    setTextColour(CmdTempsJour, weekly ? Qt::black : kRed);
    setTextColour(CmdTempsSemaine, weekly ? kRed : Qt::black);
}

void GesTempsForm::CmdTempsJour_Click()
{
    logic_.showDay();
}

void GesTempsForm::CmdTempsSemaine_Click()
{
    // One button serves both periods; the option buttons decide between month and week at each
    // click.
    if (OptionByMonth->isChecked())
        logic_.showMonth();
    else
        logic_.showWeek();
}

void GesTempsForm::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void GesTempsForm::showActivities(const core::Recordset& activities)
{
    activityModel_->setRecordset(activities);
    // The rows have been replaced, so a selection made in the former list would no longer name the
    // same activity.
    GridTaches->clearSelection();
}

void GesTempsForm::showDay(const core::Recordset& rows, const DayTotals& totals, bool locked,
                           const QString& signedNotice)
{
    // Swaps the week controls for those of the day. The first grid column is hidden here and shown
    // again by showWeek, which uses the same grid and model.
    paintViewMarker(false);
    FrameTemps->show();
    FrameTempsSemaine->hide();
    FrameTempsJour->show();
    FrameTotaux->show();
    GridTemps->setColumnHidden(0, true);
    entryModel_->setRecordset(rows);
    lblTotalRegulier->setText(hoursText(totals.regular));
    lblTotalOvertime->setText(hoursText(totals.overtime));
    lblTotalOvertimeDue->setText(hoursText(totals.overtimeDue));
    lblTotalAmount->setText(totals.expenses.toText());
    txtStatusTip->setText(signedNotice);
    txtStatusTip->setVisible(!signedNotice.isEmpty());
    // A locked day can be read but not edited, as the whole day frame is disabled.
    FrameTempsJour->setEnabled(!locked);
    CmdPrintScreen->setText(core::Session().isFrench() ? QStringLiteral(" PrtScr")
                                                       : QStringLiteral("PrtScr"));
    // The former entry is no longer the chosen one. Without this reset, editorInput would hand its
    // number to the next save and change it instead of adding a new entry. The fields keep what
    // was typed.
    selectedEntryID_.reset();
    CmdDeleteTime->hide();
    CmdSave->setText(BilingualText{QStringLiteral("Ajouter"), QStringLiteral("Add")}.text());
}

void GesTempsForm::showWeek(const core::Recordset& rows, const PeriodTotals& totals,
                            const SheetState& sheet)
{
    paintViewMarker(true);
    FrameTemps->show();
    FrameTempsJour->hide();
    FrameTotaux->hide();
    // The frame must be shown before showReviewButtons is called at the end, because isVisible()
    // is false for a button inside a hidden frame.
    FrameTempsSemaine->show();
    txtStatusTip->hide();
    CmdPrintScreen->setText(
        BilingualText{QStringLiteral("Rapport"), QStringLiteral("Report")}.text());
    GridTemps->setColumnHidden(0, false);
    entryModel_->setRecordset(rows);
    for (int d = 1; d <= 7; ++d) {
        lblTempsRegParJour[d]->setText(hoursText(totals.dayRegular[d]));
        lblOverTimeParJour[d]->setText(hoursText(totals.dayOvertime[d]));
        // The lower row is indexed by kind of administrative time and not by day, although it
        // stands in the same columns.
        lblAdminTime[d]->setText(hoursText(totals.adminKind[d]));
    }
    lblTempsRegParJour[0]->setText(hoursText(totals.regular));
    // The total column gives the overtime due and not the sum of the daily overtime beside it.
    lblOverTimeParJour[0]->setText(hoursText(totals.overtimeDue));
    lblAdminTime[0]->setText(hoursText(totals.adminKind[0]));
    lblWeekTotalTime->setText(hoursText(totals.allMinutes));
    lblMontantTotal->setText(totals.expenses.toText());
    using T = GesTempsText;
    const auto status = [&](int i, T text, const QString& when) {
        lblTimeSheetStatus[i]->setText(GesTempsTextOf(text) + when);
        lblTimeSheetStatus[i]->setVisible(true);
    };
    // Hidden first, so that no status of the sheet shown before remains.
    for (QLabel* l : lblTimeSheetStatus)
        l->hide();
    if (sheet.isSigned)
        status(0, T::SignedOn, sheet.dateSigned);
    // Approval and its rejection share box 1, authorization and its refusal box 3. If both flags
    // are set, the positive one is shown.
    if (sheet.approved)
        status(1, T::ApprovedOn, sheet.dateReviewed);
    else if (sheet.rejected)
        status(1, T::RevisionRequestedOn, sheet.dateReviewed);
    if (sheet.authorized)
        status(3, T::AuthorizedOn, sheet.dateAuthorized);
    else if (sheet.refused)
        status(3, T::RefusedOn, sheet.dateAuthorized);
    txtYellowSticker->setText(sheet.note);
    showReviewButtons();
}

void GesTempsForm::showReviewButtons()
{
    CmdSigner->setVisible(logic_.canSign());
    CmdApprove->setVisible(logic_.canApprove());
    // Sending back goes with the right to approve, and refusing with the right to authorize.
    CmdReject->setVisible(logic_.canApprove());
    cmdAuthorize->setVisible(logic_.canAuthorize());
    cmdRefuse->setVisible(logic_.canAuthorize());
    // A status box gives way to the review button sharing its place.
    if (CmdSigner->isVisible() || CmdApprove->isVisible() || cmdAuthorize->isVisible())
        lblTimeSheetStatus[3]->hide();
}

// Takes the step as a member pointer, so that the five review buttons run through one guarded
// call. The SaveResult is not used here.
void GesTempsForm::review(SaveResult (GesTempsFormLogic::*action)())
{
    core::GuardCommand([this, action] { (logic_.*action)(); });
}

// Gathers the fields as plain text, without checking them, for the time rules; their answer comes
// back through applyTimes.
EditorTimes GesTempsForm::editorTimes() const
{
    EditorTimes t;
    t.startHour = ComboHeureDebut->currentText();
    t.startMinute = ComboMinutesDebut->currentText();
    t.endHour = ComboHeureFin->currentText();
    t.endMinute = ComboMinutesFin->currentText();
    t.duration = ComboDuree->currentText();
    return t;
}

void GesTempsForm::applyTimes(const RuleOutcome& outcome)
{
    // The fields are written with isLoading_ set, so that the handlers that led here do not treat
    // the new values as another change.
    isLoading_ = true;
    selectItem(ComboHeureDebut, outcome.times.startHour);
    selectItem(ComboMinutesDebut, outcome.times.startMinute);
    selectItem(ComboHeureFin, outcome.times.endHour);
    selectItem(ComboMinutesFin, outcome.times.endMinute);
    ComboDuree->setEditText(outcome.times.duration);
    isLoading_ = false;
    // The times of the outcome are already on the screen when the message appears.
    if (outcome.overDay)
        core::ShowMessage(GesTempsTextOf(GesTempsText::OverADay), core::MsgIcon::Critical);
}

EditorInput GesTempsForm::editorInput() const
{
    EditorInput in;
    const QModelIndex current = GridTaches->currentIndex();
    // clearSelection leaves the current index in place, so the index alone would name an activity
    // the user no longer sees selected. -1 means none chosen.
    in.activityRow =
        GridTaches->selectionModel()->hasSelection() && current.isValid() ? current.row() : -1;
    in.duration = TimeRules::normalisedDuration(ComboDuree->currentText());
    in.startHour = ComboHeureDebut->currentText();
    in.startMinute = ComboMinutesDebut->currentText();
    in.overtime = CheckOvertime->isChecked();
    // Normal time counts as 1.0, which also applies when none of the options is checked.
    in.rate = OptionRealTime[1]->isChecked() ? 1.5 : OptionRealTime[2]->isChecked() ? 2.0 : 1.0;
    in.amount = TxtAmount->text();
    in.description = TxtDescription->toPlainText();
    in.tax1 = CheckTAX1applies->isChecked();
    in.tax2 = CheckTAX2applies->isChecked();
    // Empty for a new entry, set for a change; the caption of CmdSave shows the same state.
    in.entryID = selectedEntryID_;
    return in;
}

// Brings the editor back to adding a new entry. It serves the cancel button and follows a
// successful save or deletion.
void GesTempsForm::clearEditor()
{
    isLoading_ = true;
    ComboDuree->setCurrentIndex(-1);
    ComboDuree->setEditText(QString());
    for (QComboBox* b : {ComboHeureDebut, ComboMinutesDebut, ComboHeureFin, ComboMinutesFin})
        b->setCurrentIndex(0);
    CheckOvertime->setChecked(false);
    OptionRealTime[0]->setChecked(true);
    TxtAmount->clear();
    TxtDescription->clear();
    CheckTAX1applies->setChecked(false);
    CheckTAX2applies->setChecked(false);
    GridTaches->clearSelection();
    GridTemps->clearSelection();
    // Goes together with the hidden delete button and the "Add" caption set below; the three must
    // change as one.
    selectedEntryID_.reset();
    CmdDeleteTime->hide();
    txtNoReference->hide();
    lblNoReference->hide();
    cmdSaveReference->hide();
    CmdSave->setText(BilingualText{QStringLiteral("Ajouter"), QStringLiteral("Add")}.text());
    isLoading_ = false;
}

void GesTempsForm::entryChosen(int row)
{
    // Entries are opened from the day view only; in the week and month views a click on a row does
    // nothing.
    if (logic_.weeklySide() || row < 0 || row >= entryModel_->rowCount())
        return;
    const core::RowReader r = entryModel_->row(row);
    selectedEntryID_ = r.integer(QStringLiteral("RecordID"));
    // From here the fields are filled from the entry, without the time rules recalculating them.
    isLoading_ = true;
    ComboDuree->setEditText(hoursText(r.value(QStringLiteral("ActivityMinutes")).real()));
    CheckOvertime->setChecked(r.flag(QStringLiteral("Overtime")));
    const core::Money amount = r.money(QStringLiteral("Amount"));
    // A zero amount leaves the field empty.
    TxtAmount->setText(amount.cents() == 0 ? QString() : amount.toText());
    TxtDescription->setPlainText(r.text(QStringLiteral("Description")));
    const QString activity = r.trimmed(QStringLiteral("ActivityNumber"));
    // The entry names its activity by number, so the matching row is searched in the list on
    // screen. Both sides are trimmed, so padding does not prevent a match.
    for (int i = 0; i < activityModel_->rowCount(); ++i)
        if (activityModel_->row(i).trimmed(QStringLiteral("GroupNumber")) == activity)
            GridTaches->selectRow(i);
    isLoading_ = false;
    const int who = ComboEmployeeName->currentIndex();
    // An employee position outside the list counts as the mere right to view, which hides the
    // reference fields.
    const SheetRight right = who >= 0 && who < logic_.employees().size()
                                 ? logic_.employees()[who].right
                                 : SheetRight::View;
    const bool reviewer = right == SheetRight::Approve || right == SheetRight::Authorize;
    // An entry of a locked day can be looked at but offers no deletion.
    CmdDeleteTime->setVisible(!logic_.dayLocked());
    txtNoReference->setText(r.text(QStringLiteral("BillReference")));
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtNoReference, lblNoReference, cmdSaveReference})
        w->setVisible(reviewer);
    CmdSave->setText(BilingualText{QStringLiteral("Modifier"), QStringLiteral("Change")}.text());
}

void GesTempsForm::CmdSave_Click()
{
    // A result other than Stored leaves the input in place for correction. With several days
    // ticked it also stays after a success, ready to be saved again for another day.
    if (logic_.save(editorInput()) == SaveResult::Stored && !CheckJoursMultiples->isChecked())
        clearEditor();
}

void GesTempsForm::CmdDeleteTime_Click()
{
    if (selectedEntryID_ && logic_.erase(*selectedEntryID_) == SaveResult::Stored)
        clearEditor();
}

void GesTempsForm::cmdSaveReference_Click()
{
    // The reference is stored by itself, without the other fields of the editor.
    if (selectedEntryID_)
        logic_.saveReference(*selectedEntryID_, txtNoReference->text());
}

void GesTempsForm::CmdHorloge_Click()
{
    // One button starts and stops the stopwatch. Stopping leaves the counted duration in the
    // field, where it can be saved or counted on from.
    if (Timer1->isActive()) {
        Timer1->stop();
        return;
    }
    // Counting goes on from the duration already entered, or from 0 when the field gives no
    // minutes.
    stopwatchMinutes_ = int(TimeRules::savedMinutes(ComboDuree->currentText()).value_or(0));
    Timer1->start();
}

void GesTempsForm::stopwatchTick()
{
    // Each tick adds one minute to the member and not to the field, so a duration typed while the
    // stopwatch runs is replaced at the next tick.
    ++stopwatchMinutes_;
    ComboDuree->setEditText(hoursText(stopwatchMinutes_));
}

void GesTempsForm::openLinked(const QString& windowName)
{
    if (!core::Windows().has(windowName)) {
        core::ShowAvailableSoon();
        return;
    }
    QWidget* w = host().ShowChildWindow(windowName);
    if (!w)
        return;
    // Events already waiting, such as those from opening the window, run before its fields are
    // filled, so they cannot overwrite the values set below.
    QApplication::processEvents();
    const bool banks = windowName == QLatin1String("FormReleveTemps");
    if (banks) {
        // The statement is the shown person's, not the user's.
        const QString name = ComboEmployeeName->currentText();
        // The fields are found by object name, and one that does not exist is passed over.
        if (auto* number = w->findChild<QLineEdit*>(QStringLiteral("txtContactNumber")))
            number->setText(ComboEmployeeName->currentData().toString());
        if (auto* full = w->findChild<QLineEdit*>(QStringLiteral("txtFullName")))
            full->setText(name);
        w->setWindowTitle(BilingualText{QStringLiteral("Relevé de Temps pour "),
                                        QStringLiteral("Time Summary for ")}
                              .text() +
                          name);
    }
    // The click loads the window's data and must come after the fields are filled, since they say
    // whose statement is wanted.
    if (auto* start = w->findChild<QAbstractButton*>(banks ? QStringLiteral("cmdRefresh")
                                                           : QStringLiteral("cmdStart")))
        start->click();
}

void GesTempsForm::weekReport()
{
    // The report is made from the grid on screen, so the day view is first changed to the week. If
    // logic_ does not make that change, there is nothing to report.
    if (!logic_.weeklySide()) {
        logic_.showWeek();
        if (!logic_.weeklySide())
            return;
    }
    const QString title = logic_.monthlyView() ? logic_.monthCaption() : logic_.weekCaption();
    const QString folder =
        shared_windows::UserOutputFolder(shared_windows::report_folders::kWeeklyTimeSheets);
    QString path = shared_windows::ReportFilePath(folder, title);
    // Nothing has been opened when this fails, so the method leaves without closing a report.
    if (!shared_windows::OpenHtmlReport(path, title, QString()))
        return;
    shared_windows::ReportGrid grid;
    grid.width = GridTemps->width();
    grid.multipleLines = false;
    const QString language = core::Session().UiLanguage;
    int position = 1;
    // Columns and cells follow the same model order, so each value falls under its own caption.
    // Display positions start at 1.
    for (int c = 0; c < entryModel_->columnCount(); ++c) {
        const ColumnSpec& spec = entryModel_->columnSpec(c);
        shared_windows::ReportColumn rc;
        rc.caption = spec.caption.in(language);
        rc.visible = true;
        rc.width = GridTemps->columnWidth(c);
        rc.displayPosition = position++;
        rc.alignment = (spec.alignment & Qt::AlignHCenter) ? shared_windows::kAlignCenter : 0;
        grid.columns << rc;
    }
    for (int r = 0; r < entryModel_->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < entryModel_->columnCount(); ++c)
            cells << entryModel_->data(entryModel_->index(r, c)).toString();
        grid.rows << cells;
    }
    shared_windows::WriteGridHtml(grid);
    // Ends the table before the totals, which follow it as separate paragraphs.
    shared_windows::WriteHtml(QStringLiteral("</tr></table>"));
    using E = shared_windows::HtmlReportWriter;
    // Caption and value are escaped, as characters such as < or & would otherwise be read as
    // markup.
    const auto line = [](const QString& caption, const QString& value) {
        shared_windows::WriteHtml(QStringLiteral("<p>") + E::Escape(caption) +
                                  QStringLiteral(" : ") + E::Escape(value) +
                                  QStringLiteral("</p>"));
    };
    // Totals and captions are read from the labels filled by showWeek, so they match the screen in
    // value and language. Heading 17 belongs to the overtime total in the last column.
    line(lblTotals[16]->text(), lblWeekTotalTime->text());
    line(lblTotals[17]->text(), lblOverTimeParJour[0]->text());
    line(lblTotals[18]->text(), lblMontantTotal->text());
    shared_windows::CloseHtmlReport();
    if (!path.isEmpty())
        shared_windows::ShowHtmlReport(host(), path, title);
}

} // namespace quorvane::timesheets
