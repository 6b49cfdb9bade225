// The time-sheet window's controls: the frame, the calendars and the entry editor.
#include "time/entry/ges_temps_form.h"
#include "time/entry/ges_temps_form_parts.h"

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
#include "shared_windows/reports/html_report_writer.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/user_output_folder.h"
#include "time/entry/ges_temps_form_texts.h"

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

// Creates the window's widgets and the two grid models, and stores their pointers in the members
// that the other methods use, so it has to run before any of those methods touches a control. It
// builds from the outside in: top bar, calendars, entry frame with its grid and totals, then the
// editor and week frames, and last the boxes that lie over the entry area. The order matters
// twice, because buildEditor needs FrameTemps as its parent and later siblings are stacked above
// earlier ones. Each grid gets its model before its reset method lays out the columns.
void GesTempsForm::build()
{
    CmdTempsJour = named(new QPushButton, QStringLiteral("CmdTempsJour"));
    place(CmdTempsJour, this, 60, 60, 1650, 345);
    ComboEmployeeName = named(new QComboBox, QStringLiteral("ComboEmployeeName"));
    place(ComboEmployeeName, this, 1755, 75, 2055, 315);
    CmdPrintScreen = named(new QPushButton, QStringLiteral("CmdPrintScreen"));
    place(CmdPrintScreen, this, 3860, 60, 750, 345);
    CmdTempsSemaine = named(new QPushButton, QStringLiteral("CmdTempsSemaine"));
    place(CmdTempsSemaine, this, 4635, 60, 2010, 345);
    OptionByMonth = named(new QRadioButton, QStringLiteral("OptionByMonth"));
    place(OptionByMonth, this, 6705, 30, 1020, 195);
    OptionByWeek = named(new QRadioButton, QStringLiteral("OptionByWeek"));
    place(OptionByWeek, this, 6705, 240, 945, 195);
    // Radio buttons under one parent exclude each other, so checking this one is enough to leave
    // OptionByMonth clear.
    OptionByWeek->setChecked(true);
    cmdApproveTimeSheetSummary =
        named(new QPushButton, QStringLiteral("cmdApproveTimeSheetSummary"));
    place(cmdApproveTimeSheetSummary, this, 7680, 60, 315, 345);
    cmdApproveTimeSheetSummary->hide();
    cmdShowReleves = named(new QPushButton, QStringLiteral("cmdShowReleves"));
    place(cmdShowReleves, this, 8040, 60, 315, 345);
    CheckDisplayComments = named(new QCheckBox, QStringLiteral("CheckDisplayComments"));
    place(CheckDisplayComments, this, 8520, 30, 2235, 195);
    CheckMontrerCedule = named(new QCheckBox, QStringLiteral("CheckMontrerCedule"));
    place(CheckMontrerCedule, this, 8520, 240, 2235, 195);
    // The day view is the first view.
    setTextColour(CmdTempsJour, kRed);

    buildCalendars();

    FrameTemps = named(new QFrame, QStringLiteral("FrameTemps"));
    place(FrameTemps, this, 15, 360, 8355, 5175);
    // An explicit hide holds until the frame itself is shown. Children created below come up with
    // it, except those with a hide of their own, which need a separate show.
    FrameTemps->hide();
    GridTemps = named(new QTableView, QStringLiteral("GridTemps"));
    place(GridTemps, FrameTemps, 105, 210, 6870, 2400);
    styleGrid(GridTemps);
    // The window is the model's parent and deletes it. The model has to exist before
    // GridTempsReset, which lays out the entry grid.
    entryModel_ = new core::RecordsetModel(core::Session(), this);
    entryModel_->setRowStyle(&GesTempsEntryGrid::rowStyle);
    entryModel_->setSortHeaderColours(GesTempsEntryGrid::kAscending,
                                      GesTempsEntryGrid::kDescending);
    GridTempsReset();

    FrameTotaux = named(new QFrame, QStringLiteral("FrameTotaux"));
    place(FrameTotaux, FrameTemps, 7050, 120, 1215, 2490);
    // One top for each of the four headings. Their pointers are not kept in members, so the names
    // lblTotauxJour0 to lblTotauxJour3 identify them later.
    const int headingTops[4] = {180, 720, 1290, 1860};
    for (int i = 0; i < 4; ++i)
        heading(FrameTotaux, QStringLiteral("lblTotauxJour%1").arg(i), 0, headingTops[i], 1215,
                240);
    lblTotalRegulier =
        valueBox(FrameTotaux, QStringLiteral("lblTotalRegulier"), 240, 420, 795, 240, kGrey);
    lblTotalOvertime =
        valueBox(FrameTotaux, QStringLiteral("lblTotalOvertime"), 225, 960, 795, 240, kGrey, kBlue);
    lblTotalOvertimeDue = valueBox(FrameTotaux, QStringLiteral("lblTotalOvertimeDue"), 225, 1530,
                                   795, 240, kGrey, kBlue);
    lblTotalAmount =
        valueBox(FrameTotaux, QStringLiteral("lblTotalAmount"), 180, 2100, 870, 240, kGrey);

    // The editor sits inside FrameTemps, below the entry grid: it starts at 2595 and is 2490 high,
    // so it ends at 5085, within the frame's 5175.
    buildEditor();
    buildWeekFrame();

    // This box and the reference controls below are children of the window but share the area of
    // FrameTemps, which spans 360 to 5535 from the top. Creating them after that frame keeps them
    // in front; created earlier, they would be covered by it.
    txtStatusTip = named(new QLineEdit, QStringLiteral("txtStatusTip"));
    place(txtStatusTip, this, 480, 2940, 6555, 285);
    txtStatusTip->setReadOnly(true);
    txtStatusTip->setAlignment(Qt::AlignCenter);
    txtStatusTip->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
    txtStatusTip->hide();
    lblNoReference = named(new QLineEdit, QStringLiteral("lblNoReference"));
    place(lblNoReference, this, 3780, 5100, 885, 225);
    lblNoReference->setReadOnly(true);
    lblNoReference->setAlignment(Qt::AlignCenter);
    lblNoReference->hide();
    txtNoReference = named(new QLineEdit, QStringLiteral("txtNoReference"));
    place(txtNoReference, this, 4665, 5055, 2325, 300);
    // QLineEdit cuts longer text to 50 characters, whether typed, pasted or set by code.
    txtNoReference->setMaxLength(50);
    txtNoReference->hide();
    cmdSaveReference = named(new QPushButton, QStringLiteral("cmdSaveReference"));
    place(cmdSaveReference, this, 7065, 5040, 1125, 330);
    cmdSaveReference->hide();

    LblSelectedDate = named(new QLabel, QStringLiteral("LblSelectedDate"));
    txtContactNumber = named(new QLineEdit, QStringLiteral("txtContactNumber"));
    cmdSelectEmploye = named(new QPushButton, QStringLiteral("cmdSelectEmploye"));
    cmdShowTimeSheet = named(new QPushButton, QStringLiteral("cmdShowTimeSheet"));
    txtYellowSticker = named(new QLineEdit, QStringLiteral("txtYellowSticker"));
    cmdSaveYellowSticker = named(new QPushButton, QStringLiteral("cmdSaveYellowSticker"));
    // The element type is spelled out because the pointers are of different widget classes, from
    // which a plain braced list could not deduce one.
    for (QWidget* w : std::initializer_list<QWidget*>{LblSelectedDate, txtContactNumber,
                                                      cmdSelectEmploye, cmdShowTimeSheet,
                                                      txtYellowSticker, cmdSaveYellowSticker}) {
        // These controls get no position, only a parent, which makes the window their owner and
        // keeps them from being top-level windows.
        w->setParent(this);
        // Without its own hide, a child would appear as soon as the window is shown.
        w->hide();
    }
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The interval is in milliseconds, 60,000 for one timeout a minute. The timer is only prepared
    // here, not started.
    Timer1->setInterval(60 * 1000);
}

