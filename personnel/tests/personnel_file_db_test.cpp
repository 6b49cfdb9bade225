// The personnel file's rules on a real engine, through its logic with a screen of the test's
// own: saves of each kind of record, the scope of an update, retried writes, failures, dates,
// marks and keys, and the default address.
#include "contacts/contact_tables.h"
#include "contacts/contacts_session.h"
#include "core/data/database_probe.h"
#include "core/data/pg_connection.h"
#include "core/data/schema.h"
#include "core/data/sql_data_server.h"
#include "core/testing/answer_losing_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/testing/window_fixture.h"
#include "core/values/messages.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/shell_services.h"
#include "personnel/equipment/asset_store.h"
#include "personnel/file/form_hr_logic.h"
#include "personnel/personnel_tables.h"
#include "personnel/sections/hr_record_store.h"

#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::personnel;
using core::FieldValue;
using core::Session;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;

namespace
{

// Stands in for the window and keeps the last value the logic sent. The arrays are indexed by the
// section's number, so a section passed to showRows, highlightRow or setSaveCaption must be
// numbered below 5.
class RecordingScreen : public HrScreen
{
public:
    void showSectionList(const QStringList& items) override { list = items; }
    void selectListItem(int index) override { selected = index; }
    void showSection(HrSection s) override { shown = s; }
    void showFurtherSection(HrSection s) override { further = s; }
    HrSection further = HrSection::None;
    void showRows(HrSection s, const core::Recordset& rs) override
    {
        rowCounts[int(s)] = rs.rowCount();
    }
    void highlightRow(HrSection s, int row) override { highlighted[int(s)] = row; }
    void setSaveCaption(HrSection s, const QString& c) override { captions[int(s)] = c; }
    // Texts and list positions are not kept here, because the tests read them back from the logic
    // with text() and index().
    void showText(const QString&, const QString&) override {}
    void showIndex(const QString&, int) override {}
    void showColour(const QString& control, FieldColour c) override { colours[control] = c; }
    void showCaptionRed(const QString&, bool) override {}
    void focusControl(const QString& control) override { focus = control; }
    void setBusy(bool busy) override
    {
        // The hook runs when the busy state begins, not when it ends, so whatever it calls meets
        // the logic in the middle of its work.
        if (busy && whileBusy)
            whileBusy();
    }
    void letEventsRun() override
    {
        if (whileBusy)
            whileBusy();
    }
    // What a person does while the window works: a click that must find it busy.
    std::function<void()> whileBusy;
    bool mirrorDefaultAddress(const QString& number, const CardAddress& a) override
    {
        mirrored = number;
        mirroredAddress = a;
        return true;
    }

    QStringList list;
    int selected = -2;
    HrSection shown = HrSection::None;
    // The starting values differ from real results: a count of 0 proves that showRows was called
    // with no rows, whereas -1 means that it was not called.
    int rowCounts[5] = {-1, -1, -1, -1, -1};
    int highlighted[5] = {-2, -2, -2, -2, -2};
    QString captions[5];
    QHash<QString, FieldColour> colours;
    QString focus;
    QString mirrored;
    CardAddress mirroredAddress;
};

const QString kTeam = QStringLiteral("ACME");
const QString kPerson = QStringLiteral("ACME Employé E1");
// Same team as kPerson, so that rows of the two can be told apart by the contact number alone.
const QString kOther = QStringLiteral("ACME Employé E2");

// Gives each test its own database, a logged-in session and a window open in French on kPerson.
// The lists messages and answers and the function texts() come from the base fixture. Tests reach
// the tables in two ways: through the logic or a store for what is being tested, and through
// db->probe() to prepare rows and to check them.
class PersonnelFile : public quorvane::testing::WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        contacts::RegisterContactTables(core::Schema::instance());
        RegisterPersonnelTables(core::Schema::instance());
        db = std::make_unique<TestDatabase>();
        // View and change on the first type.
        const QString rights = core::WithRightsChar(core::NewTeamAdministratorRights(), 10, 3);
        // If the login fails, SetUp ends here and the test body is not run, but TearDown still is.
        // The logic and the screen are then null, which the resets there accept.
        ASSERT_TRUE(
            SessionBuilder(*db).team(kTeam).user(QStringLiteral("JDOE")).rights(rights).logIn());
        screen = std::make_unique<RecordingScreen>();
        logic = std::make_unique<FormHRLogic>(Session(), *screen);
        // The logic calls the lambda for the time and so reads the fixture's clock at that moment.
        // Since no test moves it, saves through the logic all carry the stamp 2026-03-01 10:00:00.
        logic->setClock([this] { return clock; });
        open(kPerson);
    }
    void TearDown() override
    {
        // The order matters: the logic goes while the session and the screen still exist, then
        // this thread's connections are closed and the server dropped, and the database goes last,
        // when nothing here still uses it.
        logic.reset();
        core::SqlDataServer::closeThreadConnections();
        Session().dataServer.reset();
        db.reset();
        WindowFixture::TearDown();
    }
    // Loads a person into the logic that already exists, as when the same window is shown again; a
    // test that wants a fresh window must build a new FormHRLogic first. The language is set
    // before Form_Load, because the lists and captions are filled from it.
    void open(const QString& person, const QString& language = QStringLiteral("FRENCH"))
    {
        Session().UiLanguage = language;
        logic->TxtContactNumber = person;
        // The type is index 10 in both name lists, the same position whose right SetUp sets to 3.
        // The database name comes from the French list even when the window is in English, and
        // addContact stores that same name.
        logic->txtDBContactType = Session().ContactTypeNamesFr[10];
        logic->TxtContactType = Session().ContactTypeNames[10].toUpper();
        logic->Form_Load();
        logic->Form_Activate();
    }
    void choose(HrSection section)
    {
        // Looks the section up by what its item stands for, so the tests depend neither on the
        // order of the list nor on its language. A section that is not listed gives -1. The
        // assertion then leaves this helper, but the calling test goes on.
        const int at = int(logic->listItems().indexOf(itemOf(section)));
        ASSERT_GE(at, 0);
        logic->ListHR_Click(at);
    }
    QString itemOf(HrSection section) const
    {
        for (const QString& item : logic->listItems())
            if (SectionOfItem(item) == section)
                return item;
        return QString();
    }
    // The condition goes into the statement as written. Without one, the rows of every team and
    // person in the table are counted.
    int count(const QString& table, const QString& where = QString())
    {
        return int(db->probe().count(table, where));
    }
    // Finds the row by its key alone, whoever it belongs to, so a test can also look at rows the
    // logic must not touch. A null QString equals an empty one, so comparing the result with
    // QString() does not tell NULL from ''.
    QString stored(const QString& table, const QString& column, qint64 id)
    {
        return db->probe()
            .value(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table +
                       QStringLiteral(" WHERE ID = ?"),
                   {FieldValue(id)})
            .toText();
    }
    // Writes straight to the table and gives no LastUpdatedBy. A row bearing the user's name was
    // therefore saved through the logic, which the scope test relies on when it counts such rows.
    void addEmergency(const QString& team, const QString& person, const QString& kind,
                      const QString& name)
    {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Emergency (NoOrganisme, ContactNumber, RecordType, "
                           "EmergencyContactName, EmergencyCountry) VALUES (?, ?, ?, ?, ?)"),
            {team, person, kind, name, QStringLiteral("2-Canada")}));
    }
    // The old street, country and phone are there to be replaced: the default address test checks
    // that each of them gives way.
    void addContact(const QString& number)
    {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
                           "ContactName, AddressA, Country, Phone) VALUES (?, ?, 'E1', ?, 'Roy', "
                           "'old street', 'France', '555')"),
            {kTeam, Session().ContactTypeNamesFr[10], number}));
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<RecordingScreen> screen;
    // Declared after the screen and so destroyed before it, as the logic is handed the screen by
    // reference.
    std::unique_ptr<FormHRLogic> logic;
    QDateTime clock{QDate(2026, 3, 1), QTime(10, 0, 0)};
};

