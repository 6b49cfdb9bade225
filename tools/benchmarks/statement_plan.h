// The engine's plan of a statement as the data road runs it, printed beside its times: on
// PostgreSQL with what the run cost (EXPLAIN (ANALYZE, BUFFERS), planned with the values), on
// SQLite the plan it chose.
#pragma once

#include "core/data/server_call.h"
#include "core/data/sql_statement.h"
#include "core/data/statement_mark.h"
#include "core/testing/test_database.h"
#include "core/values/session_state.h"

#include <QtGlobal>
#include <cstdio>

namespace quorvane::bench
{

// The statement that asks for s's plan. A marked read is planned so for its plan too: the marks
// lead the text.
inline core::SqlStatement PlanStatement(const core::SqlStatement& s)
{
    core::SqlStatement plan = s;
    plan.text.insert(core::StatementMarksLength(s.text),
                     testing::CurrentEngine() == testing::TestEngine::Postgres
                         ? QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ")
                         : QStringLiteral("EXPLAIN QUERY PLAN "));
    return plan;
}

inline void PrintPlan(const core::SqlStatement& s)
{
    const core::SqlStatement plan = PlanStatement(s);
    core::ServerCallRetry call(core::Session(), QStringLiteral("plan"));
    const auto rs = call.ReturnRs(plan);
    if (!call.ok() || !rs)
        qFatal("plan read failed");
    for (int i = 0; i < rs->rowCount(); ++i)
        std::printf("plan: %s\n", qPrintable(rs->value(i, rs->columnCount() - 1).toText()));
    std::fflush(stdout);
}

} // namespace quorvane::bench
