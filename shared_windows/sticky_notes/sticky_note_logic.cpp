/*
 * Decides a note's name, title, colours and saved state without touching a widget. tag_ holds the
 * text last loaded or stored; a change is compared with it, and only a successful save moves it
 * forward. The resulting colour reaches the screen through setTextColour.
 */
#include "shared_windows/sticky_notes/sticky_note_logic.h"

#include "shared_windows/sticky_notes/sticky_note_host.h"
#include "shared_windows/sticky_notes/sticky_note_texts.h"

namespace quorvane::shared_windows
{

StickyNoteLogic::StickyNoteLogic(StickyKind kind, StickyNoteScreen& screen)
    : kind_(kind), screen_(screen)
{
}

// The registration and the show, hide and close functions all look the window up by this name, so
// they have to take it from here.
QString StickyNoteLogic::WindowName(StickyKind kind)
{
    switch (kind) {
    case StickyKind::Cheque:
        return QStringLiteral("FormCollantVert");
    case StickyKind::Invoice:
        return QStringLiteral("FormCollantOrange");
    case StickyKind::TimeSheet:
        break;
    }
    return QStringLiteral("FormCollantBleu");
}

core::BilingualText StickyNoteLogic::Title(StickyKind kind)
{
    switch (kind) {
    case StickyKind::Cheque:
        return sticky_note_texts::kChequeTitle;
    case StickyKind::Invoice:
        return sticky_note_texts::kInvoiceTitle;
    case StickyKind::TimeSheet:
        break;
    }
    return sticky_note_texts::kTimeSheetTitle;
}

QColor StickyNoteLogic::Background(StickyKind kind)
{
    switch (kind) {
    case StickyKind::Cheque:
        return QColor(192, 255, 192);
    case StickyKind::Invoice:
        return QColor(255, 224, 192);
    case StickyKind::TimeSheet:
        break;
    }
    return QColor(192, 255, 255);
}

StickyColour StickyNoteLogic::SavedColour(StickyKind kind)
{
    return kind == StickyKind::TimeSheet ? StickyColour::Black : StickyColour::Blue;
}

void StickyNoteLogic::load(const QString& stored)
{
    tag_ = stored.left(kMaxLength);
    screen_.setTextColour(StickyColour::Black);
}

void StickyNoteLogic::textChanged(const QString& text)
{
    // Undoing an edit does not bring back the black of a load: on a cheque note, abc changed to
    // abcd gives red, and back to abc gives blue.
    screen_.setTextColour(text != tag_ ? StickyColour::Red : SavedColour(kind_));
}

bool StickyNoteLogic::save(StickyNoteHost* host, const QString& text)
{
    bool stored = false;
    try {
        stored = host && host->SaveYellowSticker(text);
    } catch (...) {
        // The host reports its own failures; the note only keeps the text marked changed.
        stored = false;
    }
    if (!stored) {
        screen_.setTextColour(StickyColour::Red);
        return false;
    }
    // Moved only after the host has confirmed, so that a refused text still compares as changed.
    tag_ = text;
    screen_.setTextColour(StickyColour::Black);
    return true;
}

} // namespace quorvane::shared_windows
