/*
 * Drives the window that shows a person's agenda and work schedule and starts new entries in it. A
 * search reads the entries through the store into list_, which filters them by the tick boxes, and
 * SetGridAgendaContents paints the result. Choosing a person also fills the activity picker.
 * Handlers often call each other by clicking buttons or setting controls, so the order of those
 * calls matters. Flags such as ChoosingPerson, fillingPicker_ and the two click-pending flags tell
 * a user's action from a change made by code, and listMarked_ and activityMarked_ decide whether a
 * grid row may look selected.
 */
#include "agenda/agenda/form_agenda_cedule.h"
#include "agenda/agenda/form_agenda_cedule_parts.h"

#include "agenda/agenda/agenda_save_flow.h"
#include "agenda/agenda/form_agenda_cedule_texts.h"
#include "agenda/agenda_rules.h"
#include "agenda/agenda_session.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/ui/window_host.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"
#include "shared_windows/calendar/form_calendar.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <cmath>

namespace quorvane::agenda
{

namespace
{
using namespace form_agenda_cedule_parts;

// The Window case leaves the switch and returns the colour passed in, so ordinary rows follow the
// palette of the running desktop instead of a fixed white.
QColor colourOf(RowColour c, const QColor& window)
{
    switch (c) {
    case RowColour::PastGrey:
        return QColor(224, 224, 224);
    case RowColour::ScheduleCyan:
        return QColor(192, 255, 255);
    case RowColour::ConflictOrange:
        return QColor(255, 224, 192);
    case RowColour::Window:
        break;
    }
    return window;
}

QColor sortColour(SortColour c)
{
    switch (c) {
    case SortColour::Red:
        return QColor(255, 0, 0);
    case SortColour::Blue:
        return QColor(0, 0, 255);
    case SortColour::Black:
        break;
    }
    return QColor(0, 0, 0);
}

// Handlers of queued events run inside this call and may change controls or load data, so a caller
// must leave its own state consistent before it and read the controls again after it.
void letEventsRun()
{
    QApplication::processEvents();
}
} // namespace

// build() has to come first: connectControls() follows pointers to the controls, their headers and
// their selection models.
FormAgendaCedule::FormAgendaCedule(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QString::fromLatin1(kWindowName), host, parent), store_(core::Session())
{
    build();
    connectControls();
}

bool FormAgendaCedule::french() const
{
    return S().isFrench();
}

// The right is the fourth character of the permission string. "0001" grants it, while "111" is too
// short, gives an empty piece and so refuses it.
bool FormAgendaCedule::schedulesRight() const
{
    return S().UserPermissions.mid(3, 1) == QLatin1String("1");
}

// The Save button's caption is itself the state: a text starting with "&A" means a new entry. A
// reworded or translated add caption must keep that start, and no other mode's caption may have
// it.
bool FormAgendaCedule::addMode() const
{
    return cmdSave->text().startsWith(QStringLiteral("&A"));
}

// Checks the grid's current row against the shown list, so the result is either a valid index into
// list_.shown() or -1. Callers must test for -1 before they index.
int FormAgendaCedule::currentListRow() const
{
    const int r = gridAgenda->currentRow();
    return r >= 0 && r < list_.shown().size() ? r : -1;
}

void FormAgendaCedule::connectControls()
{
    // toggled also fires when code calls setChecked with a new value. showScheduleEntry and
    // startScheduleEntry depend on that to reload the window, so a switch to clicked would break
    // them.
    connect(CheckShowAgenda, &QCheckBox::toggled, this, [this] { CheckShowAgenda_Click(); });
    connect(CheckShowCedule, &QCheckBox::toggled, this, [this] { CheckShowCedule_Click(); });
    // The index also changes while code fills or moves the combo; ComboEmployeeName_Click uses
    // ChoosingPerson to ignore those changes.
    connect(ComboEmployeeName, &QComboBox::currentIndexChanged, this,
            [this] { ComboEmployeeName_Click(); });
    connect(cmdShowContactCard, &QPushButton::clicked, this,
            [this] { cmdShowContactCard_Click(); });
    connect(CheckAboutContactOnly, &QCheckBox::toggled, this,
            [this] { CheckAboutContactOnly_Click(); });
    connect(CalendarStart, &QCalendarWidget::clicked, this,
            [this](const QDate& d) { CalendarStart_DateClick(d); });
    connect(CalendarEnd, &QCalendarWidget::clicked, this,
            [this](const QDate& d) { CalendarEnd_DateClick(d); });
    connect(CheckOvertime, &QCheckBox::toggled, this, [this] { CheckOvertime_Click(); });
    connect(CheckReUse, &QCheckBox::toggled, this, [this] { CheckReUse_Click(); });
    connect(CmdChercher, &QPushButton::clicked, this, [this] { CmdChercher_Click(); });
    connect(cmdFindAgendaRow, &QPushButton::clicked, this, [this] { cmdFindAgendaRow_Click(); });
    connect(cmdFindTacheRow, &QPushButton::clicked, this, [this] { cmdFindTacheRow_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdErase, &QPushButton::clicked, this, [this] { cmdErase_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdSetUnsetContactName, &QPushButton::clicked, this,
            [this] { cmdSetUnsetContactName_Click(); });
    connect(cmdSaveYellowSticker, &QPushButton::clicked, this,
            [this] { cmdSaveYellowSticker_Click(); });
    connect(txtYellowSticker, &QPlainTextEdit::textChanged, this,
            [this] { txtYellowSticker_Change(); });
    // The name and its clear button need only a number, but the filter box needs both number and
    // name. Either text can change last, so this handler and the next one each test the pair.
    connect(txtAboutContactNumber, &QLineEdit::textChanged, this, [this](const QString& t) {
        const bool shown = !t.trimmed().isEmpty();
        txtAboutContactName->setVisible(shown);
        cmdSetUnsetContactName->setVisible(shown);
        CheckAboutContactOnly->setVisible(shown &&
                                          !txtAboutContactName->text().trimmed().isEmpty());
    });
    connect(txtAboutContactName, &QLineEdit::textChanged, this, [this](const QString& t) {
        CheckAboutContactOnly->setVisible(!t.trimmed().isEmpty() &&
                                          !txtAboutContactNumber->text().trimmed().isEmpty());
    });
    // A second typed character moves on to the next time field.
    for (QLineEdit* field : {txtStartHour, txtStartMinutes, txtEndHour, txtEndMinutes}) {
        // textEdited fires for typing only, so the padding done by leaveTimeField does not move
        // the focus. Typing "09" in the start hour goes to the start minutes; two characters in
        // the end minutes go on to the description.
        connect(field, &QLineEdit::textEdited, this, [this, field](const QString& t) {
            if (t.size() < 2)
                return;
            if (QLineEdit* next = nextTimeField(field))
                next->setFocus();
            else
                txtComment->setFocus();
        });
    }
    connect(gridAgenda, &QTableWidget::currentCellChanged, this, [this] { loadCurrentRow(); });
    // A press on the header is not a click on an entry, so it withdraws a pending row click.
    connect(gridAgenda->horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this] { RowClickPending = false; });
    // A mouse press in the rows marks the new activity. A move by keyboard or by code has no
    // pending press and keeps the marker as it was, on or off.
    connect(GridTaches, &QTableWidget::currentCellChanged, this, [this] {
        if (fillingPicker_)
            return;
        if (ActivityClickPending) {
            ActivityClickPending = false;
            setActivityMarker(true);
        } else {
            setActivityMarker(activityMarked_);
        }
    });
    connect(GridTaches->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { GridTaches_HeadClick(c); });
    // Setting column widths in code raises this signal too, and fillingPicker_ keeps those rounded
    // pixel values from overwriting the stored widths. The picker holds twips, 15 to a pixel at 96
    // dpi, so a column dragged to 40 pixels is stored as 600.
    connect(GridTaches->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (fillingPicker_)
            return;
        std::array<int, ActivityPicker::kColumns> w{};
        for (int i = 0; i < ActivityPicker::kColumns; ++i)
            w[size_t(i)] = GridTaches->columnWidth(i) * 15;
        picker_.setWidths(w);
    });
    // A selection left by a click on the row already current is no mark.
    connect(GridTaches->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // clearSelection raises the same signal again, but nothing is selected by then, so the
        // handler ends there. It also means that activityMarked_ must be set before a row is
        // selected, or the selection vanishes at once.
        if (!activityMarked_ && GridTaches->selectionModel()->hasSelection())
            GridTaches->clearSelection();
    });
    connect(gridAgenda->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!listMarked_ && gridAgenda->selectionModel()->hasSelection())
            gridAgenda->clearSelection();
    });
}

