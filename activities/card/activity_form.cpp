/*
 * Runs the window that lists activities and edits one of them on a card, passing user actions on
 * to ActivityFormLogic. The logic answers through the ActivityScreen methods implemented here,
 * such as showList and showCard, and reads the edits back through card() and changedColumns().
 * saved_ holds the text a field is compared with, and a field that differs from it is shown red.
 * loading_ is raised while code fills the controls, so that their signals are not taken for user
 * edits. Form_Load clears windowInitialised_, and the next Form_Activate does the first-time work
 * and sets it.
 */
#include "activities/card/activity_form.h"

#include "activities/activity_fields.h"
#include "activities/card/activity_form_texts.h"
#include "activities/card/new_activity_form.h"
#include "activities/time_tab/time_tab.h"
#include "contacts/contacts_session.h"
#include "core/ui/field_keys.h"
#include "core/ui/field_leaving.h"
#include "core/ui/number_field.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/values/date_refusal.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "shared_windows/calendar/date_routes.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace quorvane::activities
{

using core::ColumnFormat;
using core::ColumnSpec;
using core::FieldValue;
using T = ActivityText;

namespace
{
const QColor kBlack(Qt::black);
const QColor kRed(Qt::red);
const QColor kBlue(Qt::blue);
// The background of the locked name and type of a standard activity.
const QColor kLockedGrey(224, 224, 224);

// The number holds red in its low byte, then green, then blue. For example 33023 gives 33023 &
// 0xFF = 255, then 128, then 0. Bits above the 24th are ignored.
QColor platformColour(qint64 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The inverse of platformColour: QColor(255, 128, 0) gives 255 + 256 * 128 + 0 = 33023.
// lblColor_Click needs the two to agree, as it opens the dialog with one and stores the choice
// with the other.
qint64 colourValue(const QColor& c)
{
    return qint64(c.red()) + 256 * qint64(c.green()) + 65536 * qint64(c.blue());
}

} // namespace

ActivityForm::ActivityForm(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QStringLiteral("Activity"), host, parent), store_(core::Session())
{
    setObjectName(QStringLiteral("ActivityForm"));
    // ActivityScreen is a private base, so this conversion compiles here but not outside the
    // class. The control pointers are not set until buildControls runs, so the logic's constructor
    // may keep the screen but must not call it.
    logic_ = std::make_unique<ActivityFormLogic>(core::Session(), store_,
                                                 static_cast<ActivityScreen&>(*this));
    buildControls();
}

// Members are destroyed in reverse order, so logic_ goes before the store_ it was given. The
// controls are child widgets and go later, with the QWidget base.
ActivityForm::~ActivityForm() = default;

// Captions are looked up by object name. The walk goes through the widgets at every depth, those
// of the time tab included, and a widget whose name has no French caption keeps the text it has.
void ActivityForm::Form_Language()
{
    const QString lang = core::Session().UiLanguage;
    for (QWidget* w : findChildren<QWidget*>()) {
        const core::BilingualText& caption = ActivityCaption(w->objectName());
        if (caption.french.isEmpty())
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(caption.in(lang));
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(caption.in(lang));
        else if (auto* f = qobject_cast<QGroupBox*>(w))
            f->setTitle(caption.in(lang));
    }
    if (auto* waits = findChild<QLabel*>(QStringLiteral("lblTimeWaits")))
        waits->setText(ActivityTexts(T::TimeTabWaits).in(lang));
    // This title lasts until the next showList, which puts the list's own caption in its place.
    setWindowTitle(ActivityTexts(T::CaptionPrefix).in(lang) + core::Session().CurrentTeam);
    SSTab1->setTabText(0, ActivityTexts(T::TabDetails).in(lang));
    SSTab1->setTabText(1, ActivityTexts(T::TabTime).in(lang));
    txtGLaccount[3]->setToolTip(ActivityTexts(T::ExpenseTooltip).in(lang));
    model_->retranslate();
    timeTab_->Form_Language();
}

void ActivityForm::Form_Load()
{
    applyRights();
    timeTab_->Form_Load();
    SSTab1->setCurrentIndex(0);
    // Makes the next Form_Activate do its first-activation work again.
    windowInitialised_ = false;
}

void ActivityForm::applyRights()
{
    // A user whose first right is "1" may not bill time: the billing fields stay hidden.
    const bool mayBill = !core::Session().UserPermissions.startsWith(QLatin1Char('1'));
    // Visibility is set both ways, so loading the window again after a change of rights brings the
    // fields back. Hiding FrameTaux also hides the rates, accounts and budgets laid out inside it.
    for (QWidget* w : QList<QWidget*>{CheckAccountingView, lblStartDate, txtStartDate, lblEndDate,
                                      txtEndDate, TxtMontant, txtPourCent, txtGLaccount[3],
                                      CheckForfait, CheckObsolete, CheckBillable, FrameTaux,
                                      cmdRefreshClientName, cmdEraseClientName, txtClientName})
        w->setVisible(mayBill);
    // These three labels have no member of their own and are reached by object name.
    for (const char* name : {"lblMontant", "lblPourCent", "lblClientName"})
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(name)))
            l->setVisible(mayBill);
}

