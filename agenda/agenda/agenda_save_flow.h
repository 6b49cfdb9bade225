#pragma once

#include "agenda/agenda/agenda_save_rules.h"
#include "agenda/agenda/agenda_store.h"

#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::agenda
{

class AgendaList;

// What the save command reads from the editor besides the checked fields.
struct SaveRequest {
    EditorFields fields;
    QString contactNumber;
    qint64 editedRecordID = 0; // change mode
    bool reuse = false;
    QString countText = QStringLiteral("2");
    QString unitText;
    std::optional<EntryActivity> activity; // the picker's marked row, if any
    QString aboutNumber;                   // empty when the name box shows no name
    QString aboutName;
    bool overtime = false;
    double overtimeRate = 1.0;
};

enum class SaveResult {
    Refused,   // a check failed: its message was shown, nothing changed
    Cancelled, // the repeat question was answered No
    Written,   // the editor now holds the entry written (change mode)
    Failed,    // a write failed: the user was told, the editor keeps its mode and fields
};

struct SaveOutcome {
    SaveResult result = SaveResult::Refused;
    qint64 heldRecordID = 0; // the entry the editor holds afterwards
    int writtenCount = 0;
};

// The save command of the agenda window: the checks in their order, the question before a
// repeated addition, then one write per occurrence through the store, each followed by the
// entry's place in the person's list.
class AgendaSaveFlow
{
public:
    AgendaSaveFlow(core::SessionState& session, AgendaStore& store, AgendaList& list)
        : session_(session), store_(store), list_(list)
    {
    }

    SaveOutcome save(const SaveRequest& request);

private:
    bool refuse(const SaveRequest& request);
    EntryToWrite entryFor(const SaveRequest& request, const Occurrence& at) const;
    std::optional<qint64> add(const SaveRequest& request, const Occurrence& at);
    bool change(const SaveRequest& request, const Occurrence& at);

    core::SessionState& session_;
    AgendaStore& store_;
    AgendaList& list_;
};

} // namespace quorvane::agenda