// Besides translating, this puts the Save button back to its add caption and with it the window
// into add mode, because addMode() reads that caption.
void FormAgendaCedule::Form_Language()
{
    const QString l = lang();
    CheckShowAgenda->setText(Texts::kShowAgenda.in(l));
    CheckShowCedule->setText(Texts::kShowMySchedule.in(l));
    cmdShowContactCard->setText(Texts::kCard.in(l));
    LabelWait->setText(Texts::kWait.in(l));
    lblcal[0]->setText(Texts::kCalendarStart.in(l));
    lblcal[1]->setText(Texts::kCalendarEnd.in(l));
    CheckAboutContactOnly->setText(Texts::kAboutOnly.in(l));
    lblStartDate->setText(Texts::kStartDate.in(l));
    lblEndDate->setText(Texts::kEndDate.in(l));
    lblHour->setText(Texts::kHour.in(l));
    CheckOvertime->setText(Texts::kOvertime.in(l));
    lblRealTime->setText(Texts::kRate.in(l));
    CheckReUse->setText(Texts::kReuse.in(l));
    lblReUse->setText(Texts::kFor.in(l));
    lblComment->setText(QStringLiteral("Description"));
    cmdErase->setText(Texts::kErase.in(l));
    cmdReset->setText(Texts::kReset.in(l));
    cmdSave->setText(Texts::kAddMode.in(l));
    cmdSaveYellowSticker->setText(Texts::kSaveSticker.in(l));
    GridTaches->setToolTip(Texts::kPickerTip.in(l));
    cmdSetUnsetContactName->setToolTip(QStringLiteral(" Efface le nom du contact. "));
    gridAgenda->setHorizontalHeaderLabels(
        {Texts::kListDateTime.in(l), Texts::kListDuration.in(l), QStringLiteral("Description")});
    GridTaches->setHorizontalHeaderLabels({QStringLiteral("#"), Texts::kActivityType.in(l),
                                           Texts::kActivityName.in(l), QStringLiteral("Client")});
}

