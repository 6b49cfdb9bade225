/*
 * Runs the time-sheet window, passing the user's actions to logic_ and putting the results on
 * screen. A click goes through a guarded handler to a logic_ call, and showEmployees(), showDay()
 * and showWeek() fill the controls with rows, totals and sheet state. Some controls also hold
 * state: LblSelectedDate carries the day as text, and the red button text tells which view is
 * shown. isLoading_ and layingOut_ silence handlers while the code itself changes lists or
 * columns. Form_Load() fills the lists, then the first Form_Activate() starts the logic and
 * selects the employee.
 */
#include "time/entry/ges_temps_form.h"
#include "time/entry/ges_temps_form_parts.h"

#include "core/ui/command_guard.h"
#include "core/ui/number_field.h"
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
#include "shared_windows/printer/program_printer.h"
#include "shared_windows/reports/html_report_writer.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/reports/view_report_grid.h"
#include "shared_windows/sticky_notes/sticky_note.h"
#include "shared_windows/user_output_folder.h"
#include "time/entry/ges_temps_form_texts.h"
#include "time/entry/ges_temps_report.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrinter>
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

// The logic receives the form itself as its second argument, so it can reach the form from
// construction on. The controls do not exist until build() has run, and connectControls() needs
// them.
GesTempsForm::GesTempsForm(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QString::fromLatin1(kWindowName), host, parent),
      logic_(core::Session(), *this)
{
    setObjectName(QString::fromLatin1(kWindowName));
    setFixedSize(TwipsToPixels(10905), TwipsToPixels(5955));
    setWindowTitle(QStringLiteral("-"));
    build();
    connectControls();
}

void GesTempsForm::buildWeekFrame()
{
    FrameTempsSemaine = named(new QFrame, QStringLiteral("FrameTempsSemaine"));
    place(FrameTempsSemaine, FrameTemps, 90, 3225, 8175, 1860);
    FrameTempsSemaine->hide();
    QWidget* f = FrameTempsSemaine;
    // Left edges in twips, 720 apart, for seven days and a total. Each column holds a heading,
    // regular time and overtime, then a second heading with administrative time.
    const int columns[8] = {120, 840, 1560, 2280, 3000, 3720, 4440, 5160};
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
    // Boxes 0 and 2 have the same place and size, while 1 and 3 sit lower at different heights.
    // Box 3 spans 1350 to 1785 and so overlaps the signing, approval and authorization buttons,
    // which start at 1320.
    const int statusTop[4] = {180, 870, 180, 1350};
    const int statusHeight[4] = {645, 435, 645, 435};
    for (int i = 0; i < 4; ++i) {
        lblTimeSheetStatus[i] = valueBox(f, QStringLiteral("lblTimeSheetStatus%1").arg(i), 6930,
                                         statusTop[i], 1155, statusHeight[i], kGrey);
        lblTimeSheetStatus[i]->setWordWrap(true);
        lblTimeSheetStatus[i]->hide();
    }
    CmdSigner = named(new QPushButton, QStringLiteral("CmdSigner"));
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
    // The slot pointer is captured by value because the connection outlives this helper. Commands
    // started through it run inside GuardCommand.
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
            [this] { core::GuardCommand([this] { cmdSaveYellowSticker_Click(); }); });
    connect(CheckMontrerCedule, &QCheckBox::clicked, this,
            [this] { core::GuardCommand([this] { CheckMontrerCedule_Click(); }); });
    connect(CheckDisplayComments, &QCheckBox::clicked, this,
            [this] { core::GuardCommand([this] { CheckDisplayComments_Click(); }); });
    QHeaderView* entryHeader = GridTemps->horizontalHeader();
    connect(entryHeader, &QHeaderView::sectionClicked, this,
            [this](int column) { GridTemps_HeadClick(column); });
    // Laying out the columns resizes sections too. Without the flag, GridTemps_ColResize() would
    // read a half-built grid and overwrite the widths being applied.
    connect(entryHeader, &QHeaderView::sectionResized, this, [this] {
        if (!layingOut_)
            GridTemps_ColResize();
    });
    connect(cmdApproveTimeSheetSummary, &QPushButton::clicked, this,
            [this] { openLinked(QStringLiteral("FormTimeSheetSummary")); });
    connect(cmdShowReleves, &QPushButton::clicked, this,
            [this] { openLinked(QStringLiteral("FormReleveTemps")); });
    // The activated signal comes from a user's choice and not from setCurrentIndex(), so filling
    // the list in showEmployees() does not select a person by itself.
    connect(ComboEmployeeName, qOverload<int>(&QComboBox::activated), this,
            [this](int) { cmdSelectEmploye->click(); });
    // This signal also follows changes made in code, and isLoading_ is not tested here, so placing
    // the calendars may redraw them through it.
    for (int c = 0; c < 2; ++c)
        connect(cmbMonth[c], qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this, c](int) { monthChosen(c); });
    // Panels 0 to 41 belong to the upper calendar and 42 to 83 to the lower one.
    for (int k = 0; k < 84; ++k)
        connect(pnlDay[k], &QPushButton::clicked, this, [this, k] { dayClicked(k); });
    // A shown week turns at once into its month, and back.
    for (QRadioButton* option : {OptionByWeek, OptionByMonth})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // Switching options toggles both buttons; taking only the one turned on gives one
            // reload instead of two. In the day view the choice waits until the week button is
            // pressed.
            if (on && !isLoading_ && logic_.weeklySide())
                CmdTempsSemaine->click();
        });
    connect(GridTemps, &QTableView::clicked, this,
            [this](const QModelIndex& i) { entryChosen(i.row()); });
    connectEditor();
}