TEST_F(PersonnelFile, OpensEveryEditorEmptyAndAProgrammeIsAddedThenChangedInOneRow)
{
    // Nothing is stored yet, so each section must start in its adding state with the add caption,
    // before any of them has been chosen.
    for (HrSection s : RecordSections()) {
        EXPECT_TRUE(logic->adding(s));
        EXPECT_EQ(screen->captions[int(s)], QStringLiteral("&Ajouter"));
    }
    choose(HrSection::Education);
    EXPECT_EQ(screen->shown, HrSection::Education);
    EXPECT_EQ(screen->rowCounts[int(HrSection::Education)], 0);

    // Picks go by position. Item 4 is stored with its digit, as "4-Baccalauréat", while item 0 of
    // the status list is stored as an empty text. The country list, left alone, stores its
    // placeholder "0-Choisir".
    logic->comboPicked("ComboEducationLevel", 4);
    logic->comboPicked("ComboEducationStatus", 0);
    logic->fieldEdited("txtCourseName", QStringLiteral("  O'Brien école  "));
    const QString comment =
        QString(240, QLatin1Char('a')) + QStringLiteral("\n\n") + QString(257, QLatin1Char('b'));
    ASSERT_EQ(comment.size(), 499);
    logic->fieldEdited("txtEducationComments", comment);
    // Sixty characters with apostrophes and accents: cut to the column's fifty.
    const QString goal =
        QString(20, QChar(0xE9)) + QString(20, QLatin1Char('\'')) + QString(20, QLatin1Char('x'));
    // The cut counts characters, not bytes: the fifty kept are twenty accented letters, twenty
    // apostrophes and ten of the x's. The apostrophes also show that neither quoting nor escaping
    // uses up room in the column.
    logic->fieldEdited("txtSchoolGoal", goal);
    logic->fieldEdited("txtEndDateEducation", QStringLiteral("040315"));
    // Leaving the box is what turns the six digits, read as year, month and day, into 2004-03-15.
    // The text in the box changes too, so the save stores what the person sees.
    ASSERT_TRUE(logic->dateLeft("txtEndDateEducation"));
    EXPECT_EQ(logic->text("txtEndDateEducation"), QStringLiteral("2004-03-15"));
    EXPECT_TRUE(logic->isRed("txtCourseName"));
    logic->save(HrSection::Education);

    ASSERT_EQ(count("Education"), 1) << texts().join('|').toStdString();
    const qint64 id = logic->recordID(HrSection::Education);
    ASSERT_GT(id, 0);
    EXPECT_EQ(stored("Education", "CourseName", id), QStringLiteral("O'Brien école"));
    EXPECT_EQ(stored("Education", "Comments", id), comment);
    EXPECT_EQ(stored("Education", "SchoolGoal", id), goal.left(50));
    EXPECT_EQ(stored("Education", "EducationLevel", id), QStringLiteral("4-Baccalauréat"));
    EXPECT_EQ(stored("Education", "Status", id), QString());
    EXPECT_EQ(stored("Education", "SchoolCountry", id), QStringLiteral("0-Choisir"));
    EXPECT_EQ(stored("Education", "EndDate", id), QStringLiteral("2004-03-15"));
    EXPECT_EQ(stored("Education", "NoOrganisme", id), kTeam);
    EXPECT_EQ(stored("Education", "LastUpdatedDate", id), QStringLiteral("2026-03-01 10:00:00"));
    EXPECT_EQ(screen->captions[int(HrSection::Education)], QStringLiteral("&Modifier"));
    EXPECT_EQ(screen->highlighted[int(HrSection::Education)], 0);
    // The stored name was trimmed and the box was not, yet the field is unmarked: after a save the
    // mark compares with what the box held, not with what the column holds.
    EXPECT_FALSE(logic->isRed("txtCourseName"));
    // The editor keeps what was typed.
    EXPECT_EQ(logic->text("txtCourseName"), QStringLiteral("  O'Brien école  "));

    logic->fieldEdited("txtSchoolName", QStringLiteral("Collège"));
    // The editor now holds the key of its row, so this press updates that row. The clock has not
    // moved, so the stamp is the same and cannot be what tells the two saves apart.
    logic->save(HrSection::Education);
    EXPECT_EQ(count("Education"), 1);
    EXPECT_EQ(logic->recordID(HrSection::Education), id);
    EXPECT_EQ(stored("Education", "SchoolName", id), QStringLiteral("Collège"));
    EXPECT_EQ(stored("Education", "LastUpdatedDate", id), QStringLiteral("2026-03-01 10:00:00"))
        << "the clock's stamp, whatever the saves before";
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();

    // In English the level reads back by its digit.
    open(kPerson, QStringLiteral("ENGLISH"));
    choose(HrSection::Education);
    // The row was saved as "4-Baccalauréat" and is matched by its leading 4, which selects
    // "4-University Degree" here. The empty status comes back as item 0.
    EXPECT_EQ(logic->index("ComboEducationLevel"), 4);
    EXPECT_EQ(logic->text("ComboEducationLevel"), QStringLiteral("4-University Degree"));
    EXPECT_EQ(logic->index("ComboEducationStatus"), 0);
    logic->save(HrSection::Education);
    // An unedited save rewrites the level in the language of the window. The text in the column
    // thus depends on who saved last, and the digit is the part to compare.
    EXPECT_EQ(stored("Education", "EducationLevel", id), QStringLiteral("4-University Degree"));
}

