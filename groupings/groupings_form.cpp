/*
 * Runs the groupings window: it turns clicks, keys and focus changes into calls on
 * GroupingsFormLogic, and offers the methods that show a list, a record or a member grid. The form
 * hands itself to the logic as its GroupingsScreen, so control goes from a widget to the logic and
 * the results come back through that interface. Edited boxes carry their saved text in a property,
 * and a difference from it turns them red. Three flags separate the user's actions from the
 * window's own: filling_ while the list is being changed, rowClickPending_ between a press and the
 * showing of its row, and loading_ while multiple-selection mode is left by program. The check box
 * handlers are also called directly, because setChecked does not emit clicked.
 */
#include "groupings/groupings_form.h"

#include "contacts/contacts_session.h"
#include "core/ui/field_keys.h"
#include "core/ui/field_leaving.h"
#include "core/ui/number_field.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"
#include "groupings/grouping_fields.h"
#include "groupings/groupings_form_texts.h"
#include "groupings/member_export.h"
#include "groupings/member_grid.h"
#include "groupings/member_report.h"
#include "groupings/new_grouping_form.h"
#include "shared_windows/list_layouts/form_list_layout.h"
#include "shared_windows/printer/printer_dialog_form.h"
#include "shared_windows/printer/program_printer.h"
#include "shared_windows/reports/html_report_writer.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/reports/view_report_grid.h"
#include "shared_windows/user_output_folder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolTip>

