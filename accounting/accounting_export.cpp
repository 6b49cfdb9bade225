#include "accounting/accounting_export.h"

#include "contacts/contact_type_lookup.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/data/unknown_column.h"
#include "core/values/deployment_settings.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTime>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvane::accounting
{

using core::CsvWriter;
using core::FieldValue;
using core::Recordset;
using core::SqlStatement;

namespace
{

// Agents leave the extract by their stored type; a row without a type is no agent's.
constexpr char kNotAgent[] = " AND COALESCE(%1ContactType, '') <> 'Agent'";

QString agentCondition(const AccountingExportScope& scope, const char* alias)
{
    return scope.excludeAgents ? QString::fromLatin1(kNotAgent).arg(QLatin1String(alias))
                               : QString();
}

// The line columns both halves of the lines' union select, in one order and of one type.
constexpr char kLineColumns[] =
    "d.ID, d.Transaction_Number, d.Obsolete, d.RecordType, d.Line_Number, d.Revision, "
    "d.PORevNo, d.ContactNumber, d.ContactType, d.Succursale, d.Currency, d.ExchangeRate, "
    "d.DebitAmount, d.CreditAmount, d.UnitPrice, d.Tax1Amount, d.Tax2Amount, d.TAX1applies, "
    "d.TAX2applies, d.Tax1GLaccount, d.Tax2GLaccount, d.DebitGLAccount, d.CreditGLAccount, "
    "d.EffectiveDate, d.Reference, d.InvoiceNumber, d.AssetNumber";

struct StatusEntry {
    const char* stored; // UTF-8
    const char* written;
};
constexpr std::array<StatusEntry, 7> kStatusWords{{{"À Imprimer", "ToBeIssued"},
                                                   {"En Circulation", "NotCashed"},
                                                   {"Encaissé", "Cashed"},
                                                   {"Annulé", "Cancelled"},
                                                   {"À Émettre", "ToBeIssued"},
                                                   {"Payé", "Paid"},
                                                   {"À Recevoir", "UnPaid"}}};

// The written word of a stored status given as UTF-8; null when the word passes unchanged.
const char* writtenStatus(const char* bytes, std::size_t size)
{
    for (const StatusEntry& e : kStatusWords) {
        if (std::strlen(e.stored) == size && std::memcmp(e.stored, bytes, size) == 0)
            return e.written;
    }
    return nullptr;
}

// The number of n decimal digits at p; -1 when any of them is not a digit.
int digits(const char* p, int n)
{
    int v = -1;
    const auto [end, ec] = std::from_chars(p, p + n, v);
    return ec == std::errc() && end == p + n && p[0] != '-' ? v : -1;
}

// The day of a stored "yyyy-mm-dd" or "yyyy-mm-dd hh:nn:ss" that names a real day and time and
// is none of the blank dates; false for any other text, which FormatDateSql then reads.
bool plainStoredDay(const char* p, std::size_t n)
{
    if ((n != 10 && n != 19) || p[4] != '-' || p[7] != '-')
        return false;
    const int y = digits(p, 4);
    const int m = digits(p + 5, 2);
    const int d = digits(p + 8, 2);
    // The blank dates (1899-12-30, 1900-01-01) take the general way.
    if (y < 1901 || m < 0 || d < 0 || !QDate::isValid(y, m, d))
        return false;
    if (n == 19) {
        if (p[10] != ' ' || p[13] != ':' || p[16] != ':')
            return false;
        const int h = digits(p + 11, 2);
        const int mi = digits(p + 14, 2);
        const int s = digits(p + 17, 2);
        if (h < 0 || mi < 0 || s < 0 || !QTime::isValid(h, mi, s))
            return false;
    }
    return true;
}

// FormatFieldAmount of a real below 10^13 into out, without a string between: its 15
// significant digits (as the value routines read a double), the decimals beyond the third
// dropped, then half away from zero on the third. 0 for any other value, which then takes the
// value routines' own way.
std::size_t twoDecimals(double v, char* out)
{
    const double magnitude = std::fabs(v);
    if (!std::isfinite(v) || magnitude >= 1e13)
        return 0;
    if (magnitude == 0.0) {
        std::memcpy(out, "0.00", 4);
        return 4;
    }
    char sci[32];
    const char* end =
        std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific, 14).ptr;
    // "d.dddddddddddddde±xx": the fifteen digits as one number, and the exponent.
    std::uint64_t digits = std::uint64_t(sci[0] - '0');
    for (int i = 2; i < 16; ++i)
        digits = digits * 10 + std::uint64_t(sci[i] - '0');
    int exponent = 0;
    std::from_chars(sci[17] == '+' ? sci + 18 : sci + 17, end, exponent);
    // Thousandths: the digits times 10^(exponent - 11), cut.
    const int shift = exponent - 11;
    std::uint64_t thousandths = 0;
    if (shift >= 0) {
        thousandths = digits;
        for (int i = 0; i < shift; ++i)
            thousandths *= 10;
    } else if (shift > -19) {
        std::uint64_t divisor = 1;
        for (int i = 0; i < -shift; ++i)
            divisor *= 10;
        thousandths = digits / divisor;
    }
    std::uint64_t cents = thousandths / 10 + (thousandths % 10 >= 5 ? 1 : 0);
    char* p = out;
    if (cents > 0 && v < 0)
        *p++ = '-';
    p = std::to_chars(p, p + 20, cents / 100).ptr;
    *p++ = '.';
    *p++ = char('0' + cents % 100 / 10);
    *p++ = char('0' + cents % 10);
    return std::size_t(p - out);
}

// What a file's values depend on beyond their row.
struct ExtractContext {
    QString team;
    bool administrator = false;
    // Titles in English ("Mr.", "Ms.").
    bool english = false;
    // The contact-type names, for the contacts file.
    const core::SessionState* session = nullptr;
};

bool blank(char c)
{
    return c == ' ';
}

// Writes the values of one row of a large extract straight into the file: columns found by
// position once per file, stored texts converted from their own bytes, numbers without a
// QString. Whatever takes no shortcut is read through the value routines, so both ways give
// the same bytes.
class ExtractRow
{
public:
    ExtractRow(const Recordset& rs, CsvWriter& file, const ExtractContext& context)
        : rs_(rs), f_(file), context_(context)
    {
    }

    int column(const char* name) const
    {
        const int c = rs_.columnIndex(QString::fromLatin1(name));
        if (c < 0)
            throw core::UnknownColumn(QString::fromLatin1(name));
        return c;
    }
    void setRow(int row) { row_ = row; }

    // The stored value unchanged, a number in its plain form; Null gives "".
    void text(int c, bool quoted = true)
    {
        const char* p = nullptr;
        std::size_t n = 0;
        if (bytes(c, p, n) && f_.addUtf8(p, n, quoted))
            return;
        const FieldValue v = rs_.value(row_, c);
        if (v.kind() == FieldValue::Kind::Integer)
            number(v.integer(), quoted);
        else
            f_.add(v.toText(), quoted);
    }
    // NullToEmptyTrim: without leading and trailing blanks.
    void trimmed(int c)
    {
        const char* p = nullptr;
        std::size_t n = 0;
        if (trimmedBytes(c, p, n) && f_.addUtf8(p, n))
            return;
        f_.add(core::NullToEmptyTrim(rs_.value(row_, c)));
    }
    // The first name, a blank and the name, each trimmed; either alone when the other is empty.
    void fullName(int first, int last)
    {
        const char* a = nullptr;
        const char* b = nullptr;
        std::size_t an = 0;
        std::size_t bn = 0;
        if (trimmedBytes(first, a, an) && trimmedBytes(last, b, bn)) {
            scratch_.assign(a, an);
            if (an > 0 && bn > 0)
                scratch_.push_back(' ');
            scratch_.append(b, bn);
            if (f_.addUtf8(scratch_.data(), scratch_.size()))
                return;
        }
        const QString f = core::NullToEmptyTrim(rs_.value(row_, first));
        const QString l = core::NullToEmptyTrim(rs_.value(row_, last));
        f_.add(f.isEmpty() ? l : core::TrimBlanks(f + QLatin1Char(' ') + l));
    }
    // Sexe trimmed; in English "Monsieur" and "Madame" become "Mr." and "Ms.".
    void title(int c)
    {
        const char* p = nullptr;
        std::size_t n = 0;
        if (context_.english && trimmedBytes(c, p, n)) {
            const std::string_view t(p, n);
            if (t == "Monsieur")
                return f_.addAscii("Mr.");
            if (t == "Madame")
                return f_.addAscii("Ms.");
        }
        trimmed(c);
    }
    // The display name of the stored type in the session's table; the stored text when no slot
    // names it. Looked up once per distinct type.
    void typeName(int c)
    {
        const QString stored = rs_.value(row_, c).toText();
        auto it = typeNames_.find(stored);
        if (it == typeNames_.end()) {
            const QString display =
                contacts::ContactTypeLookup(*context_.session).displayOfStoredType(stored);
            it = typeNames_.insert(stored, display.isEmpty() ? stored : display);
        }
        f_.add(*it);
    }
    // Reason: Null is written 0, an empty text empty.
    void remark(int c)
    {
        if (rs_.value(row_, c).isNull())
            f_.addAscii("0");
        else
            text(c);
    }
    // A whole number; Null gives 0.
    void whole(int c) { number(rs_.value(row_, c).toInteger(), true); }
    void ascii(std::string_view s, bool quoted = true) { f_.addAscii(s, quoted); }
    // Two decimals with "."; Null gives 0.00.
    void amount(int c, bool quoted = true)
    {
        const FieldValue v = rs_.value(row_, c);
        if (v.kind() == FieldValue::Kind::Integer) {
            char buffer[32];
            char* end = std::to_chars(buffer, buffer + 24, v.integer()).ptr;
            std::memcpy(end, ".00", 3);
            f_.addAscii(std::string_view(buffer, std::size_t(end + 3 - buffer)), quoted);
            return;
        }
        char buffer[32];
        const std::size_t n =
            v.kind() == FieldValue::Kind::Real ? twoDecimals(v.real(), buffer) : 0;
        if (n > 0)
            f_.addAscii(std::string_view(buffer, n), quoted);
        else
            f_.add(core::FormatFieldAmount(v), quoted);
    }
    // Like an amount; Null and 0 give 1.00.
    void rate(int c)
    {
        const FieldValue v = rs_.value(row_, c);
        if (v.isNull() || v.isEmpty() || (v.isNumber() && v.real() == 0.0))
            f_.addAscii("1.00");
        else
            amount(c);
    }
    // FormatDateSql: "yyyy-mm-dd", blank for the blank dates, any other text as stored.
    void date(int c)
    {
        const char* p = nullptr;
        std::size_t n = 0;
        if (bytes(c, p, n) && plainStoredDay(p, n)) {
            f_.addAscii(std::string_view(p, 10));
            return;
        }
        f_.add(core::FormatDateSql(rs_.value(row_, c)));
    }
    // The first two characters of the record type; whether they are "GL".
    bool recordKind(int c)
    {
        const char* p = nullptr;
        std::size_t n = 0;
        if (bytes(c, p, n) && (n < 2 || (static_cast<unsigned char>(p[0]) < 0x80 &&
                                         static_cast<unsigned char>(p[1]) < 0x80))) {
            f_.addUtf8(p, std::min<std::size_t>(n, 2));
            return n >= 2 && p[0] == 'G' && p[1] == 'L';
        }
        const QString kind = rs_.value(row_, c).toText().left(2);
        f_.add(kind);
        return kind == QLatin1String("GL");
    }
    // The status word translated.
    void status(int c)
    {
        const char* p = nullptr;
        std::size_t n = 0;
        if (bytes(c, p, n)) {
            if (const char* w = writtenStatus(p, n))
                f_.addAscii(w);
            else if (!f_.addUtf8(p, n))
                f_.add(rs_.value(row_, c).toText());
            return;
        }
        f_.add(AccountingExport::StatusWord(rs_.value(row_, c).toText()));
    }

private:
    bool bytes(int c, const char*& p, std::size_t& n) const
    {
        return rs_.textBytesAt(row_, c, p, n);
    }
    // A stored text's bytes without its leading and trailing blanks (one byte each in UTF-8);
    // Null gives none. False for any other value.
    bool trimmedBytes(int c, const char*& p, std::size_t& n) const
    {
        if (!bytes(c, p, n)) {
            if (!rs_.value(row_, c).isNull())
                return false;
            p = "";
            n = 0;
            return true;
        }
        while (n > 0 && blank(*p)) {
            ++p;
            --n;
        }
        while (n > 0 && blank(p[n - 1]))
            --n;
        return true;
    }
    void number(qint64 v, bool quoted)
    {
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
        f_.addAscii(std::string_view(buffer, std::size_t(end - buffer)), quoted);
    }

    const Recordset& rs_;
    CsvWriter& f_;
    const ExtractContext& context_;
    int row_ = 0;
    std::string scratch_;
    QHash<QString, QString> typeNames_;
};

// How a column's stored value is written.
enum class Form {
    Team,       // the session's team
    Text,       // as stored
    Trimmed,    // without leading and trailing blanks
    FullName,   // first name (this column) and name (the next one)
    Title,      // trimmed, in English "Mr." and "Ms."
    TypeName,   // the contact type's display name
    Whole,      // a whole number, Null 0
    Amount,     // two decimals
    Rate,       // two decimals, Null and 0 as 1.00
    Date,       // FormatDateSql
    Status,     // translated
    RecordKind, // its first two characters
    LineStatus, // translated, "GL" on a journal line
    Remark      // as stored, Null 0
};

// One column of a file: its name in the header line, the selected column it comes from, its
// form; bare values stand without quotes, restricted ones carry a fixed value for a user who
// may not administer users (an empty date, 0, 0.00).
struct FileColumn {
    const char* title;
    const char* column;
    Form form;
    bool bare = false;
    bool restricted = false;
};

// The header line, then one line per row in the recordset's order.
CsvWriter extractFile(const Recordset& rs, const ExtractContext& context,
                      std::initializer_list<FileColumn> columns)
{
    CsvWriter f;
    // Room for the whole file at once, at about ten bytes a value.
    f.reserve(qsizetype(rs.rowCount() + 1) * qsizetype(columns.size()) * 10 + 1024);
    for (const FileColumn& c : columns)
        f.addAscii(c.title);
    f.endLine();
    ExtractRow row(rs, f, context);
    struct Step {
        int column;
        int next;
        Form form;
        bool quoted;
        bool fixed;
    };
    std::vector<Step> plan;
    for (const FileColumn& c : columns) {
        const int column = c.column ? row.column(c.column) : -1;
        const int next = c.form == Form::FullName ? row.column("ContactName") : -1;
        plan.push_back({column, next, c.form, !c.bare, c.restricted && !context.administrator});
    }
    for (int r = 0; r < rs.rowCount(); ++r) {
        row.setRow(r);
        bool journal = false;
        for (const Step& s : plan) {
            const int c = s.column;
            if (s.fixed) {
                row.ascii(s.form == Form::Amount  ? "0.00"
                          : s.form == Form::Whole ? "0"
                                                  : "",
                          s.quoted);
                continue;
            }
            switch (s.form) {
            case Form::Team:
                f.add(context.team);
                break;
            case Form::Text:
                row.text(c, s.quoted);
                break;
            case Form::Trimmed:
                row.trimmed(c);
                break;
            case Form::FullName:
                row.fullName(c, s.next);
                break;
            case Form::Title:
                row.title(c);
                break;
            case Form::TypeName:
                row.typeName(c);
                break;
            case Form::Whole:
                row.whole(c);
                break;
            case Form::Amount:
                row.amount(c, s.quoted);
                break;
            case Form::Rate:
                row.rate(c);
                break;
            case Form::Date:
                row.date(c);
                break;
            case Form::Status:
                row.status(c);
                break;
            case Form::RecordKind:
                journal = row.recordKind(c);
                break;
            case Form::LineStatus:
                // No user ID of a journal line's author reaches the file.
                if (journal)
                    row.ascii("GL");
                else
                    row.status(c);
                break;
            case Form::Remark:
                row.remark(c);
                break;
            }
        }
        f.endLine();
    }
    return f;
}

ExtractContext contextOf(const AccountingExportScope& scope)
{
    ExtractContext c;
    c.team = scope.team;
    c.administrator = scope.administrator;
    return c;
}

} // namespace