TEST_F(PersonnelFile, TwoRecordsOfOneKindSavedWithinOneSecondAreBothKept)
{
    // One user saves a programme, closes the window, opens it again and saves another, all
    // in one second of the clock.
    for (const char* course : {"Chimie", "Physique"}) {
        // A new object starts without the key of the earlier programme, as a reopened window does.
        // It also needs its clock set again, since the clock belongs to the object.
        logic = std::make_unique<FormHRLogic>(Session(), *screen);
        logic->setClock([this] { return clock; });
        open(kPerson);
        choose(HrSection::Education);
        // The section opens on the programme saved before: its new-entry button empties it.
        logic->reset(HrSection::Education);
        logic->fieldEdited("txtCourseName", QString::fromLatin1(course));
        logic->save(HrSection::Education);
        const qint64 id = logic->recordID(HrSection::Education);
        ASSERT_GT(id, 0);
        EXPECT_EQ(stored("Education", "CourseName", id), QString::fromLatin1(course));
        // Both rows share team, person, user and stamp. The key returned by the save must
        // therefore come from something else, or the second pass would find the first row.
        EXPECT_EQ(stored("Education", "LastUpdatedDate", id),
                  QStringLiteral("2026-03-01 10:00:00"));
    }
    EXPECT_EQ(count("Education"), 2);
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();
}

TEST_F(PersonnelFile, ANewRowWhoseAnswerIsLostIsWrittenOnceAndFoundByItsSave)
{
    // Every answer of the first tries is lost after the commit; the save's next try is
    // answered as the first and finds the row it wrote.
    const auto road = Session().dataServer;
    // Wraps the real server, so statements are still carried out and only their answers are
    // withheld. The probe belongs to the test database and reads the tables without passing
    // through this wrapper.
    auto losing = std::make_shared<core::testing::AnswerLosingServer>(road);
    Session().dataServer = losing;
    core::SetMessageHandler([](const core::MessageRequest&) { return core::MsgAnswer::Ok; });
    // The stores are called directly, without the window, so the retries checked here are those
    // inside insert().
    const struct {
        const char* name;
        const char* table;
        const char* where;
        std::function<std::pair<bool, qint64>()> save;
    } cases[] = {
        {"a personnel record", "Education", "CourseName = 'Biologie'",
         [] {
             const RecordWrite w =
                 HrRecordStore(Session(), HrSection::Education)
                     .insert(kPerson, QStringLiteral("Employé"), {{"CourseName", "Biologie"}},
                             QStringLiteral("2026-03-01 10:00:00"));
             return std::pair{w.ok, w.id};
         }},
        {"an equipment item", "Assets", "AssetName = 'Perceuse'",
         [] {
             AssetValues v;
             v.name = QStringLiteral("Perceuse");
             const AssetWrite w = AssetStore(Session()).insert(
                 kPerson, QStringLiteral("Employé"), v, QStringLiteral("2026-03-01 10:00:00"));
             return std::pair{w.ok, w.id};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two tries write or find the row without learning of it, and the third gets its answer.
        losing->lose = 2;
        const auto [ok, id] = c.save();
        EXPECT_TRUE(ok);
        // Proves that both losses took place. Were the counter still above 0, the case would have
        // passed without any retry.
        EXPECT_EQ(losing->lose, 0);
        EXPECT_EQ(count(QString::fromLatin1(c.table), QString::fromLatin1(c.where)), 1);
        // One row is not enough: the key handed back must be that row's own, because later updates
        // are addressed by it.
        EXPECT_EQ(db->probe()
                      .value(QStringLiteral("SELECT ID FROM %1 WHERE %2")
                                 .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.where)))
                      .toInteger(),
                  id);
    }
    core::SetMessageHandler({});
    Session().dataServer = road;
}

namespace
{
// The first one-line box of a section, which each case types into.
const FieldSpec& FirstLineField(HrSection section)
{
    for (const FieldSpec& f : SpecOf(section).fields)
        if (f.kind == FieldKind::Line)
            return f;
    // Reached when a section has no one-line box. The section must have at least one field, as
    // front() on an empty list is undefined.
    return SpecOf(section).fields.front();
}
} // namespace

