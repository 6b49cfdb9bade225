// The agenda window's entry editor: an entry loaded from the list, reset, erased and saved,
// the about-contact link and the personal sticky note.
#include "agenda/agenda/agenda_save_flow.h"
#include "agenda/agenda/form_agenda_cedule.h"
#include "agenda/agenda/form_agenda_cedule_parts.h"
#include "agenda/agenda/form_agenda_cedule_texts.h"
#include "agenda/agenda_rules.h"
#include "agenda/agenda_session.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/ui/window_host.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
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

using namespace form_agenda_cedule_parts;

// Copies the list's current row into the editor. An entry puts the editor in change mode; a
// stretch of free time puts it in add mode with that stretch as start and end. With no current row
// the fields keep their contents.
void FormAgendaCedule::loadCurrentRow()
{
    // The flag is used up at once, so one request loads one row, and further calls do nothing
    // until it is set again.
    if (!RowClickPending)
        return;
    RowClickPending = false;
    setListMarker(true);
    const int row = currentListRow();
    if (row < 0)
        return;
    // This is a copy, so the start and end used below do not depend on what the reset click does
    // to the list.
    const ShownRow shown = list_.shown()[row];
    if (shown.kind == ShownKind::FreeTime) {
        // The reset clears the hour and minute fields, so it must come before they are filled
        // below. Reversed, the free time would be lost.
        cmdReset->click();
    } else {
        const AgendaRow& e = list_.rows()[shown.source];
        txtComment->setPlainText(e.description);
        const bool schedule = !e.agendaItem;
        CheckOvertime->setChecked(schedule && e.overtimeRate != 0);
        // A rate of 0 means no overtime. Otherwise 2 picks button 2, 1.5 picks button 1 and any
        // other rate picks button 0. Comparing for equality works because 1.5 and 2 are exact in
        // binary floating point.
        if (schedule && e.overtimeRate != 0)
            OptionRealTime[e.overtimeRate == 2     ? 2
                           : e.overtimeRate == 1.5 ? 1
                                                   : 0]
                ->setChecked(true);
        setScheduleForm(schedule);
        txtAboutContactNumber->setText(e.aboutNumber);
        txtAboutContactName->setProperty("tag", e.aboutName);
        txtAboutContactName->setText(e.aboutName);
        // The date and the record ID belong together: cmdErase_Click takes a date that is not
        // empty as the sign that there is an entry to erase, and the ID says which.
        EditedLastUpdatedDate = e.lastUpdatedDate;
        EditedRecordID = e.recordID;
        cmdSave->setText(Texts::kChangeMode.in(lang()));
        CheckReUse->setChecked(false);
        CheckReUse->setVisible(false);
    }
    const QDateTime start = shown.start;
    const QDateTime end = shown.end;
    txtStartDate->setText(sqlDay(start.date()));
    CalendarStart->setSelectedDate(start.date());
    // The hours are on the 24-hour clock with leading zeros, so 14:05 fills "14" and "05".
    txtStartHour->setText(start.toString(QStringLiteral("HH")));
    txtStartMinutes->setText(start.toString(QStringLiteral("mm")));
    txtEndDate->setText(sqlDay(end.date()));
    CalendarEnd->setSelectedDate(end.date());
    txtEndHour->setText(end.toString(QStringLiteral("HH")));
    txtEndMinutes->setText(end.toString(QStringLiteral("mm")));
    cmdSetUnsetContactName->setText(QStringLiteral("X"));
    cmdSetUnsetContactName->setToolTip(Texts::kEraseName.in(lang()));
    // Must follow the filling of the fields, because it takes their present texts as the new
    // baseline.
    ResetToBlack();
    // isVisible is false for as long as the window itself is not on screen. isHidden reports only
    // an explicit hide, so the picker is also matched before the window shows.
    if (GridTaches->isVisible() || !GridTaches->isHidden()) {
        if (shown.kind != ShownKind::FreeTime) {
            const int at = picker_.find(list_.rows()[shown.source].activityNumber);
            if (at >= 0) {
                // The signals are blocked so that moving to the activity from code does not pass
                // for a choice by the user. When the activity is not in the picker the marker goes
                // off, and cmdSave_Click then sends no activity.
                const QSignalBlocker b(GridTaches);
                GridTaches->setCurrentCell(at, 0);
            }
            setActivityMarker(at >= 0);
        }
    }
}