namespace quorvane::groupings
{

namespace
{
// The property that holds the value a field had when it was last loaded or saved. Line edits keep
// their text there, check boxes "1" or "0".
const char* const kSavedValue = "SavedValueTag";

// The local date in the same text form as the rows' end dates, so that the two can be compared as
// text.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

QString lang()
{
    return core::Session().UiLanguage;
}

// The property is set before the text, because setText may fire textChanged and markChanged
// compares against the property. The style is cleared explicitly because setText with the text
// already there emits nothing: a red box saved as it stands would otherwise stay red.
void setSaved(QLineEdit* box, const QString& value)
{
    box->setProperty(kSavedValue, value);
    box->setText(value);
    box->setStyleSheet(QString());
}
} // namespace

// The controls are built before they are wired: wireControls connects signals of the boxes and
// grids and puts a callback on grid_, so all of them must exist by then.
GroupingsForm::GroupingsForm(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QStringLiteral("Groupings"), host, parent), store_(core::Session())
{
    setObjectName(QStringLiteral("GroupingsForm"));
    logic_ = std::make_unique<GroupingsFormLogic>(core::Session(), store_,
                                                  static_cast<GroupingsScreen&>(*this));
    buildControls();
    wireControls();
    wireActivityControls();
}

GroupingsForm::~GroupingsForm() = default;

void GroupingsForm::wireControls()
{
    const bool fr = core::Session().isFrench();
    for (QLineEdit* b : {TxtGroupName, TxtComment, txtEndDate, TxtMontant}) {
        b->installEventFilter(this);
        connect(b, &QLineEdit::textChanged, this, [this, b] { markChanged(b); });
    }
    connect(txtRegroupements, &QLineEdit::textChanged, this, [this, fr] {
        // A blank left after trimming means at least two words, the same test PassesWords makes.
        // The choice between all and any has no effect on a single word, so it is shown only then.
        const bool words = core::TrimBlanks(txtRegroupements->text()).contains(QLatin1Char(' '));
        OptionAllGroups->setVisible(words);
        OptionAnyGroups->setVisible(words);
        CheckRegroupements->setText(
            words ? (fr ? "Inclure" : "Include")
                  : (fr ? "Inclure les groupes contenant" : "Include groups containing"));
    });
    // Ticking or unticking with an empty words box leaves the list alone, since an empty text
    // filters nothing out.
    connect(CheckRegroupements, &QCheckBox::clicked, this, [this] {
        if (!core::TrimBlanks(txtRegroupements->text()).isEmpty())
            refilter();
        cmdFind->setVisible(CheckRegroupements->isChecked());
    });
    connect(cmdFind, &QPushButton::clicked, this, &GroupingsForm::refilter);
    connect(OptionAllGroups, &QRadioButton::clicked, this, &GroupingsForm::refilter);
    connect(OptionAnyGroups, &QRadioButton::clicked, this, &GroupingsForm::refilter);
    // A click marks; the row change that follows shows the row. The window's own moves show
    // nothing, and in multiple-selection mode a click only chooses.
    connect(gridGroups, &QTableWidget::pressed, this,
            [this] { rowClickPending_ = !CheckSelectionsMultiples->isChecked(); });
    connect(gridGroups, &QTableWidget::currentCellChanged, this, [this](int row) {
        // While filling_ is set the current cell moves because of showList or setCurrentRow, and
        // the record on screen must not follow it.
        if (filling_ || !rowClickPending_)
            return;
        rowClickPending_ = false;
        logic_->showRow(row);
    });
    // Covers a click on the row that is already current, for which no current cell change comes.
    // Whichever of the two handlers meets the mark first clears it, so that one press shows its
    // row once.
    connect(gridGroups, &QTableWidget::clicked, this, [this](const QModelIndex& i) {
        if (rowClickPending_) {
            rowClickPending_ = false;
            logic_->showRow(i.row());
        }
    });
    // The section numbers follow the order in which showList fills its cells: end date, number,
    // name.
    connect(gridGroups->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        logic_->sortBy(c == 0   ? SortColumn::Date
                       : c == 1 ? SortColumn::Number
                                : SortColumn::Name,
                       true);
    });
    chosenGroupings_.attach(*gridGroups);
    connect(CmdNewActivity, &QPushButton::clicked, this, [this] { logic_->newGrouping(); });
    connect(CmdSave, &QPushButton::clicked, this, [this] {
        // The click that left a refused box waits for it to be corrected.
        if (!core::FieldRefusalPending())
            logic_->save();
    });
    connect(cmdAddContact, &QPushButton::clicked, this, &GroupingsForm::addContact);
    connect(cmdEraseContact, &QPushButton::clicked, this, &GroupingsForm::eraseContact);
    connect(gridParticipants, &QTableView::clicked, this, &GroupingsForm::memberClicked);
    connect(CheckSelectionsMultiples, &QCheckBox::clicked, this,
            &GroupingsForm::CheckSelectionsMultiples_Click);
    connect(OptionAllMembers, &QRadioButton::clicked, this,
            &GroupingsForm::cmdShowSelections_Click);
    connect(OptionAnyMembers, &QRadioButton::clicked, this,
            &GroupingsForm::cmdShowSelections_Click);
    connect(cmdShowSelections, &QPushButton::clicked, this,
            &GroupingsForm::cmdShowSelections_Click);
    connect(cmdCreateGroup, &QPushButton::clicked, this, &GroupingsForm::cmdCreateGroup_Click);
    connect(CheckSelectMembers, &QCheckBox::clicked, this,
            &GroupingsForm::CheckSelectMembers_Click);
    connect(CheckSelectColumns, &QCheckBox::clicked, this,
            &GroupingsForm::CheckSelectColumns_Click);
    connect(cmdExportMembers, &QPushButton::clicked, this, &GroupingsForm::cmdExportMembers_Click);
    connect(CmdExportGroups, &QPushButton::clicked, this, &GroupingsForm::CmdExportGroups_Click);
    connect(cmdHTML, &QPushButton::clicked, this, &GroupingsForm::cmdHTML_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, &GroupingsForm::cmdPrintScreen_Click);
    // Showing or hiding the Quantity column decides whether its total may be seen, so the footer
    // is worked out again on each column change.
    grid_->columnsChanged = [this] { showFooter(); };
}

void GroupingsForm::Form_Load()
{
    setWindowTitle(texts::kCaption.in(lang()) + core::Session().CurrentTeam);
    // Sizes are in twips, 1440 to the inch: 11220 is about 7.8 inches of width and 5490 about 3.8
    // of height.
    resize(core::TwipsToPixels(11220), core::TwipsToPixels(5490));
    // A user who may not bill time sees neither the date nor the quantity.
    showBillingControls(core::Session().UserPermissions.left(1) != QLatin1String("1"));
}