void GesTempsForm::Form_Language()
{
    const QString lang = core::Session().UiLanguage;
    for (const Caption& c : Captions()) {
        QWidget* w = c.control == objectName() ? this : findChild<QWidget*>(c.control);
        // QAbstractButton covers push buttons, check boxes and radio buttons alike. A control that
        // is not found stays null, fails each cast and is passed over.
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
    // Both calendars use the same seven initials: label 9 takes initial 2.
    for (int i = 0; i < 14; ++i)
        lblDayID[i]->setText(kDayInitials[i % 7].in(lang));
    entryModel_->retranslate();
    // The standard activities' names follow the language.
    GridTachesReset();
}

void GesTempsForm::Form_Load()
{
    // The frame around the window is what moves in the client area.
    QWidget* frame = parentWidget();
    // The window is centred in the area and then lowered by 150 twips. Without a frame or an area
    // around it, it stays where it is.
    if (QWidget* area = frame ? frame->parentWidget() : nullptr)
        frame->move((area->width() - frame->width()) / 2,
                    (area->height() - frame->height()) / 2 + TwipsToPixels(150));
    const bool french = core::Session().isFrench();
    // The lists reach twenty years beyond today.
    const int lastYear = QDate::currentDate().year() + 20;
    // Kept as a member because placeCalendars() later searches this list for the month of the
    // selected day.
    upperMonths_ = MonthList(lastYear, french, false);
    isLoading_ = true;
    cmbMonth[0]->addItems(upperMonths_);
    cmbMonth[1]->addItems(MonthList(lastYear, french, true));
    // No month is chosen yet; placeCalendars() sets both lists once a person is selected.
    cmbMonth[0]->setCurrentIndex(-1);
    cmbMonth[1]->setCurrentIndex(-1);
    for (QComboBox* b : {ComboHeureDebut, ComboHeureFin})
        b->addItems(numberItems(23));
    for (QComboBox* b : {ComboMinutesDebut, ComboMinutesFin})
        b->addItems(numberItems(59));
    // The current team's prefix decides which of the two duration lists is offered.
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
    // Set before the logic starts, so an activation arriving meanwhile does not start it again. A
    // start that fails is not repeated by later activations either.
    windowActivated_ = true;
    if (!logic_.activate())
        return;
    CheckTAX1applies->setText(logic_.tax1Caption());
    CheckTAX2applies->setText(logic_.tax2Caption());
    // The boxes stay hidden until an amount is written; a tax without a rate is never offered.
    CheckTAX1applies->setToolTip(QStringLiteral(" GL: ") + logic_.tax1Account() + QLatin1Char(' '));
    CheckTAX2applies->setToolTip(QStringLiteral(" GL: ") + logic_.tax2Account() + QLatin1Char(' '));
    CheckTAX1applies->setEnabled(!logic_.tax1Rate().isZero());
    CheckTAX2applies->setEnabled(!logic_.tax2Rate().isZero());
    cmdApproveTimeSheetSummary->setVisible(
        HasTimeSheetViewingFlag(core::Session().UserPermissions));
    // The first load takes the same path as a user's click, so the calendars are placed and the
    // list's current employee is passed to the logic.
    cmdSelectEmploye->click();
}

void GesTempsForm::showEmployees(const QList<EmployeeEntry>& employees, int chosen)
{
    isLoading_ = true;
    ComboEmployeeName->clear();
    // The position in the list is what cmdSelectEmploye_Click() passes to the logic, so the order
    // must stay that of the employees given. The contact number travels as item data and is read
    // back by openLinked().
    for (const EmployeeEntry& e : employees)
        ComboEmployeeName->addItem(e.name, e.contactNumber);
    ComboEmployeeName->setCurrentIndex(chosen);
    isLoading_ = false;
}

void GesTempsForm::cmdSelectEmploye_Click()
{
    if (ComboEmployeeName->currentIndex() < 0)
        return;
    placeCalendars();
    logic_.choose(ComboEmployeeName->currentIndex());
}

void GesTempsForm::cmdShowTimeSheet_Click()
{
    // The date label is the input here: showWeekOf() writes its day there before calling. Text
    // that does not parse falls back on the logic's selected day.
    const QDate day = QDate::fromString(LblSelectedDate->text(), QStringLiteral("yyyy-MM-dd"));
    // On failure the employee list and the calendars keep what they showed.
    if (!logic_.showTimeSheet(txtContactNumber->text(), day.isValid() ? day : logic_.selectedDay()))
        return;
    isLoading_ = true;
    ComboEmployeeName->setCurrentIndex(logic_.chosen());
    isLoading_ = false;
    placeCalendars();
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
    // Both calendars are redrawn explicitly because an unchanged index sends no signal. Moving
    // from the 3rd to the 12th of one month would otherwise leave the 3rd in bold.
    monthChosen(0);
    monthChosen(1);
}

void GesTempsForm::monthChosen(int calendar)
{
    // " yyyy-mm..." : the year and month of an item.
    const QString item = cmbMonth[calendar]->currentText();
    // Characters 1 to 4 hold the year and 6 and 7 the month. With no item selected the text is
    // empty, both numbers are 0 and the date is invalid, which leaves all 42 cells at zero and
    // hides the panels.
    const QDate first(item.mid(1, 4).toInt(), item.mid(6, 2).toInt(), 1);
    calendarMonth_[calendar] = first;
    const std::array<int, 42> cells =
        first.isValid() ? CalendarCells(first.year(), first.month()) : std::array<int, 42>{};
    const QDate selected = logic_.selectedDay();
    for (int k = 0; k < 42; ++k) {
        QPushButton* p = pnlDay[calendar * 42 + k];
        p->setVisible(cells[k] != 0);
        p->setText(cells[k] ? QString::number(cells[k]) : QString());
        // A cell's number counts from 1, so the 15th is 14 days after the first. The zero test
        // keeps an empty cell from matching the last day of the previous month.
        const bool isSelected = cells[k] && first.addDays(cells[k] - 1) == selected;
        QFont f = p->font();
        f.setBold(isSelected);
        p->setFont(f);
    }
}

void GesTempsForm::dayClicked(int panel)
{
    // Panel 50 gives 50 / 42 = 1, the lower calendar. The day number is read back from the panel's
    // text, which monthChosen() wrote.
    const int calendar = panel / 42;
    const int dayNumber = pnlDay[panel]->text().toInt();
    const QDate month = calendarMonth_[calendar];
    // An empty panel's text converts to 0 and is ignored, as is a click while the calendar has no
    // valid month.
    if (!month.isValid() || dayNumber <= 0)
        return;
    if (windowActivated_)
        core::PlaySoundFile(QStringLiteral("Vovuvi Default.wav"));
    const QDate day = month.addDays(dayNumber - 1);
    // The logic must know the day before the calendars are redrawn, since monthChosen() asks it
    // which cell to make bold. Both are redrawn because the old and the new day may lie in
    // different calendars.
    logic_.selectDay(day);
    LblSelectedDate->setText(day.toString(QStringLiteral("yyyy-MM-dd")));
    monthChosen(0);
    monthChosen(1);
}

// The red text is more than decoration: showDay() reads the day button's colour to learn whether
// the day view was already shown.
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
    // The week button serves both periods; the radio buttons decide which one is loaded.
    if (OptionByMonth->isChecked())
        logic_.showMonth();
    else
        logic_.showWeek();
}

