#pragma once

#include "core/values/bilingual_text.h"

#include <QColor>
#include <QString>

namespace quorvane::shared_windows
{

class StickyNoteHost;

// The three notes: one design, three hosts.
enum class StickyKind { Cheque, Invoice, TimeSheet };
enum class StickyColour { Black, Red, Blue };

class StickyNoteScreen
{
public:
    virtual ~StickyNoteScreen() = default;
    virtual void setTextColour(StickyColour colour) = 0;
};

// A sticky note's rules: the text as last loaded or saved, the colour of the text, saving
// through the host.
class StickyNoteLogic
{
public:
    static constexpr int kMaxLength = 500;

    StickyNoteLogic(StickyKind kind, StickyNoteScreen& screen);

    static QString WindowName(StickyKind kind);
    static core::BilingualText Title(StickyKind kind);
    static QColor Background(StickyKind kind);
    // The colour of a text equal to the stored one.
    static StickyColour SavedColour(StickyKind kind);
    // The cheque and invoice notes sit near the bottom right corner, the time-sheet note at the
    // top right corner.
    static bool SitsAtTheBottom(StickyKind kind) { return kind != StickyKind::TimeSheet; }

    StickyKind kind() const { return kind_; }
    const QString& savedText() const { return tag_; }

    // The host shows its document's stored text (an absent value as empty).
    void load(const QString& stored);
    // Each change of the text: red while it differs from the stored one.
    void textChanged(const QString& text);
    // Hands the text to the host's save. Only a stored text is marked saved (black); a failed
    // save, or no host, leaves the text marked changed. True when stored.
    bool save(StickyNoteHost* host, const QString& text);

private:
    StickyKind kind_;
    StickyNoteScreen& screen_;
    QString tag_;
};

} // namespace quorvane::shared_windows
