#pragma once

#include "core/data/recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

namespace quorvane::core
{
struct SessionState;
class CsvWriter;
class CsvRow;
} // namespace quorvane::core

namespace quorvane::contacts
{

// The 36 columns of the desktop contact database's file, written from a row of Contacts by
// position: the flag and the amounts bare, every other field quoted, the full name and the
// title built from the stored names. The restricted fields (dates 3 to 6, flags 2 and 3,
// amounts 3 to 6) carry the contact's values only for a user who sees the user-administration
// menu; for anyone else they hold an empty date, 0 and 0.00, and need not be selected. Columns
// are found once for each list of selected columns, so a whole extract costs no lookup by name
// per value.
class ContactCsvRow
{
public:
    // How the flags stand in the file. The contact files write the stored numbers (the inactive
    // flag empty when null); the time database's members file writes them as its yes/no columns
    // read them: the inactive flag True or False (empty when null), the others -1 or 0.
    enum class Flags { Stored, YesNo };

    ContactCsvRow(const core::SessionState& session, bool restrictedShown,
                  Flags flags = Flags::Stored);

    static const QStringList& header();

    // One line for a row of a recordset that selects the contact columns.
    void addRow(const core::Recordset& rs, int row, core::CsvWriter& file);
    // One line for every row, in the recordset's order.
    void addRows(const core::Recordset& rs, core::CsvWriter& file);

private:
    static constexpr int kColumns = 34;
    void plan(const core::Recordset& rs);
    const QString& typeName(const QString& stored);
    void flag(core::CsvRow& row, int c) const;

    const core::SessionState& s_;
    bool restricted_;
    Flags flags_;
    bool english_;
    QStringList planned_;
    std::array<int, kColumns> at_{};
    // The contact-type display names, looked up once per distinct stored type.
    QHash<QString, QString> typeNames_;
};

} // namespace quorvane::contacts
