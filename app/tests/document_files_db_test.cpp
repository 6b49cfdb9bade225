// Document files on a real engine and a real FTP server: a person creates a document contact,
// uploads a file, downloads it, opens the transfer log and fetches the first version; the log's
// flags and cuts; and every failure with its message, no log row and the previous version kept.
#include "contacts/contacts_module.h"
#include "contacts/documents/document_log.h"
#include "contacts/documents/document_store.h"
#include "contacts/documents/form_ftp_log.h"
#include "contacts/window/contacts_form.h"
#include "core/data/database_probe.h"
#include "core/data/sql_data_server.h"
#include "core/testing/ftp_test_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/values/deployment_settings.h"
#include "core/values/password_protection.h"
#include "core/values/rights_string.h"
#include "core/values/shell_services.h"
#include "followups/followups_module.h"
#include "shared_windows/tests/test_window_host.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

using namespace quorvane;
using namespace quorvane::contacts;
using quorvane::testing::FtpTestServer;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;
using namespace std::chrono_literals;

namespace
{

// The team name begins each contact number, as in "ACME DocumentsA 00123", and the report's file
// name, so the numbers written out in the tests depend on it.
const QString kTeam = QStringLiteral("ACME");
const QString kKey =
    QStringLiteral("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");

// A message handler is a plain function and cannot reach the fixture, so the lines sit in a static
// list. SetUp empties it, captureLog fills it while the test runs, and TearDown searches it.
QStringList& logLines()
{
    static QStringList lines;
    return lines;
}

// The handler that was in place before the test's own. captureLog passes each line on to it and
// TearDown puts it back. It is null until the first SetUp stores the value that
// qInstallMessageHandler returns.
QtMessageHandler& previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

// Every line the program logs is kept for the password check, and still printed.
void captureLog(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    logLines().append(text);
    // captureLog is already installed when SetUp stores the former handler, so a line logged by
    // another thread in between can still find null here. Such a line is kept but not printed.
    if (previousHandler())
        previousHandler()(type, context, text);
}

// Each test gets its own database, FTP server and folder of files to send. Questions and opened
// files are recorded in messages and opened instead of reaching a person. The tests press the
// windows' own buttons, then compare three places that must agree: the messages shown, the rows of
// the transfer log and the files in the store.
class DocumentFiles : public quorvane::testing::SharedWindowsFixture
{
protected:
    void SetUp() override
    {
        SharedWindowsFixture::SetUp();
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        contacts::RegisterModule(registry);
        followups::RegisterModule(registry);
        db = std::make_unique<TestDatabase>();
        QString rights = core::WithRightsChar(core::NewTeamAdministratorRights(), 80, 127);
        ASSERT_TRUE(
            SessionBuilder(*db).team(kTeam).user(QStringLiteral("JDOE")).rights(rights).logIn());
        // The apostrophe goes into the ReferredToName column and into the fetch question, and both
        // are compared with the full name later, so a quoting mistake on either road would show.
        core::Session().UserFullName = QStringLiteral("Jeanne O'Doe");
        core::DeploymentSettings::instance().set(QStringLiteral("CredentialKey"), kKey);
        ASSERT_TRUE(ftp.start());
        // The folder carries the contact type's name, which is where uploads of that type go. An
        // upload whose root has no such folder fails, as the "missing type folder" case below
        // shows.
        ftp.folder(QStringLiteral("DocumentsA"));
        useFtp(ftp.port(), QString::fromLatin1(FtpTestServer::kPassword));
        // Short limits, so that the case whose server accepts a connection and then stays mute
        // ends within seconds.
        const core::FtpLimits quick{2000ms, 2000ms, 1, 2s};
        SetDocumentFtpLimitsForTests(&quick);
        // Stands in for the desktop's file opening. Returning true reports the file as opened, and
        // the recorded path lets a test read what was received.
        core::SetUrlOpener([this](const QUrl& url) {
            opened.append(url.toLocalFile());
            return true;
        });
        // The examine question is answered No, every other question Yes.
        core::SetMessageHandler([this](const core::MessageRequest& r) {
            messages.push_back(r);
            if (r.buttons != core::MsgButtons::YesNo)
                return core::MsgAnswer::Ok;
            return r.text.startsWith(QStringLiteral("Do you want to examine"))
                       ? core::MsgAnswer::No
                       : core::MsgAnswer::Yes;
        });
        // Emptied before the handler goes in, so each test answers only for its own lines. What
        // the set-up above logged is not captured.
        logLines().clear();
        previousHandler() = qInstallMessageHandler(&captureLog);
    }
    void TearDown() override
    {
        // Taken out before the list is read, so nothing can be appended while the loop walks it,
        // and the lines of the tear-down itself are not collected.
        qInstallMessageHandler(previousHandler());
        for (const QString& line : logLines())
            EXPECT_FALSE(line.contains(QString::fromLatin1(FtpTestServer::kPassword)))
                << line.toStdString();
        SetDocumentFtpPortForTests(0);
        SetDocumentFtpLimitsForTests(nullptr);
        core::SetUrlOpener({});
        // The windows go first, then this thread's connections and the session's data server, and
        // only then the database, so that nothing still uses it when it is destroyed.
        SharedWindowsFixture::TearDown();
        core::SqlDataServer::closeThreadConnections();
        core::Session().dataServer.reset();
        db.reset();
        core::DeploymentSettings::instance().clear();
    }

