#include "personnel/personnel_tables.h"

#include "core/data/schema.h"
#include "core/data/team_table.h"

namespace quorvane::personnel
{

using core::DateCol;
using core::Index;
using core::TeamTable;
using core::Txt;

namespace
{

// The keys every personnel row carries: the person, as Contacts numbers them, and the
// French name of the person's type.
QList<core::ColumnDecl> personKeys()
{
    return {Txt("ContactNumber", 160), Txt("ContactType", 50)};
}

core::TableDecl educationTable()
{
    TeamTable t("Education");
    t.columns(personKeys());
    t.columns({Txt("CourseName", 50), Txt("SchoolGoal", 50), Txt("SchoolName", 50),
               Txt("SchoolCity", 50), Txt("SchoolState", 50), Txt("SchoolCountry", 50),
               Txt("SchoolTelephone", 50), Txt("Comments", 500), Txt("EducationLevel", 50),
               Txt("Status", 50), DateCol("StartDate"), DateCol("EndDate")});
    t.index(Index("IX_Education_TeamContact", {"NoOrganisme", "ContactNumber", "EndDate"}));
    return t;
}

core::TableDecl experienceTable()
{
    TeamTable t("Experience");
    t.columns(personKeys());
    t.columns({Txt("JobTitle", 50), Txt("EmployerName", 50), Txt("EmployerAddress", 50),
               Txt("EmployerCity", 50), Txt("EmployerState", 50), Txt("EmployerCountry", 50),
               Txt("EmployerTelephone", 50), Txt("JobDescription", 500), Txt("JobCategory", 50),
               Txt("JobExitReason", 50), Txt("JobStatus", 50), DateCol("StartDate"),
               DateCol("EndDate")});
    t.index(Index("IX_Experience_TeamContact", {"NoOrganisme", "ContactNumber", "StartDate"}));
    return t;
}

core::TableDecl emergencyTable()
{
    TeamTable t("Emergency");
    t.columns(personKeys());
    t.columns({Txt("RecordType", 20), Txt("EmergencyContactName", 50), Txt("EmergencyAddress1", 50),
               Txt("EmergencyAddress2", 50), Txt("EmergencyCity", 50), Txt("EmergencyState", 50),
               Txt("EmergencyPhone", 50), Txt("EmergencyCellular", 50), Txt("EmergencyZipCode", 50),
               Txt("EmergencyEmail", 50), Txt("EmergencyComments", 500),
               Txt("EmergencyCountry", 50)});
    t.index(Index("IX_Emergency_TeamContactKind", {"NoOrganisme", "ContactNumber", "RecordType"}));
    return t;
}

} // namespace

void RegisterPersonnelTables(core::Schema& schema)
{
    schema.add(educationTable());
    schema.add(experienceTable());
    schema.add(emergencyTable());
}

} // namespace quorvane::personnel
