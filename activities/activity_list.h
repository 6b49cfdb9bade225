#pragma once

#include "core/data/recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvane::activities
{

// One listed activity, as the grid shows it (the in-memory rows behind the activity list).
struct ActivityRow {
    qint64 recordID = 0;
    QString number;
    QString type;
    QString name;       // as stored; the grid shows the standard names in their place
    QString code;       // keywords as stored, blanks included
    QString clientName; // the client's display name
    QString clientNumber;
    QString endDate; // "yyyy-mm-dd", "" for the blank dates
};

// The keyword filter of the list: on or off, the words typed, all or any of them.
struct KeywordFilter {
    bool on = false;
    QString text;
    bool all = false;
};

// The team's activities as the list query read them, and the three filters over them: the
// user's activity categories, one client, keywords. Filtering works on the rows read and sends
// no request.
class ActivityList
{
public:
    void setRecordset(core::Recordset rs) { rs_ = std::move(rs); }
    const core::Recordset& recordset() const { return rs_; }
    int size() const { return rs_.rowCount(); }

    // The recordset row of that RecordID; nullopt when the list does not hold it.
    std::optional<int> rowOfRecord(qint64 recordID) const;
    // The first recordset row with that number (exact); nullopt when none.
    std::optional<int> rowOfNumber(const QString& number) const;

    // The rows the three filters let through, in query order.
    QList<ActivityRow> filtered(const KeywordFilter& keywords, const QString& client) const;
    // The distinct client names of the activities the categories let through, sorted.
    QStringList clientNames() const;

    // The category test: categories trimmed empty, or the type found in them (plain
    // containment, case counts; an empty type is always found).
    static bool passesCategories(const QString& categories, const QString& type);
    // The keyword test on the stored keywords, ignoring case; words are found anywhere.
    static bool passesKeywords(const QString& code, const KeywordFilter& keywords);
    // The window caption naming the filter in force.
    static QString caption(const KeywordFilter& keywords, const QString& uiLanguage);
    // The words of a trimmed keyword text that holds a blank, as the keyword search cuts them.
    static QStringList keywordWords(QString k);
    // The row opened first: the one just before the first row whose end date is today or
    // later (row 0 when that is row 0 or when none is); nullopt for an empty list.
    static std::optional<int> firstActivityRow(const QList<ActivityRow>& rows,
                                               const QString& today);
    static ActivityRow rowFrom(const core::Recordset& rs, int row);

private:
    core::Recordset rs_;
};

} // namespace quorvane::activities
