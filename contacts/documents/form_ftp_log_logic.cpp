/*
 * Pure functions that turn stored log fields and the grid's sort state into display text and sort
 * keys, with no widget or database involved. The caption feeds the report title, and a heading
 * click yields a new state that is then turned into keys. Nothing is kept between calls, so the
 * caller must hold the returned sort state.
 */
#include "contacts/documents/form_ftp_log_logic.h"

#include "contacts/documents/document_texts.h"
#include "contacts/documents/form_ftp_log_texts.h"

namespace quorvane::contacts::ftp_log
{

QString Caption(const QString& team, const QString& contactNumber, const QString& uiLanguage)
{
    // With team "ACME" the cut is at 4 + 12 = 16, so "ACME DocumentsA 00123" leaves "00123"; a
    // contact number that ends sooner leaves the head alone.
    return FormFTPlogTexts::kCaptionHead.in(uiLanguage) +
           contactNumber.mid(team.size() + 12).left(999);
}

QString ReportTitle(const QString& caption)
{
    if (caption.startsWith(QStringLiteral("Télé")))
        return QStringLiteral("Tele") + caption.mid(4).left(99);
    return caption;
}

SortState HeadingClicked(const SortState& now, const QString& field)
{
    const bool ascendingNow = now.field == field && !now.descending;
    return {field, ascendingNow};
}

core::GridSort SortKeys(const SortState& state)
{
    QList<core::GridSort::Key> keys{{state.field, state.descending}};
    // The second key orders rows that tie on the first.
    if (state.field == QLatin1String("FollowUpDate"))
        keys.append({QStringLiteral("ReferredToName"), false});
    else
        keys.append({QStringLiteral("LastUpdatedDate"), true});
    return core::GridSort(keys);
}

QString OperationText(const QString& status, const QString& contactType, const QString& uiLanguage)
{
    if (uiLanguage == QLatin1String("FRENCH") &&
        contactType.startsWith(QLatin1String("Document"))) {
        if (status == QLatin1String("Upload"))
            return FormFTPlogTexts::kUpload.french;
        if (status == QLatin1String("Download"))
            return FormFTPlogTexts::kDownload.french;
    }
    return status;
}

QString DateTimeText(const QString& stored)
{
    if (stored.size() < 16)
        return stored;
    // Position 11 skips the separator after the day, and five characters keep "10:35" out of
    // "10:35:20".
    return stored.left(10) + QStringLiteral("  ") + stored.mid(11, 5);
}

QString FetchQuestion(const QString& status, const QString& doneBy, const QDateTime& when,
                      const QString& uiLanguage)
{
    QString operation = status;
    if (uiLanguage == QLatin1String("FRENCH")) {
        if (status == QLatin1String("Upload"))
            operation = QStringLiteral("envoyé");
        else if (status == QLatin1String("Download"))
            operation = QStringLiteral("reçu");
    }
    return DocumentTexts::kFetchHead.in(uiLanguage) + operation +
           DocumentTexts::kFetchBy.in(uiLanguage) + doneBy +
           DocumentTexts::kFetchOn.in(uiLanguage) +
           when.toString(DocumentTexts::kFetchDateFormat.in(uiLanguage)) + QStringLiteral(" ?");
}

} // namespace quorvane::contacts::ftp_log
