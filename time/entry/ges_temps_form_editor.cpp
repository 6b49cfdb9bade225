// The time-sheet window's entry editor: the time rules, the activity pick, the amount and its
// tax boxes, Enter moving on, the stopwatch, the reset and the filling from a chosen entry.
#include "time/entry/ges_temps_form.h"
#include "time/entry/ges_temps_form_parts.h"

#include "time/entry/ges_temps_activity_pick.h"

#include "core/ui/field_keys.h"
#include "core/ui/number_field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>

namespace quorvane::timesheets
{

void GesTempsForm::connectEditor()
{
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
        // A duration chosen from the list stops the stopwatch.
        stopStopwatch(false);
        applyTimes(TimeRules::durationChosen(editorTimes()));
    });
    // Typing moves the end at once; the typed text stays as typed until the field is left.
    connect(ComboDuree->lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) {
        if (!isLoading_)
            applyTimes(TimeRules::durationTyped(editorTimes()));
    });
    // The list holds the focus for its text box, and hands it the keys it does not take.
    ComboDuree->installEventFilter(this);
    TxtAmount->installEventFilter(this);
    connect(GridTaches, &QTableView::clicked, this,
            [this](const QModelIndex& i) { GridTaches_Click(i.row()); });
    QHeaderView* activityHeader = GridTaches->horizontalHeader();
    connect(activityHeader, &QHeaderView::sectionClicked, this,
            [this](int column) { GridTaches_HeadClick(column); });
    connect(activityHeader, &QHeaderView::sectionResized, this, [this] {
        if (!layingOut_)
            GridTaches_ColResize();
    });
    connect(CheckOvertime, &QCheckBox::toggled, this, [this](bool on) {
        lblRealTime->setVisible(on);
        for (QRadioButton* r : OptionRealTime)
            r->setVisible(on);
        if (auto* comment = FrameTempsJour->findChild<QLabel*>(QStringLiteral("lblComment")))
            comment->setVisible(!on);
        OptionRealTime[0]->setChecked(true);
    });
    // Tab and Enter go from the duration to the amount, then to the description.
    setTabOrder(ComboDuree, TxtAmount);
    setTabOrder(TxtAmount, TxtDescription);
    connect(TxtDescription, &QPlainTextEdit::textChanged, this, [this] {
        // At most 250 characters, as the column holds.
        const QString t = TxtDescription->toPlainText();
        if (t.size() > 250) {
            TxtDescription->setPlainText(t.left(250));
            TxtDescription->moveCursor(QTextCursor::End);
        }
    });
    connect(Timer1, &QTimer::timeout, this, &GesTempsForm::stopwatchTick);
}

bool GesTempsForm::eventFilter(QObject* watched, QEvent* event)
{
    const bool duration = watched == ComboDuree;
    if (!duration && watched != TxtAmount)
        return core::ModuleWindow::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        // Enter moves on as Tab does; the key itself is swallowed.
        if (core::EnterMovesOn(static_cast<QWidget*>(watched), event))
            return true;
    } else if (event->type() == QEvent::FocusOut) {
        // Opening the list or leaving the program is no leaving of the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            if (duration)
                ComboDuree_LostFocus();
            else
                TxtAmount_LostFocus();
        }
    }
    return core::ModuleWindow::eventFilter(watched, event);
}

void GesTempsForm::ComboDuree_LostFocus()
{
    // The normal form first, then the end follows it as after any change of the text.
    isLoading_ = true;
    ComboDuree->setEditText(TimeRules::normalisedDuration(ComboDuree->currentText()));
    isLoading_ = false;
    applyTimes(TimeRules::durationTyped(editorTimes()));
}

void GesTempsForm::TxtAmount_LostFocus()
{
    // An amount that is not a number, or too large to keep, is refused as typed.
    if (!TxtAmount->isReadOnly() && !core::KeepHeldAmount(TxtAmount))
        return;
    const AmountOutcome out =
        TimeRules::amountLeft(TxtAmount->text(), !logic_.tax1Rate().isZero(),
                              !logic_.tax2Rate().isZero(), QLocale().decimalPoint().front());
    TxtAmount->setText(out.text);
    CheckTAX1applies->setVisible(out.tax1Shown);
    CheckTAX2applies->setVisible(out.tax2Shown);
}