AccountingExportScope AccountingExportScope::Of(const core::SessionState& session)
{
    AccountingExportScope s;
    s.team = session.CurrentTeam;
    s.excludeAgents = core::DeploymentSettings::instance().contains(
        QStringLiteral("AgentExclusionTeams"), session.CurrentTeam);
    s.administrator = core::DecodeRights(session.UserPermissions, session.UserActivityCategories,
                                         session.BranchContactType)
                          .userAdministration;
    return s;
}

bool AccountingExport::SaveFile(const CsvWriter& file, const QString& folder, const char* name,
                                QString* error)
{
    const auto fail = [&](const char* why) {
        if (error)
            *error = QString::fromLatin1(why);
        return false;
    };
    if (!QDir().mkpath(folder))
        return fail("cannot create the folder");
    // A file marked read-only is not replaced behind the user's back, whoever runs the program.
    const QFileInfo existing(folder + QLatin1String(name));
    if (existing.exists() && !(existing.permissions() & QFile::WriteOwner))
        return fail("the file is read-only");
    return file.save(existing.filePath(), error);
}

QString AccountingExport::StatusWord(const QString& stored)
{
    const QByteArray bytes = stored.toUtf8();
    const char* w = writtenStatus(bytes.constData(), std::size_t(bytes.size()));
    return w ? QString::fromLatin1(w) : stored;
}