void ActivityForm::Form_Activate()
{
    if (windowInitialised_)
        return;
    const QString categories = core::Session().UserActivityCategories;
    if (categories.isEmpty()) {
        txtGroupType->show();
        ComboGroupType->hide();
    } else {
        txtGroupType->hide();
        ComboGroupType->show();
        ComboGroupType->clear();
        // Splits the categories at blanks: "A1 B2  C3" adds A1 and leaves "B2  C3", then adds B2,
        // then C3. Trimming the rest keeps a double blank from adding an empty entry. After each
        // step at most 500 characters of the rest are kept.
        QString rest = categories;
        while (!rest.isEmpty()) {
            const int blank = rest.indexOf(QLatin1Char(' '));
            ComboGroupType->addItem(blank < 0 ? rest : rest.left(blank));
            rest = blank < 0 ? QString() : rest.mid(blank).trimmed().left(500);
        }
        // Qt selects the first item added to an empty combo box. Without this line cmdSave_Click
        // would take that first category for the user's choice.
        ComboGroupType->setCurrentIndex(-1);
    }
    // The flag is set after the logic has filled the window, so a tab change during this call
    // makes no sound and reloads nothing in SSTab1_Click.
    logic_->firstActivation(QDate::currentDate());
    windowInitialised_ = true;
}

// ---- The list ----

KeywordFilter ActivityForm::keywordFilter() const
{
    // The values fill KeywordFilter by position, so their order must follow its fields.
    return {CheckRegroupements->isChecked(), txtRegroupements->text(),
            OptionAllGroups->isChecked()};
}

void ActivityForm::CheckRegroupements_Click()
{
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    // Ticking the box without a keyword unticks it again. The slot hangs on clicked, which
    // setChecked does not emit, so it is not entered twice.
    if (CheckRegroupements->isChecked() && txtRegroupements->text().trimmed().isEmpty())
        CheckRegroupements->setChecked(false);
    retitleScopeOption(true);
    logic_->setKeywordFilter(keywordFilter());
    logic_->refreshTitleBarAndGrid();
    logic_->displayFirstActivity(QDate::currentDate());
    // The keywords are cleared last, after the caption and the filter have been worked out from
    // them. Clearing also hides the two group options, through the textChanged handler.
    if (!CheckRegroupements->isChecked())
        txtRegroupements->clear();
}

// Names the option after the keywords while the box is ticked, and otherwise leaves it to the
// client's name. A click on the box sets both caption and visibility; typing changes the caption
// alone.
void ActivityForm::retitleScopeOption(bool checkBoxClicked)
{
    const QString keywords = txtRegroupements->text();
    const QString group = ActivityFormText(T::ScopeGroupPrefix) + keywords + QLatin1Char('\'');
    if (!CheckRegroupements->isChecked()) {
        retitleScopeForClient();
        return;
    }
    if (checkBoxClicked) {
        // OptionAllGroups is shown when several keywords are typed, so its state tells one group
        // from several. isVisibleTo(this) gives that state even before the window itself is on
        // screen.
        OptionToutesActivites->setText(OptionAllGroups->isVisibleTo(this)
                                           ? ActivityFormText(T::ScopeSelectedGroupsAlready)
                                           : group);
        OptionToutesActivites->setVisible(!keywords.trimmed().isEmpty());
        return;
    }
    // "north" gives the prefix, the word and a closing quote; "north south" has an inner blank and
    // gives the general caption. Trimming keeps a trailing blank from counting as a second
    // keyword.
    OptionToutesActivites->setText(keywords.trimmed().contains(QLatin1Char(' '))
                                       ? ActivityFormText(T::ScopeSelectedGroups)
                                       : group);
}

