#pragma once

#include "core/data/engine.h"
#include "core/data/recordset.h"
#include "core/data/sql_statement.h"

#include <QString>
#include <optional>

namespace quorvane::core
{

// What an upgrade step's routine may do inside the upgrade's transaction. Kept to statements
// and reads so that it does not depend on how the engine is reached.
class Schema;

class UpgradeContext
{
public:
    virtual ~UpgradeContext() = default;

    // Runs one statement; false (the step then fails the upgrade) on an error.
    virtual bool exec(const SqlStatement& statement) = 0;
    // Reads rows; nothing on an error.
    virtual std::optional<Recordset> query(const SqlStatement& statement) = 0;
    // Whether the database's table has the column (a step on a column that an older
    // program may not have made).
    virtual bool hasColumn(const QString& table, const QString& column) = 0;
    // The engine the database runs on, for a change only one engine's statements can make.
    virtual Engine engine() const = 0;
    // The declarations the database is being brought to.
    virtual const Schema& schema() const = 0;
    // What the step found and did to the data (rows it kept aside, say), recorded with the step.
    virtual void report(const QString& finding) = 0;
};

} // namespace quorvane::core