SqlStatement AccountingExport::TrxDetailQuery(const AccountingExportScope& scope)
{
    // Journal lines have no document: they come from the second half alone, with the line's
    // author in the status's place and its last update as the transaction date. The line's own
    // ID breaks ties, so both engines give one order.
    const QString columns = QString::fromLatin1(kLineColumns);
    return SqlStatement(
        QStringLiteral("SELECT %1, t.Status AS LineStatus, t.Trx_Date AS LineDate "
                       "FROM TrxDetail d INNER JOIN Transactions t "
                       "ON t.Transaction_Number = d.Transaction_Number "
                       "WHERE d.NoOrganisme = ? AND t.NoOrganisme = ? "
                       "AND COALESCE(d.Deleted, 0) = 0 AND COALESCE(t.Status, '') <> 'Deleted'%2 "
                       "UNION ALL "
                       "SELECT %1, d.LastUpdatedBy AS LineStatus, d.LastUpdatedDate AS LineDate "
                       "FROM TrxDetail d WHERE d.NoOrganisme = ? AND d.RecordType = 'GL' "
                       "ORDER BY EffectiveDate, ContactNumber, ID")
            .arg(columns, agentCondition(scope, "d.")),
        {scope.team, scope.team, scope.team});
}

SqlStatement AccountingExport::TransactionsQuery(const AccountingExportScope& scope)
{
    return SqlStatement(
        QStringLiteral("SELECT ID, Transaction_Number, Obsolete, RecordType, Status, Reason, "
                       "ContactNumber, ContactType, Succursale, Currency, ExchangeRate, "
                       "Trx_Amount, Trx_Date, Trx_Printed_Date, Trx_Cashed_Date, BankAccountGL, "
                       "ContactName, AddressA, AddressB, AddressC, State, Postal_Code, Country "
                       "FROM Transactions WHERE NoOrganisme = ?%1 "
                       "ORDER BY Transaction_Number, ID")
            .arg(agentCondition(scope, "")),
        {scope.team});
}