void GesTempsForm::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void GesTempsForm::setBusy(bool busy)
{
    busyPointer_.set(busy);
}

void GesTempsForm::showActivities(const core::Recordset& activities)
{
    activityModel_->setRecordset(activities);
    GridTachesReset();
    GridTaches->clearSelection();
}

void GesTempsForm::showDay(const core::Recordset& rows, const DayTotals& totals, bool locked,
                           const QString& signedNotice)
{
    // Read before paintViewMarker() turns the day button red, otherwise the answer would be yes
    // whichever view came before.
    const bool fromDay = CmdTempsJour->palette().color(QPalette::ButtonText) == kRed;
    shared_windows::HideStickyNote(host(), shared_windows::StickyKind::TimeSheet);
    // Another view's reuse tick does not carry into the day.
    if (!fromDay)
        CheckJoursMultiples->setChecked(false);
    paintViewMarker(false);
    FrameTemps->show();
    FrameTempsSemaine->hide();
    FrameTempsJour->show();
    FrameTotaux->show();
    GridTemps->resize(TwipsToPixels(6870), TwipsToPixels(2400));
    // A new reading shows the rows in the statement's order.
    entryModel_->setSort(core::GridSort());
    entryModel_->setRecordset(rows);
    GridTempsReset();
    GridTemps->clearSelection();
    lblTotalRegulier->setText(hoursText(totals.regular));
    lblTotalOvertime->setText(hoursText(totals.overtime));
    lblTotalOvertimeDue->setText(hoursText(totals.overtimeDue));
    lblTotalAmount->setText(totals.expenses.toText());
    CmdPrintScreen->setText(core::Session().isFrench() ? QStringLiteral(" PrtScr")
                                                       : QStringLiteral("PrtScr"));
    // The notice doubles as the flag: an empty text means the day is shown as unsigned. The lock
    // is a separate argument, so the frame can be disabled without a notice.
    const bool isSigned = !signedNotice.isEmpty();
    // The editor keeps its content only on an unsigned day with the reuse box ticked and the
    // delete button hidden. isHidden() looks at the button's own state, so a hidden parent does
    // not change the answer.
    if (isSigned || !CheckJoursMultiples->isChecked() || !CmdDeleteTime->isHidden())
        clearEditor();
    txtStatusTip->setText(signedNotice);
    txtStatusTip->setVisible(isSigned);
    // Disabling the frame disables the controls inside it as well; the buttons below are hidden in
    // addition.
    FrameTempsJour->setEnabled(!locked);
    for (QWidget* w :
         std::initializer_list<QWidget*>{CheckJoursMultiples, CmdSave, CmdCancel, CmdHorloge})
        w->setVisible(!locked);
    // Brings the description back to its default height, the one EntryFill also starts from.
    TxtDescription->resize(TxtDescription->width(), TwipsToPixels(1125));
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtNoReference, lblNoReference, cmdSaveReference})
        w->hide();
}

