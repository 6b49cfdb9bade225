#pragma once

#include "accounting/journal/receipt_store.h"
#include "core/ui/module_window.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace quorvane::accounting
{

// The customer receipt window: one deposit applied to the customer's unpaid invoices, listed
// five at a time, each proposed to be paid in full. The contact card opens it for one customer
// through its entry command: txtContactNumber and txtFullContactName, then
// cmdShowUnpaidInvoices.
class FormEncaisseFactures : public core::ModuleWindow
{
    Q_OBJECT
public:
    static constexpr char kWindowName[] = "FormEncaisseFactures";
    static constexpr char kCurrentWindowName[] = "EncaisseFactures";
    static constexpr int kRows = 5;

    // One listed invoice and the amount this receipt gives it.
    struct TableRow {
        int listed = -1; // the invoice's place in the list read; -1 on a blank row
        core::Money balance;
        core::Money amountApplied;
    };

    explicit FormEncaisseFactures(core::WindowHost& host, QWidget* parent = nullptr);

    const QList<TableRow>& receiptTable() const { return table_; }

    QLineEdit* txtFullContactName;
    QLabel* lblContactType;
    QLabel* lblNoDepot;
    QLineEdit* txtNoDepot;
    QLabel* lblDateDepot;
    QLineEdit* txtDateDepot;
    QLabel* LblComboBanqueName;
    QComboBox* ComboBanqueName;
    QCheckBox* CheckIncludeAll;
    QLabel* lblInvoiceHeading;
    QLabel* lblBalanceHeading;
    QLabel* lblPaidHeading;
    std::array<QLabel*, kRows> lblFactureLineNo{};
    std::array<QLineEdit*, kRows> txtNoFacture{};
    std::array<QLineEdit*, kRows> txtAmountUnpaid{};
    std::array<QLineEdit*, kRows> txtAmountPaid{};
    std::array<QPushButton*, kRows> CmdAjouterEffacer{};
    QScrollBar* ScrollFacture;
    QLabel* lblTotal;
    QLineEdit* txtTotalAmountPaid;
    QPushButton* CmdClearAll;
    QPushButton* CmdEncaisser;
    // The entry command's input and button, out of sight.
    QLineEdit* txtContactNumber;
    QPushButton* cmdShowUnpaidInvoices;

public slots:
    void cmdShowUnpaidInvoices_Click();
    void CmdEncaisser_Click();
    void CmdClearAll_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Language() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void showRows();
    void txtAmountPaid_Change(int k);
    void CmdAjouterEffacer_Click(int k);
    void CheckIncludeAll_Click();
    void showTotal();
    void setRowCaption(int k);
    bool dateLeft();
    // The table row a screen row shows, -1 past the table.
    int tableRowOf(int k) const;
    // The listed invoice of a row, its texts made now; an empty one for a blank row.
    ReceiptInvoice invoiceOf(const TableRow& row) const;

    ReceiptStore store_;
    UnpaidInvoices listed_;
    QList<TableRow> table_;
    QList<BankAccount> banks_;
    bool bankAccountsLoaded_ = false;
    // Screen rows are being written by the window, not typed.
    bool showing_ = false;
    bool checkingDate_ = false;
};

} // namespace quorvane::accounting