SqlStatement AccountingExport::ContactsQuery(const AccountingExportScope& scope)
{
    return SqlStatement(
        QStringLiteral(
            "SELECT Inactive, ContactNumber, ContactType, Numero, FirstName, ContactName, Sexe, "
            "AddressA, AddressB, AddressC, State, Postal_Code, Country, Phone, Fax, "
            "ContactPerson, ContactReferenceNo, Email, Groupe, Date1, Date2, YesNo1, Dollar1, "
            "Dollar2, Date3, Date4, YesNo2, Dollar3, Dollar4, Date5, Date6, YesNo3, Dollar5, "
            "Dollar6 FROM Contacts WHERE NoOrganisme = ? "
            "AND COALESCE(ContactType, '') NOT LIKE 'Documents%'%1 "
            "ORDER BY ContactNumber, ID")
            .arg(agentCondition(scope, "")),
        {scope.team});
}

CsvWriter AccountingExport::TrxDetailFile(const Recordset& rs, const AccountingExportScope& scope)
{
    return extractFile(rs, contextOf(scope),
                       {{"NoOrganisme", nullptr, Form::Team},
                        {"TransactionNumber", "Transaction_Number", Form::Text},
                        {"Obsolete", "Obsolete", Form::Whole},
                        {"RecordType", "RecordType", Form::RecordKind},
                        {"Status", "LineStatus", Form::LineStatus},
                        {"LineNumber", "Line_Number", Form::Whole},
                        {"RevisionNo", "Revision", Form::Text},
                        {"PORevisionNo", "PORevNo", Form::Text},
                        {"ContactNumber", "ContactNumber", Form::Text},
                        {"ContactType", "ContactType", Form::Text},
                        {"Succursale", "Succursale", Form::Text},
                        {"Currency", "Currency", Form::Text},
                        {"ExchangeRate", "ExchangeRate", Form::Rate},
                        {"DebitAmount", "DebitAmount", Form::Amount},
                        {"CreditAmount", "CreditAmount", Form::Amount},
                        {"UnitPrice", "UnitPrice", Form::Amount},
                        {"Tax1Amount", "Tax1Amount", Form::Amount},
                        {"Tax2Amount", "Tax2Amount", Form::Amount},
                        {"Tax1Applies", "TAX1applies", Form::Whole},
                        {"Tax2Applies", "TAX2applies", Form::Whole},
                        {"Tax1GLaccount", "Tax1GLaccount", Form::Text},
                        {"Tax2GLaccount", "Tax2GLaccount", Form::Text},
                        {"DebitGLaccount", "DebitGLAccount", Form::Text},
                        {"CreditGLaccount", "CreditGLAccount", Form::Text},
                        {"TransactionDate", "LineDate", Form::Date},
                        {"EffectiveDate", "EffectiveDate", Form::Date},
                        {"Reference", "Reference", Form::Text},
                        {"InvoiceNumber", "InvoiceNumber", Form::Text},
                        {"AssetNumber", "AssetNumber", Form::Text}});
}

