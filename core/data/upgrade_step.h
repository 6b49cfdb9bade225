#pragma once

#include "core/data/sql_statement.h"

#include <QString>
#include <functional>

namespace quorvane::core
{

class UpgradeContext;

// One numbered change to an older database that a declaration cannot say: a rename (the new
// column is declared, the step copies the old column's values into it) or a data fix. Each
// step runs once per database, in number order, after the missing tables and columns are
// added, inside the upgrade's transaction; the database records the numbers it has run.
struct UpgradeStep {
    int number = 0;
    QString description;
    // Run first, in order.
    SqlBatch statements;
    // Then this, for what statements alone cannot do; false fails the upgrade.
    std::function<bool(UpgradeContext&)> routine;
    // Run earlier, once the declared columns exist and before the declared indexes are made:
    // for rows of an older database that a new key would refuse. False fails the upgrade.
    std::function<bool(UpgradeContext&)> beforeIndexes = {};
};

} // namespace quorvane::core