// Returns the editor to add mode. The two dates and the about-contact fields keep their values;
// the hours, minutes and comment are emptied. ID 0 and an empty date leave cmdErase_Click nothing
// to act on.
void FormAgendaCedule::cmdReset_Click()
{
    setListMarker(false);
    cmdSave->setText(Texts::kAddMode.in(lang()));
    CheckReUse->setChecked(false);
    CheckReUse->setVisible(true);
    for (QLineEdit* e : {txtStartHour, txtStartMinutes, txtEndHour, txtEndMinutes})
        e->clear();
    txtComment->clear();
    EditedLastUpdatedDate.clear();
    EditedRecordID = 0;
    // The schedule form needs the schedule box alone. With both boxes checked, or neither, the
    // agenda form is used.
    const bool schedule = CheckShowCedule->isChecked() && !CheckShowAgenda->isChecked();
    setScheduleForm(schedule);
    setActivityMarker(false);
    CheckOvertime->setChecked(false);
    // Called directly because setChecked does not emit clicked, and emits nothing at all if the
    // box was already clear.
    CheckOvertime_Click();
    ResetToBlack();
    ResetTitleBar();
}

// Stores the current texts under "tag" as the baseline and moves the focus to the start hour, so
// callers run it after their last change to these fields.
void FormAgendaCedule::ResetToBlack()
{
    for (QLineEdit* e : {txtStartHour, txtStartMinutes, txtEndHour, txtEndMinutes}) {
        e->setProperty("tag", e->text());
        e->setStyleSheet(QStringLiteral("QLineEdit { color: black; }"));
    }
    txtComment->setProperty("tag", txtComment->toPlainText());
    txtStartHour->setFocus();
}

void FormAgendaCedule::cmdErase_Click()
{
    if (S().CurrentUserID == QLatin1String("READONLY")) {
        core::ShowReadOnlyNotice();
        return;
    }
    if (EditedLastUpdatedDate.isEmpty())
        return;
    // Override cursors stack, so each path out of here needs exactly one busy(false). On failure
    // it comes before the message, which then shows with a normal pointer.
    busy(true);
    const QString writtenAt = core::FormatDateTimeSql(core::FieldValue(core::ServerNow(S())));
    // The entry leaves the list only once its row is retired, so that a failed erase is not
    // shown as done.
    if (!store_.erase(EditedRecordID, writtenAt)) {
        busy(false);
        core::ShowMessage(Texts::kEraseFailed.in(lang()), core::MsgIcon::Critical);
        return;
    }
    // remove answers with the key to go to next. The table has to be filled again before the seek,
    // and an empty list has no row to seek.
    const QString following = list_.remove(EditedRecordID);
    SetGridAgendaContents();
    if (!list_.shown().isEmpty())
        SeekAgendaRow(99, following);
    cmdReset->click();
    busy(false);
}

// Gathers the form into one request and leaves checking and storing to AgendaSaveFlow. What is on
// screen afterwards depends on the outcome.
void FormAgendaCedule::cmdSave_Click()
{
    SaveRequest r;
    r.fields.startDate = txtStartDate->text();
    r.fields.startHour = txtStartHour->text();
    r.fields.startMinutes = txtStartMinutes->text();
    r.fields.endDate = txtEndDate->text();
    r.fields.endHour = txtEndHour->text();
    r.fields.endMinutes = txtEndMinutes->text();
    r.fields.comment = txtComment->toPlainText();
    r.fields.addMode = addMode();
    r.fields.pickerShown = !GridTaches->isHidden();
    r.contactNumber = txtContactNumber->text();
    r.editedRecordID = EditedRecordID;
    // A hidden reuse box counts as unchecked, so changing an existing entry does not repeat it.
    r.reuse = CheckReUse->isChecked() && !CheckReUse->isHidden();
    r.countText = ComboNoTimes->currentText();
    r.unitText = ComboReUse->currentText();
    // A table can have a current row without the user having marked it, so the marker decides. The
    // range test protects the access to the picker's rows.
    if (activityMarked_ && GridTaches->currentRow() >= 0 &&
        GridTaches->currentRow() < picker_.rows().size()) {
        const PickerActivity& a = picker_.rows()[GridTaches->currentRow()];
        r.activity = EntryActivity{a.type, a.number, a.name};
    }
    r.aboutNumber = txtAboutContactNumber->text();
    r.aboutName = txtAboutContactName->text();
    r.overtime = CheckOvertime->isChecked();
    r.overtimeRate = OptionRealTime[1]->isChecked()   ? 1.5
                     : OptionRealTime[2]->isChecked() ? 2.0
                                                      : 1.0;
    busy(true);
    AgendaSaveFlow flow(S(), store_, list_);
    const SaveOutcome out = flow.save(r);
    busy(false);
    if (out.result == SaveResult::Refused || out.result == SaveResult::Cancelled)
        return;
    // The flow was given list_, so the table is filled from it again even when the save failed.
    SetGridAgendaContents();
    if (out.result == SaveResult::Failed) {
        // The edits stay on screen, in the mode they were typed in.
        return;
    }
    // The saved entry becomes the one being edited, so a second click on the button changes it and
    // does not add another.
    EditedRecordID = out.heldRecordID;
    const int held = list_.indexOfRecord(EditedRecordID);
    // Two indexes are in play: indexOfRecord counts in rows(), findShownRecord in the rows on
    // display, which also include free time.
    EditedLastUpdatedDate = held >= 0 ? list_.rows()[held].lastUpdatedDate : QString();
    const int row = list_.findShownRecord(EditedRecordID);
    if (row >= 0) {
        const QSignalBlocker b(gridAgenda);
        gridAgenda->setCurrentCell(row, 0);
    }
    setListMarker(row >= 0);
    cmdSave->setText(Texts::kChangeMode.in(lang()));
    CheckReUse->setChecked(false);
    CheckReUse->setVisible(false);
    ResetToBlack();
}