TEST_F(PersonnelFile, ARecordWhoseEveryAnswerWasLostIsSettledBeforeItsNextSave)
{
    // Each save's commit is carried out; more answers are lost than a press has tries, and the
    // service may be down through the next press. Whatever the person does next, the record is
    // stored once and never told as not saved.
    const auto road = Session().dataServer;
    auto losing = std::make_shared<core::testing::AnswerLosingServer>(road);
    Session().dataServer = losing;
    // Read from the session rather than written as a number, so the test still loses enough
    // answers if the setting changes.
    const int tries = Session().MaxRetries;
    // Looks for part of the French message, which works because the fixture opens the window in
    // French.
    const auto toldNotSaved = [this] {
        return texts().join('|').contains(QStringLiteral("n'a pas pu être sauvegardé"));
    };
    for (HrSection section : RecordSections()) {
        const SectionSpec& spec = SpecOf(section);
        const FieldSpec& box = FirstLineField(section);
        // Several sections keep their rows in one table and differ by RecordType, so the type
        // joins the condition wherever the section has one. The person's number holds no
        // apostrophe and can be quoted as it is.
        const QString where = QStringLiteral("ContactNumber = '%1'").arg(kPerson) +
                              (spec.recordType.isEmpty()
                                   ? QString()
                                   : QStringLiteral(" AND RecordType = '%1'").arg(spec.recordType));
        const auto rows = [&] { return count(spec.table, where); };
        // Brings the section to the state under test: the row is in the table, the logic has had
        // no answer about it, and the person has read that it may have been saved. It expects no
        // earlier row of the section, which is why each block below empties the table when it
        // ends.
        const auto first = [&](const QString& typed) {
            choose(section);
            logic->reset(section);
            logic->fieldEdited(box.control, typed);
            // One more than the tries of a press, so that none of them is answered. The row is
            // there all the same, because the loss comes after the commit.
            losing->lose = tries + 1;
            messages.clear();
            logic->save(section);
            EXPECT_EQ(rows(), 1);
            EXPECT_TRUE(texts().join('|').contains(QStringLiteral("peut-être été mémorisée")))
                << texts().join('|').toStdString();
            EXPECT_FALSE(toldNotSaved());
        };
        // Checks the settled state from both sides: one row holding the new text, and an editor
        // that has left its adding state and holds that row's key.
        const auto storedAs = [&](const QString& typed) {
            EXPECT_EQ(rows(), 1);
            EXPECT_EQ(
                count(spec.table, where + QStringLiteral(" AND %1 = '%2'").arg(box.column, typed)),
                1);
            EXPECT_FALSE(logic->adding(section));
            EXPECT_EQ(screen->captions[int(section)], QStringLiteral("&Modifier"));
            EXPECT_EQ(
                db->probe()
                    .value(QStringLiteral("SELECT ID FROM %1 WHERE %2").arg(spec.table, where))
                    .toInteger(),
                logic->recordID(section));
        };
        {
            SCOPED_TRACE(spec.table.toStdString() + ", an edit and the button");
            first(QStringLiteral("Premier"));
            logic->fieldEdited(box.control, QStringLiteral("Corrigé"));
            messages.clear();
            // If the logic took the first press as failed, this one would insert "Corrigé" beside
            // "Premier" and the count would be 2. It has to find the first row and change it.
            logic->save(section);
            EXPECT_FALSE(toldNotSaved()) << texts().join('|').toStdString();
            storedAs(QStringLiteral("Corrigé"));
            // Deletes the whole table, not just this section's rows, so the next block and the
            // next section using the same table start from nothing.
            ASSERT_TRUE(db->probe().exec(QStringLiteral("DELETE FROM %1").arg(spec.table)));
        }
        {
            SCOPED_TRACE(spec.table.toStdString() + ", the service down through the next press");
            first(QStringLiteral("Premier"));
            logic->fieldEdited(box.control, QStringLiteral("Corrigé"));
            // Far more than one press can use up, so the service stays away for the whole press.
            // It is set back to 0 before the rows are checked.
            losing->down = 1000;
            messages.clear();
            logic->save(section);
            losing->down = 0;
            EXPECT_EQ(rows(), 1);
            EXPECT_FALSE(toldNotSaved()) << texts().join('|').toStdString();
            // The press could neither confirm the first save nor write the edit. Silence would
            // read as success, so some message has to appear, though not the one saying that the
            // record was not saved.
            EXPECT_FALSE(texts().isEmpty()) << "the person is told the save is still unknown";
            // Back up: the press finishes the first save, then writes the edit over it.
            messages.clear();
            logic->save(section);
            EXPECT_FALSE(toldNotSaved()) << texts().join('|').toStdString();
            storedAs(QStringLiteral("Corrigé"));
            ASSERT_TRUE(db->probe().exec(QStringLiteral("DELETE FROM %1").arg(spec.table)));
        }
        {
            SCOPED_TRACE(spec.table.toStdString() + ", a new record in the same window");
            first(QStringLiteral("Premier"));
            // Empties the editor while the first save is still unsettled. The next save must then
            // add "Second" without writing it over "Premier" and without losing or repeating
            // "Premier".
            logic->reset(section);
            EXPECT_TRUE(logic->adding(section));
            logic->fieldEdited(box.control, QStringLiteral("Second"));
            logic->save(section);
            EXPECT_EQ(rows(), 2);
            for (const char* typed : {"Premier", "Second"})
                EXPECT_EQ(count(spec.table, where + QStringLiteral(" AND %1 = '%2'")
                                                        .arg(box.column, QString::fromUtf8(typed))),
                          1)
                    << typed;
            // The grid must show both rows as well: the record whose answer was lost appears in it
            // once the second save has reloaded the section.
            EXPECT_EQ(screen->rowCounts[int(section)], 2);
            ASSERT_TRUE(db->probe().exec(QStringLiteral("DELETE FROM %1").arg(spec.table)));
        }
    }
    Session().dataServer = road;
}

