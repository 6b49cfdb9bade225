/*
 * Runs the window where a journal entry is built line by line, balanced and posted. A line goes
 * from the editor boxes through cmdSave_Click into lines_, from which refreshGrid and setVariance
 * redraw the grid, the totals and the variance; a row picked in the grid comes back into the
 * editor through DiplayGridLine. CmdMemorise_Click turns lines_ into a batch for store_, which
 * also knows the entry's number and whether an earlier post is still unanswered. Closing, posting
 * and resetting each settle such a post first and stop while its outcome is unknown.
 */
#include "accounting/journal/ecritures_form.h"

#include "accounting/journal/ecritures_form_texts.h"
#include "admin/branch_list.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/ui/field_keys.h"
#include "core/ui/field_leaving.h"
#include "core/ui/grid_footer.h"
#include "core/ui/number_field.h"
#include "core/ui/window_host.h"
#include "core/values/date_refusal.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/typed_number.h"
#include "core/values/value_routines.h"
#include "shared_windows/calendar/form_calendar.h"
#include "shared_windows/printer/window_print.h"
#include "shared_windows/reports/html_report_writer.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/reports/view_report_grid.h"
#include "shared_windows/user_output_folder.h"

#include "accounting/journal/ecritures_form_helpers.h"
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>

namespace quorvane::accounting
{

namespace T = ecritures_texts;
using core::Money;
using core::MsgAnswer;
using core::MsgButtons;
using core::MsgIcon;
using core::Session;

using namespace ecritures_helpers;

EcrituresForm::EcrituresForm(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QString::fromLatin1(kWindowName), host, parent), store_(Session())
{
    // The controls must exist before wireControls, which connects their signals and installs the
    // event filter on them.
    buildControls();
    wireControls();
}

EcrituresForm::~EcrituresForm() = default;

bool EcrituresForm::english() const
{
    return !Session().isFrench();
}

void EcrituresForm::wireControls()
{
    connect(cmdShowCopy, &QPushButton::clicked, this, &EcrituresForm::cmdShowCopy_Click);
    connect(CmdMemorise, &QPushButton::clicked, this, &EcrituresForm::CmdMemorise_Click);
    connect(cmdReset, &QPushButton::clicked, this, &EcrituresForm::cmdReset_Click);
    connect(cmdSave, &QPushButton::clicked, this, &EcrituresForm::cmdSave_Click);
    connect(CmdErase, &QPushButton::clicked, this, &EcrituresForm::cmdErase_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &EcrituresForm::CmdCancel_Click);
    connect(CmdRapport, &QPushButton::clicked, this, &EcrituresForm::CmdRapport_Click);
    connect(CmdPrintScreen, &QPushButton::clicked, this, &EcrituresForm::cmdPrintScreen_Click);
    connect(txtSelectGL, &QLineEdit::textChanged, this, &EcrituresForm::txtSelectGL_Change);
    connect(CmbSomeGLNumbersNames, &QComboBox::currentIndexChanged, this,
            &EcrituresForm::CmbSomeGLNumbersNames_Click);
    connect(txtDebit, &QLineEdit::textChanged, this, [this] { amountChanged(txtDebit); });
    connect(txtCredit, &QLineEdit::textChanged, this, [this] { amountChanged(txtCredit); });
    // Typed numbers are upper-cased as they come.
    for (QLineEdit* b : {txtCopyOf, txtReference})
        core::ShowsCapitals(b);
    // The selection model comes with the model set on the grid. Giving the grid another model
    // later would replace it, and this connection would have to be made again.
    connect(gridImputations->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { gridImputations_RowChange(); });
    // The grid is watched twice because key presses reach the view itself while mouse presses
    // reach its viewport.
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtCopyOf, txtCommentaires, txtDate, txtReversalDate, txtSelectGL, txtDebit, txtCredit,
             txtReference, CmbSomeGLNumbersNames, CmbAllGLNumbersNames, gridImputations,
             gridImputations->viewport()})
        w->installEventFilter(this);
}

// ---- Loading and activation ----

void EcrituresForm::Form_Load()
{
    // Lowering this flag makes the next Form_Activate place and fill the window; later activations
    // skip that part.
    windowFilled_ = false;
    loadLineOnRowChange_ = false;
    resize(core::TwipsToPixels(8490), core::TwipsToPixels(6090));
    txtDate->setToolTip(QString());
    txtReversalDate->setToolTip(QString());
    CmdRapport->setEnabled(false);
    // Nothing is loaded into the line editor yet: there is no line to erase.
    CmdErase->setEnabled(false);
    lines_.clear();
    refreshGrid();
}

