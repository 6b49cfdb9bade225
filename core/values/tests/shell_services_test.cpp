#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/shell_services.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvane::core;

namespace
{

// Records what reaches the desktop and the message boxes instead of showing anything.
class ShellServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUrlOpener([this](const QUrl& url) {
            opened.append(url);
            return openerAnswer;
        });
        SetMessageHandler([this](const MessageRequest& r) {
            messages.append(r);
            return MsgAnswer::Ok;
        });
    }
    void TearDown() override
    {
        SetUrlOpener({});
        SetDialler({});
        SetMessageHandler({});
    }

    QString makeFile(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("x");
        return path;
    }

    QTemporaryDir dir;
    QList<QUrl> opened;
    QList<MessageRequest> messages;
    bool openerAnswer = true;
};

} // namespace

TEST(UrlEscapes, EncodeWritesOnlyTheTableEscapes)
{
    const std::pair<QString, QString> cases[] = {
        {" leading and inner", "leading%20and%20inner"},
        {"50% & more", "50%25%20%26%20more"},
        {"a\r\nb", "a%0D%0Ab"},
        {"x+y@host", "x%2By%40host"},
        {"été=?/:", "été=?/:"},
        {"  ", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(UrlEncode(in), out) << in.toStdString();
}

TEST(UrlEscapes, DecodeKnowsThreeEscapesAndBlanksTheRest)
{
    const std::pair<QString, QString> cases[] = {
        {"a%20b", "a b"}, {"%26%2B%E9", "&+é"}, {"%2b", " "},     {"%e9", " "},
        {"end%", "end "}, {"end%4", "end "},    {"%25%26", " &"}, {"no escape", "no escape"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(UrlDecode(in), out) << in.toStdString();

    const QString tail = QString(1995, QLatin1Char('z'));
    EXPECT_EQ(UrlDecode("a%26" + tail), "a&" + tail);
}

TEST_F(ShellServicesTest, UnknownTypeShowsTheFrenchMessageOnly)
{
    const QString path = makeFile("book.xls");
    for (const QString& type : {QString(".XLS"), QString(".pdf"), QString(), QString("HTML")}) {
        messages.clear();
        EXPECT_FALSE(OpenDocument(type, path));
        ASSERT_EQ(messages.size(), 1) << type.toStdString();
        EXPECT_EQ(messages[0].text, "Type de fichier non-disponible.");
        EXPECT_EQ(messages[0].title, "Erreur");
        EXPECT_EQ(messages[0].icon, MsgIcon::Critical);
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ShellServicesTest, KnownTypesOpenThroughTheDesktop)
{
    const QString path = makeFile("report.htm");
    for (const char* type : {".xls", ".doc", ".mdb", ".ppt", "html", ".htm", ".gif", ".jpg"}) {
        opened.clear();
        EXPECT_TRUE(OpenDocument(type, path)) << type;
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0], QUrl::fromLocalFile(path));
    }
    EXPECT_TRUE(messages.isEmpty());

    opened.clear();
    EXPECT_TRUE(OpenDocument("html", "https://example.org/page.htm"));
    EXPECT_TRUE(OpenDocument(".htm", QUrl::fromLocalFile(path).toString()));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl("https://example.org/page.htm"));
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(path));
}

TEST_F(ShellServicesTest, WindowsSeparatorsFindTheFile)
{
    const QString path = makeFile("sheet.htm");
    QString backslashed = path;
    backslashed.replace('/', '\\');
    EXPECT_TRUE(OpenDocument(".xls", backslashed));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(path));
}

TEST_F(ShellServicesTest, FailureToOpenIsReported)
{
    const QString missing = dir.filePath("missing.doc");
    EXPECT_FALSE(OpenDocument(".doc", missing));
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.contains(missing));
    EXPECT_EQ(messages[0].icon, MsgIcon::Critical);

    messages.clear();
    openerAnswer = false;
    EXPECT_FALSE(OpenDocument(".doc", makeFile("letter.doc")));
    EXPECT_EQ(opened.size(), 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.contains("letter.doc"));
}