void ActivityForm::retitleScopeForClient()
{
    // The keyword caption has precedence. This check matters because the slot also runs whenever
    // the client's name changes, including when showCard fills it.
    if (CheckRegroupements->isChecked())
        return;
    const QString name = txtClientName->text();
    const bool blank = name.trimmed().isEmpty();
    OptionToutesActivites->setText(blank ? ActivityFormText(T::ScopeAllActivities)
                                         : ActivityFormText(T::ScopeForPrefix) + name +
                                               QLatin1Char('\''));
    OptionToutesActivites->setVisible(!blank);
}

void ActivityForm::txtRegroupements_Enter()
{
    logic_->setKeywordFilter(keywordFilter());
    logic_->refreshTitleBarAndGrid();
    // The filter is read back from the logic after the refresh, so the tick box follows it if it
    // is no longer on.
    if (!logic_->keywordFilter().on)
        CheckRegroupements->setChecked(false);
    logic_->displayFirstActivity(QDate::currentDate());
}

void ActivityForm::OptionGroups_Click()
{
    txtRegroupements_Enter();
}

void ActivityForm::ComboClientNames_Click()
{
    if (loading_)
        return;
    // Entry 0 stands for all clients and is sent as an empty string. An index of -1 is treated the
    // same way.
    logic_->setClientFilter(ComboClientNames->currentIndex() > 0 ? ComboClientNames->currentText()
                                                                 : QString());
    logic_->refreshTitleBarAndGrid();
    logic_->displayFirstActivity(QDate::currentDate());
}

void ActivityForm::showList(const QList<ActivityRow>& rows, const QString& caption)
{
    // The field names are those listColumns() and the row lookups ask for, and the values below
    // must keep the same order. RecordID and ClientNumber have no visible column.
    core::Recordset rs({"RecordID", "GroupNumber", "GroupType", "GroupName", "Code", "ClientName",
                        "ClientNumber", "EndDate"});
    for (const ActivityRow& r : rows)
        rs.appendRow({FieldValue(r.recordID), r.number, r.type, r.name, r.code, r.clientName,
                      r.clientNumber, r.endDate});
    model_->setRecordset(std::move(rs));
    setWindowTitle(caption);
}

// The row counts in the logic's list, while the grid may be sorted by a heading. The record's ID
// links the two: row 0 of the logic may be shown as row 4. The row is selected but its card is not
// opened.
void ActivityForm::setCurrentRow(int row)
{
    if (row < 0 || row >= logic_->rows().size())
        return;
    const qint64 id = logic_->rows().at(row).recordID;
    for (int shown = 0; shown < model_->rowCount(); ++shown)
        if (model_->row(shown).integer(QStringLiteral("RecordID")) == id) {
            gridGroups->selectRow(shown);
            return;
        }
}

void ActivityForm::gridGroups_RowClickOpen(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    gridGroups->selectRow(row);
    // The ID is read from the model's row, as the index here is the shown position and not the
    // logic's.
    logic_->showRecord(model_->row(row).integer(QStringLiteral("RecordID")));
}

// Searches the rows in the list as it is filtered now. An activity outside the filter gives false
// and leaves the grid and the card alone.
bool ActivityForm::openActivity(const QString& number)
{
    for (int shown = 0; shown < model_->rowCount(); ++shown)
        if (model_->row(shown).text(QStringLiteral("GroupNumber")) == number) {
            gridGroups_RowClickOpen(shown);
            return true;
        }
    return false;
}

