#pragma once

#include "contacts/documents/document_archive.h"
#include "contacts/documents/document_log.h"
#include "contacts/documents/document_store.h"

#include <QString>
#include <functional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::contacts
{

class ContactsFormLogic;

// What the document commands ask of the window that runs them (the card, or the log window).
class DocumentScreen
{
public:
    virtual ~DocumentScreen() = default;
    // The file dialog: one chosen file's full path, or "" when the user cancelled.
    virtual QString chooseFile(const QString& title, const QString& filter) = 0;
    // The progress panel beside the named button (the one a transfer hides); hidden with "".
    virtual void placeProgress(const QString& besideButton) = 0;
    virtual void showProgress(bool shown) = 0;
    virtual void setProgress(double percent) = 0;
    virtual void setCaptionRed(const QString& button, bool red) = 0;
    virtual void setButtonVisible(const QString& button, bool visible) = 0;
    virtual bool buttonVisible(const QString& button) const = 0;
    // Presses CmdSave; true when the card was saved.
    virtual bool saveCard() = 0;
    virtual void letEventsRun() = 0;
    virtual void setBusy(bool busy) = 0;
};

// The receiving half that the card's download and the log window's fetch share: the archive
// of a logged version, whole, on this system.
struct ReceivedArchive {
    bool ok = false;
    QString archivePath; // the share file read in place, or the work file
    QString storedName;  // what the log row names
};

// The work file's progress: received bytes against the expected size.
using ReceiveProgress = std::function<void(double percent)>;

// Fetches a version by its stored name: on a share the file where it lies (inside the root), by
// FTP into a temporary file renamed to DownloadWorkFile.zip once complete and of the logged
// size. Every failure is shown, with its own message, and gives ok false.
ReceivedArchive ReceiveVersion(core::SessionState& session, const StoreRoot& root,
                               const DocumentVersion& version, const QString& workFolder,
                               const ReceiveProgress& progress);

// Lists the archive and unzips it flat into the work folder, then opens the file listed last
// when this unzip wrote it. A failing listing or unzip shows its description and opens nothing.
// False when nothing was opened.
bool UnzipAndOpen(const QString& archivePath, const QString& workFolder,
                  const ArchiveLimits& limits = {});

// Opens a file through the desktop's open service; a refusal is reported.
bool OpenFile(const QString& path);

// The card's document commands: cmdUpload and cmdDownload, and LogUploadsAndDownloads.
class DocumentCommands
{
public:
    DocumentCommands(core::SessionState& session, ContactsFormLogic& card, DocumentScreen& screen);

    void cmdUpload_Click();
    void cmdDownload_Click();

    // As the card's procedure: "Upload" logs the version in fileName and fileSize; "Download"
    // returns the newest version's name and size (empty name for none) and logs its download.
    void LogUploadsAndDownloads(const QString& upLoadOrDownload, QString& fileName,
                                qint64& fileSize);

private:
    bool uploadToShare(const StoreRoot& root, const QString& typeFolder, const QString& workFile,
                       QString& storedName);
    bool uploadToFtp(const StoreRoot& root, const QString& typeFolder, const QString& workFile,
                     QString& storedName);
    QString versionName(const QDateTime& stamp) const;
    void endUpload();
    void endDownload();

    core::SessionState& s_;
    ContactsFormLogic& card_;
    DocumentScreen& screen_;
    DocumentLog log_;
};

} // namespace quorvane::contacts