void FormAgendaCedule::Form_Load()
{
    const QString l = lang();
    setWindowTitle(Texts::kAgendaOf.in(l) + S().UserFullName);
    ComboReUse->clear();
    ComboReUse->addItems(Texts::repeatUnits(french()));
    ComboReUse->setCurrentIndex(0);
    // The list starts at 2 repeats, so the index is not the number: index 0 stands for 2 and index
    // 10 for 12. Read the text, or add 2.
    ComboNoTimes->clear();
    for (int n = 2; n <= 12; ++n)
        ComboNoTimes->addItem(QString::number(n));
    ComboNoTimes->setCurrentIndex(0);
    gridAgenda->setColumnWidth(0, core::TwipsToPixels(1800));
    gridAgenda->setColumnWidth(1, core::TwipsToPixels(690));
    gridAgenda->horizontalHeader()->setStretchLastSection(true);
    gridAgenda->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gridAgenda->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Called directly because toggled stays silent while a box keeps its state; without these
    // calls the dependent controls would not match the unticked boxes at the start.
    CheckReUse_Click();
    CheckOvertime_Click();
    FirstActivationDone = false;
    RowClickPending = false;
    ChoosingPerson = false;
    // Puts the window at the lower left of the area that holds it. In an area 600 high a window of
    // 500 gets a top of 100; a window taller than the area gets 0, so its top edge stays in reach.
    if (QWidget* sub = parentWidget())
        if (QWidget* area = sub->parentWidget())
            sub->move(0, std::max(0, area->height() - sub->height()));
}

// Runs on each activation, but only the window name and the hiding of the date picker are
// repeated. The flag is set before the slow work, so an activation arriving during that work
// returns early instead of loading twice.
void FormAgendaCedule::Form_Activate()
{
    S().CurrentWindowName = QStringLiteral("Agenda");
    shared_windows::HideDatePicker(host());
    if (FirstActivationDone)
        return;
    FirstActivationDone = true;
    busy(true);
    cmdReset->click();
    txtContactNumber->setText(S().CurrentTeam + QStringLiteral(" QuorMember ") + S().CurrentUserID);
    // Today comes from the server, so a wrong clock on the computer does not shift the start
    // dates.
    const QDate today = core::ServerNow(S()).date();
    txtStartDate->setText(sqlDay(today));
    txtEndDate->setText(sqlDay(today));
    CalendarStart->setSelectedDate(today);
    CalendarEnd->setSelectedDate(today);
    LabelWait->setVisible(false);
    gridAgenda->setVisible(true);
    if (schedulesRight()) {
        const std::optional<QList<AgendaPerson>> persons = store_.persons(today);
        // The first item added to an empty combo becomes current and raises the change signal. The
        // flag stops that from starting a search while the lists are half filled.
        ChoosingPerson = true;
        ComboEmployeeName->clear();
        ComboEmployeeNumber->clear();
        ComboActivityCategories->clear();
        const QString me = S().CurrentUserID.trimmed().toUpper();
        // A failed read is treated as an empty list. Each person adds one item to all three
        // combos, in the same order, so one index means the same person in each; sorting or
        // filtering a single combo would break that link.
        for (const AgendaPerson& p : persons.value_or(QList<AgendaPerson>{})) {
            ComboEmployeeName->addItem(p.firstName + QLatin1Char(' ') + p.contactName);
            ComboEmployeeNumber->addItem(p.contactNumber);
            ComboActivityCategories->addItem(p.activityCategories);
            if (p.userID.trimmed().toUpper() == me)
                stickerTag_ = p.yellowSticker;
        }
        ChoosingPerson = false;
        txtYellowSticker->setPlainText(stickerTag_);
        txtYellowSticker_Change();
        chooseOwnPerson();
    }
    busy(false);
}

