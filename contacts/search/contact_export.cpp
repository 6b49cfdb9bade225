/*
 * Passes each listed row's recordset and position to one kept ContactCsvRow, so columns and type
 * names found for earlier rows serve later ones, and builds the desktop files' folder path with
 * its closing slash.
 */
#include "contacts/search/contact_export.h"

#include "core/data/row_reader.h"
#include "core/values/deployment_settings.h"

namespace quorvane::contacts
{

ContactExport::ContactExport(const core::SessionState& session, bool restrictedShown)
    : row_(session, restrictedShown)
{
}

const QStringList& ContactExport::header()
{
    return ContactCsvRow::header();
}

QString ContactExport::AccessFolder()
{
    QString folder = core::ProgramFolder();
    if (!folder.endsWith(QLatin1Char('/')))
        folder.append(QLatin1Char('/'));
    return folder + QStringLiteral("ACCESS/");
}

void ContactExport::addRow(const core::RowReader& row, core::CsvWriter& f) const
{
    row_.addRow(row.recordset(), row.row(), f);
}

} // namespace quorvane::contacts