CsvWriter AccountingExport::TransactionsFile(const Recordset& rs,
                                             const AccountingExportScope& scope)
{
    return extractFile(rs, contextOf(scope),
                       {{"NoOrganisme", nullptr, Form::Team},
                        {"TransactionNumber", "Transaction_Number", Form::Text},
                        {"Obsolete", "Obsolete", Form::Whole},
                        {"RecordType", "RecordType", Form::Text},
                        {"Status", "Status", Form::Status},
                        {"Remark", "Reason", Form::Remark},
                        {"ContactNumber", "ContactNumber", Form::Text},
                        {"ContactType", "ContactType", Form::Text},
                        {"Succursale", "Succursale", Form::Text},
                        {"Currency", "Currency", Form::Text},
                        {"ExchangeRate", "ExchangeRate", Form::Rate},
                        {"TrxAmount", "Trx_Amount", Form::Amount},
                        {"TrxDate", "Trx_Date", Form::Date},
                        {"PrintedDate", "Trx_Printed_Date", Form::Date},
                        {"CashedPaidDate", "Trx_Cashed_Date", Form::Date},
                        {"BankAccountGL", "BankAccountGL", Form::Text},
                        {"ContactName", "ContactName", Form::Text},
                        {"AddressA", "AddressA", Form::Text},
                        {"AddressB", "AddressB", Form::Text},
                        {"AddressC", "AddressC", Form::Text},
                        {"State", "State", Form::Text},
                        {"ZipPostalCode", "Postal_Code", Form::Text},
                        {"Country", "Country", Form::Text}});
}