// The flag lives in the session's module state and outlasts this window, so it must be lowered
// here; CmdChercher_Click raises it after a successful read.
bool FormAgendaCedule::Form_Unload()
{
    S().moduleState<AgendaSession>().AgendaLoaded = false;
    return true;
}

// Finds the user by full name, with exact case, from the end of the list: of two equal names the
// later one wins. With no match the index is -1 and both combos show nobody. ChoosingPerson keeps
// the change from being handled as a user's choice.
void FormAgendaCedule::chooseOwnPerson()
{
    int found = -1;
    for (int i = ComboEmployeeName->count() - 1; i >= 0; --i) {
        if (ComboEmployeeName->itemText(i) == S().UserFullName) {
            found = i;
            break;
        }
    }
    ChoosingPerson = true;
    ComboEmployeeNumber->setCurrentIndex(found);
    ComboEmployeeName->setCurrentIndex(found);
    ChoosingPerson = false;
}

// Going to the agenda form hides the overtime rates as well. Going to the schedule form does not
// show them, since that depends on the overtime box and is left to CheckOvertime_Click.
void FormAgendaCedule::setScheduleForm(bool schedule)
{
    GridTaches->setVisible(schedule);
    CheckOvertime->setVisible(schedule);
    FrameYellowSticker->setVisible(!schedule);
    if (!schedule) {
        lblRealTime->setVisible(false);
        for (QRadioButton* o : OptionRealTime)
            o->setVisible(false);
    }
}

// listMarked_ is set first because the selection handler clears any selection made while it is
// false. It stays true even when no row is current, and SeekAgendaRow applies it again once there
// is one.
void FormAgendaCedule::setListMarker(bool on)
{
    listMarked_ = on;
    if (on && gridAgenda->currentRow() >= 0)
        gridAgenda->selectRow(gridAgenda->currentRow());
    else
        gridAgenda->clearSelection();
}

// Unlike the list marker, this flag can be true only while a row is current, so activityMarked_
// implies that an activity is there to read.
void FormAgendaCedule::setActivityMarker(bool on)
{
    activityMarked_ = on && GridTaches->currentRow() >= 0;
    if (activityMarked_)
        GridTaches->selectRow(GridTaches->currentRow());
    else
        GridTaches->clearSelection();
}

// The agenda is titled with the user's own name, also when the schedule is shown beside it. Only a
// schedule shown alone takes the name chosen in the combo.
void FormAgendaCedule::ResetTitleBar()
{
    const QString l = lang();
    const QString chosen = ComboEmployeeName->currentIndex() >= 0 ? ComboEmployeeName->currentText()
                                                                  : S().UserFullName;
    if (CheckShowAgenda->isChecked())
        setWindowTitle((CheckShowCedule->isChecked() ? Texts::kAgendaAndScheduleOf.in(l)
                                                     : Texts::kAgendaOf.in(l)) +
                       S().UserFullName);
    else if (CheckShowCedule->isChecked())
        setWindowTitle(Texts::kScheduleOf.in(l) + chosen);
    else
        setWindowTitle(Texts::kChooseBox.in(l));
}

// The list is filled before the seek, which needs its rows, and the marker is removed after it,
// because the seek puts back whatever marker was on. The reset comes last, so the entry form
// starts afresh on the new list.
void FormAgendaCedule::refreshDisplay()
{
    ResetTitleBar();
    SetGridAgendaContents();
    if (!list_.shown().isEmpty())
        SeekAgendaRow(99, ListDateTime(core::ServerNow(S())));
    setListMarker(false);
    cmdReset->click();
}

