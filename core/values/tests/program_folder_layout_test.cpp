#include "core/values/deployment_settings.h"
#include "core/values/program_folder_layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvane::core;

namespace
{
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Layout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        former_ = ProgramFolder();
        SetProgramFolder(target_.path());
    }
    void TearDown() override { SetProgramFolder(former_); }
    QTemporaryDir source_;
    QTemporaryDir target_;
    QString former_;
};
} // namespace

TEST_F(Layout, CopiesWhatIsMissingAndKeepsWhatIsThere)
{
    writeFile(source_.filePath(QStringLiteral("Vovuvi Default.wav")), "RIFF");
    writeFile(source_.filePath(QStringLiteral("WebSiteQuorvane/index.htm")), "built-in");
    writeFile(source_.filePath(QStringLiteral("WebSiteQuorvane/QuorF/index.htm")), "intégré");
    // The deployment's own page stays.
    writeFile(ProgramPath(QStringLiteral("WebSiteQuorvane/index.htm")), "own page");

    EXPECT_EQ(LayOutProgramFolder(source_.path()),
              (QStringList{"Vovuvi Default.wav", "WebSiteQuorvane/QuorF/index.htm"}));
    EXPECT_EQ(readFile(ProgramPath(QStringLiteral("WebSiteQuorvane/index.htm"))),
              QByteArray("own page"));
    EXPECT_EQ(readFile(ProgramPath(QStringLiteral("WebSiteQuorvane/QuorF/index.htm"))),
              QByteArray("intégré"));
    // The copies can be changed by the user.
    EXPECT_TRUE(QFileInfo(ProgramPath(QStringLiteral("Vovuvi Default.wav"))).isWritable());
    // A second start has nothing to do.
    EXPECT_TRUE(LayOutProgramFolder(source_.path()).isEmpty());
    EXPECT_TRUE(LayOutProgramFolder(source_.filePath(QStringLiteral("absent"))).isEmpty());
}

TEST_F(Layout, BuiltInResourcesHoldTheStartPagesSoundsAndHelpPages)
{
    if (!QDir(QString::fromLatin1(kBuiltInResources)).exists())
        GTEST_SKIP() << "this build carries no built-in resources";
    const QStringList written = LayOutProgramFolder();
    for (const char* file : {"WebSiteQuorvane/index.htm", "WebSiteQuorvane/QuorF/index.htm",
                             "Vovuvi Default.wav", "Vovuvi exclamation.wav", "Vovuvi Question.wav",
                             "WebSiteFormation/Formation/BaseSavoir/SW1Accueil.htm",
                             "WebSiteFormation/Formation/BaseSavoir/SW1AccueilComplet.htm",
                             "WebSiteFormation/Stabilite/Aide/Accueil.htm"}) {
        EXPECT_TRUE(written.contains(QString::fromLatin1(file))) << file;
        EXPECT_TRUE(QFileInfo(ProgramPath(QString::fromLatin1(file))).size() > 0) << file;
    }
    EXPECT_FALSE(written.contains(QStringLiteral("resources.cmake")));
}