void ActivityForm::showClientNames(const QStringList& names)
{
    // The flag keeps ComboClientNames_Click from setting a filter while the list is rebuilt. The
    // choice returns to the first entry, but the logic's own client filter is not touched here.
    loading_ = true;
    ComboClientNames->clear();
    ComboClientNames->addItem(ActivityFormText(T::AllClients));
    ComboClientNames->addItems(names);
    ComboClientNames->setCurrentIndex(0);
    loading_ = false;
}

void ActivityForm::SSTab1_Click(int tab)
{
    // The slot hangs on currentChanged, so it also runs when code changes the tab, not just on a
    // click.
    if (!windowInitialised_)
        return;
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    if (tab == 0) {
        // selectListedActivity can move the grid's current row without opening its card, so
        // returning to the details opens the card if the numbers differ. In new-activity mode the
        // card being typed is kept. showCard sets the number before it changes the tab, so a card
        // just opened from the grid is not opened twice.
        const QModelIndex current = gridGroups->currentIndex();
        if (current.isValid() && !logic_->newActivityMode() &&
            model_->row(current.row()).text(QStringLiteral("GroupNumber")) !=
                TxtGroupNumber->text())
            gridGroups_RowClickOpen(current.row());
    }
    if (tab == 1)
        timeTab_->RefreshTime();
    updateDeleteButton();
}

void ActivityForm::selectListedActivity(const QString& number)
{
    for (int shown = 0; shown < model_->rowCount(); ++shown)
        if (model_->row(shown).trimmed(QStringLiteral("GroupNumber")) == number) {
            // Moves the current index without calling the logic. The grid selects whole rows, so
            // the column matters just for which cell is current.
            gridGroups->setCurrentIndex(model_->index(shown, 2));
            return;
        }
    // With no match the first row becomes current; an empty list is left as it is.
    if (model_->rowCount() > 0)
        gridGroups->setCurrentIndex(model_->index(0, 2));
}

void ActivityForm::updateDeleteButton()
{
    // The time listing decides: an activity that has time listed is not offered for retiring.
    cmdDeleteActivity->setVisible(timeTab_->deleteAllowed());
}

// ---- The card ----

QString ActivityForm::fieldText(const QWidget* w) const
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    // Tick boxes are held as "1" and "0", so that saved_ can keep one kind of value for the
    // different controls.
    if (auto* b = qobject_cast<const QCheckBox*>(w))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->toPlainText();
    return {};
}

// Combo boxes have no branch here: callers set their index themselves. A tick box is unticked by a
// text other than "1", the empty one of cmdReset_Click included.
void ActivityForm::setFieldText(QWidget* w, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* b = qobject_cast<QCheckBox*>(w))
        b->setChecked(text == QLatin1String("1"));
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(text);
}

void ActivityForm::setSaved(QWidget* w, const QString& text)
{
    // The saved value goes in before the text. Setting the text can run markField, which must
    // already find the two equal.
    saved_[w] = text;
    setFieldText(w, text);
    setTextColour(w, w == txtClientName ? kBlue : kBlack);
}

void ActivityForm::setTextColour(QWidget* w, const QColor& colour)
{
    // Line edits, labels and buttons draw their text with different palette roles, so the three
    // are set together.
    QPalette p = w->palette();
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
}

bool ActivityForm::isRed(const QWidget* field) const
{
    // A control without an entry in saved_ has nothing to be compared with and counts as
    // unchanged.
    if (!saved_.contains(field))
        return false;
    const QString text = fieldText(field);
    const QString saved = saved_.value(field);
    if (numberFields_.contains(field))
        return core::NumberBoxChanged(text, saved, core::NumberBox::Decimal);
    return text != saved;
}

void ActivityForm::markField(QWidget* w)
{
    if (loading_)
        return;
    const bool red = isRed(w);
    setTextColour(w, red ? kRed : (w == txtClientName ? kBlue : kBlack));
    // The type is tracked in txtGroupType even when the combo box stands in its place, so the
    // combo box copies its colour.
    if (w == txtGroupType)
        setTextColour(ComboGroupType, red ? kRed : kBlack);
}