// Switches between erasing and restoring the name, with the caption as the state: at "X" the name
// moves to "tag" and the field empties, at "R" it comes back.
void FormAgendaCedule::cmdSetUnsetContactName_Click()
{
    const QString l = lang();
    if (cmdSetUnsetContactName->text() == QLatin1String("X")) {
        const QString name = txtAboutContactName->text();
        cmdSetUnsetContactName->setText(QStringLiteral("R"));
        cmdSetUnsetContactName->setToolTip(Texts::kRestoreName.in(l) + name + QStringLiteral("' "));
        txtAboutContactName->setProperty("tag", name);
        txtAboutContactName->clear();
        CheckAboutContactOnly->setChecked(false);
    } else {
        cmdSetUnsetContactName->setText(QStringLiteral("X"));
        cmdSetUnsetContactName->setToolTip(Texts::kEraseName.in(l));
        txtAboutContactName->setText(txtAboutContactName->property("tag").toString());
    }
}

void FormAgendaCedule::txtYellowSticker_Change()
{
    QString text = txtYellowSticker->toPlainText();
    if (text.size() > 499) {
        // setPlainText would emit textChanged and enter this method again, so signals are blocked.
        // It also puts the cursor at the start, hence the move to the end.
        const QSignalBlocker b(txtYellowSticker);
        text.truncate(499);
        txtYellowSticker->setPlainText(text);
        txtYellowSticker->moveCursor(QTextCursor::End);
    }
    // The comparison is with the stored text, so typing a change and then undoing it by hand turns
    // the note black again.
    const bool changed = text != stickerTag_;
    txtYellowSticker->setProperty("changed", changed);
    QPalette p = txtYellowSticker->palette();
    p.setColor(QPalette::Text, changed ? QColor(255, 0, 0) : QColor(0, 0, 0));
    txtYellowSticker->setPalette(p);
}

void FormAgendaCedule::cmdSaveYellowSticker_Click()
{
    if (S().CurrentUserID == QLatin1String("READONLY")) {
        core::ShowReadOnlyNotice();
        return;
    }
    const QString text = txtYellowSticker->toPlainText();
    if (text == stickerTag_)
        return;
    busy(true);
    core::ServerCallRetry call(S(), QStringLiteral("CmdSaveYellowSticker"));
    // One space is added to what is sent, so a full note of 499 characters goes out as 500.
    // stickerTag_ keeps the text without it, as the comparison needs.
    call.ExecuteSQL(store_.stickyNoteStatement(text + QLatin1Char(' ')));
    busy(false);
    if (!call.ok()) {
        // Still red: the note was not stored.
        core::ShowMessage(Texts::kSaveFailed.in(lang()), core::MsgIcon::Critical);
        return;
    }
    stickerTag_ = text;
    // Storing does not alter the text, so no change signal comes. This call turns the note from
    // red to black.
    txtYellowSticker_Change();
}

} // namespace quorvane::agenda