// The agenda belongs to the acting user, so with the schedules right both ticking and unticking go
// back to the user's own person. Entries are read again only when the number in the search field
// differs, which saves a server call when the user's own entries are already loaded.
void FormAgendaCedule::CheckShowAgenda_Click()
{
    if (schedulesRight()) {
        const bool checked = CheckShowAgenda->isChecked();
        ComboEmployeeName->setVisible(!checked);
        cmdShowContactCard->setVisible(!checked);
        CheckShowCedule->setText(checked ? Texts::kShowMySchedule.in(lang())
                                         : Texts::kShowScheduleOf.in(lang()));
        letEventsRun();
        chooseOwnPerson();
        if (ComboEmployeeNumber->currentText().toUpper() != txtContactNumber->text().toUpper()) {
            txtContactNumber->setText(ComboEmployeeNumber->currentText());
            CmdChercher->click();
        }
    }
    refreshDisplay();
}

// Ticking the box brings the number combo in line with the name, reads the entries only if they
// are another person's, and refreshes the picker. Unticking skips all that and only redraws from
// the rows already in list_.
void FormAgendaCedule::CheckShowCedule_Click()
{
    if (ComboEmployeeName->currentIndex() >= 0 && CheckShowCedule->isChecked()) {
        ChoosingPerson = true;
        ComboEmployeeNumber->setCurrentIndex(ComboEmployeeName->currentIndex());
        ChoosingPerson = false;
        if (ComboEmployeeNumber->currentText().toUpper() != txtContactNumber->text().toUpper()) {
            txtContactNumber->setText(ComboEmployeeNumber->currentText());
            CmdChercher->click();
        }
        RefreshTaches();
    }
    refreshDisplay();
}

// Reacts only to a user's choice while the schedule is shown. With the box unticked the choice
// just waits in the combo, and CheckShowCedule_Click picks it up when the box is ticked.
void FormAgendaCedule::ComboEmployeeName_Click()
{
    if (!CheckShowCedule->isChecked() || ChoosingPerson)
        return;
    CheckShowCedule_Click();
    RefreshTaches();
}

void FormAgendaCedule::cmdShowContactCard_Click()
{
    ComboEmployeeNumber->setCurrentIndex(ComboEmployeeName->currentIndex());
    openContactCard(ComboEmployeeNumber->currentText());
}

// Works the other window through the object names of its controls, so renaming them there breaks
// this without a build error. A control that is not found is skipped, and a window that cannot be
// shown gives a notice instead.
void FormAgendaCedule::openContactCard(const QString& contactNumber)
{
    const QString card = QStringLiteral("ContactsForm");
    QWidget* w = host().ShowChildWindow(card);
    if (!w) {
        core::ShowAvailableSoon();
        return;
    }
    letEventsRun();
    if (auto* number = w->findChild<QLineEdit*>(QStringLiteral("TxtContactNumber")))
        number->setText(contactNumber);
    if (auto* show = w->findChild<QPushButton*>(QStringLiteral("CmdShowDetails")))
        show->click();
    w->raise();
}

void FormAgendaCedule::CheckAboutContactOnly_Click()
{
    SetGridAgendaContents();
    const QString l = lang();
    QString title = Texts::kAgendaOf.in(l) + S().UserFullName;
    if (CheckAboutContactOnly->isChecked())
        title += Texts::kAboutContact.in(l) + txtAboutContactName->text() + QLatin1Char('\'');
    setWindowTitle(title + QLatin1Char('.'));
    if (gridAgenda->rowCount() > 0) {
        // Blocking the grid's signals lets the last row become current without loading its entry
        // into the form.
        const QSignalBlocker b(gridAgenda);
        gridAgenda->setCurrentCell(gridAgenda->rowCount() - 1, 0);
        setListMarker(listMarked_);
    }
}

// setSelectedDate does not raise clicked, so the end date text is written here too. An entry over
// several days therefore needs the start day picked first and the end day after it. The list moves
// to the day only in add mode; while an entry is being changed, its row stays current.
void FormAgendaCedule::CalendarStart_DateClick(const QDate& day)
{
    txtStartDate->setText(sqlDay(day));
    txtEndDate->setText(sqlDay(day));
    CalendarEnd->setSelectedDate(day);
    txtStartHour->setFocus();
    if (addMode()) {
        if (!list_.shown().isEmpty())
            SeekAgendaRow(10, txtStartDate->text());
        setListMarker(false);
    }
}

