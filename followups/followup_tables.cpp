#include "followups/followup_tables.h"

#include "core/data/schema.h"
#include "core/data/team_table.h"

namespace quorvane::followups
{

using core::Flag;
using core::Index;
using core::Num;
using core::Stamp;
using core::TeamTable;
using core::Txt;

void RegisterFollowUpTables(core::Schema& schema)
{
    TeamTable t("FollowUps");
    t.identity(QStringLiteral("RecordID"));
    t.columns({
        // Creation time "yyyy-mm-dd hh:nn:ss", a blank and the subject name.
        Txt("FollowUpSubject", 50),
        Txt("FollowUpText", 500),
        // The due date; on or after 2050-01-01 (or missing) the topic is closed.
        Stamp("FollowUpDate"),
        Txt("Status", 50),
        Txt("ReferredToName", 50),
        // NULL for a topic about no contact.
        Txt("ContactNumber", 160),
        Txt("ContactType", 50),
        Flag("LastFollowUp"),
        Flag("SeenByReferredTo"),
        Txt("IncludedFileName", 250),
        Num("FileSize"),
    });
    // The list reads newest entries by referral or author, the history by key and contact.
    t.indexes({
        Index("IX_FollowUps_TeamReferred", {"NoOrganisme", "LastFollowUp", "ReferredToName"}),
        Index("IX_FollowUps_TeamAuthor", {"NoOrganisme", "LastFollowUp", "LastUpdatedBy"}),
        Index("IX_FollowUps_TeamSubject", {"NoOrganisme", "FollowUpSubject", "LastFollowUp"}),
        Index("IX_FollowUps_TeamContact", {"NoOrganisme", "ContactNumber", "LastFollowUp"}),
    });
    schema.add(t);
}

} // namespace quorvane::followups