// Takes the fields as they stand on the screen, texts unconverted. Both client numbers are passed,
// so the logic can tell the chosen client from the one last loaded or saved.
ActivityCard ActivityForm::card() const
{
    ActivityCard c;
    c.number = TxtGroupNumber->text();
    c.type = txtGroupType->text();
    c.name = TxtGroupName->text();
    c.leader = ComboTeamLeader->currentText().trimmed();
    c.comment = TxtComment->toPlainText();
    c.code = TxtCode->text();
    c.clientName = txtClientName->text();
    c.clientNumber = currentClient_;
    c.savedClientNumber = savedClient_;
    c.startDate = txtStartDate->text();
    c.endDate = txtEndDate->text();
    c.montant = TxtMontant->text();
    c.pourCent = txtPourCent->text();
    c.obsolete = CheckObsolete->isChecked();
    c.fixedPrice = CheckForfait->isChecked();
    c.billable = CheckBillable->isChecked();
    for (int i = 0; i < 3; ++i) {
        c.rates[i] = txtHourlyRate[i]->text();
        c.budgets[i] = TextBudget[i]->text();
    }
    for (int i = 0; i < 4; ++i)
        c.accounts[i] = txtGLaccount[i]->text();
    c.colour = colour_;
    return c;
}

// Turns the red fields into column names: with TxtCode and txtHourlyRate[1] red the result is Code
// and PriceInternal. The colour has no field in columnOf_ and travels through card() alone.
ChangedColumns ActivityForm::changedColumns() const
{
    ChangedColumns changed;
    for (auto it = columnOf_.constBegin(); it != columnOf_.constEnd(); ++it)
        if (isRed(it.key()))
            changed.insert(it.value());
    return changed;
}

void ActivityForm::showCard(const ActivityCard& c, const CardLook& look)
{
    // The flag is a plain bool, not a counter. A call in the middle to a method that clears it,
    // such as showParticipants, would let the remaining fields run markField.
    loading_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setSaved(TxtGroupNumber, c.number);
    currentClient_ = c.clientNumber;
    savedClient_ = c.savedClientNumber;
    setSaved(txtClientName, c.clientName);
    setSaved(txtGroupType, c.type);
    if (ComboGroupType->isVisibleTo(this)) {
        const int i = ComboGroupType->findText(c.type);
        if (i >= 0)
            ComboGroupType->setCurrentIndex(i);
    }
    setTextColour(ComboGroupType, kBlack);
    LblSurTemps->setVisible(look.noOvertime);
    setLocked(look.locked);
    setSaved(TxtGroupName, c.name);
    setColour(c.colour);
    setSaved(TxtCode, c.code);
    setSaved(txtStartDate, c.startDate);
    setSaved(txtEndDate, c.endDate);
    setSaved(TxtMontant, c.montant);
    setSaved(txtPourCent, c.pourCent);
    setSaved(CheckObsolete, c.obsolete ? QStringLiteral("1") : QStringLiteral("0"));
    setSaved(CheckForfait, c.fixedPrice ? QStringLiteral("1") : QStringLiteral("0"));
    setSaved(CheckBillable, c.billable ? QStringLiteral("1") : QStringLiteral("0"));
    setSaved(TxtComment, c.comment);
    for (int i = 0; i < 3; ++i) {
        setSaved(txtHourlyRate[i], c.rates[i]);
        setSaved(TextBudget[i], c.budgets[i]);
    }
    for (int i = 0; i < 4; ++i)
        setSaved(txtGLaccount[i], c.accounts[i]);
    lblExpenseToolTip->setVisible(look.expenseNote);
    SSTab1->setCurrentIndex(0);
    OptionThisActivity->setChecked(true);
    QApplication::restoreOverrideCursor();
    loading_ = false;
    updateDeleteButton();
}

void ActivityForm::setLocked(bool locked)
{
    for (QLineEdit* e : {txtGroupType, TxtGroupName}) {
        e->setReadOnly(locked);
        QPalette p = e->palette();
        // setLocked does not touch TxtComment, so its background serves as the normal colour when
        // the fields are unlocked.
        p.setColor(QPalette::Base,
                   locked ? kLockedGrey : TxtComment->palette().color(QPalette::Base));
        e->setPalette(p);
    }
    ComboGroupType->setEnabled(!locked);
}

