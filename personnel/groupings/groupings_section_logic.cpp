#include "personnel/groupings/groupings_section_logic.h"

#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "personnel/further_sections_texts.h"
#include "personnel/groupings/membership_quantity.h"
#include "personnel/groupings/membership_store.h"

#include <QLocale>

namespace quorvane::personnel
{

namespace
{
const QString kReadOnlyUser = QStringLiteral("READONLY");

QChar decimalMark()
{
    return QLocale().decimalPoint().at(0);
}
} // namespace

GroupingsSectionLogic::GroupingsSectionLogic(core::SessionState& session, GroupingsScreen& screen)
    : s_(session), screen_(screen)
{
}

GroupingsSectionLogic::Box& GroupingsSectionLogic::box(const QString& control)
{
    return control == QLatin1String(kStatusBox) ? status_ : quantity_;
}

QString GroupingsSectionLogic::text(const QString& control) const
{
    return control == QLatin1String(kStatusBox) ? status_.text : quantity_.text;
}

bool GroupingsSectionLogic::isRed(const QString& control) const
{
    return control == QLatin1String(kStatusBox) ? status_.red : quantity_.red;
}

bool GroupingsSectionLogic::show(const QString& contactNumber)
{
    contactNumber_ = contactNumber;
    screen_.setBusy(true);
    const auto rows = MembershipStore(s_).load(contactNumber);
    screen_.setBusy(false);
    rows_ = rows.value_or(core::Recordset());
    screen_.showGroupingRows(rows_);
    armed_ = true;
    return rows.has_value();
}

void GroupingsSectionLogic::rowChanged(int row)
{
    if (!armed_ || row < 0 || row >= rows_.rowCount())
        return;
    armed_ = false;
    screen_.showEditors();
    selectedGroupNumber_ =
        core::NullToEmpty(rows_.value(row, QStringLiteral("GroupNumber"))).toText();
    selectedContact_ = contactNumber_;
    const QString quantity =
        core::NullToEmpty(rows_.value(row, QStringLiteral("Quantity"))).toText();
    setBox(QLatin1String(kStatusBox),
           core::NullToEmpty(rows_.value(row, QStringLiteral("MemberStatusCode"))).toText());
    setBox(QLatin1String(kQuantityBox), quantity);
    resetToBlack();
}

void GroupingsSectionLogic::setBox(const QString& control, const QString& text)
{
    box(control).text = text;
    screen_.showBox(control, text);
    mark(control);
}

void GroupingsSectionLogic::mark(const QString& control)
{
    Box& b = box(control);
    b.red = b.text != b.saved;
    screen_.showBoxRed(control, b.red);
}

void GroupingsSectionLogic::resetToBlack()
{
    for (const char* control : {kStatusBox, kQuantityBox}) {
        Box& b = box(QLatin1String(control));
        b.saved = b.text;
        b.red = false;
        screen_.showBoxRed(QLatin1String(control), false);
    }
}

void GroupingsSectionLogic::boxEdited(const QString& control, const QString& text)
{
    box(control).text = text;
    mark(control);
}

void GroupingsSectionLogic::escape(const QString& control)
{
    setBox(control, box(control).saved);
}

void GroupingsSectionLogic::quantityLeft()
{
    const QString left = QuantityOnLeaving(quantity_.text, decimalMark());
    if (left != quantity_.text)
        setBox(QLatin1String(kQuantityBox), left);
}

QString GroupingsSectionLogic::quantityCell(int row) const
{
    return QuantityCell(rows_.value(row, QStringLiteral("Quantity")), decimalMark());
}

void GroupingsSectionLogic::cmdSaveGroupings_Click()
{
    if (s_.CurrentUserID == kReadOnlyUser) {
        core::ShowReadOnlyNotice();
        return;
    }
    // Only a membership loaded from the list of the contact now shown.
    if (rows_.rowCount() == 0 || selectedGroupNumber_.isEmpty() ||
        selectedContact_ != contactNumber_)
        return;
    screen_.setBusy(true);
    const bool saved = MembershipStore(s_).save(contactNumber_, selectedGroupNumber_, status_.text,
                                                quantity_.text);
    screen_.setBusy(false);
    if (!saved) {
        // The boxes keep what was typed, red where it differs from the stored values.
        core::ShowMessage(texts::kGroupingSaveFailed.in(s_.UiLanguage), core::MsgIcon::Critical);
        return;
    }
    resetToBlack();
    const QString number = selectedGroupNumber_;
    show(contactNumber_);
    for (int r = 0; r < rows_.rowCount(); ++r)
        if (rows_.value(r, QStringLiteral("GroupNumber")).toText() == number) {
            // Moving there loads nothing: the boxes already hold the saved values.
            armed_ = false;
            screen_.setCurrentGroupingRow(r);
            break;
        }
    armed_ = true;
}

} // namespace quorvane::personnel
