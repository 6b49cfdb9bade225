// The document store's rules without a server: the root forms, version names and their safe
// pieces, the paths read back from the log, the archive with hostile entries and its bounds,
// and the transfer log window's texts and sorts.
#include "contacts/documents/document_archive.h"
#include "contacts/documents/document_store.h"
#include "contacts/documents/document_transfer.h"
#include "contacts/documents/form_ftp_log_logic.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/shell_services.h"
#include "shared_windows/user_output_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

using namespace quorvane;
using namespace quorvane::contacts;

namespace
{

// One root as typed and what reading it must give. Fields that do not apply to the expected road
// stay empty and are not compared.
struct RootCase {
    const char* root;
    StoreRoad road;
    // Compared with shareFolder on a share and with host on FTP, so one column serves both roads.
    const char* hostOrFolder;
    const char* folderPath;
    const char* storedName; // of DocumentsA/v.zip
};

// Takes each root through the full circle: read it, build the target of a version, then resolve
// the stored name again with the same root.
TEST(DocumentStoreRoot, EveryFormOfTheRoot)
{
    // Blank roots give no road, and slashes in either direction, with or without a last one, must
    // agree. A bare host keeps "/" as its folder, while "host/docs/" gives "docs/" with no leading
    // slash. Share names keep the separators of the root as typed, so "C:\docs" stores backslashes
    // although its folder reads "C:/docs/".
    const RootCase cases[] = {
        {"", StoreRoad::None, "", "", ""},
        {"   ", StoreRoad::None, "", "", ""},
        {"\\\\srv\\docs", StoreRoad::Share, "//srv/docs/", "", "\\\\srv\\docs\\DocumentsA\\v.zip"},
        {"C:\\docs", StoreRoad::Share, "C:/docs/", "", "C:\\docs\\DocumentsA\\v.zip"},
        {"/mnt/docs", StoreRoad::Share, "/mnt/docs/", "", "/mnt/docs/DocumentsA/v.zip"},
        {"/mnt/docs/", StoreRoad::Share, "/mnt/docs/", "", "/mnt/docs/DocumentsA/v.zip"},
        {"host", StoreRoad::Ftp, "host", "/", "/DocumentsA/v.zip"},
        {"host/", StoreRoad::Ftp, "host", "/", "/DocumentsA/v.zip"},
        {"host\\docs", StoreRoad::Ftp, "host", "docs/", "docs/DocumentsA/v.zip"},
        {"host/docs/", StoreRoad::Ftp, "host", "docs/", "docs/DocumentsA/v.zip"},
        {"host/a/b", StoreRoad::Ftp, "host", "a/b/", "a/b/DocumentsA/v.zip"},
    };
    for (const RootCase& c : cases) {
        // Adds the root to any failure message, since all the cases share the same assertion
        // lines.
        SCOPED_TRACE(c.root);
        const StoreRoot r = StoreRoot::read(QString::fromUtf8(c.root));
        EXPECT_EQ(r.road, c.road);
        if (r.road == StoreRoad::Share) {
            EXPECT_EQ(r.shareFolder, QString::fromUtf8(c.hostOrFolder));
        }
        if (r.road == StoreRoad::Ftp) {
            EXPECT_EQ(r.host, QString::fromUtf8(c.hostOrFolder));
            EXPECT_EQ(r.folderPath, QString::fromUtf8(c.folderPath));
        }
        // Without a road there is no version target to compare.
        if (r.road == StoreRoad::None)
            continue;
        const VersionTarget t =
            VersionTargetOf(r, QStringLiteral("DocumentsA"), QStringLiteral("v.zip"));
        EXPECT_EQ(t.storedName, QString::fromUtf8(c.storedName));
        // Every version sent is found again by the same root, with no "//".
        if (r.road == StoreRoad::Ftp) {
            EXPECT_EQ(RemotePathOf(r, t.storedName), t.storedName);
            EXPECT_FALSE(RemotePathOf(r, t.storedName).contains(QLatin1String("//")));
        } else {
            // A drive letter names no folder here: nothing is read or written through it.
            EXPECT_EQ(SharePathOf(r, t.storedName),
                      QDir::isAbsolutePath(r.shareFolder) ? t.localPath : QString());
        }
    }
}

// Stored names can outlive the root they were written under, so these cases resolve names that the
// current root did not produce.
TEST(DocumentStoreRoot, StoredNamesReadBack)
{
    const StoreRoot moved = StoreRoot::read(QStringLiteral("host/new/place"));
    // The store's folder changed after the upload: the type folder and name follow it.
    EXPECT_EQ(RemotePathOf(moved, QStringLiteral("old/DocumentsA/v.zip")),
              QStringLiteral("new/place/DocumentsA/v.zip"));
    // With a single folder before the file name there is nothing to move under the new root, and
    // the name comes back as stored.
    EXPECT_EQ(RemotePathOf(moved, QStringLiteral("other/v.zip")), QStringLiteral("other/v.zip"));
    // A name that climbs with ".." resolves to an empty path, as an empty name does on the next
    // line.
    EXPECT_EQ(RemotePathOf(moved, QStringLiteral("../etc/v.zip")), QString());
    EXPECT_EQ(RemotePathOf(moved, QString()), QString());

    const StoreRoot share = StoreRoot::read(QStringLiteral("/mnt/docs"));
    EXPECT_EQ(SharePathOf(share, QStringLiteral("/mnt/docs/DocumentsA/v.zip")),
              QStringLiteral("/mnt/docs/DocumentsA/v.zip"));
    // On a share a stored name must lie under the share's folder; an absolute path elsewhere gives
    // an empty result.
    EXPECT_EQ(SharePathOf(share, QStringLiteral("/etc/passwd")), QString());
    // This one begins with the share's folder but leaves it through "..", so comparing the start
    // of the text is not enough.
    EXPECT_EQ(SharePathOf(share, QStringLiteral("/mnt/docs/../etc/passwd")), QString());
    // "/mnt/docsx" begins with the same letters as "/mnt/docs" but is another folder, so the match
    // has to end at a separator.
    EXPECT_EQ(SharePathOf(share, QStringLiteral("/mnt/docsx/v.zip")), QString());
}

TEST(DocumentVersionName, PiecesAreMadeSafe)
{
    // A fixed moment makes the name predictable: 4 March 2026 at 15:06:07 is written
    // 20260304150607.
    const QDateTime stamp(QDate(2026, 3, 4), QTime(15, 6, 7));
    // Spaces, accents and apostrophes are legal in file names and must survive the cleaning.
    EXPECT_EQ(VersionFileName({QStringLiteral("ACME"), QStringLiteral("Documents A"), stamp,
                               QStringLiteral("00123"), QStringLiteral("Zoé O'Neil")}),
              QStringLiteral("ACME[Documents A]20260304150607_00123_by_Zoé O'Neil.zip"));
    // Separators, a colon and ".." are spread over four of the pieces, so cleaning just one of
    // them would fail the checks below.
    const QString hostile = VersionFileName({QStringLiteral("A/B"), QStringLiteral("..\\x"), stamp,
                                             QStringLiteral("1:2"), QStringLiteral("../../root")});
    EXPECT_FALSE(hostile.contains(QLatin1Char('/')));
    EXPECT_FALSE(hostile.contains(QLatin1Char('\\')));
    EXPECT_FALSE(hostile.contains(QLatin1String("..")));
    EXPECT_FALSE(hostile.contains(QLatin1Char(':')));

    // A local session is enough here because TypeFolder takes it as an argument. The two name
    // lists are matched by index: the type is looked up in the first and its folder comes from the
    // second.
    core::SessionState s;
    s.ContactTypeNames[80] = QStringLiteral("Fichiers");
    s.ContactTypeNamesFr[80] = QStringLiteral("DocumentsA");
    s.ContactTypeNames[81] = QStringLiteral("Bad");
    s.ContactTypeNamesFr[81] = QStringLiteral("../up");
    EXPECT_EQ(TypeFolder(s, QStringLiteral("Fichiers")), QStringLiteral("DocumentsA"));
    // The lookup is case-sensitive, and an unknown type gives an empty folder.
    EXPECT_EQ(TypeFolder(s, QStringLiteral("fichiers")), QString());
    // The two dots and the slash of "../up" each become an underscore, which makes three before
    // "up".
    EXPECT_EQ(TypeFolder(s, QStringLiteral("Bad")), QStringLiteral("___up"));
}

TEST(DocumentWorkFolder, MadeForItsOwnerOnly)
{
    // The program folder is process-wide, so the test points it at a temporary folder and clears
    // it again at the end.
    QTemporaryDir program;
    core::SetProgramFolder(program.path());
    const QString folder = WorkFolder(QStringLiteral("../ACME"));
    ASSERT_FALSE(folder.isEmpty());
    // The team name is cleaned like the pieces of a version name: "../ACME" becomes "___ACME" and
    // stays below the program folder.
    EXPECT_EQ(folder, program.path() + QStringLiteral("/___ACME/Downloads/"));
    // The mask keeps just the read bits of group and others, so the owner's own rights do not
    // affect the comparison.
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    core::SetProgramFolder(QString());
}

// An archive written entry by entry, as another program may have written it.
void writeArchive(const QString& path, const QList<QPair<QString, QByteArray>>& entries)
{
    QuaZip zip(path);
    // A fatal assertion needs a function returning void, and it leaves this helper alone: the
    // calling test carries on.
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    for (const auto& [name, bytes] : entries) {
        QuaZipFile f(&zip);
        // The entry name goes in as given, which lets the tests store names such as "../x".
        ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
        f.write(bytes);
        // An archive has one entry open for writing at a time, so each is closed before the next
        // begins.
        f.close();
    }
    zip.close();
}

// Gives each test its own temporary folder, removed with the fixture, so archives of the same name
// cannot collide between tests.
class DocumentArchive : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
};