namespace
{
// A new team's chief carries the placeholder name "NONE" until a name is given: the caption then
// names the user by the user ID instead.
QString AuthorShown(const core::SessionState& s)
{
    // Trimming serves the test only. A name of blanks gives the user ID, while a real name is
    // returned exactly as stored.
    const QString name = s.UserFullName.trimmed();
    if (name.isEmpty() || name == QLatin1String("NONE"))
        return s.CurrentUserID;
    return s.UserFullName;
}
} // namespace

void EcrituresForm::Form_Activate()
{
    core::SessionState& s = Session();
    // This and the date picker are done at every activation, since another window may have been
    // current in between.
    s.CurrentWindowName = QString::fromLatin1(kCurrentWindowName);
    shared_windows::ShowDatePickerIfHidden(host());
    if (windowFilled_)
        return;
    // Raised before the filling starts, so an activation that arrives meanwhile returns above
    // instead of filling the lists twice.
    windowFilled_ = true;
    // A quarter of the free width from the left, a third of the free height from the top.
    if (auto* frame = parentWidget(); frame && frame->parentWidget()) {
        const QSize free = frame->parentWidget()->size() - frame->size();
        // With 400 by 300 pixels free the frame goes to 100, 100. A frame larger than its area
        // gives a negative remainder, and the lower bound of 0 keeps its top left corner in view.
        frame->move(std::max(0, free.width() / 4), std::max(0, free.height() / 3));
    }
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    setWindowTitle(T::kCaption.text() + AuthorShown(s) + T::kCaptionOn.text() + today);
    gridImputationsReset();
    {
        BusyCursor busy;
        fillBranches();
        // An absent answer becomes an empty list, so the window still opens but offers no account
        // to choose. The read must come before fillAccountLists, which works from accounts_.
        accounts_ = store_.readAccounts().value_or(QList<JournalAccount>());
        fillAccountLists();
    }
    // Asked after the block above has ended, so the message does not appear under the busy cursor.
    if (branchesShown_ && ComboSuccursale->currentIndex() < 0)
        tell(T::kChooseBranch, MsgIcon::Information);
}

bool EcrituresForm::Form_Unload()
{
    // Closing gives the entry up: a post whose answer was lost is settled first, and the window
    // stays while it cannot be told, so that the entry is not posted a second time from another.
    {
        BusyCursor busy;
        if (store_.settlePending() == JournalStore::Settled::StillUnknown)
            return false;
    }
    Session().CurrentWindowName = QStringLiteral("None");
    return true;
}

void EcrituresForm::fillBranches()
{
    const core::SessionState& s = Session();
    // The session's branch contact type decides whether branches exist for this team.
    // cmdSave_Click relies on this flag both to demand a branch and to store one on the line.
    branchesShown_ = !s.BranchContactType.isEmpty();
    if (!branchesShown_) {
        // The account list takes the branch list's room.
        CmbSomeGLNumbersNames->setMinimumWidth(core::TwipsToPixels(4845));
        return;
    }
    const QSignalBlocker block(ComboSuccursale);
    ComboSuccursale->clear();
    lblSuccursale->show();
    ComboSuccursale->show();
    // A user bound to one branch gets that branch alone, already chosen, and the full list is not
    // read.
    if (!s.SessionBranch.isEmpty() && !s.CanViewAllBranches) {
        ComboSuccursale->addItem(s.SessionBranch);
        ComboSuccursale->setCurrentIndex(0);
        return;
    }
    for (const QString& n :
         admin::BranchNumbers(Session(), QStringLiteral("RefreshContacts")).value_or(QStringList()))
        ComboSuccursale->addItem(n);
    // The index is -1 when the session has no branch or its branch is not in the list.
    // Form_Activate then asks for a choice, and cmdSave_Click refuses a line until one is made.
    ComboSuccursale->setCurrentIndex(
        s.SessionBranch.isEmpty() ? -1 : ComboSuccursale->findText(s.SessionBranch));
}

