/*
 * Builds the two-column grid of totals, captions left and the caller's value labels right, and
 * keeps the caption pointers so that the tax names can be replaced later. layOut must run before
 * setTaxNames, which writes through pointers that start out null.
 */
#include "accounting/lines/totals_captions.h"

#include "accounting/control_names.h"

#include <QGridLayout>
#include <QLabel>

namespace quorvane::accounting
{

QGridLayout* TotalsCaptions::layOut(QWidget* parent, const std::array<QLabel*, 4>& values)
{
    // The same words in both languages; the tax names are the design's until the chart is read.
    Label10 = Named(new QLabel(QStringLiteral("Total"), parent), "Label10");
    LabelTax1 = Named(new QLabel(QStringLiteral("TPS"), parent), "LabelTax1");
    LabelTax2 = Named(new QLabel(QStringLiteral("TVP"), parent), "LabelTax2");
    Label17 = Named(new QLabel(QStringLiteral("Grand Total"), parent), "Label17");
    // Created without a parent, so the caller has to install it in a widget or another layout.
    auto* grid = new QGridLayout;
    const std::array<QLabel*, 4> captions{Label10, LabelTax1, LabelTax2, Label17};
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(captions[std::size_t(r)], r, 0);
        values[std::size_t(r)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(values[std::size_t(r)], r, 1);
    }
    return grid;
}

void TotalsCaptions::setTaxNames(const QString& tax1, const QString& tax2)
{
    LabelTax1->setText(tax1);
    LabelTax2->setText(tax2);
}

} // namespace quorvane::accounting
