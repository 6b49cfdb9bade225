// The INSERT and UPDATE builders against the statement text and the values they bind, without
// a database: a missing team filter or a misspelt column shows here at once.
#include "core/data/insert.h"
#include "core/data/team_table.h"
#include "core/data/update.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace quorvane::core;

namespace
{

// A team table and a table without a team, as a module would declare them.
const Schema& schema()
{
    static Schema s(false);
    // The initialiser of a function-local static runs once, so the tables are added a single time
    // however often the rows call schema(), and before a caller gets the reference.
    static const bool declared = [] {
        // The rows below also use ID and NoOrganisme on Members, which are not listed here:
        // TeamTable brings them.
        s.add(TeamTable("Members").columns(
            {Txt("UserID", 8), Txt("eEmail", 20), Flag("Actif"), Stamp("LoginDate1")}));
        // Journal has no team column, so its rows must use the constructors that take no team
        // code.
        s.add({"Journal", {Id(), Txt("MachineID", 5), Stamp("LogoffDate")}, {}});
        return true;
    }();
    (void)declared;
    return s;
}

// One row of the table-driven test. The builder chain sits in a function so that it runs inside
// the test body, where an unexpected throw fails that row alone.
struct Built {
    const char* name;
    std::function<SqlStatement()> build;
    QString text;
    // In the order of the "?" marks in the text, the team's value included.
    QList<FieldValue> params;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const Built& b, std::ostream* os)
{
    *os << b.name;
}

class StatementBuilt : public ::testing::TestWithParam<Built>
{
};

TEST_P(StatementBuilt, GivesTheTextAndTheBoundValues)
{
    const SqlStatement s = GetParam().build();
    EXPECT_EQ(s.text, GetParam().text);
    // List equality covers count and order, so a value bound to the wrong mark fails even when the
    // text is right.
    EXPECT_EQ(s.params, GetParam().params);
}

const QString kTeam = QStringLiteral("TEAM");

// The lambda at the end turns each row's name into the test's suffix, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, StatementBuilt,
    ::testing::Values(
        Built{"InsertOnTeamTableStartsWithTheTeam",
              [] {
                  // No call names the team column, yet it comes first in both the column list and
                  // the values.
                  return Insert("Members", kTeam, schema())
                      .value("UserID", "ME")
                      .value("Actif", 1)
                      .statement();
              },
              "INSERT INTO Members (NoOrganisme, UserID, Actif) VALUES (?, ?, ?)",
              {kTeam, "ME", 1}},
        Built{"InsertOnTableWithoutTeam",
              [] {
                  // A null is bound like another value: the column stays in the list and keeps its
                  // mark.
                  return Insert("Journal", schema())
                      .value("MachineID", "12")
                      .value("LogoffDate", FieldValue::null())
                      .statement();
              },
              "INSERT INTO Journal (MachineID, LogoffDate) VALUES (?, ?)",
              {"12", FieldValue::null()}},
        Built{"ColumnsTakeTheirDeclaredSpelling",
              [] { return Insert("members", kTeam, schema()).value("userid", "ME").statement(); },
              "INSERT INTO Members (NoOrganisme, UserID) VALUES (?, ?)",
              {kTeam, "ME"}},
        Built{"TextsAreTrimmedAndCutToTheirWidth",
              [] {
                  // Trimming comes before cutting: the ten letters left after the trim are cut to
                  // UserID's 8, giving ABCDEFGH. Cutting first would have spent two of the eight
                  // places on blanks. The stamp keeps its first 19 characters.
                  return Insert("Members", kTeam, schema())
                      .value("UserID", "  ABCDEFGHIJ  ")
                      .value("LoginDate1", "2024-05-06 07:08:09 and more")
                      .statement();
              },
              "INSERT INTO Members (NoOrganisme, UserID, LoginDate1) VALUES (?, ?, ?)",
              {kTeam, "ABCDEFGH", "2024-05-06 07:08:09"}},
        Built{"ApostrophesStayInTheBoundValue",
              [] {
                  // The quotes are neither doubled nor escaped, because the values travel beside
                  // the text and never become part of it.
                  return Update("Members", kTeam, schema())
                      .set("eEmail", "o'neil@x.ca")
                      .where("UserID", "D'ARC")
                      .statement();
              },
              "UPDATE Members SET eEmail = ? WHERE UserID = ? AND NoOrganisme = ?",
              {"o'neil@x.ca", "D'ARC", kTeam}},
        Built{"UpdateOnTeamTableClosesWithTheTeamFilter",
              [] {
                  // Conditions keep the order of their calls, ID then UserID, and the team filter
                  // follows although the constructor recorded it before either of them.
                  return Update("Members", kTeam, schema())
                      .set("eEmail", "a@b.ca")
                      .set("Actif", 0)
                      .where("ID", 42)
                      .where("UserID", "ME")
                      .statement();
              },
              "UPDATE Members SET eEmail = ?, Actif = ? WHERE ID = ? AND UserID = ? AND "
              "NoOrganisme = ?",
              {"a@b.ca", 0, 42, "ME", kTeam}},
        Built{"KeyConditionsAndTheTeamsKeyKeepTheTeamFilterLast",
              [] {
                  // teamByKey() is called before the other conditions on purpose: it rewrites the
                  // team condition in place, and the later calls still insert ahead of it. The
                  // key's value is trimmed from " ME " to "ME" as for a plain condition.
                  return Update("Members", kTeam, schema())
                      .set("Actif", 0)
                      .teamByKey()
                      .whereKey("userid", " ME ")
                      .where("ID", 42)
                      .statement();
              },
              "UPDATE Members SET Actif = ? WHERE quor_key(UserID) = quor_key(?) AND ID = ? AND "
              "quor_key(NoOrganisme) = quor_key(?)",
              {0, "ME", 42, kTeam}},
        Built{"UpdateOnTeamTableWithoutConditionStillFiltersOnTheTeam",
              [] { return Update("Members", kTeam, schema()).set("Actif", 0).statement(); },
              "UPDATE Members SET Actif = ? WHERE NoOrganisme = ?",
              {0, kTeam}},
        Built{"ConditionValuesAreCutLikeStoredValues",
              [] {
                  // " 1234567 " is trimmed to seven digits and cut to MachineID's 5, so the
                  // condition compares with the same "12345" that an insert would have stored.
                  return Update("Journal", schema())
                      .set("LogoffDate", "2024-05-06 07:08:09")
                      .where("MachineID", " 1234567 ")
                      .statement();
              },
              "UPDATE Journal SET LogoffDate = ? WHERE MachineID = ?",
              {"2024-05-06 07:08:09", "12345"}},
        Built{"TheTeamCodeIsCutToItsColumn",
              [] {
                  // Sixty characters go in and fifty are bound, so the team code is fitted to its
                  // column like other values.
                  return Insert("Members", QString(60, QLatin1Char('T')), schema())
                      .value("Actif", 1)
                      .statement();
              },
              "INSERT INTO Members (NoOrganisme, Actif) VALUES (?, ?)",
              {QString(50, QLatin1Char('T')), 1}}),
    [](const ::testing::TestParamInfo<Built>& info) { return std::string(info.param.name); });

