/*
 * Moves a contact's document between this computer and the document store, which is either a
 * shared folder or an FTP server. An upload zips the chosen file into the work folder, finds a
 * version name still free on the store, sends the archive there and then logs it. A download asks
 * the log for the newest version, receives its archive, logs that, then unzips and opens the file.
 * ReceiveVersion and UnzipAndOpen keep no state, so the log window can use them too. Failures are
 * shown where they are found, and callers just stop on false.
 */
#include "contacts/documents/document_transfer.h"

#include "contacts/card/contacts_form_logic.h"
#include "contacts/documents/document_texts.h"
#include "core/data/server_call.h"
#include "core/net/ftp_transfer.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/shell_services.h"
#include "core/values/value_routines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace quorvane::contacts
{

namespace
{

// Buttons and the card's field are addressed by these strings, so the compiler cannot catch a name
// that no longer matches.
const QString kCmdUpload = QStringLiteral("cmdUpload");
const QString kCmdDownload = QStringLiteral("cmdDownload");
const QString kCmdFTPlog = QStringLiteral("cmdFTPlog");
const QString kCardName = QStringLiteral("TxtContactName(0)");
// A version name already on the store takes the next second's stamp, this many times at most.
constexpr int kStampTries = 60;
// A download whose size was not logged may still not grow without end.
constexpr qint64 kUnknownSizeCap = qint64(4) << 30;

void warn(const core::BilingualText& text)
{
    core::ShowMessage(text.text(), core::MsgIcon::Warning);
}

// The archive component's description of a failing result, in a plain box.
void showArchiveResult(ArchiveCode code)
{
    core::ShowMessage(DocumentArchiveDescription(code), core::MsgIcon::None);
}

// Anything not singled out counts as a broken transmission, including failure kinds added later.
const core::BilingualText& messageOfReceive(core::FtpFailure f)
{
    switch (f) {
    case core::FtpFailure::Connect:
        return DocumentTexts::kConnectionError;
    case core::FtpFailure::OpenRemote:
        return DocumentTexts::kNotFound;
    case core::FtpFailure::TooLarge:
        return DocumentTexts::kSizeMismatch;
    default:
        return DocumentTexts::kTransmissionError;
    }
}

// Given to open() when the part file is created, so the permissions hold from its first byte
// instead of being narrowed afterwards.
const QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

bool OpenFile(const QString& path)
{
    // fromLocalFile builds a proper file URL, so a '#', '%' or space in the name stays part of the
    // path.
    if (core::OpenWithDesktop(QUrl::fromLocalFile(path)))
        return true;
    warn(DocumentTexts::kOpenFailed);
    return false;
}

// Each early return hands back out with ok still false. The share branch never calls progress, as
// nothing is transferred.
ReceivedArchive ReceiveVersion(core::SessionState& session, const StoreRoot& root,
                               const DocumentVersion& version, const QString& workFolder,
                               const ReceiveProgress& progress)
{
    ReceivedArchive out;
    if (root.road == StoreRoad::Share) {
        const QString path = SharePathOf(root, version.storedName);
        // Tested before the file itself, so that a version without a name is reported as not sent
        // and not as missing.
        if (version.storedName.isEmpty()) {
            warn(DocumentTexts::kNotYetSent);
            return out;
        }
        const QFileInfo file(path);
        if (path.isEmpty() || !file.isFile()) {
            warn(DocumentTexts::kNotFound);
            return out;
        }
        // A logged size of 0 or less means unknown and skips the comparison.
        if (version.size > 0 && file.size() != version.size) {
            warn(DocumentTexts::kSizeMismatch);
            return out;
        }
        out.ok = true;
        out.archivePath = path;
        out.storedName = version.storedName;
        return out;
    }
    // cmdDownload_Click has already turned StoreRoad::None away, but the log window passes its
    // root in unchecked, and that case ends here.
    if (root.road != StoreRoad::Ftp) {
        warn(DocumentTexts::kConnectionError);
        return out;
    }
    const QString remote = RemotePathOf(root, version.storedName);
    if (remote.isEmpty()) {
        warn(DocumentTexts::kNotYetSent);
        return out;
    }
    // Serves the progress figure alone. With no logged size, 250000 received bytes show as 25
    // percent, and std::min holds the bar at 100 once the guess is passed.
    const qint64 expected = version.size > 0 ? version.size : 1000000;
    // The name is appended directly, so workFolder must already end with a separator.
    const QString finalPath = workFolder + QStringLiteral("DownloadWorkFile.zip");
    const QString partPath = finalPath + QStringLiteral(".part");
    // NewOnly makes open() fail on an existing file, so a part file left by an interrupted
    // transfer has to go first.
    QFile::remove(partPath);
    QFile part(partPath);
    if (!part.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerFile)) {
        warn(DocumentTexts::kWorkFolderFailed);
        return out;
    }
    // The logged size is also the transfer's upper limit. Only when it is unknown does the 4 GiB
    // cap apply.
    const core::FtpResult r = core::FtpDownload(
        StoreEndpoint(session, root), remote, part,
        version.size > 0 ? version.size : kUnknownSizeCap, DocumentFtpLimits(), [&](qint64 done) {
            if (progress)
                progress(std::min(100.0, 100.0 * double(done) / double(expected)));
        });
    // Flushed before close() because close() returns no result. A disk that fills up on the last
    // buffered bytes is noticed here and treated as a failed transfer.
    const bool flushed = part.flush();
    part.close();
    if (!r.ok() || !flushed) {
        qWarning("document transfer: %s", qPrintable(r.error));
        QFile::remove(partPath);
        warn(r.ok() ? DocumentTexts::kTransmissionError : messageOfReceive(r.failure));
        return out;
    }
    // Catches an archive that ended early although the transfer reported success: 900 bytes
    // received for a logged 1000 are discarded.
    if (version.size > 0 && r.bytes != version.size) {
        QFile::remove(partPath);
        warn(DocumentTexts::kSizeMismatch);
        return out;
    }
    if (progress)
        progress(90);
    // QFile::rename does not overwrite, so the previous download is removed first. This happens
    // only after the new archive has passed its checks.
    QFile::remove(finalPath);
    if (!QFile::rename(partPath, finalPath)) {
        QFile::remove(partPath);
        warn(DocumentTexts::kWorkFolderFailed);
        return out;
    }
    if (progress)
        progress(100);
    out.ok = true;
    out.archivePath = finalPath;
    out.storedName = remote;
    return out;
}

bool UnzipAndOpen(const QString& archivePath, const QString& workFolder,
                  const ArchiveLimits& limits)
{
    QStringList listed;
    // Listing comes first, so an archive that cannot be listed within the limits is refused before
    // anything is written to the work folder.
    ArchiveCode code = ListArchive(archivePath, listed, limits);
    if (code != ArchiveCode::Ok) {
        showArchiveResult(code);
        return false;
    }
    QStringList written;
    code = UnzipFlat(archivePath, workFolder, written, limits);
    if (code != ArchiveCode::Ok) {
        showArchiveResult(code);
        return false;
    }
    // The name given with the last listed entry, if this unzip wrote it.
    const QString listedName = listed.isEmpty() ? QString() : FlatEntryName(listed.last());
    const QString path = workFolder + listedName;
    if (listedName.isEmpty() || !written.contains(path))
        return false;
    // Calls the desktop directly and not through OpenFile, whose message would not say where the
    // received file lies.
    if (core::OpenWithDesktop(QUrl::fromLocalFile(path)))
        return true;
    // Received whole: the person is told where it is, not that the transfer failed.
    core::ShowMessage(DocumentTexts::kReceivedNotOpened.text().arg(QDir::toNativeSeparators(path)),
                      core::MsgIcon::Warning);
    return false;
}

// ---- The card's commands ----

DocumentCommands::DocumentCommands(core::SessionState& session, ContactsFormLogic& card,
                                   DocumentScreen& screen)
    : s_(session), card_(card), screen_(screen), log_(session)
{
}

// Only the stamp differs between two calls for the same card and user, which is why the upload
// loops look for a free name by moving the stamp.
QString DocumentCommands::versionName(const QDateTime& stamp) const
{
    return VersionFileName(
        {s_.CurrentTeam, card_.txtContactType, stamp, card_.txtNoContact, s_.UserFullName});
}

// The common way out of an upload. It only sets fixed states, so it can also be called before the
// busy state or the red caption was set.
void DocumentCommands::endUpload()
{
    screen_.showProgress(false);
    screen_.setCaptionRed(kCmdUpload, false);
    screen_.setButtonVisible(kCmdDownload, true);
    screen_.setBusy(false);
}

void DocumentCommands::endDownload()
{
    screen_.showProgress(false);
    screen_.setCaptionRed(kCmdDownload, false);
    // The upload button follows cmdFTPlog instead of simply being shown, so a card on which both
    // were hidden does not gain an upload button through a download.
    screen_.setButtonVisible(kCmdUpload, screen_.buttonVisible(kCmdFTPlog));
    screen_.setBusy(false);
}

void DocumentCommands::cmdUpload_Click()
{
    const QString workFolder = WorkFolder(s_.CurrentTeam);
    if (workFolder.isEmpty()) {
        warn(DocumentTexts::kWorkFolderFailed);
        return;
    }
    const StoreRoot root = StoreRoot::read(s_.DocFtpRootURL);
    if (root.road == StoreRoad::None) {
        warn(DocumentTexts::kNoServer);
        endUpload();
        return;
    }
    // The panel goes beside the download button because that is the one an upload hides.
    // cmdDownload_Click does the reverse.
    screen_.placeProgress(kCmdDownload);
    if (s_.CurrentUserID == QLatin1String("READONLY")) {
        core::ShowReadOnlyNotice();
        return;
    }
    // The hidden button is not the right: the type's add right is checked here too.
    if (!card_.rights().uploadAndLog) {
        warn(DocumentTexts::kNoAddRight);
        return;
    }
    const QString chosen = screen_.chooseFile(DocumentTexts::kFileDialogTitle.text(),
                                              DocumentTexts::kFileFilter.text());
    if (chosen.isEmpty()) {
        endUpload();
        return;
    }
    const QString bareName = QFileInfo(chosen).fileName();
    const QString cardName = card_.text(kCardName);
    // Asks only when the card already names a different file: "plan.doc" on the card and
    // "plan2.doc" chosen raises the question, an empty name or the same one does not. The
    // comparison is case sensitive.
    if (!cardName.isEmpty() && cardName != bareName &&
        core::ShowMessage(DocumentTexts::kNameChanged.text(), core::MsgIcon::Information,
                          core::MsgButtons::YesNo) != core::MsgAnswer::Yes)
        return;
    // Yes opens the file and ends the command. To send it, the person starts the upload again and
    // answers No.
    if (core::ShowMessage(DocumentTexts::kExamineFirst.text(), core::MsgIcon::Information,
                          core::MsgButtons::YesNo) == core::MsgAnswer::Yes) {
        OpenFile(chosen);
        return;
    }
    screen_.setBusy(true);
    card_.setText(kCardName, bareName);
    screen_.setCaptionRed(kCmdUpload, true);
    screen_.setButtonVisible(kCmdDownload, false);
    const QString workFile = workFolder + QStringLiteral("UploadWorkFile.zip");
    QFile::remove(workFile);
    // Zipping and sending run in this same call, so pending repaints get their turn here.
    // Otherwise the red caption and hidden button might not appear until later.
    screen_.letEventsRun();

    const ArchiveCode zipped = ZipOneFile(workFile, chosen);
    if (zipped != ArchiveCode::Ok) {
        showArchiveResult(zipped);
        endUpload();
        return;
    }
    const QString typeFolder = TypeFolder(s_, card_.txtContactType);
    QString storedName;
    // Both functions show their own errors and fill storedName only when they succeed.
    const bool sent = root.road == StoreRoad::Share
                          ? uploadToShare(root, typeFolder, workFile, storedName)
                          : uploadToFtp(root, typeFolder, workFile, storedName);
    if (!sent) {
        endUpload();
        return;
    }
    // The card is saved before the log row is written, and only if its name field is marked red. A
    // refused save ends the upload without a row.
    if (card_.isRed(kCardName) && !screen_.saveCard()) {
        endUpload();
        return;
    }
    QString name = storedName;
    // The size logged is that of the zip, not of the chosen file, because ReceiveVersion later
    // compares it with the archive it receives.
    qint64 size = QFileInfo(workFile).size();
    LogUploadsAndDownloads(QStringLiteral("Upload"), name, size);
    endUpload();
}

bool DocumentCommands::uploadToShare(const StoreRoot& root, const QString& typeFolder,
                                     const QString& workFile, QString& storedName)
{
    // A drive-letter root names no folder of this system: nothing is written relative to the
    // program's working folder.
    if (!QDir::isAbsolutePath(root.shareFolder)) {
        warn(DocumentTexts::kCopyFailed);
        return false;
    }
    QDateTime stamp = core::ServerNow(s_);
    VersionTarget target = VersionTargetOf(root, typeFolder, versionName(stamp));
    // The first stamp and up to 60 later ones are tried, 61 names in all. From 12:00:59 the next
    // is 12:01:00, as addSecs carries over.
    for (int i = 0; QFileInfo::exists(target.localPath); ++i) {
        if (i == kStampTries) {
            warn(DocumentTexts::kNoFreeName);
            return false;
        }
        stamp = stamp.addSecs(1);
        target = VersionTargetOf(root, typeFolder, versionName(stamp));
    }
    // The type folder must exist: it is never made here.
    if (typeFolder.isEmpty() || !QFileInfo(root.shareFolder + typeFolder).isDir() ||
        !QFile::copy(workFile, target.localPath)) {
        // QFile::copy also refuses an existing target, so a name taken since the loop's test leads
        // here and the other file is not overwritten.
        warn(DocumentTexts::kCopyFailed);
        return false;
    }
    storedName = target.storedName;
    return true;
}

bool DocumentCommands::uploadToFtp(const StoreRoot& root, const QString& typeFolder,
                                   const QString& workFile, QString& storedName)
{
    const core::FtpEndpoint endpoint = StoreEndpoint(s_, root);
    const core::FtpLimits limits = DocumentFtpLimits();
    QDateTime stamp = core::ServerNow(s_);
    VersionTarget target = VersionTargetOf(root, typeFolder, versionName(stamp));
    for (int i = 0;; ++i) {
        // Here a failure is the wanted answer: OpenRemote is taken to mean that no file has this
        // name. A successful probe means the name is in use and the next second is tried.
        const core::FtpResult probe = core::FtpFileExists(endpoint, target.storedName, limits);
        if (probe.failure == core::FtpFailure::OpenRemote)
            break; // the name is free
        if (probe.failure == core::FtpFailure::Connect) {
            qWarning("document transfer: %s", qPrintable(probe.error));
            warn(DocumentTexts::kConnectionError);
            return false;
        }
        // Two endings share this branch: a probe that succeeded on the last try means no name was
        // free, and any other failure means the store gave no usable answer.
        if (!probe.ok() || i == kStampTries) {
            qWarning("document transfer: %s", qPrintable(probe.error));
            warn(probe.ok() ? DocumentTexts::kNoFreeName : DocumentTexts::kCannotCreate);
            return false;
        }
        stamp = stamp.addSecs(1);
        target = VersionTargetOf(root, typeFolder, versionName(stamp));
    }
    QFile file(workFile);
    if (!file.open(QIODevice::ReadOnly)) {
        warn(DocumentTexts::kTransmissionError);
        return false;
    }
    const qint64 length = file.size();
    // Reset before the bar is shown, so the value of an earlier transfer does not appear.
    screen_.setProgress(0);
    screen_.showProgress(true);
    const core::FtpResult r =
        core::FtpUpload(endpoint, target.storedName, file, limits, [&](qint64 sent) {
            screen_.setProgress(std::min(100.0, double(sent) / double(length) * 100.0));
        });
    file.close();
    if (!r.ok()) {
        qWarning("document transfer: %s", qPrintable(r.error));
        warn(r.failure == core::FtpFailure::Connect      ? DocumentTexts::kConnectionError
             : r.failure == core::FtpFailure::OpenRemote ? DocumentTexts::kCannotCreate
                                                         : DocumentTexts::kTransmissionError);
        return false;
    }
    screen_.setProgress(100);
    storedName = target.storedName;
    return true;
}

void DocumentCommands::cmdDownload_Click()
{
    screen_.placeProgress(kCmdUpload);
    screen_.setBusy(true);
    screen_.letEventsRun();
    const QString workFolder = WorkFolder(s_.CurrentTeam);
    if (workFolder.isEmpty()) {
        warn(DocumentTexts::kWorkFolderFailed);
        endDownload();
        return;
    }
    const StoreRoot root = StoreRoot::read(s_.DocFtpRootURL);
    if (root.road == StoreRoad::None) {
        warn(DocumentTexts::kNoServer);
        endDownload();
        return;
    }
    const NewestVersion newest = log_.newest(card_.TxtContactNumber);
    // queried and version are tested separately: the first is false when the log could not be
    // read, the second is empty when it was read but has no version.
    if (!newest.queried) {
        warn(DocumentTexts::kVersionQueryFailed);
        endDownload();
        return;
    }
    if (!newest.version) {
        warn(DocumentTexts::kNotYetSent);
        endDownload();
        return;
    }
    // On a share the archive is read in place, so there is no transfer to show and the upload
    // button stays as it is.
    if (root.road == StoreRoad::Ftp) {
        screen_.setCaptionRed(kCmdDownload, true);
        screen_.setButtonVisible(kCmdUpload, false);
        screen_.setProgress(0);
        screen_.showProgress(true);
        screen_.letEventsRun();
    }
    const ReceivedArchive archive = ReceiveVersion(s_, root, *newest.version, workFolder,
                                                   [this](double p) { screen_.setProgress(p); });
    if (!archive.ok) {
        endDownload();
        return;
    }
    // Logged once the archive is here whole: the row repeats the version it names.
    log_.logDownload(card_.TxtContactNumber, *newest.version);
    screen_.letEventsRun();
    screen_.showProgress(false);
    // The result is not used: the download is already logged, whether or not a program opens the
    // file.
    UnzipAndOpen(archive.archivePath, workFolder);
    endDownload();
}

// Any word other than "Download" is handled as an upload, and an upload with an empty name logs
// nothing. When a download finds no version, fileName comes back empty and fileSize keeps the
// caller's value.
void DocumentCommands::LogUploadsAndDownloads(const QString& upLoadOrDownload, QString& fileName,
                                              qint64& fileSize)
{
    screen_.setBusy(true);
    if (upLoadOrDownload == QLatin1String("Download")) {
        fileName.clear();
        const NewestVersion newest = log_.newest(card_.TxtContactNumber);
        if (newest.version) {
            fileName = newest.version->storedName;
            fileSize = newest.version->size;
            log_.logDownload(card_.TxtContactNumber, *newest.version);
        }
    } else if (!fileName.isEmpty()) {
        log_.logUpload(card_.TxtContactNumber, {fileName, fileSize, card_.text(kCardName)});
    }
    screen_.setBusy(false);
}

} // namespace quorvane::contacts