bool GroupingsForm::Form_Unload()
{
    // The layouts window was handed a reference to this form's grid_ in CheckSelectColumns_Click,
    // so it is closed along with the form.
    shared_windows::CloseListLayouts(host(), shared_windows::ListLayoutKind::GroupMembers);
    return true;
}

void GroupingsForm::Form_Activate()
{
    // A window is activated each time it comes back to the front, but the first load must happen
    // once. The flag is set before the call, so an activation that arrives during the load does
    // not start a second one.
    if (activated_)
        return;
    activated_ = true;
    logic_->firstActivation(today());
}

void GroupingsForm::refilter()
{
    // The filter must be in place before the list is displayed again, and the list before its
    // opening row is chosen. The braces are filled by position, and the first two values are both
    // booleans: whether the filter is on, then whether all words are needed.
    logic_->setWordsFilter(
        {CheckRegroupements->isChecked(), OptionAllGroups->isChecked(), txtRegroupements->text()});
    logic_->displayGroupData();
    logic_->displayFirstActivity(today());
}

void GroupingsForm::markChanged(QLineEdit* box)
{
    // The comparison is with the saved text, not with the last one typed: going from "Choir" to
    // "Choirs" turns the box red, and typing back to "Choir" clears it.
    const bool changed = box->text() != box->property(kSavedValue).toString();
    box->setStyleSheet(changed ? QStringLiteral("color: rgb(255, 0, 0)") : QString());
}

// Returning true ends the event here; otherwise it goes on to the base class. The activity
// controls get the first look, and the leader box is passed on before the key and focus rules
// below can apply to it.
bool GroupingsForm::eventFilter(QObject* watched, QEvent* event)
{
    if (activityEvent(watched, event))
        return true;
    // The leader box takes no key.
    if (watched == txtClientName)
        return core::ModuleWindow::eventFilter(watched, event);
    // The tip is composed when it is asked for, because the last contact shown can change while
    // this window stays open. The event then goes on, so that the fresh text is what appears.
    if (watched == cmdAddContact && event->type() == QEvent::ToolTip) {
        const auto& hand = core::Session().moduleState<contacts::ContactsSession>();
        const bool fr = core::Session().isFrench();
        cmdAddContact->setToolTip(
            hand.LastContactNumber.isEmpty()
                ? (fr ? QStringLiteral(" Veuillez afficher la fiche du Membre à ajouter, puis "
                                       "essayez à nouveau. ")
                      : QStringLiteral(" Please display the contact card of the Member to be "
                                       "added, then try again. "))
                : (fr ? QStringLiteral(" Ajouter le Membre '") : QStringLiteral(" Add Member '")) +
                      hand.LastContactName + QStringLiteral("' "));
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter is consumed in the words box even when the filter is off; only the refiltering
        // depends on the tick.
        if (watched == txtRegroupements && enter) {
            if (CheckRegroupements->isChecked())
                refilter();
            return true;
        }
        // The words box is a filter and not a field of the record, so the keys that work with a
        // saved value are not offered there.
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && watched != txtRegroupements &&
            core::SavedValueKeys(box, event, box->property(kSavedValue).toString()))
            return true;
    }
    if (event->type() == QEvent::FocusOut) {
        // A quantity that is not a number, or too large to keep, is refused, not rewritten.
        if (watched == TxtMontant && core::KeepHeldAmount(TxtMontant))
            TxtMontant->setText(
                QuantityOnLeaving(TxtMontant->text(), QLocale().decimalPoint().at(0)));
        if (watched == txtEndDate && core::LeavesField(event))
            leaveDate(txtEndDate);
    }
    return core::ModuleWindow::eventFilter(watched, event);
}

GroupingRecord GroupingsForm::record() const
{
    // Filled by position in the order of GroupingRecord. All five are texts, so the compiler would
    // not notice two of them exchanged.
    return {TxtGroupNumber->text(), TxtGroupName->text(), TxtComment->text(), TxtMontant->text(),
            txtEndDate->text()};
}