// A row whose chain must throw; what it builds is dropped, hence the void result.
struct Fault {
    const char* name;
    std::function<void()> build;
};

void PrintTo(const Fault& f, std::ostream* os)
{
    *os << f.name;
}

class StatementFault : public ::testing::TestWithParam<Fault>
{
};

TEST_P(StatementFault, IsAProgramFault)
{
    // Types derived from std::logic_error pass as well, so a row does not pin down which one is
    // thrown.
    EXPECT_THROW(GetParam().build(), std::logic_error);
}

// Most rows throw in the constructor or at the call that names the wrong column. The three that
// end in statement() need it, since a builder cannot tell that a value or a condition is missing
// until the statement is asked for.
INSTANTIATE_TEST_SUITE_P(
    Rows, StatementFault,
    ::testing::Values(
        Fault{"UnknownTable", [] { Insert("Membres", kTeam, schema()); }},
        Fault{"UnknownInsertColumn",
              [] { Insert("Members", kTeam, schema()).value("eMail", "a@b.ca"); }},
        Fault{"UnknownSetColumn", [] { Update("Members", kTeam, schema()).set("Email", "x"); }},
        Fault{"UnknownConditionColumn",
              [] { Update("Members", kTeam, schema()).set("Actif", 1).where("Id2", 3); }},
        Fault{"UnknownKeyConditionColumn",
              [] { Update("Members", kTeam, schema()).set("Actif", 1).whereKey("Mail", "x"); }},
        Fault{"TeamKeyOnTableWithoutTeam",
              [] { Update("Journal", schema()).set("MachineID", "1").teamByKey(); }},
        Fault{"TeamTableInsertWithoutTeam", [] { Insert("Members", schema()); }},
        Fault{"TeamTableUpdateWithoutTeam", [] { Update("Members", schema()); }},
        Fault{"EmptyTeamCode", [] { Update("Members", QStringLiteral("  "), schema()); }},
        Fault{"TeamCodeForTableWithoutTeam", [] { Insert("Journal", kTeam, schema()); }},
        Fault{"TeamColumnAsInsertValue",
              [] { Insert("Members", kTeam, schema()).value("NoOrganisme", "OTHER"); }},
        Fault{"UpdateMovingRowToAnotherTeam",
              [] { Update("Members", kTeam, schema()).set("noorganisme", "OTHER"); }},
        Fault{"ColumnGivenTwice",
              [] { Insert("Journal", schema()).value("MachineID", "1").value("machineid", "2"); }},
        Fault{"InsertWithoutValue", [] { Insert("Members", kTeam, schema()).statement(); }},
        Fault{"UpdateSettingNothing",
              [] { Update("Members", kTeam, schema()).where("ID", 1).statement(); }},
        Fault{"UpdateOfEveryRowOfTableWithoutTeam",
              [] { Update("Journal", schema()).set("LogoffDate", "x").statement(); }}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

} // namespace