// Used for a month as well as a week. The sheet's flags decide the status boxes, and its record
// number whether the sticky note appears.
void GesTempsForm::showWeek(const core::Recordset& rows, const PeriodTotals& totals,
                            const SheetState& sheet)
{
    paintViewMarker(true);
    FrameTemps->show();
    FrameTempsJour->hide();
    FrameTotaux->hide();
    FrameTempsSemaine->show();
    txtStatusTip->hide();
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtNoReference, lblNoReference, cmdSaveReference})
        w->hide();
    CmdPrintScreen->setText(
        BilingualText{QStringLiteral("Rapport"), QStringLiteral("Report")}.text());
    GridTemps->resize(TwipsToPixels(8160), TwipsToPixels(3060));
    entryModel_->setSort(core::GridSort());
    entryModel_->setRecordset(rows);
    GridTempsReset();
    GridTemps->clearSelection();
    // Slots 1 to 7 are filled here and slot 0, the last column on screen, just after. The overtime
    // figure in slot 0 is the overtime due, which need not be the sum of the seven overtime boxes
    // beside it.
    for (int d = 1; d <= 7; ++d) {
        lblTempsRegParJour[d]->setText(hoursText(totals.dayRegular[d]));
        lblOverTimeParJour[d]->setText(hoursText(totals.dayOvertime[d]));
        lblAdminTime[d]->setText(hoursText(totals.adminKind[d]));
    }
    lblTempsRegParJour[0]->setText(hoursText(totals.regular));
    lblOverTimeParJour[0]->setText(hoursText(totals.overtimeDue));
    lblAdminTime[0]->setText(hoursText(totals.adminKind[0]));
    lblWeekTotalTime->setText(hoursText(totals.allMinutes));
    lblMontantTotal->setText(totals.expenses.toText());
    using T = GesTempsText;
    const auto status = [&](int i, T text, const QString& when) {
        lblTimeSheetStatus[i]->setText(GesTempsTextOf(text) + when);
        lblTimeSheetStatus[i]->setVisible(true);
    };
    // The boxes are cleared first because the lines below only ever show one; a status from the
    // previous sheet would otherwise remain.
    for (QLabel* l : lblTimeSheetStatus)
        l->hide();
    if (sheet.isSigned)
        status(0, T::SignedOn, sheet.dateSigned.left(16)); // the day and its hour, "hh:nn"
    if (sheet.approved)
        status(1, T::ApprovedOn, sheet.dateReviewed);
    // A refused week is also sent back: line 2 carries the revision, line 1 the refusal.
    if (sheet.rejected || sheet.refused)
        status(2, T::RevisionRequestedOn, sheet.dateReviewed);
    // Comes after the approval so that a refusal replaces its text in box 1 when both flags are
    // set.
    if (sheet.refused)
        status(1, T::RefusedOn, sheet.dateReviewed);
    if (sheet.authorized)
        status(3, T::AuthorizedOn, sheet.dateAuthorized);
    txtYellowSticker->setText(sheet.note);
    // Must follow the status boxes: it hides box 3 when a review button takes its place, and a
    // later status call would bring the box back over the button.
    showReviewButtons();
    // The note belongs to the week whose sheet row is shown; a month or a week without a row
    // has none.
    if (sheet.recordID != 0 && !logic_.monthlyView())
        shared_windows::ShowStickyNote(host(), shared_windows::StickyKind::TimeSheet, *this,
                                       sheet.note);
    else
        shared_windows::HideStickyNote(host(), shared_windows::StickyKind::TimeSheet);
}