void ActivityForm::setColour(qint64 colour)
{
    // colour_ is what card() returns; the label just shows it. Keep the two together by going
    // through this method.
    colour_ = colour;
    QPalette p = lblColor->palette();
    p.setColor(QPalette::Window, platformColour(colour));
    lblColor->setPalette(p);
}

void ActivityForm::showParticipants(const QList<ParticipantLine>& lines, const QString& leader)
{
    // Setting an item's flags or tick emits itemChanged, which would reach the logic as a user's
    // tick if the flag were down.
    loading_ = true;
    ListContact->clear();
    for (const ParticipantLine& line : lines) {
        auto* item = new QListWidgetItem(line.text, ListContact);
        // Without ItemIsSelectable a line can be ticked but not highlighted.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(line.ticked ? Qt::Checked : Qt::Unchecked);
    }
    ListContact->setCurrentRow(-1);
    ListContact->show();
    lblContact->show();
    ComboTeamLeader->clear();
    // The blank entry lets the user choose no leader; card() trims it to an empty text.
    ComboTeamLeader->addItem(QStringLiteral(" "));
    for (const ParticipantLine& line : lines)
        ComboTeamLeader->addItem(line.text);
    // No leader, or one missing from the lines, gives index -1. The saved value is then read from
    // the box, so it is empty too and the field does not start out red.
    const int chosen = leader.isEmpty() ? -1 : ComboTeamLeader->findText(leader);
    ComboTeamLeader->setCurrentIndex(chosen);
    saved_[ComboTeamLeader] = ComboTeamLeader->currentText();
    setTextColour(ComboTeamLeader, kBlack);
    loading_ = false;
}

void ActivityForm::setParticipantTick(int line, bool ticked)
{
    // item() returns null for a line outside the list, which is then ignored. The flag keeps this
    // change from going back to the logic through ListContact_ItemCheck.
    if (QListWidgetItem* item = ListContact->item(line)) {
        loading_ = true;
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        loading_ = false;
    }
}

void ActivityForm::ListContact_ItemCheck(QListWidgetItem* item)
{
    if (loading_ || !item)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The position in the list is the position in the lines given to showParticipants, so the two
    // orders must stay the same.
    const int line = ListContact->row(item);
    ListContact->setCurrentRow(line);
    logic_->participantChanged(line, item->checkState() == Qt::Checked);
    QApplication::restoreOverrideCursor();
}

// Makes what is on the screen the saved state: the present texts become the values to compare
// with, and the chosen client becomes the saved one. Nothing is written to the store here.
void ActivityForm::resetToBlack()
{
    for (auto it = saved_.begin(); it != saved_.end(); ++it) {
        QWidget* w = const_cast<QWidget*>(it.key());
        it.value() = fieldText(w);
        setTextColour(w, w == txtClientName ? kBlue : kBlack);
    }
    setTextColour(ComboGroupType, kBlack);
    savedClient_ = currentClient_;
}

void ActivityForm::cmdReset_Click()
{
    gridGroups->clearSelection();
    loading_ = true;
    // setFieldText in the loop below leaves combo boxes alone, so the leader is cleared here.
    ComboTeamLeader->setCurrentIndex(-1);
    currentClient_.clear();
    savedClient_.clear();
    ListContact->clear();
    ListContact->hide();
    lblContact->hide();
    for (auto it = saved_.begin(); it != saved_.end(); ++it)
        setFieldText(const_cast<QWidget*>(it.key()), QString());
    TxtComment->clear();
    lblExpenseToolTip->show();
    LblSurTemps->hide();
    loading_ = false;
    // Comes after the fields are emptied, so the empty texts become the saved values and no field
    // is left red.
    resetToBlack();
}

void ActivityForm::showNewCard(const QString& number)
{
    // Must run before the number is set, as it empties the fields and takes the result as saved.
    cmdReset_Click();
    // The number differs from its saved value: it shows red until the save.
    TxtGroupNumber->setText(number);
    // The card shown before may have been a locked one, and cmdReset_Click does not unlock it.
    setLocked(false);
    updateDeleteButton();
    if (txtGroupType->isVisible())
        txtGroupType->setFocus();
}

