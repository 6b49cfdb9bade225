#include "core/values/csv_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvane::core;

TEST(CsvWriter, QuotesDoubledSingleByteAndCrLfOnEveryLine)
{
    CsvWriter csv;
    csv.add(QStringLiteral("O'Neil \"Bob\", père"));
    csv.add(QStringLiteral("12"), false);
    csv.add(QString());
    csv.endLine();
    csv.add(QStringLiteral("€ – 漢"));
    csv.endLine();
    const QByteArray expected("\"O'Neil \"\"Bob\"\", p\xE8re\",12,\"\"\r\n"
                              "\"\x80 \x96 ?\"\r\n");
    EXPECT_EQ(csv.bytes(), expected);
}

TEST(CsvWriter, ReplacesTheWholeFileAndLeavesNothingWhenTheFolderCannotBeWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Out.csv"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older and much longer export that must not survive\r\n");
    }
    CsvWriter csv;
    csv.add(QStringLiteral("1"), false);
    csv.endLine();
    ASSERT_TRUE(csv.save(path));
    QFile back(path);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("1\r\n"));

    const QString missing = dir.filePath(QStringLiteral("no/such/folder/Out.csv"));
    QString error;
    EXPECT_FALSE(csv.save(missing, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(missing));
}