    // Points the session at a server. The password is stored only in its protected form, and the
    // port is given apart because the root holds just the host and an optional path. Tests call it
    // again while a card is open, and the card's next transfer goes to the new server.
    void useFtp(int port, const QString& password,
                const QString& root = QStringLiteral("127.0.0.1/"))
    {
        core::Session().DocFtpRootURL = root;
        core::Session().DocFtpUserID = QString::fromLatin1(FtpTestServer::kUser);
        core::Session().DocFtpPassword = core::ProtectCredential(password);
        SetDocumentFtpPortForTests(port);
    }

    // Writing the same name again replaces the content, which is how a test makes a second version
    // of one document. The file lies in the fixture's temporary folder and goes away with it.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = files.path() + QLatin1Char('/') + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }

    // Opens the contact window, chooses the document type and adds a contact through the number
    // dialog. Returns null when the window does not open, so callers assert on the result before
    // using it.
    ContactsForm* newDocument()
    {
        auto* form = qobject_cast<ContactsForm*>(host->ShowChildWindow("ContactsForm"));
        if (!form)
            return nullptr;
        form->activate();
        auto* types = form->findChild<QComboBox*>("ComboContactType");
        // The list shows the type with a leading space, and findText compares the whole entry, so
        // the space is part of the search. The stored ContactType has none.
        const int documents = types->findText(QStringLiteral(" DocumentsA"));
        EXPECT_GE(documents, 0);
        form->ComboContactType_Click(documents);
        // Queued before the click because the number dialog is modal: the click on cmdNewContact
        // returns only once the dialog has closed, and this timer fires inside the dialog's own
        // event loop. Queued after the click, it would never get to run.
        QTimer::singleShot(0, [&]() {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_TRUE(dialog);
            dialog->findChild<QPushButton*>("CmdNoSuivant")->click();
            dialog->findChild<QPushButton*>("cmdAccept")->click();
        });
        form->findChild<QPushButton*>("cmdNewContact")->click();
        return form;
    }

    // The file dialog as a person fills it: the path typed into its name box, then Enter.
    void upload(ContactsForm* form, const QString& path)
    {
        // As in newDocument, the work is queued first and runs inside the modal dialog. It finds
        // the name box by its object name, which exists only in Qt's own file dialog and not in
        // the platform's native one.
        QTimer::singleShot(0, [path]() {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_TRUE(name);
            // The person goes to the file's folder, then types its name key by key (accented
            // letters too, which keyClicks cannot send).
            dialog->setDirectory(QFileInfo(path).absolutePath());
            // A line edit inserts the text an event carries, not its key code, so one key code
            // serves for every character, "é" and "#" included.
            for (const QChar c : QFileInfo(path).fileName()) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(name, &press);
                QCoreApplication::sendEvent(name, &release);
            }
            const QString typed = name->text();
            auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
            ASSERT_TRUE(buttons);
            buttons->button(QDialogButtonBox::Open)->click();
            // An accepted dialog is hidden once the click returns. One still visible has refused
            // the name, and its event loop would keep the cmdUpload click below from ever
            // returning.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the file dialog stayed open on " << typed.toStdString()
                              << " enabled " << buttons->button(QDialogButtonBox::Open)->isEnabled()
                              << " focus " << name->hasFocus();
                dialog->reject(); // never left open on a failed test
            }
        });
        form->findChild<QPushButton*>("cmdUpload")->click();
    }

    // Counts the transfer rows only. Other follow-ups of the same contact have another subject and
    // are left out.
    int logRows(const QString& contactNumber)
    {
        return db->probe().count("FollowUps", "ContactNumber = ? AND FollowUpSubject = ?",
                                 {contactNumber, QString::fromUtf8(kTransferLogSubject)});
    }
    // A file that cannot be opened gives an empty array, so a comparison with the expected bytes
    // fails instead of stopping the test.
    QByteArray readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::unique_ptr<TestDatabase> db;
    FtpTestServer ftp;
    QTemporaryDir files;
    // The local paths handed to the opener, in order. Tests clear it before a transfer, so that a
    // size of one means this transfer opened exactly one file.
    QStringList opened;
};