TEST_F(DocumentArchive, OneFileUnderItsBareNameRoundTrips)
{
    QByteArray bytes(300000, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7919 % 251);
    // The accent, space, apostrophe and "#" check that the name survives being written to the
    // archive and read back.
    QFile source(path(QStringLiteral("Rapport d'été #1.doc")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(bytes);
    // Closing flushes the bytes to disk before the archiver opens the file by its path.
    source.close();
    // The source is given by its full path, yet the listing below must show the file name alone.
    ASSERT_EQ(ZipOneFile(path(QStringLiteral("w.zip")), source.fileName()), ArchiveCode::Ok);
    EXPECT_EQ(QFileInfo(path(QStringLiteral("w.zip"))).permissions() & QFileDevice::ReadOther,
              QFileDevice::Permissions());
    QStringList names;
    ASSERT_EQ(ListArchive(path(QStringLiteral("w.zip")), names), ArchiveCode::Ok);
    EXPECT_EQ(names, QStringList{QStringLiteral("Rapport d'été #1.doc")});
    // The target folder is created before unpacking, as the other unpacking test also does.
    QDir().mkpath(path(QStringLiteral("out")));
    QStringList written;
    ASSERT_EQ(UnzipFlat(path(QStringLiteral("w.zip")), path(QStringLiteral("out")), written),
              ArchiveCode::Ok);
    // Fatal because first() on an empty list is undefined.
    ASSERT_EQ(written.size(), 1);
    QFile back(written.first());
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), bytes);
    // The unpacked file must carry no execute bit for anyone and no read bit for others.
    EXPECT_EQ(back.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                    QFileDevice::ExeOther | QFileDevice::ReadOther),
              QFileDevice::Permissions());

    // A source that does not exist is reported by a code of its own.
    EXPECT_EQ(ZipOneFile(path(QStringLiteral("x.zip")), path(QStringLiteral("none"))),
              ArchiveCode::SourceUnreadable);
}

