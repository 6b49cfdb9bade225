/*
 * Runs the accounts list and the account card without touching a widget: rows come from store_,
 * are held in model_ and reach the window through screen_. Full reads, name searches and the lists
 * returned by writes all pass through showRows. A change of row fills the card only when
 * cardLoadPending_ is up, so the list can be sorted or read again over unsaved typing. The account
 * that save updates is the one in shownID_, set when the card is filled or when a pending add
 * proves stored. A write with an unknown outcome is settled before add or save writes again.
 */
#include "accounting/chart/postes_gl_form_logic.h"

#include "accounting/account_codes.h"
#include "accounting/postes_gl_form_texts.h"
#include "core/data/row_reader.h"
#include "core/ui/grid_sort.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <QColor>

namespace quorvane::accounting
{

using core::ColumnSpec;
using core::FieldValue;
using core::MsgIcon;
using core::Recordset;

namespace
{
const QString kNumberColumn = QStringLiteral("PosteGL");

QString englishCell(const core::RowReader& row, const QString& column)
{
    const QString stored = row.text(column);
    return core::Session().isFrench() ? stored : EnglishListWord(stored);
}

bool sameNumber(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

QList<ColumnSpec> PostesGLFormLogic::ListColumns()
{
    const auto centred = Qt::AlignCenter;
    return {
        {.column = "PosteGL",
         .caption = {"Poste GL", "GL Account"},
         .widthTwips = 990,
         .alignment = centred},
        {.column = "Type",
         .caption = {"Type", "Type"},
         .widthTwips = 1020,
         .alignment = centred,
         .cellText = [](const core::RowReader& r) { return englishCell(r, "Type"); }},
        {.column = "Code",
         .caption = {"Code", "Code"},
         .widthTwips = 1140,
         .alignment = centred,
         .cellText = [](const core::RowReader& r) { return englishCell(r, "Code"); }},
        {.column = "GL_CAP",
         .caption = {"Poste CAP", "AP Account"},
         .widthTwips = 1140,
         .alignment = centred},
        {.column = "GL_CAR",
         .caption = {"Poste CAR", "AR Account"},
         .widthTwips = 1140,
         .alignment = centred},
        {.column = "Description",
         .caption = {"Nom du Poste GL", "GL Account Name"},
         .widthTwips = 300},
    };
}

// The session, store and screen are held by reference and must outlive this object. accountSort_
// is copied after the default order has been set, so the first full read asks for the accounts by
// number.
PostesGLFormLogic::PostesGLFormLogic(core::SessionState& session, GLAccountStore& store,
                                     PostesGLScreen& screen)
    : session_(session), store_(store), screen_(screen), model_(session)
{
    model_.setColumnSpecs(ListColumns());
    model_.setSortHeaderColours(QColor(255, 0, 0), QColor(0, 0, 255));
    model_.setDefaultSort(QStringLiteral("PosteGL ASC"));
    accountSort_ = model_.currentSort();
}

// Uses accountSort_ and not the order the model shows at the moment: a name search sorts the model
// by number, while the next full read returns to the order last chosen by a heading.
core::SqlStatement PostesGLFormLogic::listQuery() const
{
    return store_.listStatement(includeObsolete_, accountSort_);
}

void PostesGLFormLogic::showRows(std::optional<Recordset> rows, const core::GridSort& order)
{
    if (!(model_.currentSort() == order))
        model_.setSort(order);
    // A read that failed shows an empty list and goes on with no rows.
    model_.setRecordset(rows ? std::move(*rows) : emptyList());
    screen_.listChanged();
}

Recordset PostesGLFormLogic::emptyList() const
{
    QStringList columns{QStringLiteral("ID")};
    for (const ColumnSpec& c : model_.columnSpecs())
        columns << c.column;
    return Recordset(columns);
}

// Leaves the card for later: the flag goes up after the list has been placed on its first row, so
// the next rowChanged fills the card.
void PostesGLFormLogic::firstActivation()
{
    readGLaccounts(false);
    if (accountCount_ > 0)
        cardLoadPending_ = true;
}

// Replaces the list and what is derived from it. With alreadyRead true the caller hands over rows
// that a write has returned, which saves a second query; an empty optional counts as a failed
// read. The current row ends at 0, or at -1 with no accounts, and cardLoadPending_ is left as it
// was.
void PostesGLFormLogic::readGLaccounts(bool alreadyRead, std::optional<Recordset> list)
{
    screen_.setBusy(true);
    if (!alreadyRead)
        list = store_.list(listQuery());
    showRows(std::move(list), accountSort_);
    accountCount_ = 0;
    all_.clear();
    allPayables_.clear();
    allReceivables_.clear();
    QStringList payables;
    QStringList receivables;
    for (int r = 0; r < model_.rowCount(); ++r) {
        const core::RowReader row = model_.row(r);
        const QString number = row.text(kNumberColumn);
        const QString code = row.text(QStringLiteral("Code"));
        const QString cap = row.trimmed(QStringLiteral("GL_CAP"));
        const QString car = row.trimmed(QStringLiteral("GL_CAR"));
        all_ << number;
        // The dash keeps the three lists the same length, so entry n of each belongs to the same
        // account. If the third account has no payable, allPayables_ holds a dash at index 2.
        allPayables_ << (cap.isEmpty() ? QStringLiteral("-") : cap);
        allReceivables_ << (car.isEmpty() ? QStringLiteral("-") : car);
        if (code.endsWith(QLatin1String("AP")))
            payables << number;
        if (code.endsWith(QLatin1String("AR")))
            receivables << number;
        ++accountCount_;
    }
    screen_.setChoiceLists(payables, receivables, all_, allPayables_, allReceivables_);
    currentRow_ = accountCount_ > 0 ? 0 : -1;
    screen_.setCurrentRow(currentRow_);
    screen_.setBusy(false);
}

void PostesGLFormLogic::moveTo(int row)
{
    if (row < -1 || row >= model_.rowCount())
        row = -1;
    currentRow_ = row;
    screen_.setCurrentRow(row);
    rowChanged(row);
}

// moveTo calls rowChanged directly, so a click on the row that is already current still loads the
// card again.
void PostesGLFormLogic::listClicked(int row)
{
    cardLoadPending_ = true;
    moveTo(row);
}

void PostesGLFormLogic::rowSelected(int row)
{
    currentRow_ = row >= 0 && row < model_.rowCount() ? row : -1;
}

// The flag is what lets a move fill the card, and it is spent even when the row is not valid. The
// -1 kept for such a row tells the other methods that no account is current.
void PostesGLFormLogic::rowChanged(int row)
{
    currentRow_ = row >= 0 && row < model_.rowCount() ? row : -1;
    if (!cardLoadPending_)
        return;
    cardLoadPending_ = false;
    if (currentRow_ < 0)
        return;
    loadCurrent();
}

// Type and code are put in the session's language first, because AccountFields and IsTaxCode
// decide from them which values apply. GL_CAP has two uses: it gives the payable account where the
// card shows one, and the rate for a tax code.
CardValues PostesGLFormLogic::cardValuesOf(const core::RowReader& row) const
{
    const bool fr = session_.isFrench();
    CardValues v;
    v.obsolete = row.integer(QStringLiteral("Obsolete")) != 0;
    v.number = row.text(kNumberColumn);
    const QString type = row.text(QStringLiteral("Type"));
    v.type = fr ? type : EnglishCardType(type);
    const QString code = row.text(QStringLiteral("Code"));
    v.code = fr ? code : EnglishCode(code);
    const CardFields shown = AccountFields(v.type, v.code);
    if (shown.payable)
        v.payable = row.text(QStringLiteral("GL_CAP"));
    if (shown.receivable)
        v.receivable = row.text(QStringLiteral("GL_CAR"));
    if (IsTaxCode(v.code))
        v.rate = RateText(row.text(QStringLiteral("GL_CAP")));
    v.oldNumber = row.text(QStringLiteral("PosteGLancien"));
    v.accumulator = row.text(QStringLiteral("NoAccumulateur"));
    v.name = row.text(QStringLiteral("Description"));
    v.comment = row.text(QStringLiteral("Commentaire"));
    v.excelLine = QString::number(row.integer(QStringLiteral("NoLigneExcel")));
    v.initialBalance = core::FormatFieldAmount(row.value(QStringLiteral("SoldeInitial")));
    return v;
}

void PostesGLFormLogic::loadCurrent()
{
    const core::RowReader row = model_.row(currentRow_);
    ++loads_;
    shownID_ = row.integer(QStringLiteral("ID"));
    shownType_ = row.text(QStringLiteral("Type"));
    shownCode_ = row.text(QStringLiteral("Code"));
    screen_.fillCard(cardValuesOf(row));
    // Filling the fields can leave events in the queue. They run here, before the marks are
    // cleared, so that they cannot mark the fresh values as changed afterwards.
    screen_.letEventsRun();
    screen_.resetToBlack();
    screen_.showAdd(false);
}

// Returns the first match from the top of the list, ignoring letter case, or -1. With the numbers
// 1100, 1200 and 1210 in that order, the prefix 12 gives row 1; an empty prefix matches row 0.
int PostesGLFormLogic::rowOfNumber(const QString& number, bool prefix) const
{
    for (int r = 0; r < model_.rowCount(); ++r) {
        const QString n = model_.row(r).text(kNumberColumn);
        if (prefix ? n.startsWith(number, Qt::CaseInsensitive) : sameNumber(n, number))
            return r;
    }
    return -1;
}

int PostesGLFormLogic::rowOfID(qint64 id) const
{
    for (int r = 0; r < model_.rowCount(); ++r) {
        if (model_.row(r).integer(QStringLiteral("ID")) == id)
            return r;
    }
    return -1;
}

// Clicks on one heading alternate: ascending, descending, ascending again. The current account is
// remembered by ID because its row index no longer fits after the sort, and the flag is lowered so
// that the move does not reload the card.
void PostesGLFormLogic::headingClicked(int column)
{
    if (column < 0 || column >= model_.columnCount())
        return;
    const QString name = model_.columnSpec(column).column;
    const core::GridSort& now = model_.currentSort();
    // A red heading (ascending on it) turns descending; anything else sorts ascending.
    const bool descending =
        now.firstColumn().compare(name, Qt::CaseInsensitive) == 0 && !now.firstDescending();
    const std::optional<qint64> current =
        currentRow_ >= 0 ? std::optional<qint64>(model_.row(currentRow_).integer("ID"))
                         : std::nullopt;
    accountSort_ = core::GridSort({core::GridSort::Key{name, descending}});
    model_.setSort(accountSort_);
    screen_.listChanged();
    cardLoadPending_ = false;
    currentRow_ = current ? rowOfID(*current) : -1;
    screen_.setCurrentRow(currentRow_);
}

bool PostesGLFormLogic::findByNumber(const QString& typed)
{
    const QString remembered = core::TrimBlanks(screen_.card().values.number).left(50);
    const QString prefix = core::TrimBlanks(typed).left(50);
    const int found = rowOfNumber(prefix, true);
    if (found >= 0) {
        moveTo(found);
        return true;
    }
    const int back = rowOfNumber(remembered);
    if (back >= 0)
        moveTo(back);
    core::ShowMessage(texts::kNotFound.in(session_.UiLanguage) + core::TrimBlanks(typed) +
                          QStringLiteral("'."),
                      MsgIcon::Information);
    return false;
}

// Shows the matches without passing through readGLaccounts, so the choice lists and accountCount_
// still describe the last full read.
void PostesGLFormLogic::searchByName(const QString& part)
{
    screen_.setBusy(true);
    // By number, whatever order the list keeps for its next full read.
    showRows(store_.list(store_.nameSearchStatement(part)),
             core::GridSort({core::GridSort::Key{kNumberColumn, false}}));
    currentRow_ = model_.rowCount() > 0 ? 0 : -1;
    screen_.setCurrentRow(currentRow_);
    screen_.clearNameSearch();
    screen_.setBusy(false);
}

void PostesGLFormLogic::setIncludeObsolete(bool include)
{
    includeObsolete_ = include;
    // Taken before the list is replaced, to find the same account again. If it is still listed,
    // only the current row is restored and the card keeps its content.
    const QString remembered = screen_.card().values.number;
    readGLaccounts(false);
    const int row = rowOfNumber(remembered);
    if (row >= 0) {
        currentRow_ = row;
        screen_.setCurrentRow(row);
        return;
    }
    // The account shown is no longer listed: the first account is loaded in its place.
    cardLoadPending_ = true;
    moveTo(model_.rowCount() > 0 ? 0 : -1);
}

bool PostesGLFormLogic::ledgerAllowed(const QString& number) const
{
    if (!core::TrimBlanks(number).isEmpty())
        return true;
    core::ShowMessage(texts::kChooseAccountFr, MsgIcon::Critical);
    return false;
}

bool PostesGLFormLogic::refuseReadOnly() const
{
    if (session_.CurrentUserID != QLatin1String("READONLY"))
        return false;
    core::ShowReadOnlyNotice();
    return true;
}

void PostesGLFormLogic::showDuplicate() const
{
    core::ShowMessage(texts::kDuplicateNumber.in(session_.UiLanguage), MsgIcon::Critical);
}

AccountWrite PostesGLFormLogic::writeOf(const CardState& card, bool insert) const
{
    const CardValues& v = card.values;
    AccountWrite w;
    w.number = v.number;
    // A code the user did not touch goes back as it is stored, whatever the lists offer.
    w.code = shownID_ && !card.red.contains(CardField::Code) ? shownCode_ : NormalizeCode(v.code);
    // For a tax code or Banque the linked accounts are emptied, as they are when their fields are
    // not shown. A tax code then puts its rate in the payable value, and cardValuesOf reads it
    // back from GL_CAP.
    const bool tax = IsTaxCode(w.code);
    const bool cleared = tax || w.code == QLatin1String("Banque");
    w.payable = card.payableShown && !cleared ? v.payable : QString();
    if (tax)
        w.payable = RateText(v.rate);
    w.receivable = card.receivableShown && !cleared ? v.receivable : QString();
    // Only an insert takes the type from the card; for an update w.type keeps its initial value.
    if (insert) {
        // A stored type that the list cannot show ("Surplus", "Capital") is kept unless the
        // user chose another one.
        const bool listed = texts::kTypesFr.contains(shownType_) || shownType_.isEmpty();
        w.type = shownID_ && !listed && !card.red.contains(CardField::Type) ? shownType_
                                                                            : StoredType(v.type);
    }
    w.oldNumber = v.oldNumber;
    w.accumulator = v.accumulator;
    w.name = v.name;
    w.comment = v.comment;
    w.obsolete = v.obsolete;
    w.numberChanged = card.red.contains(CardField::Number);
    w.oldNumberChanged = card.red.contains(CardField::OldNumber);
    w.nameChanged = card.red.contains(CardField::Name);
    w.commentChanged = card.red.contains(CardField::Comment);
    // The ledger page also writes computed opening balances into this box, so the amount is passed
    // on only when the field is marked as changed.
    if (card.red.contains(CardField::InitialBalance))
        w.initialBalance = core::Money::fromText(v.initialBalance);
    return w;
}

// The common end of add and save. Only a Written outcome replaces the list and returns true;
// otherwise the typed values and their marks stay for another try.
bool PostesGLFormLogic::written(WriteResult result, const QString& number, bool switchButtons)
{
    screen_.setBusy(false);
    if (result.outcome == WriteOutcome::Duplicate) {
        showDuplicate();
        return false;
    }
    // Told so by the call: the card stays as typed, to be settled by the next press.
    if (result.outcome == WriteOutcome::Unknown)
        return false;
    // The card stays as typed, marked as changed, and nothing is read again as if saved.
    if (result.outcome != WriteOutcome::Written) {
        core::ShowMessage(texts::kWriteFailed.in(session_.UiLanguage), MsgIcon::Critical);
        return false;
    }
    showWritten(std::move(*result.list), number, switchButtons);
    return true;
}

// Deals with an earlier write whose outcome was lost. No value means it is still unknown and the
// caller must stop; false lets an ordinary write go on; true means the earlier add was for this
// number and is stored. Say an add of 1500 loses its answer and the user presses Add again: once
// 1500 is found stored, add goes on as save instead of inserting it a second time.
std::optional<bool> PostesGLFormLogic::settledFirst(const QString& number)
{
    if (!store_.writePending())
        return false;
    screen_.setBusy(true);
    const bool added = store_.pendingAdded();
    const QString pendingNumber = store_.pendingNumber();
    WriteResult settled = store_.settlePending();
    screen_.setBusy(false);
    if (settled.outcome == WriteOutcome::Unknown)
        return std::nullopt;
    if (settled.outcome != WriteOutcome::Written || !settled.list)
        return false;
    // The list as it now stands; the card keeps what the person typed.
    readGLaccounts(true, std::move(settled.list));
    const QString key = core::TrimBlanks(number).left(50);
    if (!added || core::TrimBlanks(pendingNumber).left(50) != key)
        return false;
    const int row = rowOfNumber(key);
    if (row < 0)
        return false;
    // The account this card added is stored: the card now edits it.
    const core::RowReader stored = model_.row(row);
    // loadCurrent is not used here because it would replace the typed values. Taking over just the
    // stored ID, type and code lets save send those values as an update.
    shownID_ = stored.integer(QStringLiteral("ID"));
    shownType_ = stored.text(QStringLiteral("Type"));
    shownCode_ = stored.text(QStringLiteral("Code"));
    currentRow_ = row;
    screen_.setCurrentRow(row);
    screen_.showAdd(false);
    return true;
}

bool PostesGLFormLogic::add()
{
    if (refuseReadOnly())
        return false;
    const CardState card = screen_.card();
    // A lost write is settled first; an add it stored makes this press the account's update.
    const std::optional<bool> storedThis = settledFirst(card.values.number);
    if (!storedThis)
        return false;
    if (*storedThis)
        return save();
    if (core::TrimBlanks(card.values.number).isEmpty()) {
        core::ShowMessage(texts::kNumberMissingFr, MsgIcon::Critical);
        return false;
    }
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    screen_.setBusy(true);
    // The table's unique key is the duplicate test: a number the team holds in any letter case,
    // retired accounts included, or one another user takes at the same moment, is refused by the
    // insert itself, in the same call as the list's re-read.
    return written(store_.insertAndList(writeOf(card, true), listQuery()), card.values.number,
                   true);
}

bool PostesGLFormLogic::save()
{
    if (refuseReadOnly())
        return false;
    // This tests whether the optional holds a value, not the value itself: false and true both go
    // on, and only an unknown outcome stops the save. settledFirst may set shownID_, so it has to
    // come before the test below.
    if (!settledFirst(screen_.card().values.number))
        return false;
    // Only the account the card was filled with is ever written.
    if (!shownID_)
        return false;
    const CardState card = screen_.card();
    const bool renamed = card.red.contains(CardField::Number);
    if (renamed && core::TrimBlanks(card.values.number).isEmpty()) {
        core::ShowMessage(texts::kNumberMissingFr, MsgIcon::Critical);
        return false;
    }
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    screen_.setBusy(true);
    // A new number meets Add's test through the same unique key.
    return written(store_.updateAndList(*shownID_, writeOf(card, false), listQuery()),
                   card.values.number, false);
}

// The rows returned by the write replace the list, then the card is filled from the stored row, so
// it shows what the table holds and not what was typed. If the account is not in the new list, the
// row is -1: the card stays as it is, its marks are cleared and showAdd is not called.
void PostesGLFormLogic::showWritten(Recordset list, const QString& number, bool switchButtons)
{
    readGLaccounts(true, std::move(list));
    const int row = rowOfNumber(core::TrimBlanks(number).left(50));
    cardLoadPending_ = true;
    moveTo(row);
    cardLoadPending_ = false;
    screen_.resetToBlack();
    if (switchButtons && row >= 0)
        screen_.showAdd(false);
}

} // namespace quorvane::accounting
