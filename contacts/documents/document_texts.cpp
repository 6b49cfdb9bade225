/*
 * Holds the wording that the upload, download and log fetch commands show, with the French text
 * first and the English second in each pair. The pairs carry no logic: a caller picks one by the
 * failure it met and asks it for text(), which takes no language argument. The fetch pieces are
 * fragments that read properly only when joined around other values. archiveDescription is the one
 * function, and turns an archive result number into a sentence through a table indexed by that
 * number.
 */
#include "contacts/documents/document_texts.h"

#include "core/values/session_state.h"

namespace quorvane::contacts
{

using core::BilingualText;

// These objects are built at program start, in no fixed order relative to the constants of other
// source files, so a static initializer elsewhere must not read them.
const BilingualText DocumentTexts::kNoServer{
    QStringLiteral("Aucun serveur FTP n'a été spécifié. Veuillez configurer la Gestion "
                   "Documentaire à l'onglet 'System' de la fenêtre 'Gestion des Usagers'."),
    QStringLiteral("No FTP server is specified. Please configure Document Management using the "
                   "'System' tab of the 'Manage Users' window.")};
const BilingualText DocumentTexts::kConnectionError{
    QStringLiteral("Erreur de connection au serveur."),
    QStringLiteral("Errors occured while connecting to server.")};
// For uploads. FtpFailure::OpenRemote gives this text when a file is being sent, but kNotFound
// when one is being received.
const BilingualText DocumentTexts::kCannotCreate{
    QStringLiteral("Erreur: Le fichier ne peut pas être crée sur le serveur."),
    QStringLiteral("Error while creating file on server.")};
const BilingualText DocumentTexts::kTransmissionError{
    QStringLiteral("Erreur de transmission. Opération annulée."),
    QStringLiteral("Transmission Error. Operation aborted.")};
// Covers two cases: the log holds no version for the contact, or the version's stored name is
// empty or yields no remote path.
const BilingualText DocumentTexts::kNotYetSent{
    QStringLiteral("Le fichier n'a pas encore été envoyé au serveur."),
    QStringLiteral("The file has not yet been sent to the server.")};
const BilingualText DocumentTexts::kNotFound{
    QStringLiteral("Le fichier n'a pas été trouvé sur le serveur."),
    QStringLiteral("The file has not found on the server.")};
const BilingualText DocumentTexts::kNameChanged{
    QStringLiteral("Le nom du fichier a changé, voulez-vous continuer?"),
    QStringLiteral("The file name has changed, do you want to continue?")};
const BilingualText DocumentTexts::kExamineFirst{
    QStringLiteral("Voulez-vous examiner le fichier avant de le transmettre?"),
    QStringLiteral("Do you want to examine the file before you upload it?")};
// Label and pattern are parted by a bar, which is not the filter syntax of Qt's own file dialog.
// cmdUpload_Click passes the string whole to the screen's chooseFile.
const BilingualText DocumentTexts::kFileFilter{QStringLiteral("Voir tous les fichiers (*.*)|*.*"),
                                               QStringLiteral("See all files (*.*)|*.*")};
const BilingualText DocumentTexts::kFileDialogTitle{QStringLiteral("Choisir le fichier."),
                                                    QStringLiteral("Select the file to upload.")};
const BilingualText DocumentTexts::kCopyFailed{
    QStringLiteral("Erreur: Le fichier ne peut pas être copié dans le dossier des documents."),
    QStringLiteral("Error while copying the file to the document folder.")};
// Kept apart from kNotYetSent: here the log could not be read, there it was read and names no
// version.
const BilingualText DocumentTexts::kVersionQueryFailed{
    QStringLiteral("Erreur: La dernière version du fichier n'a pas pu être lue."),
    QStringLiteral("Error while reading the newest version of the file.")};
const BilingualText DocumentTexts::kSizeMismatch{
    QStringLiteral("Erreur: Le fichier reçu n'a pas la taille attendue. Opération annulée."),
    QStringLiteral("Error: the file received does not have the expected size. Operation aborted.")};
const BilingualText DocumentTexts::kOpenFailed{
    QStringLiteral("Erreur: Le fichier n'a pas pu être ouvert."),
    QStringLiteral("Error: the file could not be opened.")};
// UnzipAndOpen puts the file's path in place of %1, so both languages must keep that marker or the
// person is not told where the file lies.
const BilingualText DocumentTexts::kReceivedNotOpened{
    QStringLiteral("Le fichier a été reçu dans '%1', mais aucun programme de cet ordinateur n'a "
                   "pu l'ouvrir."),
    QStringLiteral("The file was received into '%1', but no program of this computer could open "
                   "it.")};
const BilingualText DocumentTexts::kNoFreeName{
    QStringLiteral("Erreur: Aucun nom de version n'est libre sur le serveur. Réessayez plus tard."),
    QStringLiteral("Error: no version name is free on the server. Try again later.")};
const BilingualText DocumentTexts::kWorkFolderFailed{
    QStringLiteral("Erreur: Le dossier de travail ne peut pas être créé."),
    QStringLiteral("Error: the work folder cannot be created.")};
const BilingualText DocumentTexts::kNoAddRight{
    QStringLiteral("Vous n'avez pas le droit d'ajouter des fichiers de ce type."),
    QStringLiteral("You are not allowed to add files of this type.")};
const BilingualText DocumentTexts::kFetchHead{
    QStringLiteral("Voulez-vous vraiment recevoir ce document tel qu'il été "),
    QStringLiteral("Do you really want to download this document as it was ")};
// The English piece begins inside a word: "Upload" followed by it reads "Uploaded by ". The spaces
// at the ends of these fragments are part of the sentence.
const BilingualText DocumentTexts::kFetchBy{QStringLiteral(" par "), QStringLiteral("ed by ")};
const BilingualText DocumentTexts::kFetchOn{QStringLiteral(" le "), QStringLiteral(" on ")};
// The quotes keep the word literal. Without them Qt would read the "a" of "at" as the AM/PM
// marker.
const BilingualText DocumentTexts::kFetchDateFormat{QStringLiteral("yyyy-MM-dd 'à' HH:mm"),
                                                    QStringLiteral("yyyy-MM-dd 'at' HH:mm")};

QString DocumentTexts::archiveDescription(int code)
{
    // The position is the code: 0 gives success and 4 gives too many files. A row inserted in the
    // middle would shift the text of every later code.
    static const BilingualText texts[] = {
        {QStringLiteral("Opération réussie."), QStringLiteral("Success.")},
        {QStringLiteral("Le fichier à compresser ne peut pas être lu."),
         QStringLiteral("The file to zip cannot be read.")},
        {QStringLiteral("L'archive ne peut pas être créée."),
         QStringLiteral("The archive cannot be created.")},
        {QStringLiteral("L'archive est illisible ou incomplète."),
         QStringLiteral("The archive is unreadable or incomplete.")},
        {QStringLiteral("L'archive contient trop de fichiers."),
         QStringLiteral("The archive holds too many files.")},
        {QStringLiteral("L'archive est trop grande une fois décompressée."),
         QStringLiteral("The archive is too large once unzipped.")},
        {QStringLiteral("Un fichier de l'archive ne peut pas être écrit."),
         QStringLiteral("A file of the archive cannot be written.")},
    };
    const int n = int(sizeof texts / sizeof texts[0]);
    // A code outside the table falls back to row 3, the unreadable archive. With seven rows, both
    // -1 and 7 end there, so an unknown result still reads as a failure.
    const BilingualText& t = texts[code >= 0 && code < n ? code : 3];
    return t.text();
}

} // namespace quorvane::contacts
