#include "personnel/sections/hr_sections.h"

namespace quorvane::personnel
{

namespace
{

using core::BilingualText;

FieldSpec field(FieldKind kind, const char* control, const char* column, BilingualText label,
                int row, int col, int rowSpan = 1, int columnSpan = 1)
{
    FieldSpec f;
    f.kind = kind;
    f.control = QString::fromLatin1(control);
    f.column = QString::fromLatin1(column);
    f.label = std::move(label);
    f.cellRow = row;
    f.cellColumn = col;
    f.rowSpan = rowSpan;
    f.columnSpan = columnSpan;
    return f;
}

FieldSpec line(const char* control, const char* column, BilingualText label, int row, int col)
{
    return field(FieldKind::Line, control, column, std::move(label), row, col);
}

FieldSpec centred(FieldSpec f)
{
    f.centred = true;
    return f;
}

FieldSpec upper(FieldSpec f)
{
    f.upper = true;
    f.centred = true;
    return f;
}

FieldSpec email(FieldSpec f)
{
    f.email = true;
    f.centred = true;
    return f;
}

FieldSpec combo(const char* control, const char* column, BilingualText label, PickList list,
                int row, int col)
{
    FieldSpec f = field(FieldKind::Combo, control, column, std::move(label), row, col);
    f.list = list;
    f.placeholderEmpty = list != PickList::Country;
    return f;
}

FieldSpec date(const char* control, const char* column, const char* caption, bool start, int row,
               int col)
{
    FieldSpec f =
        field(FieldKind::Date, control, column,
              start ? BilingualText{QStringLiteral("Date Début"), QStringLiteral("Start Date")}
                    : BilingualText{QStringLiteral("Date Fin"), QStringLiteral("End Date")},
              row, col);
    f.caption = QString::fromLatin1(caption);
    return f;
}

FieldSpec multi(const char* control, const char* column, BilingualText label, int row, int col,
                int rowSpan, int columnSpan)
{
    return field(FieldKind::Multi, control, column, std::move(label), row, col, rowSpan,
                 columnSpan);
}

const BilingualText kCity{QStringLiteral("Ville"), QStringLiteral("City")};
const BilingualText kState{QStringLiteral("État/Province"), QStringLiteral("State/Prov")};
const BilingualText kCountry{QStringLiteral("Pays"), QStringLiteral("Country")};
const BilingualText kPhone{QStringLiteral("Téléphone"), QStringLiteral("Telephone")};
const BilingualText kZip{QStringLiteral("Code Postal"), QStringLiteral("Postal Code")};
const BilingualText kLine1{QStringLiteral("Adresse - Ligne1"), QStringLiteral("Address - line1")};
const BilingualText kLine2{QStringLiteral("Adresse - Ligne2"), QStringLiteral("Address - line2")};
const BilingualText kEmail{QStringLiteral("Courriel"), QStringLiteral("e-mail address")};
const BilingualText kOtherInfo{QStringLiteral("Autres informations disponibles"),
                               QStringLiteral("Comment")};

// Text dates sort as dates; the empty and null ones go last on both engines, and the key
// keeps rows of one date in the same order everywhere.
QString dateOrder(const char* column)
{
    const QString c = QString::fromLatin1(column);
    return QStringLiteral(
               "CASE WHEN %1 IS NULL OR %1 = '' THEN 1 ELSE 0 END, COALESCE(%1, '') DESC, ID")
        .arg(c);
}

SectionSpec education()
{
    SectionSpec s;
    s.section = HrSection::Education;
    s.table = QStringLiteral("Education");
    s.frame = QStringLiteral("FrameEducation");
    s.grid = QStringLiteral("gridEducation");
    s.saveButton = QStringLiteral("cmdSaveEducation");
    s.resetButton = QStringLiteral("cmdResetEducation");
    s.saveStep = QStringLiteral("ADD/Update CmdSaveEducation");
    s.loadStep = QStringLiteral("SELECT Education");
    s.order = dateOrder("EndDate");
    s.fields = {
        combo("ComboEducationLevel", "EducationLevel", {"Niveau", "Level"},
              PickList::EducationLevel, 0, 0),
        date("txtStartDateEducation", "StartDate", "lblStartDateEducation", true, 0, 1),
        date("txtEndDateEducation", "EndDate", "lblEndDateEducation", false, 0, 2),
        line("txtCourseName", "CourseName", {"Nom du Programme", "Name of Course"}, 0, 3),
        line("txtSchoolGoal", "SchoolGoal", {QStringLiteral("Objectif visé"), "Reason or Goal"}, 1,
             0),
        line("txtSchoolName", "SchoolName",
             {QStringLiteral("Nom de l'établissement scolaire"), "Name of school"}, 2, 0),
        line("txtSchoolCity", "SchoolCity", kCity, 3, 0),
        line("txtSchoolState", "SchoolState", kState, 3, 1),
        combo("ComboEducationStatus", "Status", {"Statut", "Status"}, PickList::EducationStatus, 1,
              1),
        line("txtSchoolTelephone", "SchoolTelephone", kPhone, 2, 1),
        combo("ComboSchoolCountry", "SchoolCountry", kCountry, PickList::Country, 3, 2),
        multi("txtEducationComments", "Comments", {"Commentaires", "Comments"}, 1, 2, 2, 2),
    };
    s.gridColumns = {
        {"EducationLevel", {"Niveau", "Level"}, 1800, PickList::EducationLevel},
        {"EndDate", {"Date Fin", "End Date"}, 1200, std::nullopt, true},
        {"Status", {"Statut", "Status"}, 1200, PickList::EducationStatus},
        {"CourseName",
         {"Nom du Programme", "Program Name"},
         1200,
         std::nullopt,
         false,
         Qt::AlignLeft | Qt::AlignVCenter},
    };
    return s;
}

SectionSpec jobs()
{
    SectionSpec s;
    s.section = HrSection::Jobs;
    s.table = QStringLiteral("Experience");
    s.frame = QStringLiteral("FrameJobs");
    s.grid = QStringLiteral("GridJobs");
    s.saveButton = QStringLiteral("cmdSaveJob");
    s.resetButton = QStringLiteral("cmdResetJob");
    s.saveStep = QStringLiteral("ADD/Update CmdSaveJobs");
    s.loadStep = QStringLiteral("SELECT Jobs");
    s.order = dateOrder("StartDate");
    s.fields = {
        line("txtJobTitle", "JobTitle", {"Titre", "Title"}, 0, 0),
        date("txtStartDateJobs", "StartDate", "lblStartDateJobs", true, 0, 1),
        date("txtEndDateJobs", "EndDate", "lblEndDateJobs", false, 0, 2),
        combo("ComboJobCategory", "JobCategory", {QStringLiteral("Catégorie"), "Category"},
              PickList::JobCategory, 0, 3),
        combo("ComboJobExitReason", "JobExitReason",
              {QStringLiteral("Motif de départ"), "Departure reason"}, PickList::JobExitReason, 0,
              4),
        line("txtEmployerName", "EmployerName", {"Nom de l'employeur", "Employer name"}, 1, 0),
        line("txtEmployerAddress", "EmployerAddress",
             {"Adresse de l'employeur", "Employer address"}, 2, 0),
        line("txtEmployerCity", "EmployerCity", kCity, 3, 0),
        line("txtEmployerState", "EmployerState", kState, 3, 1),
        combo("ComboJobStatus", "JobStatus", {"Statut", "Status"}, PickList::JobStatus, 1, 1),
        line("txtEmployerTelephone", "EmployerTelephone", kPhone, 2, 1),
        combo("ComboEmployerCountry", "EmployerCountry", kCountry, PickList::Country, 3, 2),
        multi("txtJobDescription", "JobDescription",
              {QStringLiteral("Description de tâche"), "Task description"}, 1, 3, 3, 2),
    };
    s.gridColumns = {
        {"JobTitle",
         {"Titre", "Job Title"},
         1800,
         std::nullopt,
         false,
         Qt::AlignLeft | Qt::AlignVCenter},
        {"StartDate", {"Date Début", "Start Date"}, 1110, std::nullopt, true},
        {"JobStatus", {"Statut", "Status"}, 1380, PickList::JobStatus},
        {"JobCategory", {"Catégorie", "Category"}, 1290, PickList::JobCategory},
        {"JobExitReason", {"Motif Départ", "Exit Reason"}, 1200, PickList::JobExitReason},
    };
    return s;
}

QList<GridColumnSpec> peopleColumns()
{
    return {{"EmergencyContactName", {"Nom du Contact", "Contact Name"}, 3000},
            {"EmergencyCity", {"Ville", "City"}, 2400},
            {"EmergencyPhone", {"Téléphone", "Telephone"}, 1500}};
}

SectionSpec emergency()
{
    SectionSpec s;
    s.section = HrSection::Emergency;
    s.table = QStringLiteral("Emergency");
    s.recordType = QStringLiteral("Emergency");
    s.frame = QStringLiteral("FrameEmergency");
    s.grid = QStringLiteral("gridEmergency");
    s.saveButton = QStringLiteral("cmdSaveEmergency");
    s.resetButton = QStringLiteral("cmdResetEmergency");
    s.saveStep = QStringLiteral("ADD/Update CmdSaveEmergency");
    s.loadStep = QStringLiteral("SELECT Emergency");
    s.order = QStringLiteral("ID");
    s.fields = {
        line("txtEmergencyContactName", "EmergencyContactName",
             {"Nom de la personne", "Name of the person"}, 0, 0),
        // The system's own caption, typing slip included.
        line("txtEmergencyCellular", "EmergencyCellular", {"Relation", "Realtionship"}, 0, 1),
        line("txtEmergencyAddress1", "EmergencyAddress1", kLine1, 1, 0),
        line("txtEmergencyAddress2", "EmergencyAddress2", kLine2, 2, 0),
        line("txtEmergencyCity", "EmergencyCity", kCity, 3, 0),
        centred(line("txtEmergencyState", "EmergencyState", kState, 3, 1)),
        upper(line("txtEmergencyZipCode", "EmergencyZipCode", kZip, 3, 2)),
        combo("ComboEmergencyCountry", "EmergencyCountry", kCountry, PickList::Country, 2, 1),
        line("txtEmergencyPhone", "EmergencyPhone", kPhone, 1, 1),
        email(line("txtEmergencyEmail", "EmergencyEmail", kEmail, 0, 2)),
        multi("txtEmergencyComments", "EmergencyComments", kOtherInfo, 1, 2, 2, 2),
    };
    s.gridColumns = peopleColumns();
    return s;
}

SectionSpec address()
{
    SectionSpec s;
    s.section = HrSection::Address;
    s.table = QStringLiteral("Emergency");
    s.recordType = QStringLiteral("Address");
    s.frame = QStringLiteral("FrameAddress");
    s.grid = QStringLiteral("gridAddress");
    s.saveButton = QStringLiteral("cmdSaveAddress");
    s.resetButton = QStringLiteral("cmdResetAddress");
    s.saveStep = QStringLiteral("ADD/Update CmdSaveAddress");
    s.loadStep = QStringLiteral("SELECT Emergency");
    s.order = QStringLiteral("ID");
    s.fields = {
        line("txtAddressName", "EmergencyContactName", {"Type d'adresse", "Address Type"}, 0, 0),
        line("txtAddressLine1", "EmergencyAddress1", kLine1, 0, 1),
        line("txtAddressLine2", "EmergencyAddress2", kLine2, 0, 2),
        line("txtAddressCity", "EmergencyCity", kCity, 1, 0),
        centred(line("txtAddressState", "EmergencyState", kState, 1, 1)),
        upper(line("txtAddressZipCode", "EmergencyZipCode", kZip, 1, 2)),
        line("txtAddressPhone", "EmergencyPhone", kPhone, 2, 0),
        line("txtAddressCellular", "EmergencyCellular", {"Travail", "Work Phone#"}, 2, 1),
        combo("ComboAddressCountry", "EmergencyCountry", kCountry, PickList::Country, 2, 2),
        multi("txtAddressComments", "EmergencyComments", kOtherInfo, 3, 0, 1, 3),
    };
    s.gridColumns = {{"EmergencyContactName", {"Type d'Adresse", "Address Type"}, 1500},
                     {"EmergencyAddress1", {"Adresse Ligne1", "Address Line1"}, 2400},
                     {"EmergencyCity", {"Ville", "City"}, 1500},
                     {"EmergencyPhone", {"Téléphone", "Telephone"}, 1200}};
    return s;
}

SectionSpec reference()
{
    SectionSpec s;
    s.section = HrSection::Reference;
    s.table = QStringLiteral("Emergency");
    s.recordType = QStringLiteral("Reference");
    s.frame = QStringLiteral("FrameReference");
    s.grid = QStringLiteral("gridReference");
    s.saveButton = QStringLiteral("cmdSaveReference");
    s.resetButton = QStringLiteral("cmdResetReference");
    s.saveStep = QStringLiteral("ADD/Update CmdSaveReference");
    s.loadStep = QStringLiteral("SELECT Emergency");
    s.order = QStringLiteral("ID");
    s.fields = {
        line("txtReferenceContactName", "EmergencyContactName",
             {QStringLiteral("Nom de la référence"), "Reference name"}, 0, 0),
        line("txtReferenceAddress1", "EmergencyAddress1", kLine1, 0, 1),
        line("txtReferenceAddress2", "EmergencyAddress2", kLine2, 0, 2),
        line("txtReferenceCity", "EmergencyCity", kCity, 1, 0),
        centred(line("txtReferenceState", "EmergencyState", kState, 1, 1)),
        upper(line("txtReferenceZipCode", "EmergencyZipCode", kZip, 1, 2)),
        line("txtReferencePhone", "EmergencyPhone", kPhone, 2, 0),
        line("txtReferenceCellular", "EmergencyCellular", {"Cellulaire", "Cell phone"}, 2, 1),
        combo("ComboReferenceCountry", "EmergencyCountry", kCountry, PickList::Country, 2, 2),
        email(line("txtReferenceEmail", "EmergencyEmail", kEmail, 3, 0)),
        multi("txtReferenceComments", "EmergencyComments", kOtherInfo, 3, 1, 1, 2),
    };
    s.gridColumns = peopleColumns();
    return s;
}

} // namespace

const FieldSpec* SectionSpec::field(const QString& control) const
{
    for (const FieldSpec& f : fields)
        if (f.control == control)
            return &f;
    return nullptr;
}

const FieldSpec* SectionSpec::fieldOfColumn(const QString& column) const
{
    for (const FieldSpec& f : fields)
        if (f.column == column)
            return &f;
    return nullptr;
}

const SectionSpec& SpecOf(HrSection section)
{
    static const SectionSpec specs[] = {education(), jobs(), emergency(), address(), reference()};
    switch (section) {
    case HrSection::Education:
        return specs[0];
    case HrSection::Jobs:
        return specs[1];
    case HrSection::Emergency:
        return specs[2];
    case HrSection::Address:
        return specs[3];
    default:
        return specs[4];
    }
}

const QList<HrSection>& RecordSections()
{
    static const QList<HrSection> sections = {HrSection::Education, HrSection::Jobs,
                                              HrSection::Emergency, HrSection::Address,
                                              HrSection::Reference};
    return sections;
}

} // namespace quorvane::personnel
