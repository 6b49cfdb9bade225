#pragma once

#include "accounting/chart/gl_account_store.h"
#include "core/data/recordset.h"
#include "core/ui/grid_sort.h"
#include "core/ui/recordset_model.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvane::core
{
struct SessionState;
class RowReader;
} // namespace quorvane::core

namespace quorvane::accounting
{

// The card's fields that carry a changed mark.
enum class CardField {
    Obsolete,
    Number,
    Type,
    Code,
    Payable,
    Receivable,
    Rate,
    OldNumber,
    Name,
    Comment,
    InitialBalance,
};

// The card's values as its fields show them.
struct CardValues {
    bool obsolete = false;
    QString number;
    QString type;
    QString code;
    QString payable;
    QString receivable;
    QString rate;
    QString oldNumber;
    QString accumulator;
    QString excelLine;
    QString name;
    QString comment;
    QString initialBalance;
};

// What a command reads of the card: its values, the fields marked as changed and which of the
// account fields are shown.
struct CardState {
    CardValues values;
    QSet<CardField> red;
    bool payableShown = false;
    bool receivableShown = false;
    bool rateShown = false;
};

// What the accounts window's logic asks of its screen.
class PostesGLScreen
{
public:
    virtual ~PostesGLScreen() = default;
    virtual CardState card() const = 0;
    // Fills the card (the code list reset first, then every value, the account fields shown as
    // the type and code call for); the saved values follow with resetToBlack.
    virtual void fillCard(const CardValues& values) = 0;
    // Every card field black, its saved value the value it shows.
    virtual void resetToBlack() = 0;
    // The list model was reset: lay the grid out again.
    virtual void listChanged() = 0;
    // The list's highlighted row (-1: none), without a row change.
    virtual void setCurrentRow(int row) = 0;
    // The payable and receivable choices and the three parallel lists, in list order.
    virtual void setChoiceLists(const QStringList& payables, const QStringList& receivables,
                                const QStringList& all, const QStringList& allPayables,
                                const QStringList& allReceivables) = 0;
    // Add shown and Save hidden, or the other way round.
    virtual void showAdd(bool add) = 0;
    virtual void clearNameSearch() = 0;
    // Lets pending window events run once (the grid's own row change).
    virtual void letEventsRun() {}
    virtual void setBusy(bool busy) { (void)busy; }
};

// The rules of PostesGLForm: the account list with its order, search and load gate, the card's
// fill, Add and Save.
class PostesGLFormLogic
{
public:
    PostesGLFormLogic(core::SessionState& session, GLAccountStore& store, PostesGLScreen& screen);

    // The six shown columns of the list, in display order.
    static QList<core::ColumnSpec> ListColumns();

    core::RecordsetModel& model() { return model_; }
    const core::RecordsetModel& model() const { return model_; }

    // The first activation: the list read; the gate opened when it holds accounts.
    void firstActivation();
    // ReadGLaccounts: the list query first unless alreadyRead, then the choice lists and the
    // count, back to the first row.
    void readGLaccounts(bool alreadyRead, std::optional<core::Recordset> list = std::nullopt);

    // A click on a list row: the gate opens and the row's account is loaded.
    void listClicked(int row);
    // The list's current row changed (keys, or the window's own moves): loads it while the
    // gate is open.
    void rowChanged(int row);
    // The current row a press moved to, whose click follows: nothing is loaded yet.
    void rowSelected(int row);
    // A heading click on a model column.
    void headingClicked(int column);
    // Find by the beginning of the number; false when none begins so (the user is told).
    bool findByNumber(const QString& typed);
    void searchByName(const QString& part);
    void setIncludeObsolete(bool include);
    bool includeObsolete() const { return includeObsolete_; }

    // cmdNouveau and cmdSave; false when nothing was written.
    bool add();
    bool save();

    // Whether the ledger page may be shown (an account on the card); says why not.
    bool ledgerAllowed(const QString& number) const;

    int accountCount() const { return accountCount_; }
    bool cardLoadPending() const { return cardLoadPending_; }
    // How many times the card was filled from the list.
    int loads() const { return loads_; }
    int currentRow() const { return currentRow_; }
    std::optional<qint64> shownID() const { return shownID_; }
    const QStringList& allAccounts() const { return all_; }
    const QStringList& allPayables() const { return allPayables_; }
    const QStringList& allReceivables() const { return allReceivables_; }
    core::SqlStatement listQuery() const;

    // The card's values of a list row, as the interface language shows them.
    CardValues cardValuesOf(const core::RowReader& row) const;

private:
    // The rows into the list, sorted as given.
    void showRows(std::optional<core::Recordset> rows, const core::GridSort& order);
    void moveTo(int row);
    void loadCurrent();
    // The first display row whose number equals (or begins with) the text, any letter case.
    int rowOfNumber(const QString& number, bool prefix = false) const;
    int rowOfID(qint64 id) const;
    AccountWrite writeOf(const CardState& card, bool insert) const;
    bool refuseReadOnly() const;
    void showDuplicate() const;
    // The end of Add and Save: the outcome told, or the written account shown.
    bool written(WriteResult result, const QString& number, bool switchButtons);
    // Settles a write whose answer was lost: nullopt while it cannot be told (the person was
    // told), true when it was the add of the account numbered `number` on the card, which the
    // card then edits, false otherwise.
    std::optional<bool> settledFirst(const QString& number);
    // After a write: the list taken, the written account found and loaded.
    void showWritten(core::Recordset list, const QString& number, bool switchButtons);
    core::Recordset emptyList() const;

    core::SessionState& session_;
    GLAccountStore& store_;
    PostesGLScreen& screen_;
    core::RecordsetModel model_;
    bool includeObsolete_ = false;
    // The order of the full list (AccountSortColumn and AccountSortOrder).
    core::GridSort accountSort_;
    int accountCount_ = 0;
    bool cardLoadPending_ = false;
    int currentRow_ = -1;
    // The account on the card, as it was stored when the card was filled.
    std::optional<qint64> shownID_;
    int loads_ = 0;
    QString shownType_;
    QString shownCode_;
    QStringList all_;
    QStringList allPayables_;
    QStringList allReceivables_;
};

} // namespace quorvane::accounting