void FormAgendaCedule::CalendarEnd_DateClick(const QDate& day)
{
    txtEndDate->setText(sqlDay(day));
}

// Each toggle goes back to the first rate, so code that restores another rate must set the box
// first and choose the rate afterwards.
void FormAgendaCedule::CheckOvertime_Click()
{
    const bool on = CheckOvertime->isChecked();
    lblRealTime->setVisible(on);
    for (QRadioButton* o : OptionRealTime)
        o->setVisible(on);
    OptionRealTime[0]->setChecked(true);
}

void FormAgendaCedule::CheckReUse_Click()
{
    const bool on = CheckReUse->isChecked();
    lblReUse->setVisible(on);
    ComboNoTimes->setVisible(on);
    ComboReUse->setVisible(on);
    lblComment->setVisible(!on);
}

// Rebuilds list_ and the grid together, so that grid row i is list_.shown()[i], as currentListRow
// expects. One reading of the clock serves both the build and the colours, so a row cannot count
// as past in one and not in the other.
void FormAgendaCedule::SetGridAgendaContents()
{
    ShowOptions o;
    o.agenda = CheckShowAgenda->isChecked();
    o.schedule = CheckShowCedule->isChecked();
    o.aboutOnly = CheckAboutContactOnly->isChecked();
    o.aboutNumber = txtAboutContactNumber->text();
    // The server's clock, as the rest of the window: every computer shows the same free time,
    // conflicts and past rows.
    const QDateTime now = core::ServerNow(S());
    list_.build(o, now, french());
    // Without this, a change of current cell during the refill would load an entry into the form
    // while the grid is only partly filled.
    const QSignalBlocker blocker(gridAgenda);
    const QList<ShownRow>& rows = list_.shown();
    gridAgenda->clearContents();
    gridAgenda->setRowCount(int(rows.size()));
    const QColor window = palette().color(QPalette::Base);
    for (int i = 0; i < rows.size(); ++i) {
        const ShownRow& r = rows[i];
        const QColor back = colourOf(AgendaList::colourOf(r, now), window);
        const QString texts[3] = {r.when, r.duration, r.listText};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(c < 2 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            item->setBackground(back);
            gridAgenda->setItem(i, c, item);
        }
    }
    gridAgenda->clearSelection();
}

// Moves to the row list_ finds and does nothing when there is none. Making a cell current normally
// selects it, so the marker is applied again afterwards; the blocked signals keep the entry from
// being loaded.
void FormAgendaCedule::SeekAgendaRow(int keyLength, const QString& target)
{
    const int row = list_.seekRow(keyLength, target);
    if (row < 0)
        return;
    const QSignalBlocker b(gridAgenda);
    gridAgenda->setCurrentCell(row, 0);
    setListMarker(listMarked_);
}

// An empty result still replaces the list and counts as loaded; only a missing result leaves the
// grid and AgendaLoaded untouched.
void FormAgendaCedule::CmdChercher_Click()
{
    setListMarker(false);
    busy(true);
    const std::optional<QList<AgendaRow>> rows = store_.search(txtContactNumber->text());
    // A failed read keeps the list as it was; the data road has told the user.
    if (rows) {
        list_.setRows(*rows);
        SetGridAgendaContents();
        if (!list_.shown().isEmpty())
            SeekAgendaRow(99, ListDateTime(core::ServerNow(S())));
        S().moduleState<AgendaSession>().AgendaLoaded = true;
    }
    busy(false);
}

// Acts as if the user had clicked the entry whose key is in txtRecordID. Text that is not a
// number, or an entry the current filters hide, leaves everything as it is.
void FormAgendaCedule::cmdFindAgendaRow_Click()
{
    bool ok = false;
    const qint64 id = txtRecordID->text().trimmed().toLongLong(&ok);
    const int row = ok ? list_.findShownRecord(id) : -1;
    if (row < 0)
        return;
    {
        // The move is silent and the load is called by hand afterwards. That way the entry loads
        // once, with RowClickPending already set, and also when its row was current before, a case
        // in which the grid sends no signal.
        const QSignalBlocker b(gridAgenda);
        gridAgenda->setCurrentCell(row, 1);
    }
    RowClickPending = true;
    loadCurrentRow();
}

