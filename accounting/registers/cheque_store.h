#pragma once

#include "accounting/lines/detail_lines.h"
#include "accounting/registers/invoice_document.h"
#include "core/data/pending_save.h"
#include "core/data/recordset.h"
#include "core/data/sql_statement.h"
#include "core/values/field_value.h"
#include "core/values/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::accounting
{

// What the cheque's erase-or-cancel button shows for a status caption.
enum class ChequeButton { Hidden, Erase, Cancel };

// How a stored cheque status is shown: its caption (a leading blank and the word in the
// interface language), whether the cheque stays locked, and the erase-or-cancel button.
struct ChequeStatusShown {
    QString caption;
    bool locked = true;
    ChequeButton button = ChequeButton::Hidden;
};
// A status no word list holds shows as itself and locks; "Deleted" shows as " Effacé" /
// " Erased".
ChequeStatusShown ShowChequeStatus(const QString& stored, bool french);
// The stored word of a status caption; empty for a caption that names nothing to store
// (" Invisible", " Effacé", a word of no list).
QString ChequeStatusWord(const QString& caption);
// The captions of a cheque that may still change: empty, incomplete or to issue.
bool ChequeEditable(const QString& caption);

// The cheques right of the session's user (AccountingRights bit 2): the cheque window's commands
// that write or print cheques need it.
bool HasChequeRight(const core::SessionState& session);

// ChequeInvoiceFilter as the reads use it: Null (or never set) is "N/A".
QString InvoiceFilterText(const core::FieldValue& filter);

// The payee's card fields kept with a cheque.
struct PayeeSnapshot {
    QString Numero, ContactType, ContactName, ContactPerson, AddressA, AddressB, AddressC, State,
        Postal_Code, Country, Phone, FederalTaxID, TPSnumber, TVPnumber, Langue, PaymentMode,
        NoTransit, NoFolio;
    // From a Contacts row: the name is the first name, a blank and the name, trimmed.
    static PayeeSnapshot fromContact(const core::Recordset& rs, int row);
    // From a stored cheque row; `Numero` is the contact's own number.
    static PayeeSnapshot fromCheque(const core::Recordset& rs, int row);
    bool operator==(const PayeeSnapshot&) const = default;
};
// The snapshot's columns in the order the statements write them (ContactType to NoFolio).
QList<std::pair<const char*, QString>> SnapshotColumns(const PayeeSnapshot& p);

// One cheque line as the window holds it.
struct ChequeLine {
    int Line_Number = 0;
    int Revision = 0;
    QString EffectiveDate; // "yyyy-mm-dd" or empty
    QString DebitGLAccount, GLaccountName;
    core::Money DebitAmount;
    QString Reference, Description1, AssetNumber, Comment;
    core::Money Tax1Amount, Tax2Amount, TAX3amount;
    int TAX1applies = 0, TAX2applies = 0, TAX3applies = 0;
    LineDecimal Qty_Paid = LineDecimal::fromInt(1);
    int LineState = 0; // 0 as stored, 1 changed, 2 added
    QString LastUpdatedBy;
    LineDecimal UnitPrice;
    core::Money LineTotal;

    bool isErased() const
    {
        return DebitAmount.isZero() && Tax1Amount.isZero() && Tax2Amount.isZero();
    }
};
// The lines of a read: a missing or zero quantity is 1, the unit price the amount over it, the
// total the amount and both taxes (the third tax is kept apart).
QList<ChequeLine> ChequeLinesFrom(const core::Recordset& rs);

// The cheque as the window shows it.
struct ChequeHeader {
    QString transactionNumber; // TxtTransaction_Number
    QString trxNumber;         // TxtTrx_Number
    QString trxDate;           // txtTrx_Date (the placeholder or a date)
    QString total;             // txtInvoice_Total as typed
    QString grandTotal;        // lblTotalWithTax
    QString reason;            // TxtReason
    QString branch;            // txtSuccursale
    QString contactNumber;     // LblContactNumber
    QString statusCaption;     // LblStatut
    QString bankAccountGL;     // the chosen bank account's number
    bool manual = false;       // CheckManualCheck
};

// The cheque date as stored: "yyyy-mm-dd" of a typed date, "" for the placeholder or no date.
QString ChequeDateStored(const QString& typed);

// Whether the header on screen differs from the stored row.
bool ChequeHeaderChanged(const ChequeHeader& h, const PayeeSnapshot& p,
                         const core::Recordset& stored);

// What pressing the save button does, before anything is written.
enum class ChequeSaveStep {
    ReadOnly,
    StartNew,      // nothing to save: a new cheque instead
    NotBalanced,   // "Ce chèque ne peut pas être mémorisé car il ne balance pas."
    ZeroAmount,    // "Un chèque pour un montant nul ne peut pas être mémorisé."
    ManualNumber,  // the manual cheque lacks its number
    ManualDate,    // ... its date
    ManualBoth,    // ... both
    ConfirmManual, // ask before a manual cheque to issue is stored in circulation
    Save,
};
struct ChequeSaveQuestion {
    bool readOnly = false;
    ChequeHeader header;
    int lineCount = 0;
    bool anyLineMarked = false;
    bool headerChanged = false;
};
ChequeSaveStep DecideChequeSave(const ChequeSaveQuestion& q);

// Who writes and when, for the cheque's statements.
using ChequeStamp = WriteStamp;

// The batch of one save: the marked lines in row order, the manual number's guard, the header.
struct ChequeSavePlan {
    core::SqlBatch batch;
    bool headerWritten = false;
};
// `lines` quantities of 0 become 1; every row's mark is left as it is (the caller clears them
// once the batch is stored).
ChequeSavePlan PlanChequeSave(const ChequeHeader& h, const PayeeSnapshot& p,
                              QList<ChequeLine>& lines, const QString& tax1Account,
                              const QString& tax2Account, bool headerDue, const ChequeStamp& w);

namespace cheque_doc_sql
{
// The cheque row with the server time; with an `id`, that row only (the number is shared by
// the several cheques of an order).
core::SqlStatement Show(const QString& team, const QString& transactionNumber,
                        const QString& invoiceFilter, qint64 id = 0);
// The lines of that invoice; for "N/A", the lines of the number except those that another
// cheque of the number claims by its invoice (every line of a number with one cheque). The
// cheque read is the row `id`, or without one the number's first stored row, as Show reads it.
core::SqlStatement Lines(const QString& team, const QString& transactionNumber,
                         const QString& invoiceFilter, qint64 id = 0);
// "En Circulation" to "Annulé", only on that row and only from that status.
core::SqlStatement Cancel(const ChequeStamp& w, qint64 id, const QString& transactionNumber);
// "À Émettre" to "Deleted", likewise.
core::SqlStatement Erase(const ChequeStamp& w, qint64 id, const QString& transactionNumber);
core::SqlStatement Note(const ChequeStamp& w, qint64 id, const QString& transactionNumber,
                        const QString& note);
} // namespace cheque_doc_sql

// The line date, as Enter and leaving the box check it. nullopt: refused; otherwise the text
// the box then shows ("" for an empty box).
std::optional<QString> LineDateOnEnter(const QString& typed, const QDate& today);
std::optional<QString> LineDateOnLeave(const QString& typed, const QDate& today);

enum class ChequeOutcome {
    Done,
    ReadOnly,
    NoRight, // the user may not write cheques
    NotFound,
    Destroyed,
    Failed,           // the data road gave up: nothing changed
    ChangedMeanwhile, // the row no longer had the status shown
    DuplicateNumber,  // "Ce numéro de chèque existe déjà."
    NotHeld,          // an amount or a total beyond what the cheque can hold: nothing written
    Unknown,          // the save's outcome is unknown: the same save pressed again finishes it
};

// One shown cheque: its stored row, its lines and what the window derives from them.
struct ShownCheque {
    core::Recordset row;
    qint64 id = 0;
    ChequeStatusShown status;
    QList<ChequeLine> lines;
    int lastLineNumber = 0;
    core::FieldValue invoiceNumber; // Invoice_Number as stored, left in ChequeInvoiceFilter
};

// Whether the cheque's amount, its lines and their sums can all be held.
bool ChequeHeld(const ChequeHeader& h, const QList<ChequeLine>& lines);

// The cheque document's statements through the data road.
class ChequeStore
{
public:
    explicit ChequeStore(core::SessionState& session) : session_(session) {}

    // The row with the server time in one round trip, then its lines. `filter` is
    // ChequeInvoiceFilter: Null becomes "N/A", and a shown cheque leaves its own
    // Invoice_Number in it. A non-zero `id` names the one row of the number to show.
    ChequeOutcome show(const QString& transactionNumber, core::FieldValue& filter, ShownCheque& out,
                       qint64 id = 0);
    // The lines of the cheque row `id` (0: the number's first stored row), as Lines reads them.
    std::optional<QList<ChequeLine>> readLines(const QString& transactionNumber,
                                               core::FieldValue& filter, qint64 id = 0);
    // A Contacts row of the team.
    std::optional<PayeeSnapshot> payee(const QString& contactNumber);
    // Whether another cheque of the team carries that cheque number; nullopt when the read
    // failed.
    std::optional<bool> numberTaken(const QString& trxNumber, const QString& transactionNumber);

    // Writes the batch of a save whose decision was Save (and, for a manual cheque to issue,
    // confirmed). A new cheque first reserves its number into h.transactionNumber; without it
    // nothing is written. The line marks are cleared and `stored` re-read only once the batch
    // is stored.
    ChequeOutcome save(ChequeHeader& h, const PayeeSnapshot& p, QList<ChequeLine>& lines,
                       const QString& tax1Account, const QString& tax2Account,
                       core::Recordset& stored);
    // Settles a save of the cheque whose outcome was lost, before anything else writes it:
    // Done once known (stored: its lines are marked stored and `stored` is to be read again),
    // Unknown while it cannot be told (the person was told; nothing was sent).
    ChequeOutcome settlePending(QList<ChequeLine>& lines, core::Recordset& stored);
    bool savePending() const { return pending_.isPending(); }
    // The number of the cheque whose save is pending.
    const QString& pendingNumber() const { return pendingNumber_; }
    ChequeOutcome cancel(qint64 id, const QString& transactionNumber);
    ChequeOutcome erase(qint64 id, const QString& transactionNumber);
    ChequeOutcome saveNote(qint64 id, const QString& transactionNumber, const QString& note);

    ChequeStamp stamp() const;

private:
    // ReadOnly or NoRight when the session may not write cheques, else Done: the store holds
    // the rights its window checks, whoever calls it.
    ChequeOutcome writeAllowed() const;
    ChequeOutcome changeOne(const core::SqlStatement& st, const QString& step);

    core::SessionState& session_;
    core::PendingSave pending_;
    // The numbers of the lines the pending save adds.
    QList<int> sentNewLines_;
    QString pendingNumber_;
};

} // namespace quorvane::accounting