// Works on the log directly, without a window. The five calls are upload v1, two downloads, upload
// v2 and a fetch of v1, and only the fourth row may end with LastFollowUp set.
TEST_F(DocumentFiles, FlagsMarkTheCurrentVersionAndFetchesNeverCount)
{
    DocumentLog log(core::Session());
    const QString number = QStringLiteral("ACME DocumentsA 00123");
    // A contact without rows is a query that succeeded with no version, which must stay distinct
    // from a query that failed.
    EXPECT_TRUE(log.newest(number).queried);
    EXPECT_FALSE(log.newest(number).version);
    ASSERT_TRUE(log.logUpload(number, {"docs/DocumentsA/v1.zip", 10, "a.doc"}));
    ASSERT_TRUE(log.logDownload(number, *log.newest(number).version));
    ASSERT_TRUE(log.logDownload(number, *log.newest(number).version));
    ASSERT_TRUE(log.logUpload(number, {"docs/DocumentsA/v2.zip", 20, "a.doc"}));
    ASSERT_TRUE(log.logFetch(number, {"docs/DocumentsA/v1.zip", 10, "a.doc"}));
    // The five rows may all be written within one second, so their dates could not order them.
    // RecordID gives the order of the calls, which the indexes below rely on.
    const core::Recordset rs = db->probe().rows(
        "SELECT Status, LastFollowUp, FollowUpText, ContactType, ReferredToName FROM FollowUps "
        "WHERE ContactNumber = ? ORDER BY RecordID",
        {number});
    ASSERT_EQ(rs.rowCount(), 5);
    const int flags[] = {0, 0, 0, 1, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rs.value(i, "LastFollowUp").toInteger(), flags[i]) << i;
    // A fetch is stored with the Status "Download", so its row is told from a version by the flags
    // and not by a status of its own.
    EXPECT_EQ(rs.value(4, "Status").toText(), QStringLiteral("Download"));
    EXPECT_EQ(rs.value(0, "ContactType").toText(), QStringLiteral("DocumentsA"));
    EXPECT_EQ(rs.value(0, "ReferredToName").toText(), QStringLiteral("Jeanne O'Doe"));
    // The fetch of v1 is the last row written, yet the newest version is still v2 with its size of
    // 20.
    EXPECT_EQ(log.newest(number).version->storedName, QStringLiteral("docs/DocumentsA/v2.zip"));
    EXPECT_EQ(log.newest(number).version->size, 20);

    // Long texts are trimmed and cut to their columns.
    const QString other = QStringLiteral("ACME DocumentsA 00124");
    // The text is two spaces and 600 letters. Trimmed first and then cut, it keeps 500 letters;
    // cut first, it would keep only 498. The file name goes from 300 letters to 250.
    ASSERT_TRUE(
        log.logUpload(other, {QStringLiteral("  ") + QString(600, 'n'), 1, QString(300, 'f')}));
    const core::Recordset cut = db->probe().rows(
        "SELECT FollowUpText, IncludedFileName FROM FollowUps WHERE ContactNumber = ?", {other});
    EXPECT_EQ(cut.value(0, "FollowUpText").toText(), QString(500, 'n'));
    EXPECT_EQ(cut.value(0, "IncludedFileName").toText(), QString(250, 'f'));
}

