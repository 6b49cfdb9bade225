/*
 * Connects the personnel file window with its logic: buttons, the section list and field events go
 * to logic_, which answers through the screen methods that fill grids, boxes, captions and
 * colours. Record sections are found by the number of their enum value in frames_, grids_, models_
 * and saveButtons_, while hierarchy, groupings and equipment are widgets of their own that receive
 * the person from showFurtherSection. showSection leaves at most one section visible and resizes
 * the window for it. Field events pass through one event filter, which takes the behaviour of a
 * field from its FieldSpec.
 */
#include "personnel/file/form_hr.h"

#include "personnel/equipment/equipment_section.h"
#include "personnel/groupings/groupings_section.h"
#include "personnel/hierarchy/hierarchy_section.h"

#include "contacts/window/contacts_form.h"
#include "core/ui/field_keys.h"
#include "core/ui/field_leaving.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/values/session_state.h"
#include "shared_windows/calendar/form_calendar.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace quorvane::personnel
{

namespace
{
// With no default label, a compiler can warn when the enum gains a colour that is not handled
// here.
QColor colourOf(FieldColour c)
{
    switch (c) {
    case FieldColour::Red:
        return QColor(255, 0, 0);
    case FieldColour::DarkBlue:
        return QColor(0, 0, 192);
    case FieldColour::Black:
        break;
    }
    return QColor(0, 0, 0);
}
} // namespace

FormHR::FormHR(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QString::fromLatin1(kWindowName), host, parent),
      logic_(core::Session(), *this)
{
    buildControls();
}

FormHR::~FormHR() = default;

void FormHR::Form_Load()
{
    logic_.Form_Load();
    placeWindow();
}

// Takes the largest of the present size, the size hint and 631 by 352 pixels (9465 / 15 and 5280 /
// 15), so the window grows for a larger section but does not shrink for a smaller one. Inside an
// MDI area the result is cut to the viewport.
void FormHR::placeWindow()
{
    // The bottom-left corner of the client area; never above its top edge, so that the
    // window stays within reach.
    QWidget* frame = parentWidget() ? parentWidget() : this;
    // As large as the shown section needs, so that its texts show whole.
    QSize size =
        frame->size().expandedTo(frame->sizeHint()).expandedTo(QSize(9465 / 15, 5280 / 15));
    if (QMdiArea* area = host().mdiArea()) {
        size = size.boundedTo(area->viewport()->size());
        frame->resize(size);
        // In a viewport 700 pixels high, a frame of 420 is moved to y = 280. If the frame stays
        // taller than the viewport, y is 0 and its top edge remains in view.
        frame->move(0, qMax(0, area->viewport()->height() - frame->height()));
        return;
    }
    frame->resize(size);
}

// The calendar is opened only when it is absent or hidden, so coming back to this window does not
// open it again. Double clicks on date boxes read their day from it.
void FormHR::Form_Activate()
{
    QWidget* picker =
        host().FindChildWindow(QString::fromLatin1(shared_windows::FormCalendar::kWindowName));
    if (!picker || !picker->isVisible()) {
        shared_windows::ShowDatePicker(host());
        raise();
    }
    logic_.Form_Activate();
}

// The skills are handed over here, while the controls the logic may still write to exist, and not
// in the destructor.
bool FormHR::Form_Unload()
{
    core::Session().CurrentWindowName = QStringLiteral("None");
    logic_.UpdateSkills();
    return true;
}

// The logic works on its own copies of these five boxes, and showFurtherSection passes those
// copies on. They have to be taken before the refresh, or it would run for the previous person.
void FormHR::CmdRefreshData_Click()
{
    logic_.TxtContactNumber = TxtContactNumber->text();
    logic_.TxtFullName = TxtFullName->text();
    logic_.TxtNumero = TxtNumero->text();
    logic_.TxtContactType = TxtContactType->text();
    logic_.txtDBContactType = txtDBContactType->text();
    logic_.CmdRefreshData_Click();
}

void FormHR::ListHR_Click()
{
    if (syncing_)
        return;
    // A selection change can also leave nothing selected, which is not a choice of section.
    const QList<QListWidgetItem*> chosen = ListHR->selectedItems();
    if (!chosen.isEmpty())
        logic_.ListHR_Click(ListHR->row(chosen.first()));
}

// ---- Screen ----

void FormHR::showSectionList(const QStringList& items)
{
    syncing_ = true;
    ListHR->clear();
    ListHR->addItems(items);
    // Leaves no entry chosen after a refill. Clearing and selecting both change the selection, so
    // syncing_ covers the whole sequence and ListHR_Click ignores it.
    ListHR->setCurrentRow(-1);
    syncing_ = false;
}

void FormHR::selectListItem(int index)
{
    syncing_ = true;
    ListHR->setCurrentRow(index);
    syncing_ = false;
}

void FormHR::showSection(HrSection section)
{
    for (HrSection s : RecordSections())
        frames_[int(s)]->setVisible(s == section);
    hierarchy_->setVisible(section == HrSection::Hierarchy);
    groupings_->setVisible(section == HrSection::Groupings);
    equipment_->setVisible(section == HrSection::Equipment);
    // Comes after the visibility changes because hidden widgets do not count in a layout's size
    // hint. None hides everything and leaves the window's size alone.
    if (section != HrSection::None)
        placeWindow();
}

void FormHR::showRows(HrSection section, const core::Recordset& rows)
{
    core::RecordsetModel* model = models_[int(section)];
    QTableView* grid = grids_[int(section)];
    // No columns means there is no result to show at all. A result with columns but no rows still
    // goes to setRecordset.
    if (rows.columnCount() == 0)
        model->clear();
    else
        model->setRecordset(rows);
    model->applyTo(*grid);
    // The rows keep the section's order: a heading click does not sort them.
    grid->setSortingEnabled(false);
    grid->clearSelection();
}

void FormHR::highlightRow(HrSection section, int row)
{
    QTableView* grid = grids_[int(section)];
    const QSignalBlocker block(grid);
    if (row < 0) {
        grid->clearSelection();
        return;
    }
    grid->selectRow(row);
}

void FormHR::setSaveCaption(HrSection section, const QString& caption)
{
    saveButtons_[int(section)]->setText(caption);
}

void FormHR::showText(const QString& control, const QString& text)
{
    QWidget* w = controls_.value(control);
    syncing_ = true;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(text);
    syncing_ = false;
}

void FormHR::showIndex(const QString& control, int index)
{
    // Controls that are not combo boxes are passed over. An index of -1 shows the box with no
    // choice made.
    if (auto* c = qobject_cast<QComboBox*>(controls_.value(control))) {
        syncing_ = true;
        c->setCurrentIndex(index);
        syncing_ = false;
    }
}

void FormHR::showColour(const QString& control, FieldColour colour)
{
    QWidget* w = controls_.value(control);
    if (!w)
        return;
    // Three roles are set because the controls differ: edit boxes draw with Text, buttons with
    // ButtonText and labels with WindowText.
    QPalette p = w->palette();
    p.setColor(QPalette::Text, colourOf(colour));
    p.setColor(QPalette::ButtonText, colourOf(colour));
    p.setColor(QPalette::WindowText, colourOf(colour));
    w->setPalette(p);
}

void FormHR::showCaptionRed(const QString& caption, bool red)
{
    if (QLabel* l = captions_.value(caption)) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, red ? QColor(255, 0, 0) : QColor(0, 0, 0));
        l->setPalette(p);
    }
}