void GroupingsForm::showRecord(const GroupingRecord& r)
{
    setSaved(TxtGroupNumber, r.number);
    setSaved(TxtGroupName, r.name);
    setSaved(TxtComment, r.comment);
    setSaved(TxtMontant, r.quantity);
    setSaved(txtEndDate, r.endDate);
}

// Prepares the boxes for a grouping that has a number and a name but no row yet. Every saved value
// becomes blank first; the name is then set with plain setText, so that it differs from its saved
// value and turns red. The number goes through setSaved and stays black. Clearing the boxes after
// the name was set would lose it.
void GroupingsForm::showNewRecord(const QString& number, const QString& name)
{
    for (QLineEdit* b : {TxtGroupName, TxtComment, TxtMontant, txtEndDate})
        setSaved(b, QString());
    showActivityFields(ActivityFields());
    txtClientName->clear();
    txtClientName->setProperty(kSavedValue, QString());
    setSaved(TxtGroupNumber, number);
    TxtGroupName->setText(name); // red: not saved yet
    FrameParticipants->hide();
}

// Makes what is on the screen the new saved state, without reading the record again. Each box is
// saved with its own text, so later edits are measured from here. The group number only loses its
// colour: its saved value remains the one showRecord or showNewRecord gave it.
void GroupingsForm::resetToBlack()
{
    for (QLineEdit* b :
         {TxtGroupName, TxtComment, TxtMontant, txtEndDate, TxtCode, txtStartDate, txtPourCent})
        setSaved(b, b->text());
    TxtGroupNumber->setStyleSheet(QString());
    for (QCheckBox* c : {CheckObsolete, CheckForfait, CheckBillable}) {
        c->setProperty(kSavedValue, c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        c->setStyleSheet(QString());
    }
    // The leader box goes back to blue, not to the default colour, and the contact number behind
    // the name is saved with it so that the two stay in step.
    txtClientName->setProperty(kSavedValue, txtClientName->text());
    txtClientName->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255)"));
    txtClientName->setProperty("SavedLeaderContactNumber",
                               txtClientName->property("LeaderContactNumber"));
}

void GroupingsForm::showList(const QList<GroupingRow>& rows, SortColumn column, bool descending)
{
    // Changing the row count can move the current cell, which would otherwise be taken for the
    // user choosing a row.
    filling_ = true;
    // A sort only moves texts: the cells already there take their new texts, drawn once.
    gridGroups->setUpdatesEnabled(false);
    gridGroups->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const QString* texts[] = {&rows[i].shownEndDate, &rows[i].number, &rows[i].name};
        for (int c = 0; c < 3; ++c) {
            if (QTableWidgetItem* cell = gridGroups->item(i, c))
                cell->setText(*texts[c]);
            else
                gridGroups->setItem(i, c, new QTableWidgetItem(*texts[c]));
        }
    }
    gridGroups->setUpdatesEnabled(true);
    // The sorted column's heading is red when ascending and blue when descending; the others are
    // black, as are all of them when the list is empty.
    const int sorted = column == SortColumn::Date ? 0 : column == SortColumn::Number ? 1 : 2;
    for (int c = 0; c < 3; ++c) {
        QTableWidgetItem* h = gridGroups->horizontalHeaderItem(c);
        if (h)
            h->setForeground(c != sorted || rows.isEmpty()
                                 ? QColor(0, 0, 0)
                                 : (descending ? QColor(0, 0, 255) : QColor(255, 0, 0)));
    }
    filling_ = false;
    // A press made before the refill pointed at a position that may now hold another grouping, so
    // it is forgotten.
    rowClickPending_ = false;
}

// Moves the selection on the program's behalf without showing a record; a caller that wants the
// record shown does that itself. A negative row, such as the -1 OpeningRow gives for an empty
// list, clears the selection.
void GroupingsForm::setCurrentRow(int row)
{
    filling_ = true;
    if (row < 0)
        gridGroups->clearSelection();
    else
        gridGroups->selectRow(row);
    filling_ = false;
}