CsvWriter AccountingExport::ContactsFile(const Recordset& rs, const AccountingExportScope& scope,
                                         const core::SessionState& session)
{
    ExtractContext context = contextOf(scope);
    context.english = session.isEnglish();
    context.session = &session;
    // The columns of the desktop contact database's own file, read by position.
    return extractFile(rs, context,
                       {{"Inactive", "Inactive", Form::Text, true},
                        {"ContactNumber", "ContactNumber", Form::Text},
                        {"QuorNumber", nullptr, Form::Team},
                        {"ContactType", "ContactType", Form::TypeName},
                        {"Number", "Numero", Form::Text},
                        {"FullContactName", "FirstName", Form::FullName},
                        {"Title", "Sexe", Form::Title},
                        {"FirstName", "FirstName", Form::Trimmed},
                        {"ContactName", "ContactName", Form::Trimmed},
                        {"AddressA", "AddressA", Form::Text},
                        {"AddressB", "AddressB", Form::Text},
                        {"AddressC", "AddressC", Form::Text},
                        {"State", "State", Form::Text},
                        {"PostalCode", "Postal_Code", Form::Text},
                        {"Country", "Country", Form::Text},
                        {"Phone", "Phone", Form::Text},
                        {"Fax", "Fax", Form::Text},
                        {"ContactPerson", "ContactPerson", Form::Text},
                        {"ContactReferenceNo", "ContactReferenceNo", Form::Text},
                        {"Email", "Email", Form::Text},
                        {"Group", "Groupe", Form::Text},
                        {"DateA", "Date1", Form::Date},
                        {"DateB", "Date2", Form::Date},
                        {"YesNoA", "YesNo1", Form::Whole},
                        {"DollarA", "Dollar1", Form::Amount, true},
                        {"DollarB", "Dollar2", Form::Amount, true},
                        {"DateC", "Date3", Form::Date, false, true},
                        {"DateD", "Date4", Form::Date, false, true},
                        {"YesNoB", "YesNo2", Form::Whole, false, true},
                        {"DollarC", "Dollar3", Form::Amount, true, true},
                        {"DollarD", "Dollar4", Form::Amount, true, true},
                        {"DateE", "Date5", Form::Date, false, true},
                        {"DateF", "Date6", Form::Date, false, true},
                        {"YesNoC", "YesNo3", Form::Whole, false, true},
                        {"DollarE", "Dollar5", Form::Amount, true, true},
                        {"DollarF", "Dollar6", Form::Amount, true, true}});
}