// Rebuilds the columns from the current view, options, language and widths without reading rows
// again. Callers set the new sort or rows first, then call it.
void GesTempsForm::GridTempsReset()
{
    EntryGridLayout layout;
    layout.dayView = !logic_.weeklySide();
    layout.comments = CheckDisplayComments->isChecked();
    layout.activityNumber = core::DeploymentSettings::instance().contains(
        QStringLiteral("ActivityNumberServers"), core::Session().DbServerName);
    layout.french = core::Session().isFrench();
    layout.widths = entryGridWidths_;
    // Held until the header settings are done, so the resizing caused by applyTo() is not taken
    // for the user's.
    layingOut_ = true;
    entryModel_->setColumnSpecs(GesTempsEntryGrid::columns(layout));
    entryModel_->applyTo(*GridTemps);
    // Heading clicks sort through GridTemps_HeadClick, with RecordID breaking ties.
    GridTemps->setSortingEnabled(false);
    GridTemps->horizontalHeader()->setSectionsClickable(true);
    // Wrapping goes with the comment column, whose text can be far longer than its width.
    GridTemps->setWordWrap(layout.comments);
    layingOut_ = false;
}

void GesTempsForm::GridTemps_HeadClick(int column)
{
    if (column < 0 || column >= entryModel_->columnCount())
        return;
    // The sort goes by the column's name, since its position changes with the view and with the
    // columns left out.
    sortByHeading(*entryModel_, entryModel_->columnSpec(column).column);
    GridTempsReset();
}