void GroupingsForm::showMembers(const core::Recordset& m, const QString& total,
                                const QString& caption)
{
    grid_->showMembers(m);
    // A list loaded while the Quantity column is hidden has no total until the next one.
    quantityFooter_ = grid_->quantityShown() ? total : QString();
    showFooter();
    FrameParticipants->setTitle(caption);
    // No row of the new list has been clicked yet; memberClicked enables the button again.
    cmdEraseContact->setEnabled(false);
    FrameParticipants->show();
}

void GroupingsForm::showFooter()
{
    lblQuantityTotal->setText(quantityFooter_);
    // The total belongs to the member list of one grouping, so it is hidden in the selection view
    // as well as when the Quantity column is.
    lblQuantityTotal->setVisible(!grid_->selectionView() && grid_->quantityShown());
}

void GroupingsForm::setAddPending(bool pending)
{
    CmdNewActivity->setStyleSheet(pending ? QStringLiteral("color: rgb(255, 0, 0)") : QString());
}

bool GroupingsForm::askNewGrouping(QString& number, QString& name)
{
    const bool accepted = AskNewGrouping(this, number, name);
    // Set after a cancel too, so that the session names this window again once the dialog has
    // closed.
    core::Session().CurrentWindowName = QStringLiteral("Groupings");
    return accepted;
}

void GroupingsForm::addContact()
{
    // The member to add is the contact whose card was last displayed, as kept in the session, and
    // not a row of the grid below.
    const auto& hand = core::Session().moduleState<contacts::ContactsSession>();
    logic_->addMember(hand.LastContactNumber, hand.LastContactName);
}

// Works in two ways. With the member box ticked, all selected rows are removed after a question;
// without it, the current row is removed and nothing is asked here. Answering no leaves the list
// of numbers empty, which ends the selection and reloads the members with nothing removed.
void GroupingsForm::eraseContact()
{
    if (core::Session().CurrentUserID == QLatin1String("READONLY")) {
        core::ShowReadOnlyNotice();
        return;
    }
    QStringList numbers;
    if (CheckSelectMembers->isChecked()) {
        const QList<int> rows = grid_->selectedRows();
        if (rows.isEmpty()) {
            core::ShowMessage(texts::kChooseMember.in(lang()), core::MsgIcon::Critical);
            return;
        }
        if (core::ShowMessage(texts::kRemoveQuestion.in(lang()).arg(TxtGroupNumber->text()),
                              core::MsgIcon::Information,
                              core::MsgButtons::YesNo) == core::MsgAnswer::Yes)
            for (int r : rows)
                numbers.append(grid_->contactNumber(r));
    } else {
        const QString number = grid_->contactNumber(gridParticipants->currentIndex().row());
        if (!number.isEmpty())
            numbers.append(number);
    }
    if (!numbers.isEmpty() && !logic_->removeMembers(numbers))
        return; // said so; the selection stays
    // Unticking by program does not run the click handler, so it is called to restore the buttons
    // and the grid's selection mode.
    CheckSelectMembers->setChecked(false);
    CheckSelectMembers_Click();
    // Reloads the members here only when removeMembers was not called.
    if (numbers.isEmpty())
        logic_->refreshMembers();
}

void GroupingsForm::memberClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    cmdEraseContact->setEnabled(true);
    // While several members are being chosen, a click on a name only selects; otherwise it opens
    // the contact's card.
    if (!CheckSelectMembers->isChecked() && grid_->isNameColumn(index.column()))
        openContactCard(grid_->contactNumber(index.row()));
}

void GroupingsForm::openContactCard(const QString& contactNumber)
{
    QWidget* card = host().ShowChildWindow(QStringLiteral("ContactsForm"));
    if (!card)
        return;
    // Lets the card finish its waiting events before its fields are used; user input is held back
    // so that no further click gets in between.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The card is reached by object names alone, and a name that is not found is passed over
    // silently, so renaming either control there would stop the card from loading. The number must
    // be in its box before the button is clicked.
    if (auto* number = card->findChild<QLineEdit*>(QStringLiteral("TxtContactNumber")))
        number->setText(contactNumber);
    if (auto* show = card->findChild<QAbstractButton*>(QStringLiteral("CmdShowDetails")))
        show->click();
    card->raise();
}