TEST(TelephoneUrl, KeepsTheNumberWithoutBlanks)
{
    EXPECT_EQ(TelephoneUrl("+1 (514) 555-1212").toString(), "tel:+1(514)555-1212");
    EXPECT_EQ(TelephoneUrl("555-1212;ext=12").toString(), "tel:555-1212;ext=12");
    // Nothing in the number can add a path or query of its own to the link.
    EXPECT_EQ(TelephoneUrl("1/2?x&y").toString(QUrl::FullyEncoded), "tel:1%2F2%3Fx%26y");
    EXPECT_TRUE(TelephoneUrl("   ").path().isEmpty());
}

TEST_F(ShellServicesTest, DialNumberOpensATelLink)
{
    DialNumber("514 555-1212", "Jean Tremblay");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), "tel:514555-1212");
    EXPECT_TRUE(messages.isEmpty());

    openerAnswer = false;
    DialNumber("514 555-1212", "Jean Tremblay");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, "Error: PhoneDialer not installed.");
    EXPECT_EQ(messages[0].icon, MsgIcon::None);
    EXPECT_EQ(messages[0].buttons, MsgButtons::Ok);
}

TEST_F(ShellServicesTest, DialNumberReportsEachRefusal)
{
    QList<DialRequest> requests;
    int answer = 0;
    SetDialler([&](const DialRequest& r) {
        requests.append(r);
        return answer;
    });

    DialNumber(" 514 555-1212", "Jean Tremblay");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].destination, " 514 555-1212");
    EXPECT_EQ(requests[0].applicationName, "PhoneDialer");
    EXPECT_EQ(requests[0].calledParty, "Jean Tremblay");
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d - \\d\\d:\\d\\d$")
                    .match(requests[0].comment)
                    .hasMatch())
        << requests[0].comment.toStdString();
    EXPECT_TRUE(messages.isEmpty());

    const std::pair<int, QString> refusals[] = {
        {-2, "Error: PhoneDialer not installed."},
        {-3, "Error: -3."},
        {-4, "Error: the call could not be placed (-4)."},
    };
    for (const auto& [code, text] : refusals) {
        messages.clear();
        answer = code;
        DialNumber("5551212", "X");
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].text, text);
        EXPECT_EQ(messages[0].icon, MsgIcon::None);
    }
}

TEST_F(ShellServicesTest, DialNumberWithoutANumberIsRefused)
{
    DialNumber("  ", "X");
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, "Error: the call could not be placed (-4).");
}

TEST_F(ShellServicesTest, SoundsNeverBlockOrComplain)
{
    QElapsedTimer timer;
    timer.start();
    PlaySoundFile("No such sound.wav");
    PlaySoundFile(QString());

    // A real (very short) wave file of the program folder.
    QFile wav(ProgramPath(kSoundDefault));
    ASSERT_TRUE(QDir().mkpath(ProgramFolder()));
    ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
    QByteArray data(800, '\x80');
    QByteArray header;
    auto u32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            header.append(char((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](quint16 v) {
        header.append(char(v & 0xFF));
        header.append(char(v >> 8));
    };
    header += "RIFF";
    u32(36 + data.size());
    header += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    header += "data";
    u32(data.size());
    wav.write(header + data);
    wav.close();
    PlaySoundFile(kSoundDefault);
    PlaySoundFile(kSoundDefault);

    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_TRUE(messages.isEmpty());
    QFile::remove(wav.fileName());
}

namespace
{
// Puts a stand-in for xdg-mime first on the search path for one test.
class MailClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedPath = qgetenv("PATH");
        qputenv("PATH", tools.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("PATH", savedPath); }

    void writeTool(const QByteArray& script)
    {
        QFile f(tools.filePath("xdg-mime"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + script);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir tools;
    QByteArray savedPath;
};
} // namespace

TEST_F(MailClientTest, NameOfTheMailtoHandler)
{
    writeTool("[ \"$*\" = \"query default x-scheme-handler/mailto\" ] || exit 1\n"
              "echo thunderbird.desktop\n");
    EXPECT_EQ(GetDefaultMailClient(), "thunderbird");
}

TEST_F(MailClientTest, EmptyWhenTheDesktopDoesNotSay)
{
    EXPECT_EQ(GetDefaultMailClient(), "");

    writeTool("exit 4\n");
    EXPECT_EQ(GetDefaultMailClient(), "");

    writeTool("exec /bin/sleep 30\n");
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(GetDefaultMailClient(), "");
    // The desktop's answer is awaited 2.5 s at the most; several times that for a loaded machine.
    EXPECT_LT(timer.elapsed(), 4 * 2500);
}
