#pragma once

#include "contacts/history/contact_history.h"
#include "core/values/bilingual_text.h"

#include <QList>
#include <QPair>
#include <QString>

namespace quorvane::contacts
{

// The captions of the history frames' controls, by control name, in both languages.
const QList<QPair<QString, core::BilingualText>>& HistoryCaptions();

// The texts the line frame shows by kind (French and English at once).
struct LineKindTexts {
    core::BilingualText dates;    // LblMontrerDepenses
    core::BilingualText filter;   // lblFindPosteGL
    core::BilingualText list;     // CmdList
    core::BilingualText make;     // CmdChequeOrFactures
    core::BilingualText gridHint; // gridLignes' tooltip
};
// Other changes only the filter's label.
const LineKindTexts& LineTextsOf(LineKind kind);

// The year labels' prefixes.
inline const core::BilingualText kHistoryTotals{QStringLiteral("Totaux "),
                                                QStringLiteral("Totals ")};
inline const core::BilingualText kHistoryBefore{QStringLiteral("Avant "),
                                                QStringLiteral("Before ")};
inline const core::BilingualText kHistoryBranch{QStringLiteral("Succursale"),
                                                QStringLiteral("Branch")};
// The note over the invoice frame's yearly totals (French in both languages).
inline const QString kYearlyTotalsNote =
    QStringLiteral("Ces totaux par année incluent \nseulement ce qui a été émis.\n");

} // namespace quorvane::contacts