// Switches the window between one grouping with its record and several groupings chosen for a
// joint member list. Each mode hides the other's controls. The member frame is hidden both ways,
// since what it shows belongs to the mode being left.
void GroupingsForm::CheckSelectionsMultiples_Click()
{
    const bool on = CheckSelectionsMultiples->isChecked();
    FrameParticipants->hide();
    CheckSelectMembers->setChecked(false);
    CheckSelectMembers_Click();
    OptionAllMembers->setVisible(on);
    OptionAnyMembers->setVisible(on);
    cmdShowSelections->setVisible(on);
    CmdNewActivity->setVisible(!on);
    CmdSave->setVisible(!on);
    for (QWidget* w : {static_cast<QWidget*>(TxtGroupNumber), static_cast<QWidget*>(TxtGroupName),
                       static_cast<QWidget*>(TxtComment)})
        w->setVisible(!on);
    // The same test as in Form_Load: leaving this mode must not bring back the date and quantity
    // for a user who may not bill time.
    const bool bills = core::Session().UserPermissions.left(1) != QLatin1String("1");
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblStartDate, txtEndDate, lblMontant, TxtMontant})
        w->setVisible(!on && bills);
    // The old selection is dropped before the mode changes, so that several marked rows do not
    // carry over into single selection. chosenGroupings_ is cleared as well, because
    // cmdShowSelections_Click reads the choice from there and not from the grid.
    gridGroups->clearSelection();
    gridGroups->setSelectionMode(on ? QAbstractItemView::MultiSelection
                                    : QAbstractItemView::SingleSelection);
    chosenGroupings_.clear();
    cmdCreateGroup->setVisible(on);
    cmdAddContact->setVisible(!on);
    cmdEraseContact->setVisible(!on);
    cmdExportMembers->setVisible(!on);
    cmdHTML->setVisible(!on);
    CheckSelectColumns->setVisible(!on);
    // Coming back to single mode shows the opening row again, except when leaveMultipleMode made
    // the change and its caller decides what is shown.
    if (!on && !loading_)
        logic_->displayFirstActivity(today());
}

void GroupingsForm::cmdShowSelections_Click()
{
    QStringList numbers;
    // The chosen values are row positions in the grid, turned into numbers through the logic's
    // rows. Positions outside the present list are skipped.
    const QList<GroupingRow>& rows = logic_->rows();
    for (int r : chosenGroupings_.rows())
        if (r >= 0 && r < rows.size())
            numbers.append(rows[r].number);
    logic_->showSelections(numbers, OptionAllMembers->isChecked());
}

void GroupingsForm::showSelection(const core::Recordset& contacts, bool all, const QString& caption)
{
    grid_->showSelection(contacts, all);
    // The tick may date from an earlier list, so the grid is put back in step with it after
    // loading.
    grid_->setRowSelection(CheckSelectMembers->isChecked());
    showFooter();
    cmdEraseContact->setEnabled(false);
    FrameParticipants->setTitle(caption);
    FrameParticipants->show();
}

void GroupingsForm::cmdCreateGroup_Click()
{
    const bool chosen = CheckSelectMembers->isChecked();
    QStringList numbers;
    if (chosen) {
        for (int r : grid_->selectedRows())
            numbers.append(grid_->contactNumber(r));
    } else {
        for (int r = 0; r < grid_->rowCount(); ++r)
            numbers.append(grid_->contactNumber(r));
    }
    // The flag goes along because an empty list of numbers alone would not tell a choice of no
    // rows from a grid that has none.
    logic_->createFromSelection(numbers, chosen);
}

void GroupingsForm::leaveMultipleMode()
{
    // Holds back the return to the opening row for the length of the direct call to the handler.
    loading_ = true;
    CheckSelectionsMultiples->setChecked(false);
    CheckSelectionsMultiples_Click();
    loading_ = false;
}

void GroupingsForm::setCreateBusy(bool busy)
{
    cmdCreateGroup->setStyleSheet(busy ? QStringLiteral("color: rgb(255, 0, 0)") : QString());
}