// Keeps the picker while the person stays the same; pickerPerson_ remembers whose activities it
// holds. An empty number never counts as a match and is read again each time.
void FormAgendaCedule::RefreshTaches()
{
    const int i = ComboEmployeeName->currentIndex();
    ChoosingPerson = true;
    ComboEmployeeNumber->setCurrentIndex(i);
    ComboActivityCategories->setCurrentIndex(i);
    ChoosingPerson = false;
    const QString person = ComboEmployeeNumber->currentText();
    if (!pickerPerson_.isEmpty() && pickerPerson_ == person)
        return;
    busy(true);
    core::ServerCallRetry call(S(), QStringLiteral("RefreshTaches"));
    std::optional<core::Recordset> activities;
    std::optional<core::Recordset> layout;
    call.ReturnTwoRs(
        store_.activitiesQuery(person, ComboActivityCategories->currentText()),
        core::SqlStatement(QStringLiteral("SELECT FAB FROM Contacts WHERE "
                                          "NoOrganisme = ? AND ContactNumber = ?"),
                           {core::FieldValue(S().CurrentTeam), core::FieldValue(person)}),
        activities, layout);
    busy(false);
    // Leaving before pickerPerson_ is set makes the next call try again. The layout is optional:
    // without it the picker gets an empty layout text and still shows its activities.
    if (!activities)
        return;
    const QString layoutText = layout && !layout->isEmpty()
                                   ? core::RowReader(*layout, 0).text(QStringLiteral("FAB"))
                                   : QString();
    picker_.applyLayoutText(layoutText);
    picker_.setRows(*activities, S().UiLanguage == QLatin1String("ENGLISH"));
    GridTachesReset();
    pickerPerson_ = person;
}

// While fillingPicker_ is true, the handlers for the current cell and for column widths ignore
// what this refill causes. It must be false again on every way out, or clicks would no longer mark
// an activity.
void FormAgendaCedule::GridTachesReset()
{
    fillingPicker_ = true;
    const int current = GridTaches->currentRow();
    GridTaches->clearContents();
    GridTaches->setRowCount(int(picker_.rows().size()));
    for (int i = 0; i < picker_.rows().size(); ++i) {
        const PickerActivity& a = picker_.rows()[i];
        const QString texts[ActivityPicker::kColumns] = {a.number, a.type, a.name, a.client};
        for (int c = 0; c < ActivityPicker::kColumns; ++c)
            GridTaches->setItem(i, c, new QTableWidgetItem(texts[c]));
    }
    for (int c = 0; c < ActivityPicker::kColumns; ++c) {
        // The floor of 10 pixels keeps a column with a stored width of zero visible and wide
        // enough to drag.
        GridTaches->setColumnWidth(c,
                                   std::max(10, core::TwipsToPixels(picker_.widths()[size_t(c)])));
        if (QTableWidgetItem* h = GridTaches->horizontalHeaderItem(c))
            h->setForeground(sortColour(picker_.colour(c)));
    }
    if (current >= 0 && current < GridTaches->rowCount())
        GridTaches->setCurrentCell(current, 0);
    fillingPicker_ = false;
    setActivityMarker(activityMarked_);
}

void FormAgendaCedule::GridTaches_HeadClick(int column)
{
    picker_.sortBy(column);
    GridTachesReset();
    ActivityClickPending = false;
}

// Signals are blocked because the marker is set below: on when the number is found, off when it is
// not, so an earlier mark does not survive a failed search.
void FormAgendaCedule::cmdFindTacheRow_Click()
{
    const int at = picker_.find(txtActivityNumber->text());
    if (at >= 0) {
        const QSignalBlocker b(GridTaches);
        GridTaches->setCurrentCell(at, 0);
    }
    setActivityMarker(at >= 0);
}

// The order matters. Unticking the agenda goes back to the user's own person, so it must precede
// the choice of another one, and the schedule must be ticked before the combo moves, or that
// change is ignored. The entry is looked up last, once the person's rows are loaded. If the person
// is not listed, the search runs on the rows already there.
void FormAgendaCedule::showScheduleEntry(const QString& contactNumber, qint64 recordID)
{
    setVisible(true);
    CheckShowAgenda->setChecked(false);
    CheckShowCedule->setChecked(true);
    letEventsRun();
    const int at = ComboEmployeeNumber->findText(contactNumber, Qt::MatchExactly);
    if (at >= 0)
        ComboEmployeeName->setCurrentIndex(at);
    txtRecordID->setText(QString::number(recordID));
    cmdFindAgendaRow->click();
    raise();
}

