/*
 * Drives real note windows in a test host with key presses, pastes and button clicks, and reads
 * back the text, the colours and what a fake document received. One parameterised test covers what
 * the three kinds share, with their differences held in NoteCase. The StickyNote500 tests cover
 * the 500-character limit, a refused save and the placing of the frames. Notes are opened through
 * ShowStickyNote, so loading and the link to the owner are exercised along the way.
 */
#include "shared_windows/sticky_notes/sticky_note.h"
#include "shared_windows/sticky_notes/sticky_note_host.h"
#include "shared_windows/tests/test_window_host.h"

#include <QApplication>
#include <QClipboard>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace quorvane;
using namespace quorvane::shared_windows;
using quorvane::testing::SharedWindowsFixture;

namespace
{

// Plays the document window. saves counts refused attempts as well, so a test can tell a refused
// save from one that was never asked for. It is not a QObject, so the note calls it without
// checking whether it still exists.
class FakeDocument : public StickyNoteHost
{
public:
    bool SaveYellowSticker(const QString& text) override
    {
        ++saves;
        if (refuse)
            return false;
        stored = text;
        return true;
    }
    bool refuse = false;
    int saves = 0;
    QString stored;
};

struct NoteCase {
    const char* name;
    StickyKind kind;
    const char* window;
    QColor background;
    QColor unchangedAgain; // the text colour once typing is undone
    const char* englishTitle;
};

class StickyNotes : public SharedWindowsFixture, public ::testing::WithParamInterface<NoteCase>
{
protected:
    QPlainTextEdit* text(StickyNote* n)
    {
        return n->findChild<QPlainTextEdit*>(QStringLiteral("txtYellowSticker"));
    }
    // The note colours its whole text through the palette, so the palette is where the state can
    // be read.
    QColor colour(StickyNote* n) { return text(n)->palette().color(QPalette::Text); }
    void save(StickyNote* n)
    {
        n->findChild<QPushButton*>(QStringLiteral("cmdSaveYellowSticker"))->click();
    }
    FakeDocument document;
};

TEST_P(StickyNotes, TypingMarksTheTextAndASaveThroughTheHostMarksItSaved)
{
    const NoteCase& c = GetParam();
    StickyNote* note = ShowStickyNote(*host, c.kind, document, QStringLiteral("Pay on Friday"));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->objectName(), QString::fromLatin1(c.window));
    EXPECT_EQ(note->windowTitle(), QString::fromLatin1(c.englishTitle));
    EXPECT_EQ(text(note)->palette().color(QPalette::Base), c.background);
    EXPECT_EQ(text(note)->toPlainText(), QStringLiteral("Pay on Friday"));
    EXPECT_EQ(colour(note), QColor(Qt::black));

    // Loading leaves the cursor at the start; moved to the end, the typed mark can be taken away
    // again with one Backspace.
    text(note)->moveCursor(QTextCursor::End);
    QTest::keyClicks(text(note), QStringLiteral("!"));
    EXPECT_EQ(colour(note), QColor(Qt::red));
    QTest::keyClick(text(note), Qt::Key_Backspace);
    EXPECT_EQ(colour(note), c.unchangedAgain);

    QTest::keyClicks(text(note), QStringLiteral(" late"));
    save(note);
    EXPECT_EQ(document.stored, QStringLiteral("Pay on Friday late"));
    // Black for all three kinds: a save sets black itself instead of asking for the kind's
    // unchanged colour.
    EXPECT_EQ(colour(note), QColor(Qt::black));
}

INSTANTIATE_TEST_SUITE_P(
    Notes, StickyNotes,
    ::testing::Values(NoteCase{"Cheque", StickyKind::Cheque, "FormCollantVert",
                               QColor(192, 255, 192), QColor(Qt::blue), "Check Sticker"},
                      NoteCase{"Invoice", StickyKind::Invoice, "FormCollantOrange",
                               QColor(255, 224, 192), QColor(Qt::blue), "Invoice Sticker"},
                      NoteCase{"TimeSheet", StickyKind::TimeSheet, "FormCollantBleu",
                               QColor(192, 255, 255), QColor(Qt::black), "Time Sheet Sticker"}),
    [](const auto& info) { return std::string(info.param.name); });

// Borrows the helpers for tests that run once. They have no parameter, so they name their kind
// themselves and must not call GetParam.
class StickyNote500 : public StickyNotes
{
};