TEST_F(PersonnelFile, AnUpdateChangesOnlyTheRowItsOwnEditorLoaded)
{
    // Rows of another team, another person and another kind, loaded first so that their keys
    // come before the person's own.
    addEmergency(QStringLiteral("OTHER"), kPerson, QStringLiteral("Address"),
                 QStringLiteral("theirs"));
    addEmergency(kTeam, kOther, QStringLiteral("Address"), QStringLiteral("other person"));
    addEmergency(kTeam, kPerson, QStringLiteral("Reference"), QStringLiteral("a reference"));
    addEmergency(kTeam, kPerson, QStringLiteral("Address"), QStringLiteral("home"));
    choose(HrSection::Address);
    // The key must be that of "home", the last row loaded. Taking the first row of the table, of
    // the person or of the kind would each give another one.
    const qint64 home = logic->recordID(HrSection::Address);
    ASSERT_GT(home, 0);
    EXPECT_EQ(logic->text("txtAddressName"), QStringLiteral("home"));
    // A stored country reads back by its digit, in either language.
    EXPECT_EQ(logic->index("ComboAddressCountry"), 2);

    // Leaving the section and coming back loads it again, so the save below relies on the key from
    // the second load.
    choose(HrSection::Education);
    choose(HrSection::Address);
    logic->fieldEdited("txtAddressCity", QStringLiteral("Laval"));
    logic->save(HrSection::Address);
    // Counts over the whole table, so a city written to any of the other three rows would show up
    // here. The count by LastUpdatedBy does the same for the stamp columns.
    EXPECT_EQ(count("Emergency", "EmergencyCity = 'Laval'"), 1);
    EXPECT_EQ(stored("Emergency", "EmergencyCity", home), QStringLiteral("Laval"));
    EXPECT_EQ(stored("Emergency", "EmergencyCountry", home), QStringLiteral("2-Canada"));
    EXPECT_EQ(count("Emergency", "LastUpdatedBy = 'JDOE'"), 1);

    // The references' editor kept its own key: a new entourage person is inserted, not
    // written over the reference.
    choose(HrSection::Reference);
    // References and entourage share the table Emergency. The reference's key is noted here to
    // check afterwards that saving in the other section left that row alone.
    const qint64 reference = logic->recordID(HrSection::Reference);
    choose(HrSection::Emergency);
    EXPECT_TRUE(logic->adding(HrSection::Emergency));
    logic->fieldEdited("txtEmergencyContactName", QStringLiteral("Marie"));
    logic->save(HrSection::Emergency);
    EXPECT_EQ(stored("Emergency", "EmergencyContactName", reference),
              QStringLiteral("a reference"));
    EXPECT_EQ(count("Emergency", "RecordType = 'Emergency'"), 1);

    // Another person's file empties the editors: nothing of the first person is written under
    // the second one's name.
    open(kOther);
    logic->CmdRefreshData_Click();
    // The second person does have an address row, so the adding state shows that the editors were
    // emptied, not that there was nothing to find.
    for (HrSection s : RecordSections())
        EXPECT_TRUE(logic->adding(s)) << int(s);
}

TEST_F(PersonnelFile, ARetriedInsertLeavesOneRowAndEmptyDatesSortLast)
{
    HrRecordStore store(Session(), HrSection::Jobs);
    const RecordValues values = {{"JobTitle", "Cook"}, {"StartDate", ""}};
    // On PostgreSQL the first commit's answer is lost: the save's retry finds the row its
    // first try wrote, by the save's key, and writes no second one.
    if (db->engine() == quorvane::testing::TestEngine::Postgres)
        core::PgConnection::loseAnswersAfterCommit(1);
    const RecordWrite first = store.insert(kPerson, "Employé", values, "2026-03-01 10:00:00");
    // The counter is static and outlives this test. It is cleared before the assertions, so that
    // one that fails cannot leave lost answers to the tests that follow.
    core::PgConnection::loseAnswersAfterCommit(0);
    ASSERT_TRUE(first.ok);
    EXPECT_GT(first.id, 0);
    // The rows returned with the save already include the new one, so the window can highlight it
    // without another read.
    EXPECT_EQ(RowOfID(first.rows, first.id), 0);
    EXPECT_EQ(count("Experience"), 1);

    ASSERT_TRUE(store
                    .insert(kPerson, "Employé", {{"JobTitle", "Old"}, {"StartDate", "2001-01-01"}},
                            "2026-03-01 10:00:01")
                    .ok);
    // Inserted by hand to get a NULL start date beside the empty text of "Cook".
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("INSERT INTO Experience (NoOrganisme, ContactNumber, JobTitle, StartDate) "
                       "VALUES (?, ?, 'Null', NULL)"),
        {kTeam, kPerson}));
    ASSERT_TRUE(store
                    .insert(kPerson, "Employé", {{"JobTitle", "New"}, {"StartDate", "2010-01-01"}},
                            "2026-03-01 10:00:02")
                    .ok);
    const auto rows = store.load(kPerson);
    ASSERT_TRUE(rows);
    QStringList titles;
    for (int r = 0; r < rows->rowCount(); ++r)
        titles << rows->value(r, QStringLiteral("JobTitle")).toText();
    // Newest start first, then the rows without one. The order has to be asked for explicitly,
    // since PostgreSQL by default puts NULL first when sorting downwards and other engines put it
    // last.
    EXPECT_EQ(titles, (QStringList{"New", "Old", "Cook", "Null"}));

    // An update naming a key of another person changes nothing and fails.
    HrRecordStore references(Session(), HrSection::Reference);
    addEmergency(kTeam, kOther, QStringLiteral("Reference"), QStringLiteral("theirs"));
    const auto theirs = references.load(kOther);
    ASSERT_TRUE(theirs && theirs->rowCount() == 1);
    const qint64 theirID = theirs->value(0, QStringLiteral("ID")).toInteger();
    // The key is a real one, but the row belongs to kOther. The person is part of what an update
    // must match, and matching no row counts as a failure.
    EXPECT_FALSE(
        references.update(theirID, kPerson, {{"EmergencyCity", "X"}}, "2026-03-01 10:00:03").ok);
    EXPECT_EQ(stored("Emergency", "EmergencyCity", theirID), QString());
}

