#pragma once

#include "personnel/groupings/groupings_section_logic.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace quorvane::core
{
class RecordsetModel;
}

namespace quorvane::personnel
{

// The personnel file's groupings section (FrameGroupings): the contact's groupings and the code
// and quantity of the membership loaded from the list.
class GroupingsSection : public QFrame, private GroupingsScreen
{
    Q_OBJECT
public:
    explicit GroupingsSection(QWidget* parent = nullptr);

    GroupingsSectionLogic& logic() { return logic_; }

    QTableView* gridGroupings = nullptr;
    QLabel* lblStatusCode = nullptr;
    QLineEdit* txtStatusCode = nullptr;
    QLineEdit* txtQuantity = nullptr;
    QLabel* lblQuantity = nullptr;
    QPushButton* cmdSaveGroupings = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showGroupingRows(const core::Recordset& rows) override;
    void setCurrentGroupingRow(int row) override;
    void showEditors() override;
    void showBox(const QString& control, const QString& text) override;
    void showBoxRed(const QString& control, bool red) override;
    void setBusy(bool busy) override;
    QLineEdit* boxOf(const QString& control) const;

    GroupingsSectionLogic logic_;
    core::RecordsetModel* model_ = nullptr;
    QLabel* wait_ = nullptr;
    bool syncing_ = false;
};

} // namespace quorvane::personnel
