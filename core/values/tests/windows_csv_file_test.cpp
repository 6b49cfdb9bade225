/*
 * Checks the bytes the CSV writer builds in memory, then what it puts on disk. One test compares
 * two rows with an exact byte string; the other writes over an existing file and into an absent
 * folder.
 */
#include "core/values/windows_csv_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvane::core;

TEST(WindowsCsvFile, QuotesDoubledSingleByteAndCrLfOnEveryLine)
{
    WindowsCsvFile csv;
    csv.addQuoted(QStringLiteral("O'Neil \"Bob\", père"));
    csv.addPlain(QStringLiteral("12"));
    csv.addQuoted(QString());
    csv.endLine();
    csv.addQuoted(QStringLiteral("€ – 漢"));
    csv.endLine();
    // The è, € and en dash take one byte each (E8, 80, 96), and 漢, which has none, becomes "?".
    const QByteArray expected("\"O'Neil \"\"Bob\"\", p\xE8re\",12,\"\"\r\n"
                              "\"\x80 \x96 ?\"\r\n");
    EXPECT_EQ(csv.bytes(), expected);
}

TEST(WindowsCsvFile, ReplacesTheWholeFileAndLeavesNothingWhenTheFolderCannotBeWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Out.csv"));
    {
        // The inner block closes this file, so its text is on disk before writeTo runs.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older and much longer export that must not survive\r\n");
    }
    WindowsCsvFile csv;
    csv.addPlain(QStringLiteral("1"));
    csv.endLine();
    ASSERT_TRUE(csv.writeTo(path));
    QFile back(path);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("1\r\n"));

    const QString missing = dir.filePath(QStringLiteral("no/such/folder/Out.csv"));
    QString error;
    EXPECT_FALSE(csv.writeTo(missing, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(missing));
}
