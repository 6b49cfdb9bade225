#pragma once

#include "accounting/lines/chart_lists.h"
#include "accounting/lines/detail_lines.h"
#include "accounting/lines/document_balance.h"

#include <QFrame>
#include <QList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvane::accounting
{

// The line editor of a document window: an account picked from the window's chart, the
// quantity, unit price and amount with the two sales taxes computed forward, and the texts of
// the line. The document owns the line table; the editor only holds one line.
class FrameTrxDetail : public QFrame
{
    Q_OBJECT
public:
    // The invoice and the cheque windows share the editor; they differ in a few keys.
    using WindowKind = DocumentWindow;
    explicit FrameTrxDetail(QWidget* parent = nullptr, WindowKind kind = WindowKind::Invoice);
    WindowKind kind() const { return kind_; }

    // The chart the picker offers (already filtered by the window) and the two taxes.
    void setChart(const QList<ChartAccount>& accounts, const SalesTaxes& taxes,
                  const QString& tax1Name, const QString& tax2Name);
    void setLanguage(const QString& uiLanguage);
    // The document's status caption: the search runs only while it allows editing.
    void setStatusSource(std::function<QString()> status) { status_ = std::move(status); }
    // CmdCancel: an empty editor in adding mode, the taxes ticked where they apply.
    void reset();
    // A stored line into the editor, in changing mode.
    void load(const LineEditorValues& v);
    LineEditorValues values() const;
    // Whether every number of the line, and what is computed from them, can be held.
    bool valuesHeld() const;
    // Why the line's numbers are refused: the first box that is not a number, else too large.
    QString numbersRefusal() const;
    bool addingMode() const;
    // Whether the account in the editor is one of the chart's.
    bool hasAccount() const;
    // The erase command: zero quantity and amounts.
    void zeroAmounts();
    void setLocked(bool locked);
    // Takes the chart's account whose number equals the given one, upper-cased both; false
    // when the chart has none.
    bool takeAccountNumber(const QString& number);
    // The invoice's reference takes an item number only in item mode: white and editable then,
    // light grey and locked otherwise.
    void setReferenceOpen(bool open);

    // The cheque line's own date; hidden in the invoice.
    QLabel* LblDateImputation;
    QLineEdit* TxtInvoice_Date;
    QLabel* LblFindGL;
    QLineEdit* txtFindGL;
    QComboBox* ComboGLReference;
    QLineEdit* txtPosteGL;
    QLabel* lblGLReference;
    QLineEdit* TxtReference;
    // Invoice item mode, and the hidden command that fills the line from the item.
    QCheckBox* CheckItems;
    QPushButton* cmdRefreshItemData;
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
    QString addCaption() const;
    void RefreshGLaccounts();
    void ComboGLReference_Click(int index);
    void txtFindGL_Change();
    // Enter in the search box (invoice) or leaving it (cheque): none, one or several entries.
    void searchChoice();
    void takeTypedAccount();
    // The account of a list entry: the first whose number and " - " begin its text.
    int entryAccount(int index) const;
    // Takes account k; moveOn sends the focus to the next field to fill.
    void takeAccount(int k, bool moveOn = true);
    // Tab in the order each window's line is filled.
    void setTabOrder(WindowKind kind);
    // Asset accounts ask for an asset number; other accounts lock and grey it.
    void setAssetOpen(bool open);
    // A click elsewhere keeps the focus where the click put it; a key moves on to the next field.
    void leaveList(bool clickedAway);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The recomputations, each run by a change of its field's text unless loading_ is set; none
    // figures from a box that holds what its leaving refuses, so the boxes that follow keep what
    // they show.
    void quantityOrPriceChanged();
    void amountChanged();
    void tax1Changed();
    void tax2Changed();
    void totalChanged();
    void taxBoxClicked(QCheckBox* box, QLineEdit* field);
    void writeTotal();
    // Leaving an amount: its value in two decimals (a zero total emptied).
    void rewriteAmount(QLineEdit* e);
    bool amountKey(QLineEdit* e, int key);

    WindowKind kind_;
    QList<ChartAccount> accounts_;
    SalesTaxes taxes_;
    QString language_ = QStringLiteral("ENGLISH");
    QList<QLabel*> captions_;
    bool loading_ = false;
    // Set by a key in the list so that the keyboard only moves the highlight; kept apart from
    // loading_ so that a key that moves nothing never leaves the amounts dead.
    bool ignoreNextClick_ = false;
    std::function<QString()> status_;
};

} // namespace quorvane::accounting