// Builds both calendars in one pass and stores their parts in flat arrays, calendar 0 first. An
// index is the calendar times the parts per calendar plus the position, so code that receives a
// panel index gets the calendar back by dividing by 42 and the cell by the remainder.
void GesTempsForm::buildCalendars()
{
    const int frameTop[2] = {360, 2940};
    const int frameHeight[2] = {2610, 2595};
    for (int c = 0; c < 2; ++c) {
        FrameCalendar[c] = named(new QFrame, QStringLiteral("FrameCalendar%1").arg(c));
        place(FrameCalendar[c], this, 8415, frameTop[c], 2355, frameHeight[c]);
        FrameCalendar[c]->setFrameShape(QFrame::Box);
        cmbMonth[c] = named(new QComboBox, QStringLiteral("cmbMonth%1").arg(c));
        place(cmbMonth[c], FrameCalendar[c], 75, 180, 2205, 360);
        if (c == 1)
            cmbMonth[c]->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
        // The second frame is 15 shorter, and its initials and days start 15 higher, so both
        // calendars keep the same margin of 105 under the last row: 2610 - (885 + 6 * 270) and
        // 2595 - (870 + 6 * 270).
        const int initialsTop = c == 0 ? 645 : 630;
        const int daysTop = c == 0 ? 885 : 870;
        for (int d = 0; d < 7; ++d) {
            // Seven initials for each calendar: the second calendar's first column is index 7.
            lblDayID[c * 7 + d] =
                heading(FrameCalendar[c], QStringLiteral("lblDayID%1").arg(c * 7 + d), 75 + d * 315,
                        initialsTop, 315, 240);
        }
        // Six rows of seven are needed because a 31-day month that starts in the last column
        // reaches cell 37. For calendar 1, k = 37 gives panel 79 in column 2 and row 5, at left
        // 705 and top 2220.
        for (int k = 0; k < 42; ++k) {
            auto* p = named(new QPushButton, QStringLiteral("pnlDay%1").arg(c * 42 + k));
            place(p, FrameCalendar[c], 75 + (k % 7) * 315, daysTop + (k / 7) * 270, 315, 270);
            p->setFlat(true);
            // Panels start hidden, so no blank buttons show before a month is laid out, and cells
            // outside the month can stay that way.
            p->hide();
            pnlDay[c * 42 + k] = p;
        }
    }
}

