#pragma once

#include <QString>

namespace quorvane::shared_windows
{

// The document window that a sticky note belongs to (cheque, invoice, weekly time sheet). It
// stores the note's text in the document's row.
class StickyNoteHost
{
public:
    virtual ~StickyNoteHost() = default;
    // Stores the text (the host's own save command: read-only notice, retries and all); true
    // only when it was stored.
    virtual bool SaveYellowSticker(const QString& text) = 0;
};

} // namespace quorvane::shared_windows
