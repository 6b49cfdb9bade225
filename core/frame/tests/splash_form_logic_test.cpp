// The login's pure rules: the computer slot of a user's row and the document store's settings.
#include "core/frame/splash_form_logic.h"
#include "core/values/deployment_settings.h"
#include "core/values/password_protection.h"

#include <gtest/gtest.h>

using namespace quorvane::core;

namespace
{

struct Slot {
    FieldValue machine;
    FieldValue access;
    FieldValue date;
};

const FieldValue kNull = FieldValue::null();
const FieldValue kEmpty = FieldValue(QString());
FieldValue text(const char* s)
{
    return FieldValue(QString::fromLatin1(s));
}
// A slot that remembers computer `machine`, allowed or not, last used on `date`.
Slot used(const char* machine, int access, const char* date = "2024-01-01 00:00:00")
{
    return {text(machine), FieldValue(access), date ? text(date) : kNull};
}
Slot freeSlot()
{
    return {kEmpty, FieldValue(0), kNull};
}

Recordset userRow(const std::vector<Slot>& computerSlots)
{
    QStringList cols;
    for (const char* g : {"MachineID", "AccessTo", "LoginDate"})
        for (int n = 1; n <= 6; ++n)
            cols.append(QString::fromLatin1(g) + QString::number(n));
    Recordset rs(cols);
    std::vector<FieldValue> row;
    for (const Slot& s : computerSlots)
        row.push_back(s.machine);
    for (const Slot& s : computerSlots)
        row.push_back(s.access);
    for (const Slot& s : computerSlots)
        row.push_back(s.date);
    rs.appendRow(row);
    return rs;
}

struct SlotCase {
    const char* name;
    std::vector<Slot> computerSlots;
    int expected;
};

} // namespace

TEST(ComputerSlot, ChoosesTheMatchingThenFreeThenReplaceableSlot)
{
    const qint32 me = -123456;
    const std::string described = "AB " + std::string(16, '.') + "-123456";
    const SlotCase cases[] = {
        {"this computer in slot 3",
         {used("1", 1), used("2", 0), used(" -123456 ", 0), freeSlot(), used("5", 1), used("6", 1)},
         3},
        {"a description before the number: characters 20 to 69",
         {used(described.c_str(), 1), freeSlot(), freeSlot(), freeSlot(), freeSlot(), freeSlot()},
         1},
        {"slots 2 and 5 free: slot 2",
         {used("1", 1), freeSlot(), used("3", 1), used("4", 1), freeSlot(), used("6", 1)},
         2},
        {"all used: the not-allowed slot with the latest date",
         {used("1", 1, "2024-05-01 00:00:00"), used("2", 1, "2024-05-01 00:00:00"),
          used("3", 0, "2024-01-01 00:00:00"), used("4", 0, "2024-03-01 00:00:00"), used("5", 1),
          used("6", 0, nullptr)},
         4},
        {"equal dates: the lowest slot",
         {used("1", 0, "2024-03-01 00:00:00"), used("2", 0, "2024-03-01 00:00:00"), used("3", 1),
          used("4", 1), used("5", 1), used("6", 1)},
         1},
        {"six allowed other computers: none",
         {used("1", 1), used("2", 1), used("3", 1), used("4", 1), used("5", 1), used("6", 1)},
         0},
        {"not allowed but never dated, or of unknown access: none",
         {used("1", 0, nullptr),
          {text("2"), kNull, text("2024-01-01 00:00:00")},
          used("3", 1),
          used("4", 1),
          used("5", 1),
          used("6", 1)},
         0},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseComputerSlot(userRow(c.computerSlots), 0, me), c.expected);
    }
}

TEST(DocumentStore, SplitsOnlyWhenTheThreeSeparatorsComeInOrder)
{
    DeploymentSettings::instance().set(QStringLiteral("CredentialKey"),
                                       QString(64, QLatin1Char('A')));
    const QString protectedPassword = ProtectCredential(QStringLiteral("ftp-secret"));
    ASSERT_FALSE(protectedPassword.isEmpty());

    const DocumentStore full = SplitDocumentStore(
        QStringLiteral("DOCS[ftp://files.example/root]uploader|") + protectedPassword);
    EXPECT_EQ(full.databaseName, QStringLiteral("DOCS"));
    EXPECT_EQ(full.ftpRootUrl, QStringLiteral("ftp://files.example/root"));
    EXPECT_EQ(full.ftpUserId, QStringLiteral("uploader"));
    EXPECT_EQ(full.ftpPassword, QStringLiteral("ftp-secret"));

    const DocumentStore noPassword = SplitDocumentStore(QStringLiteral("DOCS[root]user|"));
    EXPECT_EQ(noPassword.ftpUserId, QStringLiteral("user"));
    EXPECT_TRUE(noPassword.ftpPassword.isEmpty());

    // A password that cannot be read back stays empty; the other values are kept.
    EXPECT_TRUE(
        SplitDocumentStore(QStringLiteral("DOCS[root]user|12345678")).ftpPassword.isEmpty());

    for (const char* bad : {"DOCS[root]user", "DOCS]root[user|pw", "DOCS|root]user[pw", ""}) {
        const DocumentStore s = SplitDocumentStore(QString::fromLatin1(bad));
        EXPECT_TRUE(s.databaseName.isEmpty() && s.ftpRootUrl.isEmpty() && s.ftpUserId.isEmpty() &&
                    s.ftpPassword.isEmpty())
            << bad;
    }
    DeploymentSettings::instance().clear();
}
