// The data service declares the program's tables without its windows: the same declarations,
// so that the service and the program create and upgrade a database alike.
#include "app/program_setup.h"
#include "app/program_tables.h"
#include "core/data/schema.h"

#include <gtest/gtest.h>

using namespace quorvane;

TEST(ProgramTables, AreTheTablesTheWholeProgramDeclares)
{
    app::SetUpProgram();
    core::Schema alone;
    app::DeclareProgramTables(alone);
    const core::Schema& whole = core::Schema::instance();
    QStringList wholeNames;
    for (const core::TableDecl& t : whole.tables())
        wholeNames.append(t.name);
    QStringList aloneNames;
    for (const core::TableDecl& t : alone.tables())
        aloneNames.append(t.name);
    EXPECT_EQ(aloneNames, wholeNames);
    EXPECT_EQ(alone.steps().size(), whole.steps().size());
    EXPECT_EQ(alone.layout(), whole.layout());
    EXPECT_EQ(alone.fingerprint(), whole.fingerprint());
}
