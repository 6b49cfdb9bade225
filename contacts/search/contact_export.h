#pragma once

#include "contacts/search/contact_csv_row.h"

#include <QString>
#include <QStringList>

namespace quorvane::core
{
struct SessionState;
class CsvWriter;
class RowReader;
} // namespace quorvane::core

namespace quorvane::contacts
{

// The lines of MyContacts.csv, for the desktop contact database: one per listed contact, in the
// columns of ContactCsvRow.
class ContactExport
{
public:
    static constexpr char kFileName[] = "MyContacts.csv";
    static constexpr char kDatabaseName[] = "QuorvaneContactData.mdb";

    ContactExport(const core::SessionState& session, bool restrictedShown);

    static const QStringList& header();
    // One line for a row of the contact list.
    void addRow(const core::RowReader& row, core::CsvWriter& file) const;

    // The folder of the desktop database's files: ACCESS in the program folder, with "/".
    static QString AccessFolder();

private:
    // Keeps the column positions and type names found for earlier rows.
    mutable ContactCsvRow row_;
};

} // namespace quorvane::contacts