TEST_F(StickyNote500, AFullNoteAcceptsNoFurtherCharacter)
{
    StickyNote* note =
        ShowStickyNote(*host, StickyKind::Cheque, document, QString(499, QLatin1Char('a')));
    text(note)->moveCursor(QTextCursor::Start);
    // b fills the last free place, giving 500; c then finds room 0 and is dropped, which leaves ba
    // at the start.
    QTest::keyClicks(text(note), QStringLiteral("bc"));
    EXPECT_EQ(text(note)->toPlainText().size(), 500);
    EXPECT_TRUE(text(note)->toPlainText().startsWith(QStringLiteral("ba")));
    save(note);
    EXPECT_EQ(document.stored.size(), 500);
}

TEST_F(StickyNote500, APasteKeepsWhatFitsAsTypingDoes)
{
    StickyNote* note = ShowStickyNote(*host, StickyKind::Cheque, document, QString());
    QString pasted;
    for (int i = 0; i < 600; ++i)
        pasted += QChar(u'a' + i % 26);
    QApplication::clipboard()->setText(pasted);
    text(note)->setFocus();
    QTest::keyClick(text(note), Qt::Key_V, Qt::ControlModifier);
    // Nothing is common with the empty note, so all 600 characters count as inserted and room is
    // 500.
    EXPECT_EQ(text(note)->toPlainText(), pasted.left(500));
    EXPECT_EQ(colour(note), QColor(Qt::red));

    // Into the middle of a note one short of full: the first pasted character, the rest kept.
    text(note)->setPlainText(QString(250, QLatin1Char('x')) + QString(249, QLatin1Char('y')));
    QApplication::clipboard()->setText(QStringLiteral("123"));
    QTextCursor c = text(note)->textCursor();
    c.setPosition(250);
    text(note)->setTextCursor(c);
    // before is 250, after is 249 and room is 500 - 499 = 1, so only the first digit goes in and
    // the cursor lands at 251.
    QTest::keyClick(text(note), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(note)->toPlainText(),
              QString(250, QLatin1Char('x')) + QLatin1Char('1') + QString(249, QLatin1Char('y')));
    EXPECT_EQ(text(note)->textCursor().position(), 251);
    save(note);
    EXPECT_EQ(document.stored.size(), 500);
}

TEST_F(StickyNote500, AFailedSaveIsNotShownAsSaved)
{
    StickyNote* note = ShowStickyNote(*host, StickyKind::Invoice, document, QStringLiteral("old"));
    text(note)->moveCursor(QTextCursor::End);
    QTest::keyClicks(text(note), QStringLiteral(" new"));
    document.refuse = true; // as the read-only user, or a save whose retries ran out
    save(note);
    EXPECT_EQ(document.saves, 1);
    EXPECT_EQ(colour(note), QColor(Qt::red));
    // The refused text did not become the saved one, so a further edit is still compared with old.
    EXPECT_EQ(note->logic().savedText(), QStringLiteral("old"));
    EXPECT_EQ(text(note)->toPlainText(), QStringLiteral("old new")) << "the edits stay";

    document.refuse = false;
    save(note);
    EXPECT_EQ(colour(note), QColor(Qt::black));
    EXPECT_EQ(document.stored, QStringLiteral("old new"));
}

TEST_F(StickyNote500, TheChequeNoteSitsNearTheBottomRightAndTheTimeSheetNoteAtTheTop)
{
    StickyNote* cheque = ShowStickyNote(*host, StickyKind::Cheque, document, QString());
    StickyNote* sheet = ShowStickyNote(*host, StickyKind::TimeSheet, document, QString());
    auto* chequeFrame = qobject_cast<QMdiSubWindow*>(cheque->parentWidget());
    auto* sheetFrame = qobject_cast<QMdiSubWindow*>(sheet->parentWidget());
    const QSize inner = host->mdiArea()->viewport()->size();
    // QRect::right is x + width - 1, hence the added 1.
    EXPECT_EQ(chequeFrame->geometry().right() + 1, inner.width());
    // At 600 pixels of height a 201-pixel frame starts at 385; the check needs an area of roughly
    // 420 pixels or more.
    EXPECT_GT(chequeFrame->y(), inner.height() / 2);
    EXPECT_EQ(sheetFrame->y(), 0);
    HideStickyNote(*host, StickyKind::Cheque);
    EXPECT_FALSE(chequeFrame->isVisible());
}

} // namespace