void GesTempsForm::GridTemps_ColResize()
{
    // The same setting that GridTempsReset() reads, so the activity column maps to the slot it was
    // laid out from.
    const bool numbers = core::DeploymentSettings::instance().contains(
        QStringLiteral("ActivityNumberServers"), core::Session().DbServerName);
    // Starting from zero means a column absent from the grid gets width 0 and stays out of later
    // layouts. One dragged to 100 twips remains until the next layout, which omits it for being at
    // or under 150.
    std::array<int, 5> widths{};
    for (int c = 0; c < entryModel_->columnCount(); ++c) {
        const int slot =
            GesTempsEntryGrid::resizableSlot(entryModel_->columnSpec(c).column, numbers);
        if (slot >= 0 && !GridTemps->isColumnHidden(c))
            widths[size_t(slot)] = core::ColumnSpec::pixelsToTwips(GridTemps->columnWidth(c));
    }
    entryGridWidths_ = widths;
}

void GesTempsForm::CheckMontrerCedule_Click()
{
    // The logic takes the switch first; the click then reloads the current view with it.
    logic_.setWithSchedule(CheckMontrerCedule->isChecked());
    if (logic_.weeklySide())
        CmdTempsSemaine->click();
    else
        CmdTempsJour->click();
}

void GesTempsForm::CheckDisplayComments_Click()
{
    // The comment text comes from rows already in the model, so a new layout is enough.
    GridTempsReset();
}

void GesTempsForm::showReviewButtons()
{
    // Approving and sending back share one right, authorizing and refusing another, so each pair
    // appears or disappears together.
    CmdSigner->setVisible(logic_.canSign());
    CmdApprove->setVisible(logic_.canApprove());
    CmdReject->setVisible(logic_.canApprove());
    cmdAuthorize->setVisible(logic_.canAuthorize());
    cmdRefuse->setVisible(logic_.canAuthorize());
    // A status box gives way to the review button sharing its place.
    if (CmdSigner->isVisible() || CmdApprove->isVisible() || cmdAuthorize->isVisible())
        lblTimeSheetStatus[3]->hide();
}

// The five review commands differ only in the logic method they name. The result is dropped here,
// so whatever the screen shows afterwards comes from the logic's own calls.
void GesTempsForm::review(SaveResult (GesTempsFormLogic::*action)())
{
    core::GuardCommand([this, action] { (logic_.*action)(); });
}