AccountingExport::AccountingExport(core::SessionState& session)
    : session_(session), scope_(AccountingExportScope::Of(session))
{
}

namespace
{
template <typename Query, typename File>
bool runExport(core::SessionState& session, const char* step, const QString& folder,
               const char* name, QString* error, Query&& query, File&& file)
{
    core::ServerCallRetry call(session, QString::fromLatin1(step));
    const std::optional<Recordset> rs = call.ReturnRs(query());
    if (!call.ok() || !rs) {
        // Nothing read is not an empty extract: the earlier file stays.
        if (error)
            *error = call.status().debugInfo;
        return false;
    }
    return AccountingExport::SaveFile(file(*rs), folder, name, error);
}
} // namespace

bool AccountingExport::ExportTrxDetail(const QString& folder, QString* error)
{
    return runExport(
        session_, "ExportTrxDetail", folder, kTrxDetailFile, error,
        [&] { return TrxDetailQuery(scope_); },
        [&](const Recordset& rs) { return TrxDetailFile(rs, scope_); });
}

bool AccountingExport::ExportTransactions(const QString& folder, QString* error)
{
    return runExport(
        session_, "ExportTransactions", folder, kTransactionsFile, error,
        [&] { return TransactionsQuery(scope_); },
        [&](const Recordset& rs) { return TransactionsFile(rs, scope_); });
}

bool AccountingExport::ExportContacts(const QString& folder, QString* error)
{
    return runExport(
        session_, "ExportContacts", folder, kContactsFile, error,
        [&] { return ContactsQuery(scope_); },
        [&](const Recordset& rs) { return ContactsFile(rs, scope_, session_); });
}

} // namespace quorvane::accounting
