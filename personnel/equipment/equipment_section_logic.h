#pragma once

#include "core/data/pending_save.h"
#include "core/data/recordset.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::personnel
{

enum class AssetBoxColour { Black, DarkBlue, Red };

// What the equipment section asks of its widgets.
class EquipmentScreen
{
public:
    virtual ~EquipmentScreen() = default;
    virtual void showAssetRows(const core::Recordset& rows) = 0;
    virtual void highlightAssetRow(int row) = 0;
    virtual void setSaveCaption(const QString& caption) = 0;
    virtual void showBox(const QString& control, const QString& text) = 0;
    virtual void showBoxColour(const QString& control, AssetBoxColour colour) = 0;
    virtual void focusBox(const QString& control) = 0;
    virtual void setBusy(bool busy) = 0;
    // Shows a web address in the program's viewer under that caption.
    virtual void showWebPage(const QString& caption, const QString& url) = 0;
};

// The equipment section: the items lent to the person, the load of a clicked item into the six
// boxes, the insert of a new item or the rewrite of the loaded one, and the opening of an
// item's link.
class EquipmentSectionLogic
{
public:
    static constexpr char kAssetNumber[] = "txtAssetNumber";
    static constexpr char kAssetName[] = "txtAssetName";
    static constexpr char kSerialNumber[] = "txtAssetSerialNumber";
    static constexpr char kWarranty[] = "txtWarrantyEndDate";
    static constexpr char kDescription[] = "txtAssetDescription";
    static constexpr char kUrl[] = "txtAssetURL";
    static const QStringList& boxes();

    EquipmentSectionLogic(core::SessionState& session, EquipmentScreen& screen);

    // The person's items are read and shown; an empty list resets the section, a list with
    // rows arms row loading and leaves the boxes as they are.
    void show(const QString& contactNumber, const QString& contactType);

    void gridClicked() { armed_ = true; }
    void headingClicked() { armed_ = false; }
    void cellChanged(int row);

    void boxEdited(const QString& control, const QString& text);
    void escape(const QString& control);
    // Leaving the warranty box: false when the date is refused (message shown, focus back).
    bool warrantyLeft();
    void warrantyDoubleClicked(const QString& pickerDay);

    void cmdResetAsset_Click();
    void cmdSaveAsset_Click();
    void txtAssetURL_DblClick();

    // The grid's warranty cell: "yyyy-mm-dd", blank for no date and for 1900-01-01.
    static QString warrantyCell(const core::FieldValue& stored);

    const core::Recordset& rows() const { return rows_; }
    qint64 selectedAssetID() const { return selectedAssetID_; }
    bool adding() const { return selectedAssetID_ == 0; }
    bool armed() const { return armed_; }
    QString text(const QString& control) const { return boxes_.value(control).text; }
    bool isRed(const QString& control) const { return boxes_.value(control).red; }
    // Tests fix the day that completes a typed date.
    void setToday(std::function<QDate()> today) { today_ = std::move(today); }

private:
    struct Box {
        QString text;
        QString saved;
        bool red = false;
    };
    void setBox(const QString& control, const QString& text);
    void mark(const QString& control);
    void resetToBlack();
    AssetBoxColour restColour(const QString& control) const;
    void refuseWarranty();
    QString modeCaption(bool adding) const;

    core::SessionState& s_;
    EquipmentScreen& screen_;
    QString contactNumber_;
    QString contactType_;
    core::Recordset rows_;
    qint64 selectedAssetID_ = 0;
    // The item's save whose answer was lost, settled before the next write; the key its new
    // row carries; whether the boxes still hold that item.
    core::PendingSave pending_;
    QString pendingKey_;
    bool onPending_ = false;
    bool armed_ = false;
    bool refusing_ = false;
    // The warranty text refused on leaving the box, so that a save right after asks no twice.
    QString refusedWarranty_;
    QHash<QString, Box> boxes_;
    std::function<QDate()> today_;
};

} // namespace quorvane::personnel
