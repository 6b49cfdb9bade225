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

TEST(CsvWriter, StoredUtf8BytesComeOutAsTheirText)
{
    const QString texts[] = {QStringLiteral("O'Neil \"Bob\", p\u00E8re"),
                             QStringLiteral("\u20AC \u2013 \u6F22 \u0178"),
                             QStringLiteral("a\r\nb"),
                             QString::fromUcs4(U"\U0001F600 x"),
                             QString(),
                             QStringLiteral("\u0080\u009F\u00A0\u00FF\u0100")};
    for (const QString& text : texts) {
        for (const bool quoted : {true, false}) {
            CsvWriter decoded;
            decoded.add(QStringLiteral("1"), false);
            decoded.add(text, quoted);
            CsvWriter stored;
            stored.add(QStringLiteral("1"), false);
            const QByteArray utf8 = text.toUtf8();
            EXPECT_TRUE(stored.addUtf8(utf8.constData(), size_t(utf8.size()), quoted));
            EXPECT_EQ(stored.bytes(), decoded.bytes()) << text.toStdString();
        }
    }
}

TEST(CsvWriter, AHalfOfAPairInItsOwnThreeBytesIsLeftToTheCaller)
{
    CsvWriter csv;
    csv.add(QStringLiteral("1"), false);
    EXPECT_FALSE(csv.addUtf8("a\xED\xA0\x80", 4));
    // Nothing of the refused value was written: the next one follows the first.
    csv.addAscii("2", false);
    csv.endLine();
    EXPECT_EQ(csv.bytes(), QByteArray("1,2\r\n"));
}