void FormHR::focusControl(const QString& control)
{
    if (QWidget* w = controls_.value(control); w && w->isVisible())
        w->setFocus();
}

void FormHR::refuseControl(const QString& control, const QString& message)
{
    core::RefuseOrTell(controls_.value(control), message);
}

// Qt stacks override cursors, so each call with true needs exactly one with false; a missing one
// leaves the wait cursor on the whole application.
void FormHR::setBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Pending user input is handled too, so other slots of this window may run before the call
// returns. Callers cannot count on the state being as it was before.
void FormHR::letEventsRun()
{
    QApplication::processEvents();
}

// Returns true only when the contacts card is open, its detail frame is visible and it shows the
// same contact number. Otherwise nothing is written, so an address does not land on another
// person's card.
bool FormHR::mirrorDefaultAddress(const QString& contactNumber, const CardAddress& a)
{
    auto* card = qobject_cast<contacts::ContactsForm*>(
        host().FindChildWindow(QString::fromLatin1(contacts::ContactsForm::kWindowName)));
    if (!card)
        return false;
    auto* detail = card->findChild<QFrame*>(QStringLiteral("FrameDetail"));
    if (!detail || !detail->isVisible() || card->logic().TxtContactNumber != contactNumber)
        return false;
    // As stored, taken as the card's saved values: the card does not count them as changed.
    const std::pair<const char*, QString> values[] = {{"TxtAddressA(0)", a.addressA},
                                                      {"TxtAddressB(0)", a.addressB},
                                                      {"TxtAddressC(0)", a.addressC},
                                                      {"TxtState(0)", a.state},
                                                      {"TxtPostalCode(0)", a.postalCode},
                                                      {"TxtCountry(0)", a.country},
                                                      {"txtPhone(0)", a.phone}};
    for (const auto& [field, value] : values)
        card->logic().takeStoredValue(QString::fromLatin1(field), value);
    return true;
}

