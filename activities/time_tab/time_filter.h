#pragma once

#include <QString>

namespace quorvane::activities
{

// Which activities the time tab lists: exactly one is chosen.
enum class TimeScope {
    ThisActivity,
    ActivityType,
    AllActivities, // the chosen client's activities, or those the keywords pick
    Invoice,       // the entries billed under one invoice number, across all activities
};

// What the time tab's controls and the catalogue side say the listing covers.
struct TimeFilter {
    TimeScope scope = TimeScope::ThisActivity;
    QString activityNumber; // the activity shown on the catalogue side
    QString activityType;
    QString invoiceNumber;
    bool showSchedule = false;
    bool unbilledSignedOnly = false;
    QString clientName; // the chosen client, and its contact number
    QString clientNumber;
    bool keywordSearch = false;
    QString keywords;
    bool allKeywords = false;
    QString dateFrom; // as typed; only a "yyyy-mm-dd" date bounds the period
    QString dateTo;
    QString person; // a contact number; empty for everybody
};

} // namespace quorvane::activities
