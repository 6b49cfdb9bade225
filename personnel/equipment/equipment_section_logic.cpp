/*
 * Holds the state of the equipment section apart from its widgets: the rows listed, the ID of the
 * loaded item, and the current text, saved text and red mark of each box. Calls from the widgets
 * change this state, and the result goes out through EquipmentScreen. An ID of 0 means a new item,
 * which decides between insert and update on saving. A save whose answer was lost stays in
 * pending_ and is settled before the next write, so the order inside cmdSaveAsset_Click matters.
 */
#include "personnel/equipment/equipment_section_logic.h"

#include "core/data/server_call.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/shell_services.h"
#include "core/values/value_routines.h"
#include "personnel/equipment/asset_link.h"
#include "personnel/equipment/asset_store.h"
#include "personnel/form_hr_texts.h"
#include "personnel/further_sections_texts.h"
#include "personnel/sections/hr_record_store.h"

#include <QFileInfo>

namespace quorvane::personnel
{

namespace
{
const QString kReadOnlyUser = QStringLiteral("READONLY");
} // namespace

// Resetting, clearing and the set-up of boxes_ all walk this list. A box missing from it would be
// ignored by boxEdited and escape and would keep its old text after a reset.
const QStringList& EquipmentSectionLogic::boxes()
{
    static const QStringList all = {QLatin1String(kAssetNumber),  QLatin1String(kAssetName),
                                    QLatin1String(kSerialNumber), QLatin1String(kWarranty),
                                    QLatin1String(kDescription),  QLatin1String(kUrl)};
    return all;
}

EquipmentSectionLogic::EquipmentSectionLogic(core::SessionState& session, EquipmentScreen& screen)
    : s_(session), screen_(screen), today_([] { return QDate::currentDate(); })
{
    for (const QString& b : boxes())
        boxes_.insert(b, Box{});
}

QString EquipmentSectionLogic::modeCaption(bool adding) const
{
    return (adding ? texts::kAdd : texts::kModify).in(s_.UiLanguage);
}

// Only the first ten characters count, so a stored "2027-03-15 00:00:00" is formatted from
// "2027-03-15". Null is turned into empty text first.
QString EquipmentSectionLogic::warrantyCell(const core::FieldValue& stored)
{
    return core::FormatDateSql(core::FieldValue(core::NullToEmpty(stored).toText().left(10)));
}

void EquipmentSectionLogic::show(const QString& contactNumber, const QString& contactType)
{
    contactNumber_ = contactNumber;
    contactType_ = contactType;
    // Only the tie between the boxes and an unanswered save is cut. pending_ itself is kept and
    // still settled before the next write.
    onPending_ = false;
    screen_.setBusy(true);
    rows_ = AssetStore(s_).list(contactNumber).value_or(core::Recordset());
    screen_.showAssetRows(rows_);
    if (rows_.rowCount() == 0)
        cmdResetAsset_Click();
    else
        armed_ = true;
    screen_.setBusy(false);
    screen_.focusBox(QLatin1String(kAssetNumber));
}

// Disarms itself on the first row it loads, so one click loads at most one item and later cell
// changes leave the boxes alone until the next click or show().
void EquipmentSectionLogic::cellChanged(int row)
{
    if (!armed_ || row < 0 || row >= rows_.rowCount())
        return;
    armed_ = false;
    screen_.highlightAssetRow(row);
    screen_.setSaveCaption(modeCaption(false));
    selectedAssetID_ = rows_.value(row, QStringLiteral("ID")).toInteger();
    onPending_ = false;
    const auto stored = [&](const char* column) {
        return core::NullToEmpty(rows_.value(row, QString::fromLatin1(column))).toText();
    };
    setBox(QLatin1String(kAssetName), stored("AssetName"));
    setBox(QLatin1String(kSerialNumber), stored("AssetSerialNumber"));
    setBox(QLatin1String(kAssetNumber), stored("AssetNumber"));
    setBox(QLatin1String(kUrl), stored("AssetURL"));
    setBox(QLatin1String(kDescription), stored("AssetDescription"));
    setBox(QLatin1String(kWarranty),
           warrantyCell(rows_.value(row, QStringLiteral("WarrantyEndDate"))));
    // Has to follow the last setBox. With "A-17" saved, loading "B-20" first marks the box red,
    // because mark compares it with the old item; here "B-20" becomes the saved text and the box
    // turns black.
    resetToBlack();
    screen_.focusBox(QLatin1String(kAssetNumber));
}

AssetBoxColour EquipmentSectionLogic::restColour(const QString& control) const
{
    return control == QLatin1String(kUrl) ? AssetBoxColour::DarkBlue : AssetBoxColour::Black;
}

// Stores the text itself, because the screen keeps showBox from coming back as boxEdited.
void EquipmentSectionLogic::setBox(const QString& control, const QString& text)
{
    boxes_[control].text = text;
    screen_.showBox(control, text);
    mark(control);
}

// Compares with the saved text instead of noting that an edit took place: with "Drill" saved,
// "Drills" is red and deleting the s makes it black again.
void EquipmentSectionLogic::mark(const QString& control)
{
    Box& b = boxes_[control];
    b.red = b.text != b.saved;
    screen_.showBoxColour(control, b.red ? AssetBoxColour::Red : restColour(control));
}

void EquipmentSectionLogic::resetToBlack()
{
    for (const QString& control : boxes()) {
        Box& b = boxes_[control];
        b.saved = b.text;
        b.red = false;
        screen_.showBoxColour(control, restColour(control));
    }
}

void EquipmentSectionLogic::boxEdited(const QString& control, const QString& text)
{
    if (!boxes_.contains(control))
        return;
    boxes_[control].text = text;
    // Any new typing makes the date worth a message again, even if the same text is typed once
    // more.
    if (control == QLatin1String(kWarranty))
        refusedWarranty_.clear();
    mark(control);
}

// Goes back to the text last taken as saved, which comes from the loaded row, from a successful
// save, or is empty after a reset.
void EquipmentSectionLogic::escape(const QString& control)
{
    if (!boxes_.contains(control))
        return;
    setBox(control, boxes_[control].saved);
    screen_.showBoxColour(control, restColour(control));
}

void EquipmentSectionLogic::refuseWarranty()
{
    screen_.focusBox(QLatin1String(kWarranty));
    refusedWarranty_ = text(QLatin1String(kWarranty));
    // The message box takes the focus from the warranty box, which calls warrantyLeft again. The
    // flag makes that call return at once, so a second message does not open over the first.
    refusing_ = true;
    core::ShowMessage(texts::kDateInvalidLong.in(s_.UiLanguage), core::MsgIcon::Critical);
    refusing_ = false;
}

// An empty box is accepted as no date. Otherwise the text is trimmed and, if it can be read as a
// date, replaced by the form LeftDateField returns, so the box shows what a save would send.
bool EquipmentSectionLogic::warrantyLeft()
{
    if (refusing_)
        return false;
    const QString trimmed = core::TrimBlanks(text(QLatin1String(kWarranty)));
    if (trimmed != text(QLatin1String(kWarranty)))
        setBox(QLatin1String(kWarranty), trimmed);
    if (trimmed.isEmpty())
        return true;
    const std::optional<QString> date = core::LeftDateField(trimmed, today_());
    if (!date) {
        refuseWarranty();
        return false;
    }
    if (*date != trimmed)
        setBox(QLatin1String(kWarranty), *date);
    return true;
}

void EquipmentSectionLogic::warrantyDoubleClicked(const QString& pickerDay)
{
    const QDate d = QDate::fromString(pickerDay, QStringLiteral("yyyy-MM-dd"));
    if (d.isValid())
        setBox(QLatin1String(kWarranty), d.toString(QStringLiteral("yyyy-MM-dd")));
}

void EquipmentSectionLogic::cmdResetAsset_Click()
{
    screen_.setSaveCaption(modeCaption(true));
    screen_.highlightAssetRow(-1);
    // From here the next save inserts, because an ID of 0 stands for a new item.
    selectedAssetID_ = 0;
    onPending_ = false;
    for (const QString& control : boxes())
        setBox(control, QString());
    resetToBlack();
}

// Runs its checks before writing: the user, the warranty, then any unanswered save. The list and
// the saved state of the boxes are replaced only once the written ID is found among the returned
// rows, so each earlier return keeps what was typed.
void EquipmentSectionLogic::cmdSaveAsset_Click()
{
    if (s_.CurrentUserID == kReadOnlyUser) {
        core::ShowReadOnlyNotice();
        return;
    }
    // A warranty that is no date is refused rather than saved as none.
    const QString typedWarranty = core::TrimBlanks(text(QLatin1String(kWarranty)));
    // An empty string here is a valid answer, meaning no warranty date; only a missing value means
    // that the typed text could not be read.
    std::optional<QString> warranty = QString();
    if (!typedWarranty.isEmpty())
        warranty = core::LeftDateField(typedWarranty, today_());
    if (!warranty) {
        // If this same text was already refused on leaving the box, the message has been seen and
        // only the focus goes back.
        if (refusedWarranty_ == text(QLatin1String(kWarranty)))
            screen_.focusBox(QLatin1String(kWarranty));
        else
            refuseWarranty();
        return;
    }
    screen_.setBusy(true);
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    const QString stamp = core::ServerNow(s_).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    AssetValues v;
    v.warrantyEndDate = *warranty;
    v.name = text(QLatin1String(kAssetName));
    v.serialNumber = text(QLatin1String(kSerialNumber));
    v.assetNumber = text(QLatin1String(kAssetNumber));
    v.url = text(QLatin1String(kUrl));
    v.description = text(QLatin1String(kDescription));
    AssetStore store(s_);
    // An earlier save whose answer was lost is known before anything else is written: stored,
    // the item the boxes still hold is that row, and the edits go as its update; still unknown,
    // nothing new goes (the person was told).
    switch (pending_.settleFirst(s_, QStringLiteral("ADD/Update CmdSaveAsset"))) {
    case core::PendingSave::Settled::StillUnknown:
        screen_.setBusy(false);
        return;
    // Matters when the lost save was an insert and the boxes still hold that item. If its row
    // turns out to be stored with ID 42, 42 is taken here and the write below becomes an update of
    // 42 rather than a second row.
    case core::PendingSave::Settled::Stored:
        if (onPending_ && selectedAssetID_ == 0 && pending_.storedRows())
            selectedAssetID_ = IdOfSaveKey(*pending_.storedRows(), pendingKey_);
        break;
    // The earlier row does not exist, so an ID of 0 rightly leads to an insert below.
    case core::PendingSave::Settled::NotStored:
        break;
    }
    onPending_ = false;
    pendingKey_.clear();
    AssetWrite written = selectedAssetID_ == 0
                             ? store.insert(contactNumber_, contactType_, v, stamp, pending_)
                             : store.update(selectedAssetID_, contactNumber_, v, stamp, pending_);
    // The written ID is looked up in the rows, so a write that succeeds without returning them
    // reads the list once more.
    if (written.ok && written.rows.rowCount() == 0) {
        if (auto again = store.list(contactNumber_, QStringLiteral("Retry Get Asset")))
            written.rows = *again;
    }
    const int row = written.ok ? RowOfID(written.rows, written.id) : -1;
    screen_.setBusy(false);
    // Tested before row < 0, so that an unknown outcome is not reported as a failed save. The key
    // kept here lets the next save find the row if it was stored after all.
    if (written.outcomeUnknown) {
        // The person was told it may have been stored; the boxes keep what was typed.
        onPending_ = true;
        pendingKey_ = written.saveKey;
        return;
    }
    if (row < 0) {
        // Nothing is shown as saved: the boxes keep what was typed, red, and the mode stays.
        core::ShowMessage(texts::kAssetSaveFailed.in(s_.UiLanguage), core::MsgIcon::Critical);
        return;
    }
    rows_ = written.rows;
    screen_.showAssetRows(rows_);
    selectedAssetID_ = written.id;
    screen_.highlightAssetRow(row);
    screen_.setSaveCaption(modeCaption(false));
    // The date that was sent may be a completed form of what was typed. It is put in the box
    // before resetToBlack, so that the saved text equals the stored one.
    if (v.warrantyEndDate != text(QLatin1String(kWarranty)))
        setBox(QLatin1String(kWarranty), v.warrantyEndDate);
    resetToBlack();
}

void EquipmentSectionLogic::txtAssetURL_DblClick()
{
    const QString trimmed = text(QLatin1String(kUrl)).trimmed();
    if (trimmed != text(QLatin1String(kUrl)))
        setBox(QLatin1String(kUrl), trimmed);
    const AssetLink link = RewriteAssetLink(trimmed, s_.TeamWebRoots);
    switch (link.kind) {
    case AssetLink::Kind::Nothing:
        return;
    case AssetLink::Kind::Web:
        screen_.showWebPage(texts::kKnowledgeBase.in(s_.UiLanguage) + s_.CurrentTeam, link.target);
        return;
    case AssetLink::Kind::File:
        break;
    }
    // Documents and folders only: a program or launcher is never started from a link.
    const QUrl url = FileLinkUrl(link.target);
    // Only a local file can be checked on disk; other targets are judged by NamesAProgram alone.
    // isFile is needed because QFileInfo can also report a folder as executable, and folders are
    // meant to open.
    const QFileInfo local(url.isLocalFile() ? url.toLocalFile() : QString());
    if (NamesAProgram(link.target) || (local.isFile() && local.isExecutable())) {
        core::ShowMessage(texts::kProgramNotRun.in(s_.UiLanguage), core::MsgIcon::Warning);
        return;
    }
    if (!core::OpenWithDesktop(url))
        core::ShowMessage(texts::kLinkNotOpened.in(s_.UiLanguage), core::MsgIcon::Critical);
}

} // namespace quorvane::personnel
