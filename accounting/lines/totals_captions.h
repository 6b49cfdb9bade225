#pragma once

#include <QString>
#include <array>

class QGridLayout;
class QLabel;
class QWidget;

namespace quorvane::accounting
{

// The captions of the four totals under a document's line grid (`Label10`, `LabelTax1`,
// `LabelTax2`, `Label17`), the same in the invoice and the cheque windows.
struct TotalsCaptions {
    QLabel* Label10 = nullptr;
    QLabel* LabelTax1 = nullptr;
    QLabel* LabelTax2 = nullptr;
    QLabel* Label17 = nullptr;

    // A grid of the four value labels (before taxes, first tax, second tax, grand total), each
    // right-aligned after its caption.
    QGridLayout* layOut(QWidget* parent, const std::array<QLabel*, 4>& values);
    // The tax captions take the names of the team's tax accounts once the chart is read.
    void setTaxNames(const QString& tax1, const QString& tax2);
};

} // namespace quorvane::accounting
