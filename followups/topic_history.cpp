/*
 * Turns the stored rows of one topic into display texts and works out which entry each slot of the
 * pane shows. Loading replaces the held list with rows that are already newest first, and a later
 * save is put in front of them. The slot calculation uses only its arguments, so the caller must
 * pass the current entry count.
 */
#include "followups/topic_history.h"

#include "core/data/row_reader.h"
#include "followups/followup_rules.h"

#include <QDateTime>

namespace quorvane::followups
{

QString TopicHistory::WrittenAtText(const QString& stored, bool french)
{
    // Cutting to 19 characters drops any fraction of a second, which the format would refuse.
    QDateTime dt = QDateTime::fromString(stored.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(stored.left(16), QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!dt.isValid())
        return stored;
    return dt.toString(QStringLiteral("yyyy-MM-dd")) +
           (french ? QStringLiteral(" à ") : QStringLiteral(" at ")) +
           dt.toString(QStringLiteral("HH:mm"));
}

void TopicHistory::load(const core::Recordset& rows, bool french)
{
    entries_.clear();
    const int n = std::min(rows.rowCount(), kLoaded);
    entries_.reserve(size_t(n));
    for (int r = 0; r < n; ++r) {
        const core::RowReader row(rows, r);
        HistoryEntry e;
        e.Author = row.text(QStringLiteral("LastUpdatedBy"));
        e.WrittenAt = WrittenAtText(row.text(QStringLiteral("LastUpdatedDate")), french);
        // ShownReferral expects an English flag and DueDateText a French one, hence the negation
        // here only.
        e.ReferredTo = rules::ShownReferral(row.text(QStringLiteral("ReferredToName")), !french);
        e.Text = row.text(QStringLiteral("FollowUpText"));
        e.DueDate = rules::DueDateText(row.text(QStringLiteral("FollowUpDate")), french);
        e.Status = row.text(QStringLiteral("Status"));
        if (french &&
            row.text(QStringLiteral("ContactType")).startsWith(QStringLiteral("Document"))) {
            if (e.Status == QLatin1String("Upload"))
                e.Status = QStringLiteral("Envoyer");
            else if (e.Status == QLatin1String("Download"))
                e.Status = QStringLiteral("Recevoir");
        }
        entries_.push_back(e);
    }
}

void TopicHistory::addNewest(const HistoryEntry& entry)
{
    // Dropping the oldest before the insert keeps the list at 103 entries at most.
    if (int(entries_.size()) >= kSlots)
        entries_.pop_back();
    entries_.insert(entries_.begin(), entry);
}

SlotContent TopicHistory::Slot(int slot, int position, int entryCount)
{
    if (slot == 0) {
        if (position == 0)
            return {SlotContent::Kind::Editor, -1};
        // Not checked against entryCount, so position must not exceed it.
        return {SlotContent::Kind::Entry, position - 1};
    }
    const int index = position == 0 ? slot - 1 : position + slot - 1;
    if (index < entryCount)
        return {SlotContent::Kind::Entry, index};
    return {};
}

} // namespace quorvane::followups