// Record sections fall to the default branch, since their rows arrive through showRows. Equipment
// also needs the contact type, which it passes on when it inserts an item.
void FormHR::showFurtherSection(HrSection section)
{
    switch (section) {
    case HrSection::Hierarchy:
        hierarchy_->showFor(logic_.TxtContactNumber, logic_.TxtFullName);
        break;
    case HrSection::Groupings:
        groupings_->logic().show(logic_.TxtContactNumber);
        break;
    case HrSection::Equipment:
        equipment_->logic().show(logic_.TxtContactNumber, logic_.txtDBContactType);
        break;
    default:
        break;
    }
}

// Falls back to today in the same format, so a double click on a date box has a day even without
// the calendar. The equipment section instead leaves its box unchanged in that case.
QString FormHR::pickerDay() const
{
    QWidget* picker =
        host().FindChildWindow(QString::fromLatin1(shared_windows::FormCalendar::kWindowName));
    auto* label = picker ? picker->findChild<QLabel*>(QStringLiteral("LblSelectedDate")) : nullptr;
    return label ? label->text() : QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

HrSection FormHR::sectionOfGrid(QObject* grid) const
{
    // Mouse events on a table go to its viewport and not to the view, so either object identifies
    // the section.
    for (HrSection s : RecordSections())
        if (grids_[int(s)] == grid || (grids_[int(s)] && grids_[int(s)]->viewport() == grid))
            return s;
    return HrSection::None;
}

bool FormHR::eventFilter(QObject* watched, QEvent* event)
{
    const QString control = controlOf_.value(watched);
    // An object without a control name is no field. A press on one of the date captions is
    // reported by its key, and the event goes on as usual.
    if (control.isEmpty()) {
        if (event->type() == QEvent::MouseButtonPress)
            for (auto it = captions_.cbegin(); it != captions_.cend(); ++it)
                if (it.value() == watched)
                    logic_.dateCaptionClicked(it.key());
        return core::ModuleWindow::eventFilter(watched, event);
    }
    HrSection section = HrSection::None;
    const FieldSpec* spec = nullptr;
    // The condition assigns as well as tests: spec holds the field of the first section that knows
    // the control, or null if the loop ends without a match, which is what the test after it
    // relies on.
    for (HrSection s : RecordSections())
        if ((spec = SpecOf(s).field(control))) {
            section = s;
            break;
        }
    if (!spec)
        return core::ModuleWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true keeps the key from the field and from the window. Enter moves on except
        // in a multi-line field, where it has to stay available for a new line.
        if (key->key() == Qt::Key_Escape) {
            logic_.escape(control);
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            spec->kind != FieldKind::Multi) {
            focusNextChild();
            return true;
        }
        // Only what is typed: a pasted or loaded code keeps its case.
        if (spec->upper)
            if (auto* e = qobject_cast<QLineEdit*>(watched); e && core::TypesCapitals(e, event))
                return true;
        break;
    }
    // This filter runs before the line edit handles the focus, and entering by Tab selects the
    // text only then. The zero timer delays the deselect until after that, and with e as its
    // context it is dropped if the box is destroyed first.
    case QEvent::FocusIn:
        // The date boxes keep the caret where it falls rather than selecting their text.
        if (spec->kind == FieldKind::Date)
            if (auto* e = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, e, [e] { e->deselect(); });
        break;
    // Losing focus while the section's frame is hidden, or in a way LeavesField does not accept,
    // does not count as leaving the date.
    case QEvent::FocusOut:
        if (spec->kind == FieldKind::Date && frames_[int(section)]->isVisible() &&
            core::LeavesField(event))
            logic_.dateLeft(control);
        break;
    // The event still reaches the field afterwards, so the usual double-click selection takes
    // place as well.
    case QEvent::MouseButtonDblClick:
        if (spec->kind == FieldKind::Date)
            logic_.dateDoubleClicked(control, pickerDay());
        else if (spec->email)
            logic_.emailDoubleClicked(control);
        break;
    default:
        break;
    }
    return core::ModuleWindow::eventFilter(watched, event);
}

} // namespace quorvane::personnel
