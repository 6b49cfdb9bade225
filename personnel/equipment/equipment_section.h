/*
 * Declares the widget side of the equipment section, a QFrame that owns the logic and privately
 * implements the EquipmentScreen it calls back. Owners start the section through logic(), and the
 * overrides can be reached only through the interface.
 */
#pragma once

#include "personnel/equipment/equipment_section_logic.h"

#include <QFrame>
#include <QHash>

class QLabel;
class QPushButton;
class QTableView;

namespace quorvane::core
{
class RecordsetModel;
class WindowHost;
} // namespace quorvane::core

namespace quorvane::personnel
{

// The personnel file's equipment section (FrameAssets): the items lent to the person, the six
// boxes of one item, and its save and reset buttons.
class EquipmentSection : public QFrame, private EquipmentScreen
{
    Q_OBJECT
public:
    EquipmentSection(core::WindowHost& host, QWidget* parent = nullptr);

    EquipmentSectionLogic& logic() { return logic_; }
    // Null for a name that is not one of the six boxes.
    QWidget* box(const QString& control) const { return boxes_.value(control); }

    QTableView* gridAssets = nullptr;
    QPushButton* cmdResetAsset = nullptr;
    QPushButton* cmdSaveAsset = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showAssetRows(const core::Recordset& rows) override;
    void highlightAssetRow(int row) override;
    void setSaveCaption(const QString& caption) override;
    void showBox(const QString& control, const QString& text) override;
    void showBoxColour(const QString& control, AssetBoxColour colour) override;
    void focusBox(const QString& control) override;
    void setBusy(bool busy) override;
    void showWebPage(const QString& caption, const QString& url) override;
    QString pickerDay() const;

    core::WindowHost& host_;
    // Receives *this before the members below it are initialised, so its constructor may keep the
    // reference but must not call the screen.
    EquipmentSectionLogic logic_;
    core::RecordsetModel* model_ = nullptr;
    QLabel* wait_ = nullptr;
    QHash<QString, QWidget*> boxes_;
    // Lowered to false after each write rather than restored, so guarded writes must not be
    // nested.
    bool syncing_ = false;
};

} // namespace quorvane::personnel