void GesTempsForm::lockAmount(bool locked, const QString& tip)
{
    if (locked)
        TxtAmount->clear();
    TxtAmount->setReadOnly(locked);
    TxtAmount->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
    TxtAmount->setStyleSheet(locked ? QStringLiteral("background-color: rgb(224, 224, 224);")
                                    : QString());
    TxtAmount->setToolTip(tip);
}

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
    isLoading_ = true;
    selectItem(ComboHeureDebut, outcome.times.startHour);
    selectItem(ComboMinutesDebut, outcome.times.startMinute);
    selectItem(ComboHeureFin, outcome.times.endHour);
    selectItem(ComboMinutesFin, outcome.times.endMinute);
    // Rewriting an unchanged text would move the typing cursor.
    if (ComboDuree->currentText() != outcome.times.duration)
        ComboDuree->setEditText(outcome.times.duration);
    isLoading_ = false;
    if (outcome.overDay)
        core::ShowMessage(GesTempsTextOf(GesTempsText::OverADay), core::MsgIcon::Critical);
}

EditorInput GesTempsForm::editorInput() const
{
    EditorInput in;
    const QModelIndex current = GridTaches->currentIndex();
    in.activityRow = GridTaches->selectionModel()->hasSelection() && current.isValid()
                         ? activityListRow(current.row())
                         : -1;
    in.activityLayout = activityGridLayout();
    in.duration = TimeRules::normalisedDuration(ComboDuree->currentText());
    in.startHour = ComboHeureDebut->currentText();
    in.startMinute = ComboMinutesDebut->currentText();
    in.overtime = CheckOvertime->isChecked();
    in.rate = OptionRealTime[1]->isChecked() ? 1.5 : OptionRealTime[2]->isChecked() ? 2.0 : 1.0;
    in.amount = TxtAmount->text();
    in.description = TxtDescription->toPlainText();
    // A tax counts only from a box that is offered and ticked.
    in.tax1 = CheckTAX1applies->isChecked() && !CheckTAX1applies->isHidden();
    in.tax2 = CheckTAX2applies->isChecked() && !CheckTAX2applies->isHidden();
    // A chosen schedule row is saved as a new entry.
    if (changeMode_)
        in.entryID = selectedEntryID_;
    return in;
}

void GesTempsForm::clearEditor()
{
    GridTaches->clearSelection();
    GridTemps->clearSelection();
    TxtDescription->clear();
    CheckOvertime->setChecked(false);
    CheckJoursMultiples->setChecked(false);
    TxtAmount->clear();
    lockAmount(false, ActivityPick::amountTipFor(false, core::Session().isFrench()));
    // The boxes come back when an amount is written (TxtAmount_LostFocus).
    CheckTAX1applies->setChecked(false);
    CheckTAX2applies->setChecked(false);
    CheckTAX1applies->hide();
    CheckTAX2applies->hide();
    isLoading_ = true;
    ComboDuree->setCurrentIndex(-1);
    ComboDuree->setEditText(QString());
    for (QComboBox* b : {ComboHeureDebut, ComboMinutesDebut, ComboHeureFin, ComboMinutesFin})
        b->setCurrentIndex(0);
    isLoading_ = false;
    stopStopwatch(false);
    CmdSave->setText(BilingualText{QStringLiteral("&Ajouter"), QStringLiteral("&Add")}.text());
    changeMode_ = false;
    logic_.editorMovedOn();
    CmdDeleteTime->hide();
    TxtDescription->resize(TxtDescription->width(), TwipsToPixels(1125));
    txtNoReference->hide();
    lblNoReference->hide();
    cmdSaveReference->hide();
}

