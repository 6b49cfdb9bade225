#pragma once

#include "core/values/bilingual_text.h"

#include <QString>

namespace quorvane::shared_windows
{

// A path component built from data (team code, user ID, report title) with path separators,
// "..", ":" and control characters replaced, so that it names nothing outside its folder.
QString SafePathComponent(const QString& component);

// A report file's name (without ".htm") from its title: a safe component without the characters
// other systems refuse in a name (< > " * ? |), cut so that with ".htm" it fits the length a
// file system accepts for a name, however long the title.
QString SafeReportName(const QString& name);

// The folder of the user's reports of one kind: the program folder, the team, the user and the
// subfolder in the session's language, every level created when missing under its accent-free
// form. Ends with "/".
QString UserOutputFolder(const QString& frenchSubfolder, const QString& englishSubfolder);
QString UserOutputFolder(const core::BilingualText& subfolder);

// A report file's path: the folder, the team code, " - ", the title, the caller's tail (nothing,
// or " " or " - " and a subtitle) and ".htm", the name made safe and cut, its blanks kept.
QString ReportFilePath(const QString& folder, const QString& title,
                       const QString& tail = QString());

// The report subfolders of the windows that print lists.
namespace report_folders
{
extern const core::BilingualText kContactsLists;
extern const core::BilingualText kGroupingContactLists;
extern const core::BilingualText kGroups;
extern const core::BilingualText kFollowUps;
extern const core::BilingualText kWeeklyTimeSheets;
extern const core::BilingualText kTimeSheetSummary;
extern const core::BilingualText kTimeManagement;
extern const core::BilingualText kTimeByActivity;
extern const core::BilingualText kGlAccountLedger;
extern const core::BilingualText kGlAccountLists;
extern const core::BilingualText kFinancialStatements;
extern const core::BilingualText kGlEntries;
extern const core::BilingualText kInvoices;
extern const core::BilingualText kChequeLists;
extern const core::BilingualText kUploadDownloads;
} // namespace report_folders

} // namespace quorvane::shared_windows
