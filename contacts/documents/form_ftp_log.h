#pragma once

#include "contacts/documents/document_log.h"
#include "contacts/documents/form_ftp_log_logic.h"
#include "core/ui/module_window.h"

class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace quorvane::core
{
class RecordsetModel;
}

namespace quorvane::contacts
{

// The transfer log of one document contact: its uploads and downloads newest first, sorted by a
// heading click, written as an HTML report, and a click on another row fetches that version.
class FormFTPlog : public core::ModuleWindow
{
    Q_OBJECT
public:
    static constexpr char kWindowName[] = "FormFTPlog";

    explicit FormFTPlog(core::WindowHost& host, QWidget* parent = nullptr);

    // The card's entry: shows the log of that document.
    void showLogOf(const QString& contactNumber);
    bool fetching() const { return fetching_; }
    // The file the last report was written to ("" before any).
    const QString& lastReportPath() const { return lastReportPath_; }

public slots:
    void CmdRefresh_Click();
    void cmdReport_Click();
    void gridFTPlog_HeaderSort(int column);
    void gridFTPlog_RowOpen();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_Unload() override;
    void Form_Language() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void gridFTPlogReset();
    void applySort();
    void fetchRow(int row);
    void setMarker(int row);

    DocumentLog log_;
    core::RecordsetModel* model_ = nullptr;
    QTableView* gridFTPlog = nullptr;
    QPushButton* cmdReport = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QProgressBar* TransferStatusBar = nullptr;
    QLineEdit* txtContactNumber = nullptr;
    ftp_log::SortState sort_;
    bool RowClickArmed = false;
    bool fetching_ = false;
    bool wired_ = false;
    QString lastReportPath_;
    int currentRow_ = -1;
};

} // namespace quorvane::contacts