void GesTempsForm::openEntryDay(int row)
{
    // The row's own date decides the day to open; a row without a valid one does nothing.
    const QDate day = entryModel_->row(row).date(QStringLiteral("ActivityDateTime"));
    if (!day.isValid())
        return;
    LblSelectedDate->setText(day.toString(QStringLiteral("yyyy-MM-dd")));
    logic_.openDay(day);
    // The calendars follow openDay() because they take the selected day from the logic.
    placeCalendars();
}

void GesTempsForm::CmdSave_Click()
{
    // The count stops before the duration is read.
    if (Timer1->isActive())
        CmdHorloge_Click();
    // Saved by its key without leaving the box, the amount is refused here as on leaving.
    if (!TxtAmount->isReadOnly() && !core::KeepHeldAmount(TxtAmount))
        return;
    // A save that is not stored leaves the input in place to be corrected. After a stored one, the
    // reuse box keeps it for another entry.
    if (logic_.save(editorInput()) == SaveResult::Stored && !CheckJoursMultiples->isChecked())
        clearEditor();
}

void GesTempsForm::CmdDeleteTime_Click()
{
    // Without a selected entry nothing is erased; with one, the editor is cleared once the logic
    // reports success.
    if (selectedEntryID_ && logic_.erase(*selectedEntryID_) == SaveResult::Stored)
        clearEditor();
}

void GesTempsForm::cmdSaveReference_Click()
{
    if (selectedEntryID_)
        logic_.saveReference(*selectedEntryID_, txtNoReference->text());
}

void GesTempsForm::openLinked(const QString& windowName)
{
    // A window that is not registered leads to a notice instead of an attempt to open it.
    if (!core::Windows().has(windowName)) {
        core::ShowAvailableSoon();
        return;
    }
    QWidget* w = host().ShowChildWindow(windowName);
    if (!w)
        return;
    // Lets the new window handle its waiting events before its fields are filled, so that its own
    // start-up does not come after them.
    QApplication::processEvents();
    const bool banks = windowName == QLatin1String("FormReleveTemps");
    if (banks) {
        // The statement is the shown person's, not the user's.
        const QString name = ComboEmployeeName->currentText();
        // The fields are found by object name because the window is known here only as a QWidget.
        // A missing field is skipped.
        if (auto* number = w->findChild<QLineEdit*>(QStringLiteral("txtContactNumber")))
            number->setText(ComboEmployeeName->currentData().toString());
        if (auto* full = w->findChild<QLineEdit*>(QStringLiteral("txtFullName")))
            full->setText(name);
        w->setWindowTitle(BilingualText{QStringLiteral("Relevé de Temps pour "),
                                        QStringLiteral("Time Summary for ")}
                              .text() +
                          name);
    }
    // Comes last, since the button makes the window load with the number and name just written.
    // Each window has its own starting button: cmdRefresh for the time statement, cmdStart for the
    // summary.
    if (auto* start = w->findChild<QAbstractButton*>(banks ? QStringLiteral("cmdRefresh")
                                                           : QStringLiteral("cmdStart")))
        start->click();
}

