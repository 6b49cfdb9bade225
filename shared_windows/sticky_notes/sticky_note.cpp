/*
 * Shows a coloured note inside an MDI frame and ties its editor to StickyNoteLogic, which decides
 * the text colour and runs the save. ShowStickyNote asks the host for the window by name, then
 * loadFor records the owner and puts in the stored text. Later edits pass through
 * txtYellowSticker_Change, which holds them to kMaxLength, and the button hands the text to the
 * owner. accepted_ is the last text the editor was allowed to keep; a change is found by comparing
 * the editor with it, so the two must be updated together.
 */
#include "shared_windows/sticky_notes/sticky_note.h"

#include "core/ui/command_guard.h"
#include "core/ui/window_host.h"
#include "core/ui/window_scroller.h"
#include "core/values/session_state.h"
#include "shared_windows/sticky_notes/sticky_note_host.h"
#include "shared_windows/sticky_notes/sticky_note_texts.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvane::shared_windows
{

namespace
{
// 2880 by 3015 twips.
constexpr int kWidth = 192;
constexpr int kHeight = 201;
// Share of the free height left above a note at the bottom: in an area 600 pixels high, a frame of
// 201 leaves 399, and 385 of them go above it.
constexpr double kBottomShare = 0.965;

} // namespace

// logic_ receives this object as its screen while the object is still being built. That works
// because the logic's constructor only stores the reference: setTextColour needs txtYellowSticker,
// which does not exist yet.
StickyNote::StickyNote(StickyKind kind, core::WindowHost& host, QWidget* parent)
    : QWidget(parent), host_(host), logic_(kind, *this)
{
    setObjectName(StickyNoteLogic::WindowName(kind));
    setWindowTitle(StickyNoteLogic::Title(kind).text());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 2);
    txtYellowSticker = new QPlainTextEdit(this);
    txtYellowSticker->setObjectName(QStringLiteral("txtYellowSticker"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(11.25);
    font.setBold(true);
    txtYellowSticker->setFont(font);
    QPalette p = txtYellowSticker->palette();
    p.setColor(QPalette::Base, StickyNoteLogic::Background(kind));
    txtYellowSticker->setPalette(p);
    layout->addWidget(txtYellowSticker, 1);
    cmdSaveYellowSticker = new QPushButton(sticky_note_texts::kSaveCaption.text(), this);
    cmdSaveYellowSticker->setObjectName(QStringLiteral("cmdSaveYellowSticker"));
    layout->addWidget(cmdSaveYellowSticker);

    connect(txtYellowSticker, &QPlainTextEdit::textChanged, this,
            &StickyNote::txtYellowSticker_Change);
    connect(cmdSaveYellowSticker, &QPushButton::clicked, this,
            &StickyNote::cmdSaveYellowSticker_Click);
    resize(kWidth, kHeight);
}

bool StickyNote::event(QEvent* event)
{
    // The frame exists only once the note has been put into it, so its buttons are set on the
    // change of parent. The flags list minimize and close but no maximize button.
    if (event->type() == QEvent::ParentChange) {
        if (QMdiSubWindow* sub = core::SubWindowOf(this))
            sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                Qt::WindowCloseButtonHint);
    } else if (event->type() == QEvent::Show && !placed_) {
        // Placement happens on the first show only; a note hidden and shown again stays where the
        // user moved it.
        placed_ = true;
        QMdiSubWindow* sub = core::SubWindowOf(this);
        QMdiArea* area = host_.mdiArea();
        if (sub && area) {
            sub->resize(kWidth, kHeight);
            const QSize inner = area->viewport()->size();
            const int top = StickyNoteLogic::SitsAtTheBottom(logic_.kind())
                                ? int((inner.height() - sub->height()) * kBottomShare)
                                : 0;
            sub->move(inner.width() - sub->width(), qMax(0, top));
        }
    }
    return QWidget::event(event);
}

void StickyNote::loadFor(StickyNoteHost* owner, const QString& stored)
{
    owner_ = owner;
    // StickyNoteHost is not a QObject, so the cast finds out whether the owner is one as well. If
    // so, the QPointer turns null when it is destroyed, and ownerIsObject_ tells that case from an
    // owner that never was a QObject. The latter is not tracked and has to outlive its use here.
    ownerObject_ = dynamic_cast<QObject*>(owner);
    ownerIsObject_ = ownerObject_ != nullptr;
    logic_.load(stored);
    accepted_ = logic_.savedText();
    {
        // Blocked so that loading does not run the change handler, which would treat the stored
        // text as an edit.
        const QSignalBlocker block(txtYellowSticker);
        txtYellowSticker->setPlainText(accepted_);
    }
    setTextColour(StickyColour::Black);
}

void StickyNote::txtYellowSticker_Change()
{
    const QString text = txtYellowSticker->toPlainText();
    if (text.size() > StickyNoteLogic::kMaxLength) {
        // A full note takes what still fits of the change, as typing stops at the limit: the
        // text kept on either side of the change, and the first inserted characters that fit.
        qsizetype before = 0;
        // The change is what lies between the longest common start and end. With b and 499 times a
        // accepted and c typed after the b, before is 1, after is 499, inserted is c and room is
        // 0, so c is dropped.
        const qsizetype shorter = qMin(text.size(), accepted_.size());
        while (before < shorter && text[before] == accepted_[before])
            ++before;
        qsizetype after = 0;
        // Stops short of the common start, so that repeated characters are not counted on both
        // sides.
        while (after < shorter - before &&
               text[text.size() - 1 - after] == accepted_[accepted_.size() - 1 - after])
            ++after;
        const QString inserted = text.mid(before, text.size() - before - after);
        const qsizetype room = qMax<qsizetype>(0, StickyNoteLogic::kMaxLength - before - after);
        const QString kept = text.left(before) + inserted.left(room) + text.right(after);
        {
            const QSignalBlocker block(txtYellowSticker);
            txtYellowSticker->setPlainText(kept);
            // setPlainText leaves the cursor at the start, so it is put back behind the characters
            // that were taken in.
            QTextCursor c = txtYellowSticker->textCursor();
            c.setPosition(int(before + qMin(room, inserted.size())));
            txtYellowSticker->setTextCursor(c);
        }
        accepted_ = kept;
        logic_.textChanged(kept);
        return;
    }
    accepted_ = text;
    logic_.textChanged(text);
}

void StickyNote::cmdSaveYellowSticker_Click()
{
    core::GuardCommand([&] {
        // A host that went away stores nothing.
        const bool gone = ownerIsObject_ && ownerObject_.isNull();
        // With a null host the save fails and the text turns red, so the user sees that it is not
        // stored.
        logic_.save(gone ? nullptr : owner_, txtYellowSticker->toPlainText());
    });
}

void StickyNote::setTextColour(StickyColour colour)
{
    QPalette p = txtYellowSticker->palette();
    p.setColor(QPalette::Text, colour == StickyColour::Red    ? QColor(Qt::red)
                               : colour == StickyColour::Blue ? QColor(Qt::blue)
                                                              : QColor(Qt::black));
    txtYellowSticker->setPalette(p);
}

StickyNote* ShowStickyNote(core::WindowHost& host, StickyKind kind, StickyNoteHost& owner,
                           const QString& stored)
{
    auto* note = qobject_cast<StickyNote*>(host.ShowChildWindow(StickyNoteLogic::WindowName(kind)));
    if (!note)
        return nullptr;
    QApplication::processEvents();
    note->loadFor(&owner, stored);
    note->raise();
    return note;
}

void HideStickyNote(core::WindowHost& host, StickyKind kind)
{
    QWidget* note = host.FindChildWindow(StickyNoteLogic::WindowName(kind));
    if (!note)
        return;
    // Hiding only the note would leave its empty frame in the area.
    if (QMdiSubWindow* sub = core::SubWindowOf(note))
        sub->hide();
    else
        note->hide();
}

void CloseStickyNote(core::WindowHost& host, StickyKind kind)
{
    host.CloseChildWindow(host.FindChildWindow(StickyNoteLogic::WindowName(kind)));
}

} // namespace quorvane::shared_windows
