#pragma once

#include <QString>
#include <functional>

namespace quorvane::core
{

struct SessionState;

enum class LocalSetupResult {
    Ready,         // the data file is open; the login goes on
    Failed,        // its message was shown; the attempt ends
    EngineMissing, // its message was shown; the login window closes
};

// The local database engine set-up of a login on this computer's own data file. The engine is
// SQLite inside the program: it has no service to start, no logins, no authentication mode and
// no administrator, so the set-up checks the data file <ProgramFolder>/MSDE2000/Data/
// <DatabaseName>_Data.MDF, opens it through the session's data server (which lays a new
// installation's file out empty, from the schema) and shows the status texts as it goes. A file
// laid out once and missing since is asked for (and copied into its place), or, when the person
// declines, replaced by a new empty one only if the person agrees.
// `showStatus` receives each status text for the status box.
LocalSetupResult SetUpLocalEngine(SessionState& session,
                                  const std::function<void(const QString&)>& showStatus);

// The data file of a database on this computer.
QString LocalDataFile(const QString& databaseName);

// Asks the person for a data file (the dialog's title and its name filter); an empty text when
// cancelled. The set-up asks through it when the file it laid out earlier is missing; by default
// an open-file dialog. An empty function puts the default back.
using DataFileChooser = std::function<QString(const QString& title, const QString& filter)>;
void SetDataFileChooser(DataFileChooser chooser);

} // namespace quorvane::core
