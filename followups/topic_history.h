#pragma once

#include "core/data/recordset.h"

#include <QString>
#include <vector>

namespace quorvane::followups
{

// One entry of the topic on screen, in its display texts.
struct HistoryEntry {
    QString Author;
    QString WrittenAt;
    QString ReferredTo;
    QString Text;
    QString DueDate;
    QString Status;
};

// What one of the pane's three slots shows at a scroll position.
struct SlotContent {
    enum class Kind { Editor, Entry, Hidden };
    Kind kind = Kind::Hidden;
    int entry = -1; // the entry's index for Kind::Entry
};

// The follow-up window's copy of the topic on screen: 103 slots, slot 0 the newest entry.
class TopicHistory
{
public:
    static constexpr int kSlots = 103;
    static constexpr int kLoaded = 100;

    // The rows of one topic, newest first: at most 100 are held.
    void load(const core::Recordset& rows, bool french);
    void clear() { entries_.clear(); }
    // A saved entry becomes slot 0; every held entry moves one slot older (the oldest drops out
    // when all 103 are held).
    void addNewest(const HistoryEntry& entry);

    int EntryCount() const { return int(entries_.size()); }
    const HistoryEntry& entry(int index) const { return entries_.at(size_t(index)); }

    // What slots 0, 1 and 2 show at scroll position p (0 to EntryCount).
    static SlotContent Slot(int slot, int position, int entryCount);

    // "yyyy-mm-dd à HH:nn" / "yyyy-mm-dd at HH:nn"; a value that is not a date stays as it is.
    static QString WrittenAtText(const QString& stored, bool french);

private:
    std::vector<HistoryEntry> entries_;
};

} // namespace quorvane::followups
