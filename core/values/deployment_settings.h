#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace quorvane::core
{

// The program's folder of data and resources for this user (~/.local/share/Quorvane/), or
// the folder named by the environment variable QUORVANE_PROGRAM_FOLDER (tests, portable use).
QString ProgramFolder();
// Overrides the folder for the rest of the process (tests).
void SetProgramFolder(const QString& folder);
// A path below the program folder.
QString ProgramPath(const QString& relative);

// Deployment settings: everything that names a place or a credential, read from the file
// "Deployment.ini" of the program folder. No value is built into the program; a missing key
// reads as its documented neutral default (mostly empty).
class DeploymentSettings
{
public:
    static DeploymentSettings& instance();

    // Reads the file of the program folder (creating it with fresh generated values for
    // ScrambleTable and CredentialKey when they are missing).
    void load();
    void loadFrom(const QString& path);
    // Replaces one value in memory (tests and set-up).
    void set(const QString& key, const QString& value);
    // Replaces one value in memory and in the settings file read last (the settings tool).
    void store(const QString& key, const QString& value);
    void clear();

    QString value(const QString& key) const;
    // A list setting: entries separated by commas (or semicolons), trimmed, empties dropped.
    QStringList list(const QString& key) const;
    // True when one entry of the list, compared with as many leading characters of text as
    // it has, matches (prefix lists of team codes and user IDs).
    bool matchesPrefix(const QString& key, const QString& text) const;
    // True when one entry equals text whole.
    bool contains(const QString& key, const QString& text) const;

    QString path() const { return path_; }

private:
    QHash<QString, QString> values_;
    QString path_;
};

} // namespace quorvane::core
