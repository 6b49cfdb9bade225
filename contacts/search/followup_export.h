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

// The follow-up entries of MyFollowUps.csv: every entry of the team (the transfer log left
// out) about a contact of the type shown, or of every type on which the user may both view
// contacts and work on their follow-ups, by contact number.
class FollowUpExport
{
public:
    static constexpr char kFileName[] = "MyFollowUps.csv";

    explicit FollowUpExport(const core::SessionState& session) : s_(session) {}

    static const QStringList& header();
    // comboText: the type list's chosen item; typeText: the type shown (txtContactType).
    core::SqlStatement query(const QString& comboText, const QString& typeText) const;
    void addRow(const core::RowReader& row, core::CsvWriter& file) const;
    // A free text made one line: CR LF as " < ", outer blanks trimmed, then every control
    // character and double quote a blank.
    static QString SingleLine(const QString& text);

private:
    bool mayExport(int slot) const;
    QString displayType(const QString& stored) const;
    const core::SessionState& s_;
};

} // namespace quorvane::contacts
