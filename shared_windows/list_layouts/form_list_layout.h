#pragma once

#include "core/ui/module_window.h"
#include "shared_windows/list_layouts/form_list_layout_logic.h"

#include <QHash>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace quorvane::core
{
class RecordsetModel;
}

namespace quorvane::shared_windows
{

class ListLayoutTarget;

// A layout window of one list grid (FormListContacts, FormListGroupMembers, FormListTimeSheets,
// FormListTimeWorked): the same controls and handlers for all four, bound by its kind. It is
// a satellite of its owner window, which shows it through ShowListLayouts.
class FormListLayout : public core::ModuleWindow, private FormListLayoutScreen
{
    Q_OBJECT
public:
    FormListLayout(ListLayoutKind kind, core::WindowHost& host, QWidget* parent = nullptr);
    ~FormListLayout() override;

    // The owner's column list copied in; the owner is forgotten when it is destroyed.
    void attachOwner(ListLayoutTarget& owner);
    FormListLayoutLogic& logic() { return logic_; }

    QLabel* lblEndDate;
    QListWidget* ListColumns;
    QTableView* gridLists;
    QLabel* LblDescription;
    QLineEdit* TxtListName;
    QLabel* Label3;
    QPlainTextEdit* txtComments;
    QCheckBox* CheckPrivateList;
    QPushButton* CmdSave;
    QPushButton* CmdReset;

    static constexpr int kMaxNameLength = 100;
    static constexpr int kMaxCommentLength = 250;

public slots:
    void cmdSave_Click();
    void cmdReset_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Language() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMode(ListLayoutMode mode) override;
    void showLayouts(const core::Recordset& layouts) override;
    void clearCurrentLayout() override;
    void showColumns(const QStringList& names, const QList<bool>& checked) override;
    void showColumnChecked(int column, bool checked) override;
    void clearCurrentColumn() override;
    void showNameAndComment(const QString& name, const QString& comment) override;
    void showPrivate(bool isPrivate) override;
    void ResetToBlack() override;
    void focusName() override;
    void setWaitPointer(bool wait) override;

    void ListColumns_ItemCheck(QListWidgetItem* item);
    void txtComments_Change();
    void markChanged(QWidget* box);
    QString boxText(QWidget* box) const;
    void putBoxText(QWidget* box, const QString& text);
    void place();

    FormListLayoutLogic logic_;
    core::RecordsetModel* listData_;
    QPointer<QObject> ownerObject_;
    // SavedValueTag of the name and comment boxes.
    QHash<QWidget*, QString> tags_;
    QString acceptedComment_;
    bool fillingColumns_ = false;
    bool placed_ = false;
    bool waiting_ = false;
};

// The owner shows its layout window (made the first time) with its column list.
FormListLayout* ShowListLayouts(core::WindowHost& host, ListLayoutKind kind,
                                ListLayoutTarget& owner);
// The owner's column-choice box unticked: the window hides, keeping what it holds, and the
// grid's pending flag is cleared.
void HideListLayouts(core::WindowHost& host, ListLayoutKind kind);
// The owner unloads: so does its layout window.
void CloseListLayouts(core::WindowHost& host, ListLayoutKind kind);

} // namespace quorvane::shared_windows