TEST_F(DocumentArchive, HostileEntriesLandInsideTheFolder)
{
    // Six entries go in and four files come out: the folder entry "dir/" and the bare ".." leave
    // nothing to write.
    writeArchive(path(QStringLiteral("h.zip")), {{QStringLiteral("../x"), "1"},
                                                 {QStringLiteral("/etc/abs"), "2"},
                                                 {QStringLiteral("a/b"), "3"},
                                                 {QStringLiteral("dir/"), ""},
                                                 {QStringLiteral("..\\..\\win"), "4"},
                                                 {QStringLiteral(".."), "5"}});
    const QString out = path(QStringLiteral("work"));
    QDir().mkpath(out);
    QStringList written;
    ASSERT_EQ(UnzipFlat(path(QStringLiteral("h.zip")), out, written), ArchiveCode::Ok);
    QStringList names;
    for (const QString& w : written)
        names << QFileInfo(w).fileName();
    // Each file keeps the last piece of its entry name, in archive order, with backslashes counted
    // as separators too: "..\..\win" becomes "win".
    EXPECT_EQ(names, (QStringList{"x", "abs", "b", "win"}));
    for (const QString& w : written)
        EXPECT_EQ(QFileInfo(w).absolutePath(), QDir(out).absolutePath());
    // Followed literally from "work", "../x" would have landed here, one folder up.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("x"))));
}