TEST_F(PersonnelFile, NoSecondSaveRowLoadingOrSectionLoadStartsWhileOneRuns)
{
    addEmergency(kTeam, kPerson, QStringLiteral("Address"), QStringLiteral("home"));
    // A second address gives the click on row 1 below something to load: if it went through,
    // "work" would replace "home".
    addEmergency(kTeam, kPerson, QStringLiteral("Address"), QStringLiteral("work"));
    choose(HrSection::Reference);
    // Runs each time the logic turns busy or lets events run, and tries a save, a change of
    // section and a row click. Unless the logic refuses them, the save inside would turn busy
    // again and call this hook without end.
    screen->whileBusy = [this] {
        logic->save(HrSection::Reference);
        logic->ListHR_Click(0);
        logic->rowClicked(HrSection::Address, 1);
    };
    logic->fieldEdited("txtReferenceContactName", QStringLiteral("Ann"));
    logic->save(HrSection::Reference);
    EXPECT_EQ(count("Emergency", "RecordType = 'Reference'"), 1);
    EXPECT_EQ(logic->shownSection(), HrSection::Reference);
    // A click in the list mid-load is dropped.
    choose(HrSection::Address);
    // Cleared only after the address section has loaded, so that load too was interrupted by the
    // three attempts.
    screen->whileBusy = {};
    EXPECT_EQ(logic->shownSection(), HrSection::Address);
    // "home" is the first row. The click on row 1 and the change of section made during the load
    // left no trace, and no message was shown for them.
    EXPECT_EQ(logic->text("txtAddressName"), QStringLiteral("home"));
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();

    // Two users saving one person's entourage in the same second each get their own row.
    HrRecordStore store(Session(), HrSection::Emergency);
    const QString stamp = QStringLiteral("2026-03-01 11:00:00");
    const RecordWrite mine =
        store.insert(kPerson, "Employé", {{"EmergencyContactName", "A"}}, stamp);
    // The two saves now differ by user but share person, section and stamp. Each must return its
    // own key, and the row behind the second key must hold "B".
    Session().CurrentUserID = QStringLiteral("OTHERUSER");
    const RecordWrite theirs =
        store.insert(kPerson, "Employé", {{"EmergencyContactName", "B"}}, stamp);
    ASSERT_TRUE(mine.ok && theirs.ok);
    EXPECT_NE(mine.id, theirs.id);
    EXPECT_EQ(stored("Emergency", "EmergencyContactName", theirs.id), QStringLiteral("B"));
}

TEST_F(PersonnelFile, EachActivationCopiesTheCardsSkillRatings)
{
    // Three runs of seventeen characters, three blanks apart, starting at 0, 20 and 40. They fill
    // columns 3, 8 and 9 of the grid, with rows counted from 1: the character at 56, a "q", is row
    // 17 of column 9.
    Session().moduleState<contacts::ContactsSession>().LastContactSkills =
        QStringLiteral("12345678901234567   ABCDEFGHIJKLMNOPQ   abcdefghijklmnopq");
    logic->Form_Activate();
    EXPECT_EQ(logic->skill(1, 3), QStringLiteral("1"));
    EXPECT_EQ(logic->skill(17, 3), QStringLiteral("7"));
    EXPECT_EQ(logic->skill(1, 8), QStringLiteral("A"));
    EXPECT_EQ(logic->skill(17, 9), QStringLiteral("q"));
    // A shorter text leaves the cells beyond it empty; the editors keep what they hold.
    logic->fieldEdited("txtCourseName", QStringLiteral("kept"));
    Session().moduleState<contacts::ContactsSession>().LastContactSkills = QStringLiteral("9");
    // Activating again copies the ratings afresh, and cells filled before are cleared when the new
    // text does not reach them. It does not reload the editors, so an unsaved edit survives a
    // switch between windows.
    logic->Form_Activate();
    EXPECT_EQ(logic->skill(1, 3), QStringLiteral("9"));
    EXPECT_EQ(logic->skill(2, 3), QString());
    EXPECT_EQ(logic->skill(1, 9), QString());
    EXPECT_EQ(logic->text("txtCourseName"), QStringLiteral("kept"));
    EXPECT_EQ(Session().CurrentWindowName, QStringLiteral("HR"));
}

