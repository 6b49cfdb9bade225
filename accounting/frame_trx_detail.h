#pragma once

#include "accounting/detail_lines.h"

#include <QFrame>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvane::accounting
{

struct ChartAccount;

// The line editor of a document window: an account picked from the window's chart, the
// quantity, unit price and amount with the two sales taxes computed forward, and the texts of
// the line. The document owns the line table; the editor only holds one line.
class FrameTrxDetail : public QFrame
{
    Q_OBJECT
public:
    explicit FrameTrxDetail(QWidget* parent = nullptr);

    // The chart the picker offers (already filtered by the window) and the two taxes.
    void setChart(const QList<ChartAccount>& accounts, const SalesTaxes& taxes,
                  const QString& tax1Name, const QString& tax2Name);
    void setLanguage(const QString& uiLanguage);
    // CmdCancel: an empty editor in adding mode, the taxes ticked where they apply.
    void reset();
    // A stored line into the editor, in changing mode.
    void load(const LineEditorValues& v);
    LineEditorValues values() const;
    bool addingMode() const;
    // Whether the account in the editor is one of the chart's.
    bool hasAccount() const;
    // The erase command: zero quantity and amounts.
    void zeroAmounts();
    void setLocked(bool locked);

    QLabel* LblFindGL;
    QLineEdit* txtFindGL;
    QComboBox* ComboGLReference;
    QLineEdit* txtPosteGL;
    QLabel* lblGLReference;
    QLineEdit* TxtReference;
    QLineEdit* TxtDescription1;
    QLineEdit* TxtComment;
    QLineEdit* TxtAssetNumber;
    QLineEdit* TxtQty_Paid;
    QLineEdit* txtUnitPrice;
    QLineEdit* txtNoTaxAmount;
    QLineEdit* TxtTAX1amount;
    QLineEdit* TxtTAX2amount;
    QLineEdit* txtLineAmount;
    QCheckBox* CheckTAX1applies;
    QCheckBox* CheckTAX2applies;
    QPushButton* CmdAddDetailLine;
    QPushButton* CmdCancel;
    QPushButton* CmdEffacerImputation;

private:
    void RefreshGLaccounts();
    void ComboGLReference_Click(int index);
    void quantityOrPriceChanged();
    void amountChanged();
    void taxesChanged();
    void showForward(const LineEditorValues& v);

    QList<ChartAccount> accounts_;
    SalesTaxes taxes_;
    QString language_ = QStringLiteral("ENGLISH");
    QList<QLabel*> captions_;
    bool loading_ = false;
};

} // namespace quorvane::accounting
