/*
 * Keeps each edit box's last loaded or saved text in a dynamic property beside the text on show,
 * with text colour as the sign of its state, so that window code can compare the two; column specs
 * and shortened text are built here as well.
 */
#pragma once
// Helpers shared by the purchase-order window's files.

#include "core/ui/column_spec.h"
#include "core/values/bilingual_text.h"
#include "purchasing/inventory/inventory_frm_helpers.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace quorvane::purchasing::po_form_helpers
{

using core::ColumnFormat;
using core::ColumnSpec;
using inventory_helpers::kBlack;
using inventory_helpers::kRed;
using inventory_helpers::setTextColour;

inline QString savedOf(const QWidget* w)
{
    return w->property("SavedValueTag").toString();
}

inline void setSaved(QLineEdit* box, const QString& text)
{
    box->setProperty("SavedValueTag", text);
    box->setText(text);
    setTextColour(box, kBlack);
}

// Only the palette's Text role is compared, so a button coloured through ButtonText alone does not
// count as red here.
inline bool isRed(const QWidget* w)
{
    return w->palette().color(QPalette::Text) == kRed;
}

inline ColumnSpec col(const char* column, const core::BilingualText& caption, int width,
                      Qt::Alignment align, ColumnFormat format = ColumnFormat::Text)
{
    ColumnSpec s;
    s.column = QString::fromLatin1(column);
    s.caption = caption;
    s.widthTwips = width;
    s.alignment = align | Qt::AlignVCenter;
    s.format = format;
    return s;
}

inline QString cut(const QString& text, int width)
{
    return text.left(width);
}

} // namespace quorvane::purchasing::po_form_helpers
