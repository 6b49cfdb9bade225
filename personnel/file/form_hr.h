/*
 * Declares the window half of the personnel file: the Qt widgets are on this side and the rules in
 * logic_. User actions go from the widgets to logic_, which answers through the HrScreen methods;
 * these name a section or a control and leave the widget work to the window. buildControls creates
 * the widgets and fills the maps and arrays kept here, so it has to run before they are used.
 * syncing_ keeps text that the window writes itself from coming back as an edit.
 */
#pragma once

#include "core/ui/module_window.h"
#include "personnel/file/form_hr_logic.h"

#include <QHash>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;

namespace quorvane::core
{
class RecordsetModel;
}

namespace quorvane::personnel
{

class EquipmentSection;
class GroupingsSection;
class HierarchySection;

// The personnel file of one contact: the section list at the left and, beside it, the shown
// section's grid of records over the editor of one record. Opened from the contact card, which
// writes the key boxes and presses CmdRefreshData. Its rules live in FormHRLogic.
class FormHR : public core::ModuleWindow, private HrScreen
{
    Q_OBJECT
public:
    static constexpr char kWindowName[] = "FormHR";

    explicit FormHR(core::WindowHost& host, QWidget* parent = nullptr);
    ~FormHR() override;

    FormHRLogic& logic() { return logic_; }
    // Null until buildControls has run. The section widgets belong to the window's Qt tree, so a
    // caller must not delete them.
    HierarchySection* hierarchySection() const { return hierarchy_; }
    GroupingsSection* groupingsSection() const { return groupings_; }
    EquipmentSection* equipmentSection() const { return equipment_; }

    QListWidget* ListHR = nullptr;
    // FormHRLogic works on strings of its own with the names of some of these boxes, not on the
    // widgets.
    QLineEdit* TxtContactNumber = nullptr;
    QLineEdit* TxtFullName = nullptr;
    QLineEdit* TxtNumero = nullptr;
    QLineEdit* TxtContactType = nullptr;
    QLineEdit* txtDBContactType = nullptr;
    QPushButton* CmdRefreshData = nullptr;

public slots:
    void CmdRefreshData_Click();
    void ListHR_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // HrScreen
    void showSectionList(const QStringList& items) override;
    void selectListItem(int index) override;
    void showSection(HrSection section) override;
    void showRows(HrSection section, const core::Recordset& rows) override;
    void highlightRow(HrSection section, int row) override;
    void setSaveCaption(HrSection section, const QString& caption) override;
    void showText(const QString& control, const QString& text) override;
    void showIndex(const QString& control, int index) override;
    void showColour(const QString& control, FieldColour colour) override;
    void showCaptionRed(const QString& caption, bool red) override;
    void focusControl(const QString& control) override;
    void refuseControl(const QString& control, const QString& message) override;
    void setBusy(bool busy) override;
    void letEventsRun() override;
    bool mirrorDefaultAddress(const QString& contactNumber, const CardAddress& address) override;
    void showFurtherSection(HrSection section) override;

    void buildControls();
    QFrame* buildSection(HrSection section);
    void wireField(const FieldSpec& f, QWidget* w);
    void placeWindow();
    QString pickerDay() const;
    HrSection sectionOfGrid(QObject* grid) const;

    FormHRLogic logic_;
    HierarchySection* hierarchy_ = nullptr;
    GroupingsSection* groupings_ = nullptr;
    EquipmentSection* equipment_ = nullptr;
    // By section, in the order of HrSection.
    QFrame* frames_[5] = {};
    // Indexed by int(section), so a record section must have a value from 0 to 4. The hierarchy,
    // groupings and equipment sections have no slot in these arrays.
    QTableView* grids_[5] = {};
    core::RecordsetModel* models_[5] = {};
    QPushButton* saveButtons_[5] = {};
    // Control name to widget, filled by wireField; controlOf_ holds the same pairs the other way
    // round. buildSection fills captions_ with the labels of the date fields.
    QHash<QString, QWidget*> controls_;
    QHash<QString, QLabel*> captions_;
    QHash<QObject*, QString> controlOf_;
    bool syncing_ = false;
};

} // namespace quorvane::personnel