TEST_F(DocumentArchive, BoundsAndBrokenArchives)
{
    QList<QPair<QString, QByteArray>> many;
    // The entries are empty, so their number alone must trip the default limits.
    for (int i = 0; i < 10000; ++i)
        many.append({QStringLiteral("f%1").arg(i), QByteArray()});
    writeArchive(path(QStringLiteral("many.zip")), many);
    QStringList names;
    QStringList written;
    EXPECT_EQ(ListArchive(path(QStringLiteral("many.zip")), names), ArchiveCode::TooManyEntries);
    EXPECT_EQ(UnzipFlat(path(QStringLiteral("many.zip")), dir.path(), written),
              ArchiveCode::TooManyEntries);
    // The count is refused before the first file is written, so no partial result is left.
    EXPECT_TRUE(written.isEmpty());

    // Expands past the byte bound (the bound lowered so the fixture stays small).
    writeArchive(path(QStringLiteral("bomb.zip")),
                 {{QStringLiteral("a"), QByteArray(1 << 20, 'a')},
                  {QStringLiteral("b"), QByteArray(1 << 20, 'b')}});
    // Each entry is 1048576 bytes and would fit alone; together they make 2097152, past 1500000.
    // This shows that the bound applies to the running total, and the limit of 10 entries stays
    // out of play.
    const ArchiveLimits small{.maxEntries = 10, .maxBytes = 1500000};
    EXPECT_EQ(UnzipFlat(path(QStringLiteral("bomb.zip")), dir.path(), written, small),
              ArchiveCode::TooLarge);

    QFile junk(path(QStringLiteral("junk.zip")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not an archive");
    junk.close();
    // Text that is no archive at all must give an error code and not an empty listing.
    EXPECT_EQ(ListArchive(junk.fileName(), names), ArchiveCode::ArchiveUnreadable);
    EXPECT_FALSE(DocumentArchiveDescription(ArchiveCode::ArchiveUnreadable).isEmpty());
}

TEST(TransferLogTexts, CaptionReportTitleAndWording)
{
    // The team's 4 characters plus 12 put the cut at position 16, where "00123" begins.
    const QString number = QStringLiteral("ACME DocumentsA 00123");
    const QString fr = ftp_log::Caption(QStringLiteral("ACME"), number, QStringLiteral("FRENCH"));
    EXPECT_EQ(fr, QStringLiteral("Téléchargements pour le document 00123"));
    // The title differs from the caption just in its first word, whose accents are dropped.
    EXPECT_EQ(ftp_log::ReportTitle(fr), QStringLiteral("Telechargements pour le document 00123"));
    const QString en = ftp_log::Caption(QStringLiteral("ACME"), number, QStringLiteral("ENGLISH"));
    EXPECT_EQ(ftp_log::ReportTitle(en), QStringLiteral("Uploads and Downloads for document 00123"));

    EXPECT_EQ(ftp_log::OperationText("Upload", "DocumentsA", "FRENCH"), QStringLiteral("Envoyer"));
    EXPECT_EQ(ftp_log::OperationText("Download", "DocumentsA", "FRENCH"),
              QStringLiteral("Recevoir"));
    EXPECT_EQ(ftp_log::OperationText("Download", "DocumentsA", "ENGLISH"),
              QStringLiteral("Download"));
    // A contact type that does not begin with "Document" keeps the stored word even in French.
    EXPECT_EQ(ftp_log::OperationText("Upload", "Clients", "FRENCH"), QStringLiteral("Upload"));
    // The seconds are dropped and the single space between day and time becomes two.
    EXPECT_EQ(ftp_log::DateTimeText("2006-06-14 10:35:20"), QStringLiteral("2006-06-14  10:35"));

    const QDateTime when(QDate(2006, 6, 14), QTime(10, 35, 20));
    // The French question turns the stored status into a participle, "envoyé", unlike the
    // infinitive "Envoyer" shown in the grid.
    EXPECT_EQ(ftp_log::FetchQuestion("Upload", "Zoé", when, "FRENCH"),
              QStringLiteral("Voulez-vous vraiment recevoir ce document tel qu'il été envoyé par "
                             "Zoé le 2006-06-14 à 10:35 ?"));
    // In English the status goes in as stored, so the "ed" of "Downloaded" comes from the text
    // placed after it.
    EXPECT_EQ(ftp_log::FetchQuestion("Download", "Zoé", when, "ENGLISH"),
              QStringLiteral("Do you really want to download this document as it was Downloaded "
                             "by Zoé on 2006-06-14 at 10:35 ?"));
}

// A broken archive: its description is shown and nothing is opened.
TEST_F(DocumentArchive, NothingIsOpenedAfterAFailedListing)
{
    QStringList shown;
    QStringList opened;
    // Both handlers are process-wide and capture local lists by reference, so they must be cleared
    // before the test returns. Replacing them also keeps the test from showing a message box or
    // starting a program.
    core::SetMessageHandler([&](const core::MessageRequest& r) {
        shown.append(r.text);
        return core::MsgAnswer::Ok;
    });
    core::SetUrlOpener([&](const QUrl& url) {
        opened.append(url.toLocalFile());
        return true;
    });
    QFile junk(path(QStringLiteral("DownloadWorkFile.zip")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The content begins with the letters of a zip signature but has no archive structure behind
    // them.
    junk.write("PK broken");
    junk.close();
    EXPECT_FALSE(UnzipAndOpen(junk.fileName(), dir.path() + QLatin1Char('/')));
    // Exactly one message is expected, with the same text that the archive code's description
    // gives.
    EXPECT_EQ(shown, QStringList{DocumentArchiveDescription(ArchiveCode::ArchiveUnreadable)});
    EXPECT_TRUE(opened.isEmpty());
    // A whole archive: the entry listed last, as this unzip wrote it.
    writeArchive(path(QStringLiteral("ok.zip")),
                 {{QStringLiteral("a.txt"), "a"}, {QStringLiteral("../b.txt"), "b"}});
    EXPECT_TRUE(UnzipAndOpen(path(QStringLiteral("ok.zip")), dir.path() + QLatin1Char('/')));
    // Just one of the two files is opened. Its entry was "../b.txt", so the path also shows that
    // it was unpacked inside the folder.
    EXPECT_EQ(opened, QStringList{path(QStringLiteral("b.txt"))});
    core::SetMessageHandler({});
    core::SetUrlOpener({});
}

TEST(TransferLogTexts, ReportFileName)
{
    // ReportFilePath is not given the team, so the "ACME - " at the front of the expected name
    // relies on the current session.
    core::Session().CurrentTeam = QStringLiteral("ACME");
    const QString title = ftp_log::ReportTitle(ftp_log::Caption(
        QStringLiteral("ACME"), QStringLiteral("ACME DocumentsA 00123"), QStringLiteral("FRENCH")));
    EXPECT_EQ(
        QFileInfo(shared_windows::ReportFilePath(QStringLiteral("/tmp/r/"), title)).fileName(),
        QStringLiteral("ACME - Telechargements pour le document 00123.htm"));
    // The session is shared by the whole process; resetting it keeps the team from leaking into
    // later tests.
    core::ResetSession();
}

TEST(TransferLogTexts, HeadingClicksAlternateWithTieBreaks)
{
    ftp_log::SortState s; // after a load: the date, descending
    // The field is already the sorted one and descending, so the click turns it ascending; the
    // same click again turns it back.
    s = ftp_log::HeadingClicked(s, QStringLiteral("FollowUpDate"));
    EXPECT_FALSE(s.descending);
    EXPECT_EQ(ftp_log::SortKeys(s).text(), QStringLiteral("FollowUpDate ASC, ReferredToName ASC"));
    s = ftp_log::HeadingClicked(s, QStringLiteral("FollowUpDate"));
    EXPECT_TRUE(s.descending);
    // A different field starts ascending, although the state before it was descending.
    s = ftp_log::HeadingClicked(s, QStringLiteral("ReferredToName"));
    // Away from the date the tie-break is the last update, newest first.
    EXPECT_EQ(ftp_log::SortKeys(s).text(),
              QStringLiteral("ReferredToName ASC, LastUpdatedDate DESC"));
}

} // namespace
