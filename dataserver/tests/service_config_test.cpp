// The data service's configuration: what it serves, and what it refuses to start with.
#include "core/values/scramble_table.h"
#include "dataserver/service_config.h"

#include <gtest/gtest.h>

using quorvane::dataserver::ConfigError;
using quorvane::dataserver::ServiceConfig;

namespace
{
QString base()
{
    return QStringLiteral("credential = c1\nscramble_table = ") +
           quorvane::core::ScrambleTable::generate().toHex() + QLatin1Char('\n');
}
} // namespace

TEST(ServiceConfig, ReadsServiceKeysAndDatabases)
{
    const ServiceConfig c = ServiceConfig::parse(
        base() + QStringLiteral("port = 0\nthreads = 4\n# comment\n[database QuorvaneDB]\n"
                                "engine = sqlite\nfile = data/q.sqlite\n[database Other]\n"
                                "engine = postgresql\nhost = db\nuser = u\npassword = p %5w\n"
                                "dbname = other\ncredential = c2\n"),
        QStringLiteral("/srv/q"));
    EXPECT_EQ(c.port, 0);
    EXPECT_EQ(c.threads, 4);
    ASSERT_EQ(c.databases.size(), 2);
    EXPECT_EQ(c.databases[0].credential, QStringLiteral("c1"));
    EXPECT_EQ(c.databases[0].connectionString,
              QStringLiteral("Driver=QSQLITE;Database=/srv/q/data/q.sqlite;Timeout=30000;"
                             "Statement Timeout=30000"));
    EXPECT_EQ(c.databases[1].credential, QStringLiteral("c2"));
    EXPECT_EQ(
        c.databases[1].connectionString,
        QStringLiteral("Driver=QPSQL;Host=db;Port=5432;User ID=u;Password=p %5w;Database=other;"
                       "Timeout=22500;Statement Timeout=30000"));
}

struct Bad {
    const char* name;
    const char* text;
    bool withBase;
};

class ServiceConfigRefuses : public ::testing::TestWithParam<Bad>
{
};

TEST_P(ServiceConfigRefuses, Text)
{
    const QString text =
        (GetParam().withBase ? base() : QString()) + QString::fromUtf8(GetParam().text);
    EXPECT_THROW(ServiceConfig::parse(text, QStringLiteral("/")), ConfigError);
}

INSTANTIATE_TEST_SUITE_P(
    Config, ServiceConfigRefuses,
    ::testing::Values(
        Bad{"NoDatabase", "", true},
        Bad{"NoCredential", "scramble_table = 00\n[database A]\nengine = sqlite\nfile = a\n",
            false},
        Bad{"NoTable", "credential = c\n[database A]\nengine = sqlite\nfile = a\n", false},
        Bad{"SemicolonInValue", "[database A]\nengine = sqlite\nfile = a;Driver=QPSQL\n", true},
        Bad{"UnknownEngine", "[database A]\nengine = mssql\n", true},
        Bad{"SqliteWithoutFile", "[database A]\nengine = sqlite\n", true},
        Bad{"DatabaseTwice", "[database A]\nengine = sqlite\nfile = a\n[database a]\n", true},
        Bad{"KeyTwice", "port = 1\nport = 2\n[database A]\nengine = sqlite\nfile = a\n", true},
        Bad{"PortOutOfRange", "port = 70000\n[database A]\nengine = sqlite\nfile = a\n", true},
        Bad{"CertificateWithoutKey",
            "tls_certificate = c.pem\n[database A]\nengine = sqlite\nfile = a\n", true},
        Bad{"NotKeyValue", "listen\n[database A]\nengine = sqlite\nfile = a\n", true}),
    [](const auto& info) { return std::string(info.param.name); });