// Brings the grid and the buttons in step with the box, whoever changed it. The report and add
// buttons need both this box and the multiple-selection box unticked.
void GroupingsForm::CheckSelectMembers_Click()
{
    const bool on = CheckSelectMembers->isChecked();
    cmdHTML->setVisible(!on && !CheckSelectionsMultiples->isChecked());
    cmdAddContact->setVisible(!on && !CheckSelectionsMultiples->isChecked());
    grid_->setRowSelection(on);
    if (!on) {
        // Waiting events run before the button is disabled, so that nothing they do to it comes
        // afterwards.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        cmdEraseContact->setEnabled(false);
    }
    cmdEraseContact->setText(on ? texts::kRemoveSeveral.in(lang()) : texts::kRemoveOne.in(lang()));
}

void GroupingsForm::CheckSelectColumns_Click()
{
    using shared_windows::ListLayoutKind;
    if (CheckSelectColumns->isChecked()) {
        grid_->setLayoutMode(true);
        gridParticipants->setToolTip(texts::kLayoutTip.in(lang()));
        if (auto* w = shared_windows::ShowListLayouts(host(), ListLayoutKind::GroupMembers, *grid_))
            w->raise();
        return;
    }
    // The layout is stored while the grid is still in layout mode. The layouts window is only
    // hidden here; Form_Unload closes it.
    grid_->storeLayout();
    grid_->setLayoutMode(false);
    gridParticipants->setToolTip(texts::kCardTip.in(lang()));
    shared_windows::HideListLayouts(host(), ListLayoutKind::GroupMembers);
}

void GroupingsForm::cmdExportMembers_Click()
{
    const bool chosen = CheckSelectMembers->isChecked();
    if (!logic_->confirmMemberExport(chosen, int(grid_->selectedRows().size())))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // With no members chosen, every row is selected, so that one path through selectedRows serves
    // both cases. The events let the selection take effect before it is read.
    if (!chosen) {
        grid_->selectAll();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Grid positions are translated into rows of the recordset, which is what writeMembers is
    // given.
    const QList<int> rows = grid_->recordsetRows(grid_->selectedRows());
    QGuiApplication::restoreOverrideCursor();
    logic_->writeMembers(rows, MemberExport::Folder(), QDateTime::currentDateTime());
    // Puts the selection mode back to what the box says after the temporary selection of all rows.
    CheckSelectMembers_Click();
}

void GroupingsForm::CmdExportGroups_Click()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    logic_->exportGroups(MemberExport::Folder());
    QGuiApplication::restoreOverrideCursor();
}

void GroupingsForm::cmdHTML_Click()
{
    const QString title = FrameParticipants->title();
    const QString folder =
        shared_windows::UserOutputFolder(shared_windows::report_folders::kGroups);
    QString path = MemberReportPath(folder, core::Session().CurrentTeam, title);
    if (!shared_windows::OpenHtmlReport(path, title, QString()))
        return;
    // These calls name no file: they write to the report opened above, so the order of opening,
    // grid, closing tags and closing must be kept.
    shared_windows::WriteGridHtml(shared_windows::ReportGridOf(*gridParticipants));
    shared_windows::WriteHtml(QStringLiteral("</tr></table>"));
    shared_windows::CloseHtmlReport();
    if (!path.isEmpty())
        shared_windows::ShowHtmlReport(host(), path, title);
}

void GroupingsForm::cmdPrintScreen_Click()
{
    // The window as it stands on the screen; a printer that fails says nothing.
    const QPixmap picture = grab();
    // The picture is taken before the printer is asked for, so it shows the window as it was when
    // the button was pressed.
    if (!shared_windows::ChoosePrinter(this))
        return;
    QPainter painter;
    QPrinter& printer = shared_windows::ProgramPrinter::printer();
    if (!painter.begin(&printer))
        return;
    const QRect page = painter.viewport();
    QSize size = picture.size();
    // Enlarges as well as shrinks, keeping the proportions: a picture of 800 by 400 on a page of
    // 2000 by 3000 becomes 2000 by 1000, drawn from the top left corner.
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), picture);
    painter.end();
}

} // namespace quorvane::groupings
