#pragma once

#include "core/ui/column_spec.h"
#include "core/values/bilingual_text.h"

#include <QList>
#include <QString>

namespace quorvane::activities
{

// One item of the time grid's column list (columns 0 to 51): its captions, start width (twips)
// and whether it is ticked when the window loads.
struct TimeGridColumn {
    const char* field;
    core::BilingualText caption;
    int widthTwips;
    bool checked;
};

// A shown column of the normal view: which column, at which place, how wide, under which caption.
struct FixedTimeColumn {
    int column;
    QString caption;
    int widthTwips;
};

// The time grid's columns: the list that can be chosen and laid out, the captions every layout
// gives whatever the list says, the five columns of the normal view, and how each cell reads.
class TimeGridColumns
{
public:
    static const QList<TimeGridColumn>& list();
    // The caption a reset gives the column in the billing view: the list's text, or the fixed
    // caption of the language.
    static QString billingCaption(int column, const QString& uiLanguage);
    static const QList<FixedTimeColumn>& normalView();
    // The footer that labels the totals row, in the member column.
    static QString memberFooter(const QString& uiLanguage);

    // The 71 columns of the grid in the listing's order, with their display texts.
    static QList<core::ColumnSpec> specs();
    // The display text of an amount: two decimals and a blank; zero and negatives blank.
    static QString amountText(qint64 cents);
    // The built-in name of a standard activity in the language; empty for any other number.
    static QString standardActivityName(const QString& number, const QString& uiLanguage);
};

} // namespace quorvane::activities
