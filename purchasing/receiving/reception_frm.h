#pragma once

#include "core/data/pending_save.h"
#include "core/data/recordset.h"
#include "core/ui/module_window.h"

#include <QDate>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace quorvane::core
{
class RecordsetModel;
class RowReader;
} // namespace quorvane::core

namespace quorvane::purchasing
{

// The receiving window: the team's issued orders with something left to receive, one order's
// header and current lines, and the keypad on which a clerk records what arrives, line by line.
class ReceptionFrm : public core::ModuleWindow
{
    Q_OBJECT
public:
    static constexpr char kWindowName[] = "ReceptionFrm";

    explicit ReceptionFrm(core::WindowHost& host, QWidget* parent = nullptr);
    ~ReceptionFrm() override;

    // The list of orders to receive.
    QFrame* FrameFind;
    QLabel* LblSupplierGrid;
    QTableView* gridPO;
    // One order.
    QFrame* FramePO;
    QPushButton* CmdChercher;
    QLineEdit* TxtPOnumber;
    QPushButton* CmdShowDetails;
    QLabel* LblRevision;
    QLabel* LblPO_Date;
    QLabel* LblContactNumber;
    QLabel* LblContactName;
    QLabel* LblRequisition_Number;
    QLabel* LblRequisition_By;
    QPushButton* CmdDisplayPO;
    QLabel* LblLinesTitle;
    QTableView* gridTrxDetail;
    // The receiving panel.
    QPushButton* CmdDigits[12] = {};
    QPushButton* CmdAnnuler;
    QLabel* LblQteePrevue;
    QLineEdit* TxtQty;
    QPushButton* CmdSave;
    QPushButton* CmdPreviousLine;
    QPushButton* CmdNextLine;

    // The day receipts are dated with: the workstation's date (tests set another).
    void setToday(const QDate& today) { today_ = today; }

public slots:
    void CmdChercher_Click();
    void CmdShowDetails_Click();
    void CmdDisplayPO_Click();
    void cmdSave_Click();
    void CmdNextLine_Click();
    void CmdPreviousLine_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Language() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void gridPOReset();
    void gridPOlinesReset();
    void listRowChanged(const QModelIndex& index);
    void lineRowChanged();
    void showHeader(const core::RowReader& header);
    void showSupplierLabel(const QString& contactNumber);
    bool reloadLines(int keepLineNumber);
    int currentLineRow() const;
    void moveLine(int step);
    void openSupplier();
    QDate today() const;

    core::RecordsetModel* listModel_;
    core::RecordsetModel* linesModel_;
    // The shown order's header, kept while a typed number finds nothing.
    std::optional<core::Recordset> header_;
    QString shownNumber_;
    QString lastFoundNumber_; // TxtPOnumber's tag
    QString supplierNumber_;  // LblContactNumber's tag
    QDate today_;
    bool Activated = false;
    bool FindGridClicked = false;
    bool LineGridClicked = false;
    // The receipt whose answer was lost, settled before the next one, and its order and line.
    core::PendingSave pending_;
    QString pendingOrder_;
    int pendingLine_ = 0;
    // Whether the quantity box was changed since that receipt was sent.
    bool pendingQtyTouched_ = true;
};

} // namespace quorvane::purchasing