// Fills the lower part of FrameTemps with the activity list on the left and the fields of one
// entry on the right. Positions are relative to FrameTempsJour, not to the window. Controls that
// apply only in some states start hidden.
void GesTempsForm::buildEditor()
{
    FrameTempsJour = named(new QFrame, QStringLiteral("FrameTempsJour"));
    place(FrameTempsJour, FrameTemps, 90, 2595, 8175, 2490);
    QWidget* f = FrameTempsJour;
    GridTaches = named(new QTableView, QStringLiteral("GridTaches"));
    place(GridTaches, f, 90, 180, 3525, 2220);
    styleGrid(GridTaches);
    activityModel_ = new core::RecordsetModel(core::Session(), this);
    // The heading colours come from the entry grid's constants, so changing those recolours both
    // grids.
    activityModel_->setSortHeaderColours(GesTempsEntryGrid::kAscending,
                                         GesTempsEntryGrid::kDescending);
    // Needs both GridTaches and activityModel_, since it sets the model's columns and applies them
    // to the grid. It also reads the saved layout from logic_, so saved widths apply from the
    // first display.
    GridTachesReset();
    // The number order the list is read in shows its mark from the start.
    activityModel_->setSort(core::GridSort({core::GridSort::Key{QStringLiteral("GroupNumber")},
                                            core::GridSort::Key{QStringLiteral("RecordID")}}));

    heading(f, QStringLiteral("Label4"), 3750, 240, 615, 255);
    ComboDuree = named(new QComboBox, QStringLiteral("ComboDuree"));
    place(ComboDuree, f, 3720, 450, 840, 315);
    ComboDuree->setEditable(true);
    // Typed text stays in the edit field and is not added to the list. A typed duration may
    // therefore match no list item, and the field's text is what counts, not the current index.
    ComboDuree->setInsertPolicy(QComboBox::NoInsert);
    // No completion from the list: a typed 1 would silently become 10h00.
    ComboDuree->setCompleter(nullptr);
    heading(f, QStringLiteral("lblOvertime"), 4320, 240, 795, 255);
    CheckOvertime = named(new QCheckBox, QStringLiteral("CheckOvertime"));
    place(CheckOvertime, f, 4620, 480, 255, 255);
    auto* l3 = heading(f, QStringLiteral("Label3"), 4920, 240, 765, 255);
    l3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TxtAmount = named(new QLineEdit, QStringLiteral("TxtAmount"));
    place(TxtAmount, f, 4890, 450, 810, 315);
    TxtAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    heading(f, QStringLiteral("Label1"), 5805, 240, 1095, 255);
    ComboHeureDebut = named(new QComboBox, QStringLiteral("ComboHeureDebut"));
    place(ComboHeureDebut, f, 5805, 450, 540, 315);
    ComboMinutesDebut = named(new QComboBox, QStringLiteral("ComboMinutesDebut"));
    place(ComboMinutesDebut, f, 6375, 450, 540, 315);
    heading(f, QStringLiteral("Label2"), 6960, 240, 1095, 255);
    ComboHeureFin = named(new QComboBox, QStringLiteral("ComboHeureFin"));
    place(ComboHeureFin, f, 6975, 450, 540, 315);
    ComboMinutesFin = named(new QComboBox, QStringLiteral("ComboMinutesFin"));
    place(ComboMinutesFin, f, 7545, 450, 540, 315);
    lblRealTime = heading(f, QStringLiteral("lblRealTime"), 3900, 915, 435, 255);
    lblRealTime->hide();
    const int rateLeft[3] = {4380, 4860, 5460};
    const int rateWidth[3] = {375, 540, 420};
    for (int i = 0; i < 3; ++i) {
        OptionRealTime[i] = named(new QRadioButton, QStringLiteral("OptionRealTime%1").arg(i));
        place(OptionRealTime[i], f, rateLeft[i], 930, rateWidth[i], 195);
        OptionRealTime[i]->hide();
    }
    // One rate is checked even while the group is hidden, so reading the group finds a choice.
    // These buttons have a different parent from the month and week options, so the two groups do
    // not clear each other.
    OptionRealTime[0]->setChecked(true);
    CmdHorloge = named(new QPushButton, QStringLiteral("CmdHorloge"));
    place(CmdHorloge, f, 6000, 825, 915, 390);
    CmdSave = named(new QPushButton, QStringLiteral("CmdSave"));
    place(CmdSave, f, 6960, 825, 1125, 390);
    heading(f, QStringLiteral("lblComment"), 3720, 1020, 3075, 255);
    TxtDescription = named(new QPlainTextEdit, QStringLiteral("TxtDescription"));
    place(TxtDescription, f, 3690, 1275, 3195, 1125);
    CheckTAX1applies = named(new QCheckBox, QStringLiteral("CheckTAX1applies"));
    place(CheckTAX1applies, f, 6990, 1275, 1095, 195);
    CheckTAX1applies->hide();
    CheckTAX2applies = named(new QCheckBox, QStringLiteral("CheckTAX2applies"));
    place(CheckTAX2applies, f, 6990, 1500, 1095, 195);
    CheckTAX2applies->hide();
    CmdCancel = named(new QPushButton, QStringLiteral("CmdCancel"));
    place(CmdCancel, f, 6960, 1740, 1125, 330);
    CmdDeleteTime = named(new QPushButton, QStringLiteral("CmdDeleteTime"));
    place(CmdDeleteTime, f, 6960, 2085, 1125, 330);
    // The delete button and CheckJoursMultiples share one spot: the box, from 7020 to 7965 across
    // and 2160 to 2415 down, lies wholly within the button's area. The box is visible at the
    // start; showing the button without hiding the box would leave the box on top of it.
    CmdDeleteTime->hide();
    CheckJoursMultiples = named(new QCheckBox, QStringLiteral("CheckJoursMultiples"));
    place(CheckJoursMultiples, f, 7020, 2160, 945, 255);
}

} // namespace quorvane::timesheets