// Returns false when the person is not in the list, with the window already shown in schedule
// view. Dates and activity are filled in after the person is chosen, because that choice ends in a
// reset of the form, and the activity search needs the picker that the choice has loaded.
bool FormAgendaCedule::startScheduleEntry(const QString& contactNumber,
                                          const QString& activityNumber, const QDate& day)
{
    setVisible(true);
    CheckShowAgenda->setChecked(false);
    CheckShowCedule->setChecked(true);
    letEventsRun();
    const int at = ComboEmployeeNumber->findText(contactNumber, Qt::MatchExactly);
    if (at < 0)
        return false;
    ComboEmployeeName->setCurrentIndex(at);
    cmdReset->click();
    CalendarStart->setSelectedDate(day);
    txtStartDate->setText(sqlDay(day));
    CalendarEnd->setSelectedDate(day);
    txtEndDate->setText(sqlDay(day));
    raise();
    txtActivityNumber->setText(activityNumber);
    letEventsRun();
    cmdFindTacheRow->click();
    return true;
}

// Null after the end minutes tells the callers to go on to the description.
QLineEdit* FormAgendaCedule::nextTimeField(QLineEdit* field) const
{
    if (field == txtStartHour)
        return txtStartMinutes;
    if (field == txtStartMinutes)
        return txtEndHour;
    if (field == txtEndHour)
        return txtEndMinutes;
    return nullptr;
}

// Tidies a field when the focus leaves it. Empty minutes become "00" but an empty hour stays
// empty. A number loses its fraction and sign and gets two digits: "9" becomes "09" and "-7"
// becomes "07". An hour of 24 is refused with a message and cleared.
void FormAgendaCedule::leaveTimeField(QLineEdit* field)
{
    const bool hour = field == txtStartHour || field == txtEndHour;
    const QString typed = field->text().trimmed();
    if (typed.isEmpty()) {
        if (!hour)
            field->setText(QStringLiteral("00"));
        return;
    }
    const int n = int(std::abs(std::trunc(core::ParseNumber(core::FieldValue(typed)))));
    field->setText(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    if (hour && n > 23) {
        core::ShowMessage(Texts::kBadHour.in(lang()), core::MsgIcon::Critical);
        field->clear();
    } else if (!hour && n > 59) {
        core::ShowMessage(Texts::kBadMinutes.in(lang()), core::MsgIcon::Critical);
    }
}

// Watches the events and passes them on to the base class; only Enter in a time field is
// swallowed. The pending flags are set here because the filter sees the press before the grid
// does, so they are ready when the current cell changes.
bool FormAgendaCedule::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == gridAgenda->viewport() && event->type() == QEvent::MouseButtonPress) {
        if (FirstActivationDone)
            core::PlaySoundFile(QStringLiteral("Vovuvi Default.wav"));
        RowClickPending = true;
    } else if (watched == GridTaches->viewport() && event->type() == QEvent::MouseButtonPress) {
        ActivityClickPending = true;
        if (FirstActivationDone)
            core::PlaySoundFile(QStringLiteral("Vovuvi Default.wav"));
    } else if (watched == lblComment && event->type() == QEvent::MouseButtonDblClick) {
        // isHidden tells the box's own state. isVisible would also be false whenever a parent is
        // hidden, and the toggle would then go the wrong way.
        CheckReUse->setVisible(CheckReUse->isHidden());
    } else if (watched == txtAboutContactName && event->type() == QEvent::MouseButtonPress) {
        if (!txtAboutContactName->text().isEmpty())
            openContactCard(txtAboutContactNumber->text());
    } else if (auto* field = qobject_cast<QLineEdit*>(watched)) {
        if (field == txtStartHour || field == txtStartMinutes || field == txtEndHour ||
            field == txtEndMinutes) {
            if (event->type() == QEvent::FocusIn) {
                // Queued, so the text is selected after a mouse press that gave the focus has been
                // handled; done at once, that press would place the cursor and drop the selection.
                QMetaObject::invokeMethod(field, &QLineEdit::selectAll, Qt::QueuedConnection);
            } else if (event->type() == QEvent::FocusOut) {
                leaveTimeField(field);
            } else if (event->type() == QEvent::KeyPress) {
                const auto* key = static_cast<QKeyEvent*>(event);
                if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                    if (QLineEdit* next = nextTimeField(field))
                        next->setFocus();
                    else
                        txtComment->setFocus();
                    // Stops the key here, so that Enter only moves the focus and is not handled
                    // further by the field or its window.
                    return true;
                }
            }
        }
    }
    return core::ModuleWindow::eventFilter(watched, event);
}

} // namespace quorvane::agenda