// The whole road through the windows, by FTP and through a shared folder.
TEST_F(DocumentFiles, PersonUploadsDownloadsAndFetchesTheFirstVersion)
{
    QTemporaryDir share;
    QDir(share.path()).mkpath(QStringLiteral("DocumentsA"));
    // Only the root differs between the two passes: a host name leads to the FTP server, a folder
    // path to the share. Each pass creates its own contact, so the row counts start again from
    // zero.
    for (const bool byFtp : {true, false}) {
        SCOPED_TRACE(byFtp ? "ftp" : "share");
        if (!byFtp)
            core::Session().DocFtpRootURL = share.path();
        ContactsForm* form = newDocument();
        ASSERT_TRUE(form);
        // The versions differ in both length and letter, so receiving the wrong one, or a
        // shortened one, cannot pass for the right one.
        const QByteArray first(1500, 'a');
        const QByteArray second(2049, 'b');
        const QString file = QStringLiteral("Budget d'été #2 [v].xls");
        upload(form, writeFile(file, first));
        // The upload puts the file's name on the card as the contact's name. If it does not, the
        // messages shown so far are printed to explain why.
        EXPECT_EQ(form->findChild<QLineEdit*>("TxtContactName(0)")->text(), file)
            << texts().join(QLatin1Char('|')).toStdString();
        const QString number = form->logic().TxtContactNumber;
        ASSERT_FALSE(number.isEmpty());
        // The card was saved before its log row took the number.
        EXPECT_EQ(db->probe().count("Contacts", "ContactNumber = ?", {number}), 1);
        EXPECT_EQ(logRows(number), 1);
        QTest::qWait(1100); // the log's order below needs the versions' own seconds
        upload(form, writeFile(file, second));
        EXPECT_EQ(logRows(number), 2);
        const QString storeFolder = byFtp ? ftp.home() : share.path();
        // Two files prove that the second upload was stored beside the first and did not overwrite
        // it.
        EXPECT_EQ(QDir(storeFolder + QStringLiteral("/DocumentsA")).entryList(QDir::Files).size(),
                  2);

        opened.clear();
        form->findChild<QPushButton*>("cmdDownload")->click();
        ASSERT_EQ(opened.size(), 1) << texts().join('|').toStdString();
        EXPECT_EQ(QFileInfo(opened.first()).fileName(), file);
        EXPECT_EQ(readAll(opened.first()), second);
        EXPECT_EQ(logRows(number), 3);

        form->findChild<QPushButton*>("cmdFTPlog")->click();
        auto* log = qobject_cast<FormFTPlog*>(host->FindChildWindow("FormFTPlog"));
        ASSERT_TRUE(log);
        EXPECT_TRUE(
            log->windowTitle().startsWith(QStringLiteral("Uploads and Downloads for document ")));
        auto* grid = log->findChild<QTableView*>("gridFTPlog");
        ASSERT_EQ(grid->model()->rowCount(), 3);
        EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(),
                  QStringLiteral("Date and Time"));
        // The oldest row is the first upload; a click on it fetches that version.
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grid->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
        // The log loads newest first, so one click on the date heading turns it to oldest first.
        // Only the first upload needs a second of its own for this: the second upload and the
        // download may share theirs.
        EXPECT_EQ(grid->model()->index(0, 2).data().toString(), QStringLiteral("Upload"));
        opened.clear();
        messages.clear();
        const QRect firstRow = grid->visualRect(grid->model()->index(0, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, firstRow.center());
        // The file may arrive after the click has returned, so the check keeps the event loop
        // running for up to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!opened.isEmpty(), 10000);
        EXPECT_EQ(readAll(opened.first()), first);
        ASSERT_FALSE(messages.empty());
        EXPECT_TRUE(messages.front().text.startsWith(
            QStringLiteral("Do you really want to download this document as it was Uploaded by "
                           "Jeanne O'Doe on ")));
        // The fetch writes a fourth row, and the open log window shows it without being opened
        // again.
        EXPECT_EQ(logRows(number), 4);
        EXPECT_EQ(grid->model()->rowCount(), 4);
        // The fetch is no version: the card still downloads the newest one.
        DocumentLog rows(core::Session());
        EXPECT_TRUE(rows.newest(number).version->storedName.contains(QStringLiteral("DocumentsA")));
        opened.clear();
        form->findChild<QPushButton*>("cmdDownload")->click();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(readAll(opened.first()), second);
        host->CloseChildWindow(log);
        host->CloseChildWindow(form);
        // Runs the deletions that closing left queued. No event loop turns between the passes, so
        // without this the next pass could meet the old windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Two versions sent within one second: the second takes the next second's name, and both stay.
TEST_F(DocumentFiles, AVersionNeverReplacesAnother)
{
    QTemporaryDir share;
    QDir(share.path()).mkpath(QStringLiteral("DocumentsA"));
    for (const QString& root : {QStringLiteral("127.0.0.1/"), share.path()}) {
        SCOPED_TRACE(root.toStdString());
        core::Session().DocFtpRootURL = root;
        ContactsForm* form = newDocument();
        ASSERT_TRUE(form);
        // The two uploads follow each other without a wait, unlike in the test above, so that both
        // can fall in the same second.
        upload(form, writeFile(QStringLiteral("same.txt"), "one"));
        upload(form, writeFile(QStringLiteral("same.txt"), "two"));
        const QString store = root.startsWith(QLatin1Char('/')) ? share.path() : ftp.home();
        EXPECT_EQ(logRows(form->logic().TxtContactNumber), 2);
        host->CloseChildWindow(form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Each root has its own store and receives one contact's two uploads, so the count is two
        // in both passes and does not add up.
        EXPECT_EQ(QDir(store + QStringLiteral("/DocumentsA")).entryList(QDir::Files).size(), 2);
    }
}

// The log in French: caption, headings, the operation reworded, heading sorts with their
// colours and tie-breaks, and the report's file.
TEST_F(DocumentFiles, TheLogInFrenchSortsAndReports)
{
    core::Session().UiLanguage = QStringLiteral("FRENCH");
    const QString number = QStringLiteral("ACME DocumentsA 00123");
    for (const char* who : {"Zoé", "Anne"}) {
        core::Session().UserFullName = QString::fromUtf8(who);
        ASSERT_TRUE(
            DocumentLog(core::Session()).logUpload(number, {"DocumentsA/v.zip", 5, "a.doc"}));
    }
    // Both rows get the same FollowUpDate, while Anne's LastUpdatedDate is one second later and
    // Zoé's row was written first. Sorting by either of those would put Zoé ahead, so finding Anne
    // first below proves that the name breaks the tie.
    ASSERT_TRUE(db->probe().exec(
        "UPDATE FollowUps SET FollowUpDate = ?, LastUpdatedDate = ? WHERE ReferredToName = ?",
        {"2006-06-14 10:35:20", "2006-06-14 10:35:20", "Zoé"}));
    ASSERT_TRUE(db->probe().exec(
        "UPDATE FollowUps SET FollowUpDate = ?, LastUpdatedDate = ? WHERE ReferredToName = ?",
        {"2006-06-14 10:35:20", "2006-06-14 10:35:21", "Anne"}));
    core::Session().UserFullName = QStringLiteral("Jeanne O'Doe");
    // Logged at the present time, so this row is newer than the two from 2006 and comes first
    // after the load.
    ASSERT_TRUE(DocumentLog(core::Session()).logDownload(number, {"DocumentsA/v.zip", 5, "a.doc"}));

    auto* log = qobject_cast<FormFTPlog*>(host->ShowChildWindow("FormFTPlog"));
    ASSERT_TRUE(log);
    log->activate();
    EXPECT_EQ(core::Session().CurrentWindowName, QStringLiteral("FTPlog"));
    log->showLogOf(number);
    // The caption shows only the last part of the contact number, without the team and the type.
    EXPECT_EQ(log->windowTitle(), QStringLiteral("Téléchargements pour le document 00123"));
    auto* grid = log->findChild<QTableView*>("gridFTPlog");
    auto* model = grid->model();
    ASSERT_EQ(model->rowCount(), 3);
    QStringList headings;
    // The grid may hold hidden columns, so only those a person sees are compared.
    for (int c = 0; c < model->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            headings << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headings, (QStringList{"Date et Heure", "Fait par", "Opération", "Nom du Fichier"}));
    // Newest first after a load, the date marked descending in blue.
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("Jeanne O'Doe"));
    EXPECT_EQ(model->index(0, 2).data().toString(), QStringLiteral("Recevoir"));
    EXPECT_EQ(model->index(2, 2).data().toString(), QStringLiteral("Envoyer"));
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
              QColor(0, 0, 255));

    auto* header = grid->horizontalHeader();
    // Clicks five pixels inside the heading's left edge, so that it lands on the heading and not
    // on the border between two columns.
    const auto clickHeading = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, 5));
    };
    // Oldest first, red; equal dates in name order.
    clickHeading(0);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
              QColor(255, 0, 0));
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("Anne"));
    EXPECT_EQ(model->index(1, 1).data().toString(), QStringLiteral("Zoé"));
    // The cell joins date and time with two spaces and drops the seconds: 10:35:20 is shown as
    // 10:35.
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("2006-06-14  10:35"));
    // A second click on the same heading turns the order round, which brings back the newest row.
    clickHeading(0);
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("Jeanne O'Doe"));
    // By name: ascending.
    clickHeading(1);
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("Anne"));
    EXPECT_EQ(model->index(2, 1).data().toString(), QStringLiteral("Zoé"));
    // A sort never fetches.
    EXPECT_TRUE(messages.empty());

    // The folder and file names lose the accents that the caption keeps: "Téléchargements" becomes
    // "Telechargements".
    log->findChild<QPushButton*>("cmdReport")->click();
    EXPECT_TRUE(log->lastReportPath().endsWith(
        QStringLiteral("/Telechargements/ACME - Telechargements pour le document 00123.htm")))
        << log->lastReportPath().toStdString();
    EXPECT_TRUE(QFile::exists(log->lastReportPath()));
    // Only the width may change.
    const int height = log->height();
    log->resize(log->width() + 100, height + 200);
    EXPECT_EQ(log->height(), height);
}