void EcrituresForm::fillAccountLists()
{
    const QSignalBlocker blockAll(CmbAllGLNumbersNames);
    // Without the block, emptying and filling this list would run CmbSomeGLNumbersNames_Click on
    // half-filled lists.
    const QSignalBlocker blockSome(CmbSomeGLNumbersNames);
    CmbAllGLNumbersNames->clear();
    CmbSomeGLNumbersNames->clear();
    for (const JournalAccount& a : accounts_) {
        const QString row = JournalDisplayRow(a, english());
        CmbAllGLNumbersNames->addItem(row);
        CmbSomeGLNumbersNames->addItem(row);
    }
    // Qt makes the first entry added to an empty list the current one, so the choice has to be
    // taken away explicitly. Both lists keep the order of accounts_, which lets DiplayGridLine use
    // one index for all three.
    CmbAllGLNumbersNames->setCurrentIndex(-1);
    CmbSomeGLNumbersNames->setCurrentIndex(-1);
    accountIndex_ = -1;
}

// ---- The lines grid ----

void EcrituresForm::refreshGrid()
{
    // Resetting the model also drops the grid's current row, so callers that need the current line
    // number must read it before coming here.
    model_->reset();
    gridImputationsReset();
}

void EcrituresForm::gridImputationsReset()
{
    const QString lang = Session().UiLanguage;
    const bool branches = !Session().BranchContactType.isEmpty();
    QHeaderView* header = gridImputations->horizontalHeader();
    // Every column is hidden first and only the listed ones come back. The line number column
    // stays hidden but can still be read through the model.
    for (int c = 0; c < ColumnCount; ++c)
        gridImputations->setColumnHidden(c, true);
    footer_->clear();
    struct Shown {
        int column;
        QString caption;
        int width;
    };
    // The branch column takes its room from the account name: 2625 + 990 = 3615, the width the
    // name has when there are no branches.
    QList<Shown> shown{{AccountNumber, T::kColAccount.in(lang), 1200},
                       {AccountType, T::kColType.in(lang), 900},
                       {AccountName, T::kColName.in(lang), branches ? 2625 : 3615}};
    if (branches)
        shown.append({LineBranch, T::kColBranch.in(lang), 990});
    shown.append({DebitText, T::kColDebit.in(lang), 1065});
    shown.append({CreditText, T::kColCredit.in(lang), 300});
    for (int i = 0; i < shown.size(); ++i) {
        const Shown& s = shown[i];
        gridImputations->setColumnHidden(s.column, false);
        // Places 0 to i - 1 are already settled. The current place is looked up anew each time
        // because every move shifts the columns after it.
        header->moveSection(header->visualIndex(s.column), i);
        model_->setCaption(s.column, s.caption);
        gridImputations->setColumnWidth(s.column, core::TwipsToPixels(s.width));
    }
    // The caption stands in the column just left of the debits, which is the branch when it is
    // shown and the account name otherwise.
    footer_->setText(branches ? LineBranch : AccountName, T::kTotals.in(lang), Qt::AlignRight);
    footer_->setText(DebitText, JournalAmountText(lines_.totalDebit()), Qt::AlignRight);
    footer_->setText(CreditText, JournalAmountText(lines_.totalCredit()), Qt::AlignRight);
    footer_->update();
}

void EcrituresForm::setVariance()
{
    const QString text = JournalAmountText(lines_.variance());
    // An unchanged variance leaves the posting button as it is. After a post the variance goes
    // from zero to zero, so the button stays disabled until a new entry has gone out of balance
    // and come back.
    if (text == lblVariance->text())
        return;
    lblVariance->setText(text);
    // Posting is possible exactly while the entry balances.
    CmdMemorise->setEnabled(lines_.variance().isZero());
}

// Gives -1 when no row is current or its number cannot be read. Callers pass that straight to
// lines_, where no line answers to it.
int EcrituresForm::currentLineNumber() const
{
    const QModelIndex current = gridImputations->currentIndex();
    if (!current.isValid())
        return -1;
    bool ok = false;
    const int n = model_->index(current.row(), LineNumber).data().toString().toInt(&ok);
    return ok ? n : -1;
}

