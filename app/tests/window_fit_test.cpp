// Every window the frame knows, opened as a logged-in administrator would open it, in French and
// in English, in the main window that a 1024 x 768, a 1920 x 1080 and an 800 x 600 screen give:
// no caption, heading or choice cut, and every control within reach.
#include "app/program_setup.h"
#include "app/tests/every_right_session.h"
#include "core/frame/tests/frame_fixture.h"
#include "core/testing/test_database.h"
#include "core/testing/window_fit.h"
#include "core/ui/window_registry.h"
#include "core/ui/window_scroller.h"

#include "core/data/database_probe.h"
#include "core/data/sql_data_server.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace quorvane;
using quorvane::testing::TestDatabase;

namespace
{

// One run of the walk through the windows. The name ends up in the test's own name, so it must be
// unique and hold only letters, digits or underscores; the screen is the size limit, and french
// picks the login language.
struct FitCase {
    const char* name;
    QSize screen;
    bool french;
};

class EveryWindow : public quorvane::testing::FrameFixture,
                    public ::testing::WithParamInterface<FitCase>
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        app::SetUpProgram();
        db = std::make_unique<TestDatabase>();
        // A failed login leaves SetUp here. GoogleTest then skips the test body but still runs
        // TearDown, so TearDown must cope with a half-built fixture.
        ASSERT_TRUE(quorvane::testing::LogInWithEveryRight(*db, GetParam().french));
        // Seeded before the main window exists, so that the rows are there for whatever loads them
        // first.
        seed();
        createMain();
        // Only the width is handed over here; the height comes in later, as a limit for dialogs
        // and for windows outside the main one.
        quorvane::testing::SizeForScreen(*main, GetParam().screen.width());
        processEvents();
    }
    void TearDown() override
    {
        // The order matters: the base fixture goes down first, then this thread's connections are
        // closed, and only then is the test database they may point to released.
        FrameFixture::TearDown();
        core::SqlDataServer::closeThreadConnections();
        db.reset();
    }

    // What a team's first month leaves in its lists: a supplier, its issued order partly
    // received, a cheque of this month; the lists then show rows under their headings.
    void seed()
    {
        // The order and the cheque are dated on the day of the run, so they fall in the current
        // month whenever the test is started.
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // Each question mark is bound from values in order. The rows must agree with one another:
        // the detail line repeats the order's number and the supplier's contact number, and its
        // quantities add up, with 5 ordered and 2 received leaving 3 to receive, and 2 received
        // with 0 invoiced leaving 2 to invoice.
        const struct {
            const char* sql;
            QList<core::FieldValue> values;
        } rows[] = {
            {"INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, ContactName, "
             "AddressA, TPSnumber, TVPnumber, Inactive, Obsolete) VALUES ('ACME', 'Fournisseur', "
             "'FS001', 'ACME Fournisseur FS001', 'Quincaillerie Lavoie', '1 rue A', 'T-1', 'V-1', "
             "0, 0)",
             {}},
            {"INSERT INTO PostesGL (NoOrganisme, PosteGL, Description, Code, GL_CAP, Obsolete) "
             "VALUES ('ACME', '2100', 'TPS', 'TAX1', '5', 0)",
             {}},
            {"INSERT INTO Transactions (NoOrganisme, Transaction_Number, Trx_Number, RecordType, "
             "Status, Trx_Date, ContactName, ContactNumber, Revision, Currency) VALUES ('ACME', "
             "'PP-000001', 'PP-000001', 'PO', ?, ?, 'Quincaillerie Lavoie', 'ACME Fournisseur "
             "FS001', 0, 'CAD')",
             {QString::fromUtf8("Engagé"), today}},
            {"INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, ContactNumber, RecordType, "
             "Line_Number, Revision, Obsolete, Qty_Ordered, Qty_Received, Qty_Invoiced, "
             "Qty_ToBe_Received, Qty_ToBe_Invoiced, UnitPrice, TAX1applies, TAX2applies, "
             "Item_Number, Description1, Measure, DebitGLAccount, InvoiceNumber) VALUES ('ACME', "
             "'PP-000001', 'ACME Fournisseur FS001', 'PO', 1, 0, 0, 5, 2, 0, 3, 2, 45, 1, 1, "
             "'BOLT-1', 'Boulons', 'CA', '5100', 'N/A')",
             {}},
            {"INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, Status, "
             "Obsolete, Trx_Number, Trx_Date, Trx_Printed_Date, Invoice_Total, Trx_Amount, "
             "ContactType, ContactNumber, ContactName, BankAccountGL) VALUES ('ACME', 'C1', 'AP', "
             "'En Circulation', 0, '000101', ?, ?, 103.93, 0, 'Fournisseur', 'ACME Fournisseur "
             "FS001', 'Quincaillerie Lavoie', '1000')",
             {today, today}},
            {"INSERT INTO Education (NoOrganisme, ContactNumber, CourseName, EducationLevel, "
             "Status, EndDate) VALUES ('ACME', 'ACME Fournisseur FS001', 'Comptabilité', "
             "'Collégial', 'Terminé', '2020-06-01')",
             {}},
        };
        // The statements hold accented letters, hence fromUtf8. The first row refused ends the
        // seeding with the database's own message.
        for (const auto& r : rows)
            ASSERT_TRUE(db->probe().exec(QString::fromUtf8(r.sql), r.values))
                << db->probe().lastError().toStdString();
    }
    // A window that shows one record through its entry command (a number written into its box,
    // then its hidden show button pressed) is looked at once more showing the seeded one.
    static bool showRecord(QWidget* window)
    {
        auto* show = window->findChild<QPushButton*>(QStringLiteral("CmdShowDetails"));
        if (!show)
            show = window->findChild<QPushButton*>(QStringLiteral("CmdRefreshData"));
        if (!show)
            return false;
        const struct {
            const char* box;
            const char* number;
        } entries[] = {{"TxtPOnumber", "PP-000001"},
                       {"TxtContactNumber", "ACME Fournisseur FS001"}};
        // The order number box comes first, so a window that has both boxes is shown by its order.
        // Only the first box found is filled.
        for (const auto& e : entries) {
            if (auto* box = window->findChild<QLineEdit*>(QString::fromLatin1(e.box))) {
                box->setText(QString::fromLatin1(e.number));
                // click() works on a hidden button but does nothing on a disabled one, so true
                // means that the number was entered and the button pressed, not that a record
                // appeared.
                show->click();
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<TestDatabase> db;
};

TEST_P(EveryWindow, ShowsItsTextsWholeAndWithinReach)
{
    const QStringList names = core::Windows().names();
    // With no names the loop below would check nothing and the test would pass.
    ASSERT_FALSE(names.isEmpty());
    // Faults are gathered instead of asserted one by one, so a single run reports on every window.
    QStringList problems;
    for (const QString& name : names) {
        // A dialog that the window opens as it loads is looked at too, then dismissed.
        QTimer modal;
        // A dialog run with exec() while the window loads keeps ShowChildWindow from returning.
        // The timer still fires inside the dialog's own event loop, which is what lets the walk go
        // on.
        QObject::connect(&modal, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            const QString title = name + QStringLiteral(" > ") + dialog->objectName();
            if (dialog->width() > GetParam().screen.width() ||
                dialog->height() > GetParam().screen.height())
                problems.append(title + QStringLiteral(": larger than the screen"));
            // The allowed area starts at the dialog's own corner, so its size is judged and not
            // its place on the screen.
            for (const QString& p : quorvane::testing::WindowFitProblems(
                     dialog, QRect(dialog->frameGeometry().topLeft(), GetParam().screen)))
                problems.append(title + QStringLiteral(" ") + p);
            if (auto* d = qobject_cast<QDialog*>(dialog))
                d->reject();
            else
                dialog->close();
        });
        // The timer repeats, so a second dialog opened after the first is dismissed gets the same
        // treatment.
        modal.start(20);
        QWidget* window = main->ShowChildWindow(name);
        // What the window's showing queued, and what that queued in turn, as a person sees it.
        for (int i = 0; i < 5; ++i)
            processEvents();
        modal.stop();
        if (!window) {
            problems.append(name + QStringLiteral(": does not open"));
            continue;
        }
        // The area, in global coordinates, that the window's controls must stay within; it is used
        // again for the looks with a record.
        QRect reach;
        if (QMdiSubWindow* sub = core::SubWindowOf(window)) {
            QWidget* client = main->mdiArea()->viewport();
            reach = QRect(client->mapToGlobal(QPoint(0, 0)), client->size());
            // The frame itself: its title bar and borders must be inside too.
            const QRect frame(sub->mapToGlobal(QPoint(0, 0)), sub->size());
            if (!reach.contains(frame))
                problems.append(name + QStringLiteral(": its frame sticks out of the client area"));
        } else {
            // On its own: within the screen.
            const QRect frame = window->frameGeometry();
            // Measured from the window's own corner: on 800 x 600, a frame at (300, 200) may
            // extend 800 to the right and 600 down from there, wherever the desktop placed it.
            reach = QRect(frame.topLeft(), GetParam().screen);
            if (frame.width() > GetParam().screen.width() ||
                frame.height() > GetParam().screen.height())
                problems.append(name + QStringLiteral(": larger than the screen"));
        }
        for (const QString& p : quorvane::testing::WindowFitProblems(window, reach))
            problems.append(name + QStringLiteral(" ") + p);
        if (showRecord(window)) {
            for (int i = 0; i < 5; ++i)
                processEvents();
            // Skips faults already listed by the first look, which carry the bare window name. A
            // fault that first shows with the record is listed again for each section where it
            // persists, under that section's name.
            const auto look = [&](const QString& what) {
                for (const QString& p : quorvane::testing::WindowFitProblems(window, reach))
                    if (!problems.contains(name + QStringLiteral(" ") + p))
                        problems.append(name + what + p);
            };
            look(QStringLiteral(" showing a record: "));
            // A file of sections (the personnel file) shows each of them in turn.
            if (auto* sections = window->findChild<QListWidget*>(QStringLiteral("ListHR"))) {
                for (int i = 0; i < sections->count(); ++i) {
                    QListWidgetItem* item = sections->item(i);
                    // A real click, so that handlers tied to clicking run as well as those tied to
                    // the selection. The item's rectangle is in viewport coordinates, hence the
                    // viewport as target.
                    QTest::mouseClick(sections->viewport(), Qt::LeftButton, {},
                                      sections->visualItemRect(item).center());
                    processEvents();
                    look(QStringLiteral(" showing ") + item->text() + QStringLiteral(": "));
                }
            }
        }
        main->CloseChildWindow(window);
        processEvents();
        // Handling events can leave deleteLater() requests pending. Sending them here finishes
        // those deletions before the next window opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.size() << " faults:\n"
                                    << problems.join(QLatin1Char('\n')).toStdString();
}

// Three screen sizes in two languages make six runs, each with its own SetUp and so its own
// database and main window.
INSTANTIATE_TEST_SUITE_P(Screens, EveryWindow,
                         ::testing::Values(FitCase{"French1024x768", {1024, 768}, true},
                                           FitCase{"English1024x768", {1024, 768}, false},
                                           FitCase{"French1920x1080", {1920, 1080}, true},
                                           FitCase{"English1920x1080", {1920, 1080}, false},
                                           FitCase{"French800x600", {800, 600}, true},
                                           FitCase{"English800x600", {800, 600}, false}),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                             // Gives readable names, such as
                             // Screens/EveryWindow.ShowsItsTextsWholeAndWithinReach/French800x600,
                             // in place of a bare index.
                             return std::string(info.param.name);
                         });

} // namespace