TEST_F(DocumentFiles, NoVersionYetSaysSoAndLogsNothing)
{
    ContactsForm* form = newDocument();
    ASSERT_TRUE(form);
    // Creating the contact may have shown messages of its own, so they are dropped and the
    // comparison below sees only what the download says.
    messages.clear();
    form->findChild<QPushButton*>("cmdDownload")->click();
    EXPECT_EQ(texts(),
              QStringList{QStringLiteral("The file has not yet been sent to the server.")});
    EXPECT_EQ(logRows(form->logic().TxtContactNumber), 0);
    EXPECT_TRUE(opened.isEmpty());
}

// Each failure shows its message, writes no row and leaves the version already stored as it was.
// A received file that no program opens is told as received, with where it lies; a failed
// receiving keeps its own message.
TEST_F(DocumentFiles, AReceivedFileThatNoProgramOpensIsToldWhereItLies)
{
    ContactsForm* form = newDocument();
    ASSERT_TRUE(form);
    const QString file = QStringLiteral("Plan d'été.doc");
    upload(form, writeFile(file, QByteArray(1200, 'p')));
    // Replaces the opener of SetUp with one that records the path and refuses, as when no program
    // is linked to the file type.
    core::SetUrlOpener([this](const QUrl& url) {
        opened.append(url.toLocalFile());
        return false;
    });
    messages.clear();
    opened.clear();
    form->findChild<QPushButton*>("cmdDownload")->click();
    ASSERT_EQ(opened.size(), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, core::MsgIcon::Warning);
    EXPECT_EQ(messages[0].text, QStringLiteral("The file was received into '%1', but no program "
                                               "of this computer could open it.")
                                    .arg(QDir::toNativeSeparators(opened.first())));
    EXPECT_EQ(QFileInfo(opened.first()).fileName(), file);
    // The refusal comes after the receiving, so the file named in the message must be on the disk
    // and whole.
    EXPECT_EQ(readAll(opened.first()), QByteArray(1200, 'p'));

    // The server gone: a receiving failure, not an opening one.
    QTcpServer closed;
    // Listening and closing at once yields a port that was free a moment ago, so a connection to
    // it is refused.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const int port = closed.serverPort();
    closed.close();
    useFtp(port, QString::fromLatin1(FtpTestServer::kPassword));
    messages.clear();
    opened.clear();
    form->findChild<QPushButton*>("cmdDownload")->click();
    // The opener is not reached when the receiving fails, so the message about the missing program
    // must not appear.
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Errors occured while connecting to server."));
}