void ActivityForm::setNewActivityMode(bool on)
{
    setTextColour(CmdNewActivity, on ? kRed : kBlack);
    updateDeleteButton();
}

QString ActivityForm::askNewActivityNumber()
{
    NewActivityForm dialog(this);
    dialog.raise();
    dialog.exec();
    // exec() blocks until the dialog closes. Its result code is not used, so a cancelled dialog
    // has to show in answer().
    return dialog.answer();
}

void ActivityForm::cmdSave_Click()
{
    // The click that left a refused box waits for it to be corrected; a number box saved
    // without being left is refused as on leaving.
    if (core::FieldRefusalPending())
        return;
    // Boxes that applyRights has hidden are skipped, as the user could not get at them to correct
    // them.
    for (QLineEdit* box : amountBoxes())
        if (box->isVisible() && !core::KeepHeldAmount(box))
            return;
    if (txtPourCent->isVisible() && !core::KeepHeldDecimal(txtPourCent))
        return;
    // When categories are in use the user picks in the combo box, but card() reads txtGroupType,
    // so the choice is copied over before the save.
    if (ComboGroupType->isVisibleTo(this) && ComboGroupType->currentIndex() >= 0)
        txtGroupType->setText(ComboGroupType->currentText());
    // Setting the text runs markField, so a changed type is already red when the logic calls
    // changedColumns().
    txtGroupType->setText(txtGroupType->text().trimmed());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    logic_->save();
    QApplication::restoreOverrideCursor();
}

void ActivityForm::CmdNewActivity_Click()
{
    logic_->newActivity();
    updateDeleteButton();
}

void ActivityForm::cmdDeleteActivity_Click()
{
    logic_->retire(QDate::currentDate());
}

void ActivityForm::cmdRefreshClientName_Click()
{
    // The client comes from the session state shared with the contacts module. savedClient_ keeps
    // the old number, so the change stays pending until a save.
    const auto& contacts = core::Session().moduleState<contacts::ContactsSession>();
    if (contacts.LastContactNumber.isEmpty()) {
        core::ShowMessage(ActivityFormText(T::MsgShowContactFirst), core::MsgIcon::Critical);
        return;
    }
    currentClient_ = contacts.LastContactNumber;
    txtClientName->setText(contacts.LastContactName);
    markField(txtClientName);
}

void ActivityForm::cmdEraseClientName_Click()
{
    // With client 12 loaded, card() now gives an empty clientNumber and 12 as savedClientNumber.
    currentClient_.clear();
    txtClientName->clear();
    markField(txtClientName);
}

void ActivityForm::lblColor_Click()
{
    const QColor chosen = QColorDialog::getColor(platformColour(colour_), this);
    // A cancelled dialog returns an invalid colour, and the present one is kept.
    if (chosen.isValid())
        setColour(colourValue(chosen));
}

void ActivityForm::ComboGroupType_Click()
{
    txtGroupType->setText(ComboGroupType->currentText());
}

// The percentage is left out because it is checked by KeepHeldDecimal instead. cmdSave_Click,
// field_LostFocus and eventFilter share this list, so a box added here is checked in the three
// places.
QList<QLineEdit*> ActivityForm::amountBoxes() const
{
    QList<QLineEdit*> boxes{TxtMontant};
    boxes << QList<QLineEdit*>(txtHourlyRate.begin(), txtHourlyRate.end())
          << QList<QLineEdit*>(TextBudget.begin(), TextBudget.end());
    return boxes;
}