void GesTempsForm::weekReport()
{
    // The day view's button prints the window's image.
    if (!logic_.weeklySide()) {
        printWindowImage();
        return;
    }
    // The window's title supplies both the report's headings and its file name, so the report
    // describes the person and period on screen.
    const QString caption = windowTitle();
    const GesTempsReport::Heading heading = GesTempsReport::headingOf(caption);
    const QString folder =
        shared_windows::UserOutputFolder(shared_windows::report_folders::kWeeklyTimeSheets);
    QString path = shared_windows::ReportFilePath(folder, caption);
    if (!shared_windows::OpenHtmlReport(path, heading.title, heading.subTitle))
        return;
    const bool french = core::Session().isFrench();
    // The question is asked for a month only; a week goes straight to the grid.
    bool byDay = false;
    if (logic_.monthlyView())
        byDay = core::ShowMessage(GesTempsTextOf(GesTempsText::TotalsByDayQuestion),
                                  core::MsgIcon::Information,
                                  core::MsgButtons::YesNo) == core::MsgAnswer::Yes;
    if (byDay) {
        for (const QString& line :
             GesTempsReport::hoursByDay(logic_.selectedDay(), logic_.periodTotals().monthDay,
                                        french, QLocale().decimalPoint().front()))
            shared_windows::WriteHtml(line);
    } else {
        // Takes the grid as it is laid out now, so the report follows the current columns and
        // sort. The totals row needs the same column list to line up, and the table is closed
        // after it.
        const shared_windows::ReportGrid grid = shared_windows::ReportGridOf(*GridTemps);
        shared_windows::WriteGridHtml(grid);
        // The last status line shown of: revision requested, signed, authorised.
        QString status;
        // Later boxes win: with 2 and 0 both shown the text is box 0's, and box 3 replaces either.
        // Box 1, the approval or refusal, is not considered, and a box 3 hidden behind a review
        // button does not count.
        for (int i : {2, 0, 3})
            if (!lblTimeSheetStatus[i]->isHidden())
                status = lblTimeSheetStatus[i]->text();
        shared_windows::WriteHtml(GesTempsReport::totalsRow(grid.columns, lblWeekTotalTime->text(),
                                                            lblMontantTotal->text(), status));
        shared_windows::WriteHtml(QStringLiteral("</tr></table>"));
    }
    shared_windows::CloseHtmlReport();
    if (!path.isEmpty())
        shared_windows::ShowHtmlReport(host(), path, heading.title);
}

void GesTempsForm::printWindowImage()
{
    // On the program's printer; a missing printer is no error worth a message.
    QPrinter& printer = shared_windows::ProgramPrinter::printer();
    const QPixmap image = grab();
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QRect page = painter.viewport();
    // The image fills the page as far as its proportions allow: 800 by 600 on a page of 2000 by
    // 2800 becomes 2000 by 1500, placed at the top left.
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), image);
    painter.end();
}

bool GesTempsForm::cmdSaveYellowSticker_Click()
{
    return logic_.saveNote(txtYellowSticker->text()) == SaveResult::Stored;
}

// The text passes through the form's own box because the save reads it from there. The answer
// tells the caller whether the note was stored.
bool GesTempsForm::SaveYellowSticker(const QString& text)
{
    txtYellowSticker->setText(text);
    QApplication::processEvents();
    return cmdSaveYellowSticker_Click();
}

bool GesTempsForm::showWeekOf(const QString& employeeId, const QDate& date)
{
    // The first activation has to come before the request, since it starts the logic and selects a
    // first person; done later, it would replace the person asked for.
    if (!windowActivated_)
        Form_Activate();
    // If a month is already shown, this toggle first loads the week of the current person; the
    // request below then loads the one asked for.
    OptionByWeek->setChecked(true);
    txtContactNumber->setText(employeeId);
    LblSelectedDate->setText(date.toString(QStringLiteral("yyyy-MM-dd")));
    cmdShowTimeSheet_Click();
    // Success is judged by the outcome, as the handler returns nothing: the weekly side must be
    // shown and the chosen employee must carry the number asked for, ignoring case and outer
    // blanks. value() gives an empty entry for an index outside the list, so having nobody chosen
    // does not match a real number.
    return logic_.weeklySide() &&
           logic_.employees()
                   .value(logic_.chosen())
                   .contactNumber.compare(employeeId.trimmed(), Qt::CaseInsensitive) == 0;
}

bool GesTempsForm::Form_Unload()
{
    // Stops the running count and closes the sticky note, which has its own window, before
    // agreeing to close.
    Timer1->stop();
    shared_windows::CloseStickyNote(host(), shared_windows::StickyKind::TimeSheet);
    return true;
}

} // namespace quorvane::timesheets