TEST_F(DocumentFiles, FailuresKeepThePreviousVersion)
{
    ContactsForm* form = newDocument();
    ASSERT_TRUE(form);
    // Bytes that do not compress, so that the stored archive is larger than the cut below.
    QByteArray kept(3000, Qt::Uninitialized);
    // A fixed seed gives the same bytes on every run. The arithmetic wraps at 32 bits, and the top
    // byte is taken because the low bits of such a generator repeat after short cycles.
    quint32 seed = 12345;
    for (char& c : kept) {
        seed = seed * 1103515245u + 12345u;
        c = char(seed >> 24);
    }
    upload(form, writeFile(QStringLiteral("a.doc"), kept));
    const QString number = form->logic().TxtContactNumber;
    ASSERT_EQ(logRows(number), 1);
    DocumentLog log(core::Session());
    // The name is relative to the server's root, so it also serves as the path of the copy made
    // for the cutting server below.
    const QString storedName = log.newest(number).version->storedName;

    // Nobody accepts or answers on this socket. The system still completes the connection, so the
    // client waits for a greeting until its own limit ends the attempt.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const int closedPort = closed.serverPort();
    closed.close();
    FtpTestServer full;
    ASSERT_TRUE(full.start({.diskFullAfter = 100}));
    full.folder(QStringLiteral("DocumentsA"));
    // This server needs the stored version under the same name, or the download would fail as a
    // missing file. It stops after 1000 bytes, well within an archive of 3000 bytes that do not
    // compress.
    FtpTestServer cut;
    ASSERT_TRUE(cut.start({.cutAfter = 1000}));
    QDir().mkpath(cut.folder(QStringLiteral("DocumentsA")));
    QFile::copy(ftp.home() + QLatin1Char('/') + storedName,
                cut.home() + QLatin1Char('/') + storedName);

    const QString password = QString::fromLatin1(FtpTestServer::kPassword);
    // Each row names the server, password and root to use, the direction, and the message
    // expected. A wrong password gives the same message as a server that is down or mute.
    const struct {
        const char* name;
        int port;
        QString password;
        QString root;
        bool download;
        const char* message;
    } cases[] = {
        {"server down", closedPort, password, "127.0.0.1/", false,
         "Errors occured while connecting to server."},
        {"wrong password", ftp.port(), "wrong", "127.0.0.1/", false,
         "Errors occured while connecting to server."},
        {"missing type folder", ftp.port(), password, "127.0.0.1/nowhere", false,
         "Error while creating file on server."},
        {"never answers", silent.serverPort(), password, "127.0.0.1/", false,
         "Errors occured while connecting to server."},
        {"full disk", full.port(), password, "127.0.0.1/", false,
         "Transmission Error. Operation aborted."},
        {"server down", closedPort, password, "127.0.0.1/", true,
         "Errors occured while connecting to server."},
        {"stops mid-file", cut.port(), password, "127.0.0.1/", true,
         "Transmission Error. Operation aborted."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.download ? " (download)" : " (upload)"));
        // The card stays open through all the cases; only the session's settings change under it.
        useFtp(c.port, c.password, c.root);
        messages.clear();
        opened.clear();
        if (c.download)
            form->findChild<QPushButton*>("cmdDownload")->click();
        else
            upload(form, writeFile(QStringLiteral("a.doc"), QByteArray(5000, 'n')));
        ASSERT_FALSE(messages.empty());
        // The last message is the outcome, since questions may have been shown before it.
        const QString shown = messages.back().text;
        // A transfer broken off midway can be noticed as a transmission error or as a file of the
        // wrong size, so either message is accepted.
        if (QLatin1String(c.name) == QLatin1String("stops mid-file"))
            EXPECT_TRUE(shown == QLatin1String(c.message) ||
                        shown.startsWith(QStringLiteral("Error: the file received does not have")))
                << shown.toStdString();
        else
            EXPECT_EQ(shown, QString::fromLatin1(c.message));
        EXPECT_EQ(logRows(number), 1);
        EXPECT_TRUE(opened.isEmpty());
        // With the row count still one and the stored name unchanged, the log goes on pointing at
        // the version that was there before the failure.
        EXPECT_EQ(log.newest(number).version->storedName, storedName);
    }
    // The stored version is still whole.
    useFtp(ftp.port(), password);
    opened.clear();
    form->findChild<QPushButton*>("cmdDownload")->click();
    ASSERT_EQ(opened.size(), 1);
    // Every byte must match: a failed upload that had touched the stored archive would show here
    // even though the log rows look right.
    EXPECT_EQ(readAll(opened.first()), kept);
}

} // namespace