void ActivityForm::field_LostFocus(QLineEdit* field)
{
    // A refusal or setFocus below can move the focus and bring another FocusOut. The flag stops
    // that second run, so it must be cleared on each way out.
    if (leaving_)
        return;
    leaving_ = true;
    const QString text = field->text();
    // A number that is not one, or that no column holds, is refused before it is rewritten.
    if ((amountBoxes().contains(field) && !core::KeepHeldAmount(field)) ||
        (field == txtPourCent && !core::KeepHeldDecimal(field))) {
        leaving_ = false;
        return;
    }
    for (int i = 0; i < 3; ++i)
        if (field == txtHourlyRate[i] || field == TextBudget[i])
            field->setText(LeftRateText(text));
    if (field == TxtMontant)
        field->setText(LeftAmountText(text));
    else if (field == txtPourCent)
        field->setText(LeftPercentText(text));
    else if (field == txtStartDate || field == txtEndDate) {
        const auto date = LeftDateText(text, QDate::currentDate());
        // An empty result means the text is no date. An end date left empty stays empty, whereas
        // an empty start date takes the text LeftDateText returns for it.
        if (date) {
            if (!(field == txtEndDate && text.isEmpty()))
                field->setText(*date);
        } else {
            core::RefuseField(field, core::DateRefusal(core::Session().MsgInvalidDate, text,
                                                       core::Session().isFrench()));
            // The refused end date is cleared, while a refused start date stays as typed.
            if (field == txtEndDate)
                field->clear();
        }
    }
    for (int i = 0; i < 4; ++i)
        if (field == txtGLaccount[i]) {
            const QString trimmed = text.trimmed();
            field->setText(trimmed);
            // The note goes in with its present state and checkAccount may change it. The result
            // is applied for the expense account, index 3, and ignored for the other three.
            bool note = lblExpenseToolTip->isVisible();
            if (!logic_->checkAccount(i, trimmed, note)) {
                field->clear();
                field->setFocus();
            }
            if (i == 3)
                lblExpenseToolTip->setVisible(note);
        }
    leaving_ = false;
}

bool ActivityForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // Labels have no click signal, so the release of the mouse button stands for one.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lblColor)
            lblColor_Click();
        else if (watched == lblStartDate || watched == lblEndDate) {
            timeTab_->lblDate_Click(static_cast<QLabel*>(watched));
        }
    }
    if (event->type() == QEvent::Enter && watched == cmdRefreshClientName) {
        const auto& contacts = core::Session().moduleState<contacts::ContactsSession>();
        // Worked out when the pointer enters, so the tip names the contact that was last shown at
        // that moment.
        cmdRefreshClientName->setToolTip(contacts.LastContactNumber.isEmpty()
                                             ? ActivityFormText(T::MsgShowContactFirst)
                                             : ActivityFormText(T::MsgSelectContact) +
                                                   contacts.LastContactName + QStringLiteral("' "));
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == txtClientName &&
        !txtClientName->text().trimmed().isEmpty()) {
        if (QWidget* contacts = host().ShowChildWindow(QStringLiteral("ContactsForm"))) {
            // Lets the contacts window handle its waiting events before its controls are filled.
            // They are found by object name, and a missing one is skipped.
            QApplication::processEvents();
            if (auto* number = contacts->findChild<QLineEdit*>(QStringLiteral("TxtContactNumber")))
                number->setText(currentClient_);
            if (auto* show = contacts->findChild<QPushButton*>(QStringLiteral("CmdShowDetails")))
                show->click();
        }
        return true;
    }
    if (event->type() == QEvent::KeyPress && w) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == gridGroups &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Enter in the grid moves on to the card instead of going to the next row.
            TxtGroupName->setFocus();
            return true;
        }
        // The team leader's list keeps Esc for itself.
        if (saved_.contains(w) && (w == ComboTeamLeader ? core::EnterMovesOn(w, event)
                                                        : core::SavedValueKeys(w, event, [this, w] {
                                                              // Works for the line edits, which setFieldText can
                                                              // write. The team leader's combo box takes the
                                                              // EnterMovesOn branch and does not get here.
                                                              setFieldText(w, saved_.value(w));
                                                              setTextColour(w, kBlack);
                                                          })))
            return true;
    }
    if (event->type() == QEvent::FocusOut) {
        if (auto* e = qobject_cast<QLineEdit*>(watched)) {
            const bool checked =
                amountBoxes().contains(e) || e == txtPourCent || e == txtStartDate ||
                e == txtEndDate ||
                std::find(txtGLaccount.begin(), txtGLaccount.end(), e) != txtGLaccount.end();
            // The event is not swallowed: it goes on to the base class, and the box still gets its
            // normal focus handling.
            if (checked)
                field_LostFocus(e);
        }
    }
    return core::ModuleWindow::eventFilter(watched, event);
}

} // namespace quorvane::activities
