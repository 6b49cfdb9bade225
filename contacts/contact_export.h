#pragma once

#include "core/data/sql_statement.h"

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

// The lines of MyContacts.csv, for the desktop contact database: one per listed contact, the
// flag and the amounts bare, every other field quoted. The restricted fields (dates 3 to 6,
// flags 2 and 3, amounts 3 to 6) carry the contact's values only for a user who sees the
// user-administration menu; for anyone else they hold an empty date, 0 and 0.00.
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
    const core::SessionState& s_;
    bool restricted_;
};

} // namespace quorvane::contacts