void GesTempsForm::entryChosen(int row)
{
    if (row < 0 || row >= entryModel_->rowCount())
        return;
    if (logic_.weeklySide()) {
        openEntryDay(row);
        return;
    }
    const int who = ComboEmployeeName->currentIndex();
    EntryFillContext context;
    context.french = core::Session().isFrench();
    context.frameEnabled = FrameTempsJour->isEnabled();
    context.saveVisible = !CmdSave->isHidden();
    context.right = who >= 0 && who < logic_.employees().size() ? logic_.employees()[who].right
                                                                : SheetRight::View;
    context.tax1Rated = !logic_.tax1Rate().isZero();
    context.tax2Rated = !logic_.tax2Rate().isZero();
    context.activities = &logic_.activities();
    applyFill(EntryFill::fromRow(entryModel_->row(row), context));
}

void GesTempsForm::applyFill(const EntryFill& f)
{
    // A running count would overwrite the chosen entry's duration at its next tick.
    stopStopwatch(false);
    logic_.editorMovedOn();
    CmdSave->setText(f.saveCaption);
    changeMode_ = f.changeMode;
    if (f.eraseVisible)
        CmdDeleteTime->setVisible(*f.eraseVisible);
    selectedEntryID_ = f.recordID;
    CheckOvertime->setChecked(f.overtime);
    GridTemps->setStyleSheet(
        QStringLiteral("QTableView { selection-background-color: #FFFFC0; selection-color: %1; }")
            .arg(f.highlightText.name()));
    OptionRealTime[f.rateOption]->setChecked(true);
    CheckTAX1applies->setChecked(f.tax1Checked);
    CheckTAX2applies->setChecked(f.tax2Checked);
    TxtAmount->setText(f.amount);
    CheckTAX1applies->setVisible(f.tax1Shown);
    CheckTAX2applies->setVisible(f.tax2Shown);
    isLoading_ = true;
    ComboHeureDebut->setCurrentIndex(f.startHourItem);
    ComboMinutesDebut->setCurrentIndex(f.startMinuteItem);
    ComboHeureFin->setCurrentIndex(0);
    ComboMinutesFin->setCurrentIndex(0);
    isLoading_ = false;
    txtNoReference->setText(f.reference);
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtNoReference, lblNoReference, cmdSaveReference})
        w->setVisible(f.referenceOffered);
    TxtDescription->resize(TxtDescription->width(), TwipsToPixels(f.descriptionHeightTwips));
    // The duration's change moves the end from the start.
    ComboDuree->setEditText(f.duration);
    applyTimes(TimeRules::durationTyped(editorTimes()));
    TxtDescription->setPlainText(f.description);
    lockAmount(f.amountLocked, f.amountTip);
    if (const int row = activityGridRow(f.activityRow); row >= 0)
        GridTaches->selectRow(row);
    else
        GridTaches->clearSelection();
    CheckOvertime->setEnabled(f.overtimeEnabled);
}

void GesTempsForm::CmdHorloge_Click()
{
    if (Timer1->isActive()) {
        stopStopwatch(true);
        return;
    }
    core::PlaySoundFile(QStringLiteral("Vovuvi Default.wav"));
    setTextColour(CmdHorloge, kRed);
    Timer1->start(60 * 1000);
    // The computer's own clock: the stopwatch times the user's work, not the server's.
    const QTime now = QTime::currentTime();
    isLoading_ = true;
    stopwatchMinutes_ = 0;
    ComboDuree->setEditText(hoursText(0));
    ComboHeureDebut->setCurrentIndex(now.hour() + 1);
    ComboHeureFin->setCurrentIndex(now.hour() + 1);
    ComboMinutesDebut->setCurrentIndex(now.minute() + 1);
    ComboMinutesFin->setCurrentIndex(now.minute() + 1);
    isLoading_ = false;
}

void GesTempsForm::stopStopwatch(bool withSound)
{
    if (withSound && Timer1->isActive())
        core::PlaySoundFile(QStringLiteral("Vovuvi Default.wav"));
    setTextColour(CmdHorloge, Qt::black);
    Timer1->stop();
}

void GesTempsForm::stopwatchTick()
{
    ++stopwatchMinutes_;
    ComboDuree->setEditText(hoursText(stopwatchMinutes_));
    applyTimes(TimeRules::durationTyped(editorTimes()));
}

} // namespace quorvane::timesheets