void EcrituresForm::selectGridLine(int lineNumber)
{
    for (int r = 0; r < model_->rowCount(); ++r) {
        if (model_->index(r, LineNumber).data().toString().toInt() != lineNumber)
            continue;
        // Moving the current row fires currentChanged, so the line is loaded into the editor only
        // if loadLineOnRowChange_ was raised beforehand. The current cell is put in the account
        // column because the number column is hidden.
        gridImputations->selectionModel()->setCurrentIndex(model_->index(r, AccountNumber),
                                                           QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
        gridImputations->scrollTo(model_->index(r, AccountNumber));
        return;
    }
}

void EcrituresForm::gridImputations_Click()
{
    if (windowFilled_)
        core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    // The event filter sees the press before the grid does, so the flag is already up when the row
    // changes and gridImputations_RowChange loads the line.
    loadLineOnRowChange_ = true;
    frameCode->show();
}

void EcrituresForm::gridImputations_RowChange()
{
    if (!loadLineOnRowChange_)
        return;
    // One click allows one load. Lowering the flag first keeps later row changes made by the code
    // from overwriting the editor.
    loadLineOnRowChange_ = false;
    DiplayGridLine(currentLineNumber());
}

// ---- The line editor ----

void EcrituresForm::setSaved(QLineEdit* box, const QString& value)
{
    // Blocked so that filling a box from code is not taken for typing by amountChanged. The value
    // kept in the property is what FindSomethingChanged later compares with the text.
    const QSignalBlocker block(box);
    box->setProperty(kSavedValue, value);
    box->setText(value);
}

bool EcrituresForm::changeMode() const
{
    // The button's caption is the only record of the mode: DiplayGridLine sets the modify caption
    // and CmdCancel_Click the add caption. The modify caption must therefore begin with "&Modif"
    // in every language, or changed lines would be added as new ones.
    return cmdSave->text().left(6) == QLatin1String("&Modif");
}

int EcrituresForm::accountOfNumber(const QString& number) const
{
    for (int i = 0; i < accounts_.size(); ++i)
        if (accounts_[i].number == number)
            return i;
    return -1;
}

// Works from the entry's text and not its index, because a quick filter shortens this list and its
// positions then no longer match accounts_.
int EcrituresForm::chosenAccount() const
{
    if (CmbSomeGLNumbersNames->currentIndex() < 0)
        return -1;
    const QString chosen = CmbSomeGLNumbersNames->currentText();
    // The number and its " - " must begin the entry, so that 1000 is never taken for 100.
    for (int i = 0; i < accounts_.size(); ++i)
        if (chosen.startsWith(accounts_[i].number + QStringLiteral(" - ")))
            return i;
    return -1;
}

void EcrituresForm::txtSelectGL_Change()
{
    const QList<int> kept = FilterJournalAccounts(accounts_, txtSelectGL->text());
    {
        // The rebuild is silent, but the choice made after this block is not: it runs
        // CmbSomeGLNumbersNames_Click, which fills the account number and name. When nothing
        // matches, no account is chosen and cmdSave_Click refuses the line.
        const QSignalBlocker block(CmbSomeGLNumbersNames);
        CmbSomeGLNumbersNames->clear();
        for (int i : kept)
            CmbSomeGLNumbersNames->addItem(JournalDisplayRow(accounts_[i], english()));
        CmbSomeGLNumbersNames->setCurrentIndex(-1);
    }
    // The first account found is loaded into the editor at once.
    if (!kept.isEmpty())
        CmbSomeGLNumbersNames->setCurrentIndex(0);
}

void EcrituresForm::CmbSomeGLNumbersNames_Click()
{
    accountIndex_ = chosenAccount();
    const QSignalBlocker blockNumber(txtPosteGL);
    txtPosteGL->setText(accountIndex_ < 0 ? QString() : accounts_[accountIndex_].number);
    txtPosteGLname->setText(accountIndex_ < 0 ? QString() : accounts_[accountIndex_].name);
    FindSomethingChanged();
}

void EcrituresForm::applyLocks(const QString& storedType)
{
    const AmountLocks locks = LocksForType(storedType);
    const auto lock = [](QLineEdit* box, bool locked) {
        // The block also covers the clearing below. Otherwise emptying a locked box would come
        // back through amountChanged and FindSomethingChanged into this method.
        const QSignalBlocker block(box);
        box->setReadOnly(locked);
        box->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
        box->setStyleSheet(locked ? QStringLiteral("background-color: rgb(224, 224, 224)")
                                  : QString());
        if (locked)
            box->clear();
    };
    lock(txtDebit, locks.debit);
    lock(txtCredit, locks.credit);
}

void EcrituresForm::FindSomethingChanged()
{
    // Compared before applyLocks, which can empty a locked box and so alter the answer.
    const bool changed = txtPosteGL->text() != saved(txtPosteGL) ||
                         txtDebit->text() != saved(txtDebit) ||
                         txtCredit->text() != saved(txtCredit);
    accountIndex_ = accountOfNumber(txtPosteGL->text());
    applyLocks(accountIndex_ < 0 ? QString() : accounts_[accountIndex_].type);
    CmdCancel->setEnabled(true);
    if (changed) {
        // A line with unsaved changes cannot be erased until it is loaded again. Typing the old
        // value back does not reverse this, as nothing here restores the buttons.
        CmdErase->setEnabled(false);
        cmdSave->setEnabled(true);
    }
}

void EcrituresForm::amountChanged(QLineEdit* box)
{
    if (core::NumberBoxChanged(box->text(), saved(box), core::NumberBox::Amount))
        FindSomethingChanged();
}

void EcrituresForm::amountLeft(QLineEdit* box)
{
    // A locked box has nothing to check, and an amount that KeepHeldAmount turns down stays as
    // typed without touching the other side.
    if (box->isReadOnly() || !core::KeepHeldAmount(box))
        return;
    const Money value = Money::fromText(box->text());
    {
        const QSignalBlocker block(box);
        box->setText(value.isZero() ? QString() : JournalAmountText(value));
    }
    // Leaving an empty box must not clear the other side, or tabbing past Credit would lose a
    // debit just typed.
    if (value.isZero())
        return;
    QLineEdit* other = box == txtDebit ? txtCredit : txtDebit;
    {
        const QSignalBlocker block(other);
        // A line carries one side only: with 50 in Debit, typing 20 in Credit and leaving it
        // empties Debit.
        other->clear();
    }
    cmdSave->setEnabled(true);
    cmdSave->setFocus();
}

void EcrituresForm::DiplayGridLine(int lineNumber)
{
    // No current row arrives here as -1, which matches no line, and the editor stays as it was.
    const JournalLine* line = lines_.line(lineNumber);
    if (!line)
        return;
    const JournalLine l = *line;
    CmdErase->setEnabled(true);
    CmdCancel->setEnabled(true);
    cmdSave->setEnabled(false);
    // From here changeMode() is true, and the next save changes this line instead of adding one.
    cmdSave->setText(T::kModifyLine.text());
    setSaved(txtPosteGL, l.accountNumber);
    setSaved(txtPosteGLname, l.accountName);
    setSaved(txtDebit, l.debitShown());
    setSaved(txtCredit, l.creditShown());
    const int branch = ComboSuccursale->findText(l.lineBranch);
    // A branch that is not in the list leaves the present choice standing.
    if (branch >= 0)
        ComboSuccursale->setCurrentIndex(branch);
    const int index = accountOfNumber(l.accountNumber);
    {
        // The whole list again, undoing a quick filter.
        const QSignalBlocker block(CmbSomeGLNumbersNames);
        CmbSomeGLNumbersNames->clear();
        for (int i = 0; i < CmbAllGLNumbersNames->count(); ++i)
            CmbSomeGLNumbersNames->addItem(CmbAllGLNumbersNames->itemText(i));
        CmbSomeGLNumbersNames->setCurrentIndex(-1);
    }
    // This runs the Click handler, which writes the same number again and compares it with the
    // value saved above. The saved values must therefore be set first, or the line would count as
    // changed as soon as it is shown.
    CmbSomeGLNumbersNames->setCurrentIndex(index);
    CmbAllGLNumbersNames->setCurrentIndex(index);
    accountIndex_ = index;
    // An account missing from the list gives -1, which fires no signal above, so the locks are set
    // here for that case too.
    applyLocks(index < 0 ? QString() : accounts_[index].type);
}

void EcrituresForm::cmdSave_Click()
{
    // The click that left a refused box has told the refusal already.
    if (core::FieldRefusalPending())
        return;
    // Each check below stops at the first refusal, and lines_ is not touched until all have
    // passed, so a refused line stays in the editor for correction.
    if (branchesShown_ && ComboSuccursale->currentIndex() < 0) {
        ComboSuccursale->setFocus();
        tell(T::kChooseBranchRetry, MsgIcon::Critical);
        return;
    }
    // Before the zero test: "-" or "abc" is no amount at all, not an empty one.
    if (!Money::fromTyped(txtDebit->text()) || !Money::fromTyped(txtCredit->text())) {
        core::ShowMessage(core::MsgNumbersRefused({txtDebit->text(), txtCredit->text()}),
                          MsgIcon::Critical);
        return;
    }
    if (Money::fromText(txtDebit->text()).isZero() && Money::fromText(txtCredit->text()).isZero()) {
        txtDebit->setFocus();
        tell(T::kEnterAmount, MsgIcon::Critical);
        return;
    }
    if (CmbSomeGLNumbersNames->currentIndex() < 0) {
        tell(T::kChooseAccount, MsgIcon::Critical);
        return;
    }
    const int index = chosenAccount();
    if (index < 0) {
        CmbSomeGLNumbersNames->setCurrentIndex(-1);
        tell(T::kChooseAccount, MsgIcon::Critical);
        return;
    }
    // The grid is rebuilt below, and a row change on the way must not load another line over the
    // one being stored.
    loadLineOnRowChange_ = false;
    const JournalAccount& account = accounts_[index];
    accountIndex_ = index;
    txtPosteGL->setText(account.number);
    txtPosteGLname->setText(account.name);

    JournalLine line;
    line.accountNumber = account.number;
    line.accountName = account.name;
    line.debitText = txtDebit->text();
    line.creditText = txtCredit->text();
    // The account is written on the side that has an amount; the other side's account stays empty.
    line.debitAccount = line.debit().isZero() ? QString() : account.number;
    line.creditAccount = line.credit().isZero() ? QString() : account.number;
    line.lineDescription = txtCommentaires->text();
    line.accountType = JournalShownType(account.type, english());
    line.lineBranch = branchesShown_ ? ComboSuccursale->currentText().trimmed() : QString();

    int n = changeMode() ? currentLineNumber() : -1;
    // Both add mode and a lost grid row give a number that no line has, and the line is then added
    // as new.
    const bool changing = lines_.line(n) != nullptr;
    const int top = gridImputations->verticalScrollBar()->value();
    if (changing)
        lines_.change(n, line);
    else
        n = lines_.add(line);
    setVariance();
    refreshGrid();

    if (changing) {
        gridImputations->verticalScrollBar()->setValue(top);
        CmdCancel_Click();
        if (n < lines_.count()) {
            // The next line comes into the editor, ready to be checked in turn.
            loadLineOnRowChange_ = true;
            // CmdCancel_Click has just removed the current row, so this move counts as a row
            // change and, with the flag raised, loads the line through gridImputations_RowChange.
            selectGridLine(n + 1);
            loadLineOnRowChange_ = false;
            const JournalLine* next = lines_.line(n + 1);
            QLineEdit* focus = txtSelectGL;
            if (!next->debit().isZero())
                focus = txtDebit;
            if (!next->credit().isZero())
                focus = txtCredit;
            focus->setFocus();
        } else {
            txtSelectGL->setFocus();
        }
        return;
    }
    // Copied before CmdCancel_Click empties both boxes, since the second line may need them.
    const QString debitText = txtDebit->text();
    const QString creditText = txtCredit->text();
    gridImputations->scrollToBottom();
    CmdCancel_Click();
    if (n == 1) {
        // The second line is offered the first one's other side, not counted as a change.
        setSaved(txtDebit, creditText);
        // A first line with a debit of 100 offers 100 as the second line's credit. Because the
        // boxes are filled silently, the save button stays disabled until an account is chosen or
        // an amount changes.
        setSaved(txtCredit, debitText);
    }
    txtSelectGL->setFocus();
}

void EcrituresForm::cmdErase_Click()
{
    // Read before refreshGrid, which drops the current row.
    const int n = currentLineNumber();
    if (!lines_.erase(n))
        return;
    setVariance();
    refreshGrid();
    if (lines_.count() > 0) {
        const QSignalBlocker block(gridImputations->selectionModel());
        selectGridLine(std::clamp(n - 1, 1, lines_.count()));
    }
    CmdCancel_Click();
    txtSelectGL->setFocus();
}

void EcrituresForm::CmdCancel_Click()
{
    {
        // Silent, so that removing the current row does not try to load a line.
        const QSignalBlocker block(gridImputations->selectionModel());
        gridImputations->clearSelection();
        gridImputations->selectionModel()->setCurrentIndex(QModelIndex(),
                                                           QItemSelectionModel::NoUpdate);
    }
    // When an account was chosen this runs the Click handler, which can enable the save and cancel
    // buttons. That is why the buttons are set at the end of this method.
    CmbSomeGLNumbersNames->setCurrentIndex(-1);
    // The search box is emptied without its signal, so the filter does not run again and the full
    // list has to be put back by hand below.
    for (QLineEdit* b : {txtPosteGL, txtPosteGLname, txtDebit, txtCredit, txtSelectGL})
        setSaved(b, QString());
    {
        // The whole account list again, with none chosen.
        const QSignalBlocker block(CmbSomeGLNumbersNames);
        CmbSomeGLNumbersNames->clear();
        for (int i = 0; i < CmbAllGLNumbersNames->count(); ++i)
            CmbSomeGLNumbersNames->addItem(CmbAllGLNumbersNames->itemText(i));
        CmbSomeGLNumbersNames->setCurrentIndex(-1);
    }
    CmdRapport->setEnabled(false);
    CmdErase->setEnabled(false);
    cmdSave->setEnabled(false);
    CmdCancel->setEnabled(false);
    // Puts changeMode() back to adding.
    cmdSave->setText(T::kAddLine.text());
}

// ---- Posting ----

void EcrituresForm::CmdMemorise_Click()
{
    core::SessionState& s = Session();
    if (s.CurrentUserID == QLatin1String("READONLY")) {
        core::ShowReadOnlyNotice();
        return;
    }
    if (!HasJournalRight()) {
        tell(T::kNoJournalRight, MsgIcon::Critical);
        return;
    }
    // Before the balance: amounts beyond what is held would seem to balance.
    if (!lines_.held()) {
        core::ShowMessage(core::MsgNumberTooLarge(), MsgIcon::Critical);
        return;
    }
    if (!lines_.variance().isZero()) {
        tell(T::kOutOfBalance, MsgIcon::Critical);
        return;
    }
    if (txtCommentaires->text().trimmed().isEmpty()) {
        txtCommentaires->setFocus();
        tell(T::kEnterDescription, MsgIcon::Critical);
        return;
    }
    if (!core::IsSqlDate(txtDate->text().trimmed())) {
        txtDate->setFocus();
        tell(T::kEnterDate, MsgIcon::Critical);
        return;
    }
    // The reversal date is optional: blank passes, but anything typed must be a valid date.
    const QString reversal = txtReversalDate->text().trimmed();
    if (!reversal.isEmpty() && !core::IsSqlDate(reversal)) {
        txtReversalDate->setFocus();
        tell(T::kFixReversalDate, MsgIcon::Critical);
        return;
    }
    // A post whose answer was lost is settled first: nothing new goes while it is unknown, and
    // an entry it stored is replaced by the one on screen.
    {
        BusyCursor busy;
        if (store_.settlePending() == JournalStore::Settled::StillUnknown)
            return;
    }
    // Disabled for the length of the post so that a second click cannot start another one; the
    // failures below enable it again for a new try.
    CmdMemorise->setEnabled(false);
    // A number the store already holds for this entry is used again without asking, so a retry
    // goes out under the number the user has seen.
    QString shortNumber = store_.entryNumber();
    if (shortNumber.isEmpty()) {
        QString number;
        {
            BusyCursor busy;
            number = store_.reserveNumber();
        }
        if (number.isEmpty()) {
            // Without a number no line may be stored; the entry stays for another try.
            CmdMemorise->setEnabled(true);
            tell(T::kNoNumber, MsgIcon::Critical);
            return;
        }
        shortNumber = ShortJournalNumber(number);
        txtReference->setText(shortNumber);
        if (core::ShowMessage(T::kNumberWillBe.text() + shortNumber + QStringLiteral("'."),
                              MsgIcon::Information, MsgButtons::OkCancel) != MsgAnswer::Ok)
            return;
    }
    const JournalEntryHeader header{txtCommentaires->text(), txtDate->text().trimmed(), reversal};
    // Built only after settlePending, because entryStored() tells the statements whether an
    // earlier version of this entry is in the database and has to be replaced.
    const core::SqlBatch batch = store_.postStatements(shortNumber, header, lines_,
                                                       core::ServerNow(s), store_.entryStored());
    if (lines_.count() > 0) {
        bool stored = false;
        {
            BusyCursor busy;
            stored = store_.post(batch, shortNumber);
        }
        if (!stored) {
            CmdMemorise->setEnabled(true);
            // A save that may have been stored was told so by the data road; the entry stays
            // on screen under its number, to be posted again.
            if (store_.outcomeUnknown())
                return;
            // Refused: nothing was stored, and the entry stays to be posted again.
            txtReference->clear();
            tell(T::kNotPosted, MsgIcon::Critical);
            return;
        }
    }
    cmdReset_Click();
    (txtReference->isVisible() ? txtReference : txtCopyOf)->setFocus();
}

void EcrituresForm::cmdReset_Click()
{
    // A new entry only once the one on screen is known stored or not.
    if (store_.settlePending() == JournalStore::Settled::StillUnknown)
        return;
    // Comes after the settling above, so that no unanswered post is dropped, and before the new
    // entry, which must not take over the old one's state.
    store_.forgetPending();
    lines_.clear();
    refreshGrid();
    setVariance();
    for (QLineEdit* b : {txtReference, txtCopyOf, txtCommentaires, txtDate, txtReversalDate})
        b->clear();
    txtDate->setToolTip(QString());
    txtReversalDate->setToolTip(QString());
    CmdCancel_Click();
}

// ---- Field events ----

bool EcrituresForm::dateLeft(QLineEdit* box)
{
    // Moving the focus and showing the message make the box lose focus again, which would bring
    // the same refusal back here while the first is still on screen.
    if (checkingDate_)
        return true;
    const std::optional<QString> date = core::LeftDateField(box->text(), QDate::currentDate());
    if (date) {
        // The box takes the text LeftDateField returns, so later checks read that form and not
        // what was typed.
        box->setText(*date);
        return true;
    }
    checkingDate_ = true;
    box->setFocus();
    core::ShowMessage(
        core::DateRefusal(Session().MsgInvalidDate, box->text(), Session().isFrench()),
        MsgIcon::Critical);
    checkingDate_ = false;
    return false;
}

// Returning false lets the widget handle the event as usual, and returning true ends it here. Most
// branches only add work beside the normal behaviour; the double click and the handled Enter keys
// replace it.
bool EcrituresForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && type == QEvent::FocusIn) {
        core::SelectsWholeText(box, event);
        return false;
    }
    if (watched == gridImputations->viewport() && type == QEvent::MouseButtonPress) {
        gridImputations_Click();
        return false;
    }
    if (watched == gridImputations && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            // After the grid has moved: the line it now shows goes into the editor.
            QTimer::singleShot(0, this, [this] {
                gridImputations->setFocus();
                DiplayGridLine(currentLineNumber());
            });
        return false;
    }
    if (core::LeavesField(event) && (watched == txtDate || watched == txtReversalDate)) {
        dateLeft(box);
        return false;
    }
    if (core::LeavesField(event) && (watched == txtDebit || watched == txtCredit)) {
        amountLeft(box);
        return false;
    }
    if (type == QEvent::MouseButtonDblClick && (watched == txtDate || watched == txtReversalDate)) {
        const QString picked = shared_windows::PickedDate(host());
        // A calendar answer that is not a date leaves the box unchanged. The double click is
        // consumed either way, so it does not select a word in the box.
        if (core::IsSqlDate(picked))
            box->setText(picked);
        return true;
    }
    if (!isEnter(event))
        return false;
    if (watched == txtSelectGL) {
        // Enter in an empty search box of a balanced entry moves on to posting. Otherwise it goes
        // to the list when several accounts remain, and straight to the open amount box when there
        // is at most one.
        if (txtSelectGL->text().trimmed().isEmpty() && lines_.variance().isZero()) {
            if (CmdMemorise->isEnabled())
                CmdMemorise->setFocus();
        } else if (CmbSomeGLNumbersNames->count() > 1) {
            CmbSomeGLNumbersNames->setFocus();
        } else {
            (txtDebit->isReadOnly() ? txtCredit : txtDebit)->setFocus();
        }
        return true;
    }
    if (watched == CmbSomeGLNumbersNames || watched == CmbAllGLNumbersNames) {
        (txtDebit->isReadOnly() ? txtCredit : txtDebit)->setFocus();
        return true;
    }
    if (watched == txtCopyOf) {
        txtCopyOf_Enter();
        return true;
    }
    if (watched == txtReference) {
        txtReference_Enter();
        return true;
    }
    // Reached only by boxes without an Enter rule of their own above. The grid and its viewport
    // are not line edits, so box is null for them and their Enter passes through.
    return box && core::EnterMovesOn(box, event);
}

EcrituresForm* OpenJournalEntry(core::WindowHost& host, const QString& number)
{
    // The ledger lets anyone with the chart reach here; the window is for those who may post.
    if (!HasJournalRight()) {
        tell(T::kNoJournalRight, MsgIcon::Critical);
        return nullptr;
    }
    auto* w = qobject_cast<EcrituresForm*>(
        host.ShowChildWindow(QString::fromLatin1(EcrituresForm::kWindowName)));
    if (!w)
        return nullptr;
    // Lets waiting window events run, activation among them, before the copy is asked for.
    QApplication::processEvents();
    w->txtCopyOf->setText(number);
    // Goes through the button, so the copy takes the same path as a user's click. Qt ignores
    // click() on a disabled button.
    w->cmdShowCopy->click();
    w->raise();
    return w;
}

} // namespace quorvane::accounting