TEST_F(PersonnelFile, AFailedSaveKeepsTheEditorAndReadOnlyWritesNothing)
{
    choose(HrSection::Reference);
    logic->fieldEdited("txtReferenceContactName", QStringLiteral("Ann"));
    // Makes the engine itself refuse the insert. The entourage section reads the same table, so
    // its load below fails too.
    ASSERT_TRUE(db->probe().exec(QStringLiteral("DROP TABLE Emergency"), {}));
    logic->save(HrSection::Reference);
    // The editor is still adding and the field still marked, so pressing the button again would
    // try the same insert with nothing to retype.
    EXPECT_TRUE(logic->adding(HrSection::Reference));
    EXPECT_TRUE(logic->isRed("txtReferenceContactName"));
    EXPECT_EQ(logic->text("txtReferenceContactName"), QStringLiteral("Ann"));
    EXPECT_EQ(screen->captions[int(HrSection::Reference)], QStringLiteral("&Ajouter"));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text,
              QStringLiteral(
                  "L'enregistrement n'a pas pu être sauvegardé. Vos changements sont conservés."));

    // A failed read shows an empty grid and editor, and says so.
    messages.clear();
    logic->fieldEdited("txtReferenceContactName", QStringLiteral("Ann"));
    choose(HrSection::Emergency);
    // The count was -1 until now, so 0 shows that the grid was emptied and not merely left alone.
    EXPECT_EQ(screen->rowCounts[int(HrSection::Emergency)], 0);
    EXPECT_TRUE(logic->adding(HrSection::Emergency));
    EXPECT_EQ(messages.back().text,
              QStringLiteral("Les données de cette section n'ont pas pu être lues."));

    messages.clear();
    // The education table still exists, so the count of 0 below comes from the refusal and not
    // from a missing table.
    Session().CurrentUserID = QStringLiteral("READONLY");
    choose(HrSection::Education);
    logic->fieldEdited("txtCourseName", QStringLiteral("x"));
    logic->save(HrSection::Education);
    logic->cmdSetDefaultAddress_Click();
    EXPECT_EQ(count("Education"), 0);
    // One message for each press: the save and the default address are both refused, with the same
    // words.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, messages[1].text);
}

TEST_F(PersonnelFile, DatesAreRefusedOnLeavingAndStopTheSave)
{
    choose(HrSection::Jobs);
    logic->fieldEdited("txtStartDateJobs", QStringLiteral("31/02"));
    // A refusal keeps the text so it can be corrected, and sends the focus back to the box.
    EXPECT_FALSE(logic->dateLeft("txtStartDateJobs"));
    EXPECT_EQ(screen->focus, QStringLiteral("txtStartDateJobs"));
    EXPECT_EQ(logic->text("txtStartDateJobs"), QStringLiteral("31/02"));
    ASSERT_EQ(messages.size(), 1u);
    // Followed by the forms read, which "31/02" is in none of.
    EXPECT_TRUE(messages[0].text.startsWith(
        QStringLiteral("Cette date est invalide. Veuillez la corriger SVP.\n\nFormes acceptées")));
    EXPECT_EQ(messages[0].icon, core::MsgIcon::Critical);
    // The save that follows the refusal stops without storing an empty date, and without
    // the message a second time.
    logic->save(HrSection::Jobs);
    EXPECT_EQ(count("Experience"), 0);
    EXPECT_EQ(messages.size(), 1u);

    choose(HrSection::Education);
    // The form is right but the day does not exist. The box is not left before the save, so the
    // save makes the check itself, with its own wording.
    logic->fieldEdited("txtEndDateEducation", QStringLiteral("2004-02-30"));
    logic->save(HrSection::Education);
    EXPECT_EQ(count("Education"), 0);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(
        messages[1].text,
        QStringLiteral("Cette date est invalide. Veuillez la corriger puis essayez à nouveau."));

    // The picker fills the box whose caption is red, once.
    logic->dateCaptionClicked("lblStartDateEducation");
    EXPECT_TRUE(logic->isCaptionRed("lblStartDateEducation"));
    logic->datePicked(QStringLiteral("1940-05-06"));
    EXPECT_EQ(logic->text("txtStartDateEducation"), QStringLiteral("1940-05-06"));
    EXPECT_FALSE(logic->isCaptionRed("lblStartDateEducation"));
    logic->datePicked(QStringLiteral("2001-01-01"));
    EXPECT_EQ(logic->text("txtStartDateEducation"), QStringLiteral("1940-05-06"));

    // Leaving the box again while its refusal shows does not ask a second time.
    int shown = 0;
    // A message box takes the focus, which makes the date box report that it was left again. The
    // handler imitates this: the inner call must answer false without a message of its own, or the
    // two would call each other endlessly.
    core::SetMessageHandler([&](const core::MessageRequest&) {
        ++shown;
        EXPECT_FALSE(logic->dateLeft("txtEndDateEducation"));
        return core::MsgAnswer::Ok;
    });
    logic->fieldEdited("txtEndDateEducation", QStringLiteral("20041315"));
    EXPECT_FALSE(logic->dateLeft("txtEndDateEducation"));
    EXPECT_EQ(shown, 1);
}

TEST_F(PersonnelFile, MarksFollowTheSavedValueAndEscRestoresIt)
{
    choose(HrSection::Emergency);
    // An unchanged mail box is dark blue where other boxes are black. Red means that the text
    // differs from the saved value, so typing the saved value again removes it.
    EXPECT_EQ(screen->colours.value("txtEmergencyEmail"), FieldColour::DarkBlue);
    logic->fieldEdited("txtEmergencyEmail", QStringLiteral("a@b.c"));
    EXPECT_EQ(screen->colours.value("txtEmergencyEmail"), FieldColour::Red);
    logic->fieldEdited("txtEmergencyEmail", QString());
    EXPECT_EQ(screen->colours.value("txtEmergencyEmail"), FieldColour::DarkBlue);
    logic->fieldEdited("txtEmergencyCity", QStringLiteral("Laval "));
    EXPECT_TRUE(logic->isRed("txtEmergencyCity"));
    logic->escape("txtEmergencyCity");
    EXPECT_EQ(logic->text("txtEmergencyCity"), QString());
    EXPECT_EQ(screen->colours.value("txtEmergencyCity"), FieldColour::Black);
    // Esc paints black on the mail box as well, although it stood dark blue at the same empty
    // value just before.
    logic->escape("txtEmergencyEmail");
    EXPECT_EQ(screen->colours.value("txtEmergencyEmail"), FieldColour::Black);
    // A pick marks every list, the countries included; Esc picks the saved item again.
    logic->comboPicked("ComboEmergencyCountry", 3);
    EXPECT_TRUE(logic->isRed("ComboEmergencyCountry"));
    logic->escape("ComboEmergencyCountry");
    // Esc goes back to the saved item, here the placeholder at 0, and removes the mark with it.
    EXPECT_EQ(logic->index("ComboEmergencyCountry"), 0);
    EXPECT_FALSE(logic->isRed("ComboEmergencyCountry"));

    // The mail link carries the address encoded: nothing in it becomes a header.
    QList<QUrl> opened;
    // The lambda holds a reference to the local list, so the opener must be taken out again before
    // the test ends.
    core::SetUrlOpener([&](const QUrl& u) {
        opened << u;
        return true;
    });
    logic->fieldEdited("txtEmergencyEmail", QStringLiteral(" a@b.c?cc=x@y.z&body=hi "));
    logic->emailDoubleClicked("txtEmergencyEmail");
    logic->fieldEdited("txtEmergencyEmail", QStringLiteral("   "));
    // An address made only of spaces opens nothing, which is why one link is expected from two
    // double clicks.
    logic->emailDoubleClicked("txtEmergencyEmail");
    core::SetUrlOpener({});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("mailto"));
    EXPECT_FALSE(opened[0].hasQuery());
    // path() gives the decoded text, so it equals what was typed without the outer spaces. In the
    // link itself the question mark is encoded, hence no query.
    EXPECT_EQ(opened[0].path(), QStringLiteral("a@b.c?cc=x@y.z&body=hi"));
}

