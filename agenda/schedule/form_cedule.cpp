/*
 * Reads a team's members and times through a store, has the chart model turn them into rows and
 * bars, and gives those rows to a chart widget to draw. The widget reports gestures as row and bar
 * numbers, which the window answers by changing the model and redrawing, or by opening the agenda
 * window. A full drawing rebuilds model, tree and conflict marks in that order, since the marks
 * are put on tree items; a refresh reads the times again but leaves the tree alone. Time ranges
 * reach the chart through one hidden button, whose handler combines the chosen text with the
 * picked day.
 */
#include "agenda/schedule/form_cedule.h"

#include "agenda/agenda/form_agenda_cedule.h"
#include "agenda/schedule/form_cedule_texts.h"
#include "agenda/schedule/gantt_chart.h"
#include "agenda/schedule/schedule_ranges.h"
#include "core/data/server_call.h"
#include "core/ui/field_leaving.h"
#include "core/ui/window_host.h"
#include "core/values/date_refusal.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"
#include "shared_windows/calendar/form_calendar.h"
#include "time/time_rules.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace quorvane::agenda
{

namespace
{
using Texts = FormCeduleTexts;

core::SessionState& S()
{
    return core::Session();
}

// The date picker sends its days to the schedule window activated last.
QPointer<FormCedule>& lastSchedule()
{
    // A guarded pointer, so a window destroyed by its parent reads as null here instead of
    // dangling.
    static QPointer<FormCedule> window;
    return window;
}

// Qt stacks override cursors, so calls may nest, but each busy(true) needs its busy(false) or the
// wait cursor stays on.
void busy(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
} // namespace

FormCedule* FormCedule::lastActivated()
{
    return lastSchedule().data();
}

FormCedule::FormCedule(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QString::fromLatin1(kWindowName), host, parent), store_(core::Session())
{
    build();
}

FormCedule::~FormCedule()
{
    // Cleared only when this window holds the place, as another schedule window may have been
    // activated since. Doing it here keeps lastActivated() from returning a window whose own
    // members are already gone.
    if (lastSchedule() == this)
        lastSchedule() = nullptr;
}

// Creates the widgets and their connections once. Captions come later from Form_Language and the
// range list from Form_Load, so nothing here may depend on them.
void FormCedule::build()
{
    setWindowTitle(Texts::kTitle.french);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 1, 2, 2);
    GantChart = new GanttChart(this);
    GantChart->setObjectName(QStringLiteral("GantChart"));
    // The chart draws straight from this window's rows, so a change to model_ shows only after
    // redraw() or rebuildTree().
    GantChart->setModel(&model_);
    grid->addWidget(GantChart, 0, 0, 1, 9);
    grid->setRowStretch(0, 1);
    ComboStartStopTimes = new QComboBox(GantChart);
    ComboStartStopTimes->setObjectName(QStringLiteral("ComboStartStopTimes"));
    ComboStartStopTimes->setEditable(true);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    ComboStartStopTimes->setFont(f);
    // Placed by hand over the chart's tree header instead of in the grid. At 15 twips a pixel it
    // starts at 4, 12 and is 169 wide and 22 high, so it ends at 173 across and 34 down, inside
    // the 175 pixel tree set in DrawTreeByActivityType and the 45 pixel header.
    ComboStartStopTimes->setGeometry(core::TwipsToPixels(60), core::TwipsToPixels(180),
                                     core::TwipsToPixels(2535), 22);
    lblMontrer = new QLabel(this);
    lblMontrer->setObjectName(QStringLiteral("lblMontrer"));
    lblMontrer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CheckShowTimePlanned = new QCheckBox(this);
    CheckShowTimePlanned->setObjectName(QStringLiteral("CheckShowTimePlanned"));
    CheckShowTimePlanned->setChecked(true);
    CheckShowTimeWorked = new QCheckBox(this);
    CheckShowTimeWorked->setObjectName(QStringLiteral("CheckShowTimeWorked"));
    OptionByPerson = new QRadioButton(this);
    OptionByPerson->setObjectName(QStringLiteral("OptionByPerson"));
    OptionByPerson->setChecked(true);
    OptionByActivity = new QRadioButton(this);
    OptionByActivity->setObjectName(QStringLiteral("OptionByActivity"));
    CheckIncludeObsolete = new QCheckBox(this);
    CheckIncludeObsolete->setObjectName(QStringLiteral("CheckIncludeObsolete"));
    CheckIncludeObsolete->setToolTip(Texts::kIncludeObsolete.french);
    cmdSave = new QPushButton(this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    lblStartDate = new QLabel(this);
    lblStartDate->setObjectName(QStringLiteral("lblStartDate"));
    lblStartDate->setAlignment(Qt::AlignCenter);
    TxtStartDate = new QLineEdit(this);
    TxtStartDate->setObjectName(QStringLiteral("TxtStartDate"));
    TxtStartDate->setAlignment(Qt::AlignCenter);
    TxtStartDate->setMaxLength(100);
    TxtStartDate->setFixedWidth(core::TwipsToPixels(975));
    // Sends the field's key presses and focus changes through eventFilter, where the typed date is
    // checked.
    TxtStartDate->installEventFilter(this);
    cmdSetGanttStartStopTimes = new QPushButton(this);
    cmdSetGanttStartStopTimes->setObjectName(QStringLiteral("cmdSetGanttStartStopTimes"));
    // Never shown: it is the common route by which the range list and the drawing code apply a
    // range. click() works on a hidden button as long as it is enabled.
    cmdSetGanttStartStopTimes->setVisible(false);
    auto* options = new QVBoxLayout;
    options->addWidget(OptionByPerson);
    options->addWidget(OptionByActivity);
    auto* start = new QVBoxLayout;
    start->addWidget(lblStartDate);
    start->addWidget(TxtStartDate);
    grid->addWidget(lblMontrer, 1, 0);
    grid->addWidget(CheckShowTimePlanned, 1, 1);
    grid->addWidget(CheckShowTimeWorked, 1, 2);
    grid->addLayout(options, 1, 3);
    grid->addWidget(CheckIncludeObsolete, 1, 4);
    grid->setColumnStretch(5, 1);
    grid->addWidget(cmdSave, 1, 6);
    grid->addLayout(start, 1, 7);
    setMinimumWidth(core::TwipsToPixels(9000));
    resize(core::TwipsToPixels(9000), core::TwipsToPixels(4650) + 120);

    // activated also fires when the entry already shown is picked again, which currentIndexChanged
    // does not. That lets the user apply the same range around a newly picked day.
    connect(ComboStartStopTimes, &QComboBox::activated, this,
            [this] { cmdSetGanttStartStopTimes->click(); });
    connect(ComboStartStopTimes, &QComboBox::currentIndexChanged, this, [this] {
        // Filling the list moves its index as well; the flag keeps those steps from setting
        // ranges.
        if (!choosingRange_)
            cmdSetGanttStartStopTimes->click();
    });
    connect(cmdSetGanttStartStopTimes, &QPushButton::clicked, this,
            [this] { cmdSetGanttStartStopTimes_Click(); });
    // The button re-reads the times and stores nothing, as do the two time check boxes below.
    connect(cmdSave, &QPushButton::clicked, this, [this] { RefreshGantt(); });
    connect(CheckShowTimePlanned, &QCheckBox::clicked, this, [this] { RefreshGantt(); });
    connect(CheckShowTimeWorked, &QCheckBox::clicked, this, [this] { RefreshGantt(); });
    connect(CheckIncludeObsolete, &QCheckBox::clicked, this,
            [this] { CheckIncludeObsolete_Click(); });
    connect(OptionByPerson, &QRadioButton::clicked, this, [this] { arrangementChosen(); });
    connect(OptionByActivity, &QRadioButton::clicked, this, [this] { arrangementChosen(); });
    connect(GantChart, &GanttChart::rangeChanged, this, [this] { retitle(); });
    connect(GantChart, &GanttChart::barDoubleClicked, this,
            [this](int row, int bar) { barDoubleClicked(row, bar); });
    connect(GantChart, &GanttChart::timeAreaDoubleClicked, this,
            [this](int row, const QDateTime& at) { timeAreaDoubleClicked(row, at); });
    connect(
        GantChart, &GanttChart::barDropped, this,
        [this](int from, int bar, int to, const QDateTime& s) { barDropped(from, bar, to, s); });
    // The chart's own changes of a bar: shown until the next drawing, never stored.
    connect(GantChart, &GanttChart::barResized, this,
            [this](int row, int bar, const QDateTime& end) {
                // The flag is raised only when the model accepts the change. The redraw comes
                // either way, so the chart shows what the model really holds.
                if (model_.resizeBar(row, bar, end))
                    ChartChanged = true;
                GantChart->redraw();
            });
    connect(GantChart, &GanttChart::barDrawn, this,
            [this](int row, const QDateTime& start, const QDateTime& end) {
                if (model_.addBar(row, start, end))
                    ChartChanged = true;
                GantChart->redraw();
            });
    connect(GantChart, &GanttChart::barErased, this, [this](int row, int bar) {
        if (model_.eraseBar(row, bar))
            ChartChanged = true;
        GantChart->redraw();
    });
    connect(GantChart, &GanttChart::rowExpanded, this, [this](int row) {
        model_.expand(row);
        GantChart->redraw();
    });
    connect(GantChart, &GanttChart::rowCollapsed, this, [this](int row) { rowCollapsed(row); });
    // The chart shows no tip for a null string, so returning QString() suppresses it. Rows tagged
    // -1 have no tip in either arrangement, rows tagged 0 none by person.
    GantChart->setTooltipSource([this](int row, const ChartBar& bar) -> QString {
        const qint64 tag = model_.rows()[row].numberTag;
        if (tag == -1 || (tag == 0 && OptionByPerson->isChecked()))
            return QString();
        return model_.tooltip(row, bar, S().isFrench());
    });
}

void FormCedule::Form_Language()
{
    const QString l = S().UiLanguage;
    lblMontrer->setText(Texts::kShow.in(l));
    CheckShowTimePlanned->setText(Texts::kPlanned.in(l));
    CheckShowTimeWorked->setText(Texts::kWorked.in(l));
    OptionByPerson->setText(Texts::kByPerson.in(l));
    OptionByActivity->setText(Texts::kByActivity.in(l));
    CheckIncludeObsolete->setText(Texts::kIncludeObsolete.in(l));
    cmdSave->setText(Texts::kRefresh.in(l));
    lblStartDate->setText(Texts::kStartDate.in(l));
}

QDate FormCedule::defaultStartDate() const
{
    // Goes back one week from the Sunday found for the server's day: if that Sunday is the 10th,
    // the times start at the 3rd. The server's clock is used so that a wrong local date does not
    // shift the period.
    return timesheets::WeekSunday(core::ServerNow(S()).date()).addDays(-7);
}

// Takes a fresh snapshot of the check boxes and session at each call. Callers that need consistent
// values through several steps keep one copy.
ChartOptions FormCedule::options() const
{
    ChartOptions o;
    o.byPerson = OptionByPerson->isChecked();
    o.showPlanned = CheckShowTimePlanned->isChecked();
    o.showWorked = CheckShowTimeWorked->isChecked();
    o.includeObsolete = CheckIncludeObsolete->isChecked();
    o.english = S().UiLanguage == QLatin1String("ENGLISH");
    // Only the first five characters of the team are compared with the configured prefixes.
    o.groupSort = core::DeploymentSettings::instance().matchesPrefix(
        QStringLiteral("GroupSortTeamPrefixes"), S().CurrentTeam.left(5));
    o.currentUser = S().CurrentUserID;
    return o;
}

void FormCedule::Form_Load()
{
    ChartChanged = false;
    OpeningAgenda = false;
    ConflictNoticeArmed = false;
    if (QWidget* sub = parentWidget())
        sub->move(0, 0);
    // The date must stand in the field before ReadData, because ReadTimeByDay takes its starting
    // day from there.
    TxtStartDate->setText(defaultStartDate().toString(QStringLiteral("yyyy-MM-dd")));
    choosingRange_ = true;
    ComboStartStopTimes->clear();
    ComboStartStopTimes->addItems(ScheduleRangeTexts(S().isFrench()));
    choosingRange_ = false;
    // Set after the flag is lowered, so a change of index applies the range. If the index is
    // already the opening one no signal comes, but DrawTreeByActivityType clicks the range button
    // anyway.
    ComboStartStopTimes->setCurrentIndex(kOpeningRangeIndex);
    busy(true);
    ReadData();
    DrawTreeByActivityType();
    busy(false);
}

void FormCedule::Form_Activate()
{
    S().CurrentWindowName = QStringLiteral("Cedule");
    lastSchedule() = this;
    QWidget* picker = host().FindChildWindow(QStringLiteral("FormCalendar"));
    // An open picker is left as it is; only a missing or hidden one is shown, and this window is
    // then raised above it again.
    if (!picker || !picker->isVisible()) {
        shared_windows::ShowDatePicker(host());
        // Written a second time so that the session names this window whatever showing the picker
        // did to it.
        S().CurrentWindowName = QStringLiteral("Cedule");
        raise();
    }
}

bool FormCedule::Form_Unload()
{
    S().CurrentWindowName = QStringLiteral("None");
    // The place is given up on closing, which can come before the object is destroyed.
    if (lastSchedule() == this)
        lastSchedule() = nullptr;
    return true;
}

void FormCedule::retitle()
{
    setWindowTitle(
        ScheduleCaption(ChartRange{GantChart->first(), GantChart->last()}, S().isFrench()));
}

void FormCedule::cmdSetGanttStartStopTimes_Click()
{
    // The server's day is only the fallback; a valid day in the picker replaces it.
    QDate base = core::ServerNow(S()).date();
    const QDate picked =
        QDate::fromString(shared_windows::PickedDate(host()), QStringLiteral("yyyy-MM-dd"));
    if (picked.isValid())
        base = picked;
    // The list is editable, so its text may match no range. RangeForText then gives nothing and
    // the chart keeps the range it has.
    if (const std::optional<ChartRange> r = RangeForText(ComboStartStopTimes->currentText(), base))
        GantChart->setRange(r->first, r->last);
    QApplication::processEvents();
    // rangeChanged already sets the title when a range is accepted; this call also covers the case
    // where none was set.
    retitle();
}

// Normalises the typed date in place, or refuses it with a message. It does not read the times:
// the new date counts from the next ReadTimeByDay, for instance through the refresh button.
void FormCedule::checkStartDate()
{
    const QString typed = TxtStartDate->text().trimmed();
    // A blank field is allowed. ReadTimeByDay fills in the default start when it next runs.
    if (typed.isEmpty()) {
        TxtStartDate->clear();
        return;
    }
    const QString d = core::NormalizeDate(core::FieldValue(typed));
    // Both tests are needed: the length demands the full ten-character form, and the parse turns
    // down days that do not exist, such as 2023-02-30.
    if (d.size() != 10 || !QDate::fromString(d, QStringLiteral("yyyy-MM-dd")).isValid()) {
        core::RefuseField(TxtStartDate,
                          core::DateRefusal(S().MsgInvalidDate, typed, S().isFrench()));
        return;
    }
    TxtStartDate->setText(d);
}

void FormCedule::ReadData()
{
    // When the members cannot be read, the model keeps those it already has and the times are
    // still read.
    if (const std::optional<core::Recordset> rs = store_.members())
        model_.setMembers(ScheduleChartModel::membersFrom(*rs, options().english));
    ReadTimeByDay();
}

void FormCedule::ReadTimeByDay()
{
    QDate from = QDate::fromString(TxtStartDate->text().trimmed(), QStringLiteral("yyyy-MM-dd"));
    // Covers a blank field and a text not yet normalised. The default is written back so that the
    // field shows the day really used.
    if (!from.isValid()) {
        from = defaultStartDate();
        TxtStartDate->setText(from.toString(QStringLiteral("yyyy-MM-dd")));
    }
    // A failed read keeps the rows held so far; the data road has told the user.
    if (const std::optional<ScheduleStore::Times> read = store_.times(from))
        model_.readTimes(read->rows, read->activities);
}

void FormCedule::DrawTreeByActivityType()
{
    // The rows are about to be built from the data last read, so changes made on the chart no
    // longer count.
    ChartChanged = false;
    GantChart->setTreeWidth(175);
    // Applies the range first, so that the drawings that follow use the right time span.
    cmdSetGanttStartStopTimes->click();
    const ChartOptions o = options();
    model_.build(o);
    // Must follow build(), because the tree makes one item for each model row, and must come
    // before the marks below, which are set on those items.
    GantChart->rebuildTree();
    // Lists every row number, 0 to size - 1, so that a full drawing checks conflicts on the whole
    // chart; a collapse checks one row.
    QList<int> all(model_.rows().size());
    for (int i = 0; i < all.size(); ++i)
        all[i] = i;
    showConflicts(model_.markConflicts(all, QDateTime::currentDateTime(), o));
    if (o.byPerson)
        QApplication::processEvents();
}

// Lighter than DrawTreeByActivityType: the tree is not rebuilt, so open branches stay open and the
// range is kept. The model's row numbers must therefore still match the tree's items after
// refresh().
void FormCedule::RefreshGantt()
{
    busy(true);
    ReadTimeByDay();
    const ChartOptions o = options();
    model_.refresh(o);
    GantChart->redraw();
    busy(false);
}

void FormCedule::CheckIncludeObsolete_Click()
{
    // Goes through the full drawing and not RefreshGantt, because including finished activities
    // can change which rows exist and not just their bars. The times are not read again.
    busy(true);
    DrawTreeByActivityType();
    busy(false);
}

void FormCedule::arrangementChosen()
{
    bool reread = false;
    if (ChartChanged)
        reread = core::ShowMessage(Texts::kSaveChanges.text(), core::MsgIcon::Information,
                                   core::MsgButtons::YesNo) == core::MsgAnswer::Yes;
    busy(true);
    // Has to come before the drawing, which builds its rows from the times the model holds at that
    // moment.
    if (reread)
        ReadTimeByDay();
    DrawTreeByActivityType();
    busy(false);
}

void FormCedule::showConflicts(const QList<ChartConflict>& conflicts)
{
    for (const ChartConflict& c : conflicts) {
        GantChart->showMark(c.row, true);
        if (!ConflictNoticeArmed)
            continue;
        // Disarmed before the message opens, so one collapse gives one message at most, for the
        // first conflict in the list. Later conflicts still get their mark.
        ConflictNoticeArmed = false;
        const QString l = S().UiLanguage;
        core::ShowMessage(Texts::kConflict.in(l) + model_.rows()[c.row].caption +
                              Texts::kConflictJoiner.in(l) +
                              QLocale().toString(c.start.date(), QLocale::LongFormat),
                          core::MsgIcon::Information);
    }
}

void FormCedule::rowCollapsed(int row)
{
    // Only a collapse by the user arms the notice. Form_Load clears it, so the opening drawing
    // marks conflicts silently.
    ConflictNoticeArmed = true;
    if (row < 0)
        return;
    const ChartOptions o = options();
    model_.collapse(row, o);
    // Sets or clears the mark from the row's own flag first; showConflicts can only switch marks
    // on.
    GantChart->showMark(row, model_.rows()[row].conflict);
    showConflicts(model_.markConflicts({row}, QDateTime::currentDateTime(), o));
    GantChart->redraw();
}

void FormCedule::barDoubleClicked(int row, int bar)
{
    // The flag shuts out a second double-click delivered by processEvents while the agenda is
    // still opening. The bar number is checked too, as the rows may have changed since they were
    // drawn.
    if (OpeningAgenda || row < 0 || bar < 0 || bar >= model_.rows()[row].bars.size())
        return;
    const ChartBar b = model_.rows()[row].bars[bar];
    // The picker follows the bar even when the bar has no entry to open, which is the case for a
    // negative tag just below.
    shared_windows::MoveDatePickerTo(host(), b.start.toString(QStringLiteral("yyyy-MM-dd")));
    if (b.numberTag < 0)
        return;
    OpeningAgenda = true;
    auto* agenda = qobject_cast<FormAgendaCedule*>(
        host().ShowChildWindow(QString::fromLatin1(FormAgendaCedule::kWindowName)));
    if (agenda) {
        QApplication::processEvents();
        agenda->showScheduleEntry(ScheduleChartModel::ContactOfKey(model_.rows()[row].textTag),
                                  b.numberTag);
    }
    // Released whatever happened, so that later double-clicks still open entries.
    OpeningAgenda = false;
}

void FormCedule::timeAreaDoubleClicked(int row, const QDateTime& at)
{
    // New entries are planned time, so with planned time hidden the double-click does nothing.
    if (!CheckShowTimePlanned->isChecked() || row < 0)
        return;
    const ChartRow& r = model_.rows()[row];
    // Only rows with a positive tag can take an entry. On other rows the hint names what to look
    // for in the tree: an activity when arranged by person, a participant when arranged by
    // activity.
    if (r.numberTag <= 0) {
        const bool byPerson = OptionByPerson->isChecked();
        core::ShowMessage(byPerson ? Texts::kAddHintActivity.text()
                                   : Texts::kAddHintParticipant.text(),
                          core::MsgIcon::Critical);
        return;
    }
    // Copied before the agenda opens: r refers into the model's rows, and events handled meanwhile
    // could change them.
    const QString key = r.textTag;
    auto* agenda = qobject_cast<FormAgendaCedule*>(
        host().ShowChildWindow(QString::fromLatin1(FormAgendaCedule::kWindowName)));
    if (!agenda)
        return;
    QApplication::processEvents();
    agenda->startScheduleEntry(ScheduleChartModel::ContactOfKey(key),
                               ScheduleChartModel::ActivityOfKey(key), at.date());
}

// Changes the model only. toRow is -1 when the bar was let go outside the rows, and start is
// invalid when the chart lets the bar change rows but not times.
void FormCedule::barDropped(int fromRow, int bar, int toRow, const QDateTime& start)
{
    if (toRow == fromRow) {
        // Moved along the time axis: shown there until the next drawing.
        model_.moveBar(fromRow, bar, toRow, start);
        ChartChanged = true;
    } else if (toRow >= 0 && model_.rows()[toRow].numberTag > 0) {
        model_.moveBar(fromRow, bar, toRow, start);
        ChartChanged = true;
    } else {
        core::ShowMessage(OptionByPerson->isChecked() ? Texts::kMoveHintActivity.text()
                                                      : Texts::kMoveHintParticipant.text(),
                          core::MsgIcon::Critical);
    }
    GantChart->redraw();
}

bool FormCedule::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TxtStartDate) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                checkStartDate();
                // Enter is consumed here so that it only checks the date and does not travel on to
                // the window.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // The event is watched but not consumed, because the line edit needs it to finish
            // losing the focus.
            checkStartDate();
        }
    }
    return core::ModuleWindow::eventFilter(watched, event);
}

} // namespace quorvane::agenda