TEST_F(PersonnelFile, TheDefaultAddressNeedsConsentAndTheChangeRightAndReachesTheCardOnce)
{
    addContact(kPerson);
    choose(HrSection::Address);
    logic->fieldEdited("txtAddressLine1", QStringLiteral(" 12 rue O'Neil "));
    logic->fieldEdited("txtAddressCity", QStringLiteral("Laval"));
    logic->fieldEdited("txtAddressCellular", QStringLiteral("work"));
    logic->comboPicked("ComboAddressCountry", 2);

    // Answers the first question with No. The next press finds no prepared answer and goes ahead.
    answers.push_back(core::MsgAnswer::No);
    logic->cmdSetDefaultAddress_Click();
    EXPECT_EQ(count("Contacts", "AddressA = 'old street'"), 1);
    EXPECT_TRUE(screen->mirrored.isEmpty());

    logic->cmdSetDefaultAddress_Click();
    const core::Recordset rs = db->probe().rows(
        QStringLiteral("SELECT AddressA, AddressC, Country, Phone, LastUpdatedBy FROM Contacts"));
    ASSERT_EQ(rs.rowCount(), 1);
    // The address block is replaced as a whole, not merged: the texts are trimmed, "2-Canada"
    // loses its digit, and the old phone 555 gives way to the empty phone box.
    EXPECT_EQ(rs.value(0, 0).toText(), QStringLiteral("12 rue O'Neil"));
    EXPECT_EQ(rs.value(0, 1).toText(), QStringLiteral("Laval"));
    EXPECT_EQ(rs.value(0, 2).toText(), QStringLiteral("Canada"));
    EXPECT_EQ(rs.value(0, 3).toText(), QString());
    EXPECT_EQ(rs.value(0, 4).toText(), QStringLiteral("JDOE"));
    EXPECT_EQ(screen->mirrored, kPerson);
    EXPECT_EQ(screen->mirroredAddress.addressA, QStringLiteral("12 rue O'Neil"));
    EXPECT_EQ(screen->mirroredAddress.country, QStringLiteral("Canada"));
    // The question is still the last message, so a successful change is not announced by another.
    EXPECT_EQ(messages.back().icon, core::MsgIcon::Question);
    // The address itself is not saved by it.
    EXPECT_EQ(count("Emergency"), 0);

    // An empty editor empties the block; the placeholder country writes no country.
    logic->reset(HrSection::Address);
    logic->cmdSetDefaultAddress_Click();
    EXPECT_EQ(count("Contacts", "AddressA = '' AND AddressC = '' AND Country = ''"), 1);

    // A failed update reaches neither the card nor the user as a success.
    screen->mirrored.clear();
    // Replaces the write with one that fails, so the steps after it can be checked without harming
    // the table. The record of the card was cleared first, as the successful presses above had
    // filled it.
    logic->setDefaultAddressWriter(
        [](const QString&, const CardAddress&, const QString&) { return false; });
    logic->cmdSetDefaultAddress_Click();
    EXPECT_TRUE(screen->mirrored.isEmpty());
    EXPECT_EQ(messages.back().text,
              QStringLiteral("L'adresse par défaut du contact n'a pas pu être changée."));

    // Without the change right on the type nothing is asked or written.
    messages.clear();
    // Lowers the right at position 10 from the 3 given in SetUp to 1.
    Session().UserPermissions = core::WithRightsChar(Session().UserPermissions, 10, 1);
    logic->cmdSetDefaultAddress_Click();
    ASSERT_EQ(messages.size(), 1u);
    // The single message is a refusal and not the question, so the right is checked before consent
    // is asked.
    EXPECT_EQ(messages[0].icon, core::MsgIcon::Critical);
}

TEST_F(PersonnelFile, TheDefaultAddressOfAContactOfAnotherTeamIsNotWritten)
{
    // Same contact number as the open person, different team. The number alone would match this
    // row, so the update has to name the team as well.
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
                       "AddressA) VALUES ('OTHER', 'x', 'E1', ?, 'theirs')"),
        {kPerson}));
    choose(HrSection::Address);
    logic->fieldEdited("txtAddressLine1", QStringLiteral("mine"));
    logic->cmdSetDefaultAddress_Click();
    EXPECT_EQ(count("Contacts", "AddressA = 'theirs'"), 1);
    // With no row changed the press counts as failed, and the card must not show an address that
    // was not stored.
    EXPECT_TRUE(screen->mirrored.isEmpty());
}

} // namespace
