// The time-sheet window's activity picker: its columns and saved widths, the heading sort and
// the pick that sets the editor's overtime box and amount for the chosen activity.
#include "time/entry/ges_temps_form.h"
#include "time/entry/ges_temps_form_parts.h"

#include "time/entry/ges_temps_activity_pick.h"

namespace quorvane::timesheets
{

void GesTempsForm::GridTaches_Click(int row)
{
    if (windowActivated_)
        core::PlaySoundFile(QStringLiteral("Vovuvi Default.wav"));
    const int listRow = activityListRow(row);
    if (listRow < 0)
        return;
    GridTaches->selectRow(row);
    const ActivityPick pick = ActivityPick::fromRow(core::RowReader(logic_.activities(), listRow),
                                                    core::Session().isFrench());
    // Clearing the box runs its own rule: the rates hidden, rate 1.
    if (!pick.overtimeEnabled)
        CheckOvertime->setChecked(false);
    CheckOvertime->setEnabled(pick.overtimeEnabled);
    lockAmount(pick.amountLocked, pick.amountTip);
    GridTaches->setCurrentIndex(GridTaches->model()->index(row, 0));
}

void GesTempsForm::GridTachesReset()
{
    // A saved layout wins over the dragged widths each time the grid is laid out.
    activityGridWidths_ =
        GesTempsActivityGrid::readLayout(logic_.activityLayoutText(), activityGridWidths_);
    layingOut_ = true;
    activityModel_->setColumnSpecs(
        GesTempsActivityGrid::columns(activityGridWidths_, !core::Session().isFrench()));
    activityModel_->applyTo(*GridTaches);
    // Heading clicks sort through GridTaches_HeadClick, with RecordID breaking ties.
    GridTaches->setSortingEnabled(false);
    GridTaches->horizontalHeader()->setSectionsClickable(true);
    layingOut_ = false;
}

void GesTempsForm::GridTaches_HeadClick(int column)
{
    if (column < 0 || column >= int(GesTempsActivityGrid::kColumns.size()))
        return;
    const QString name = activityModel_->columnSpec(column).column;
    // The sort runs on the rows held; the next reading of the list keeps the order.
    const bool descending = sortByHeading(*activityModel_, name);
    logic_.setActivityOrder(name, descending);
    GridTachesReset();
    GridTaches->clearSelection();
}

void GesTempsForm::GridTaches_ColResize()
{
    for (int c = 0; c < int(activityGridWidths_.size()); ++c)
        activityGridWidths_[size_t(c)] =
            core::ColumnSpec::pixelsToTwips(GridTaches->columnWidth(c));
}

QString GesTempsForm::activityGridLayout() const
{
    std::array<int, 4> widths{};
    std::array<bool, 4> shown{};
    for (int c = 0; c < int(widths.size()); ++c) {
        widths[size_t(c)] = core::ColumnSpec::pixelsToTwips(GridTaches->columnWidth(c));
        shown[size_t(c)] = !GridTaches->isColumnHidden(c);
    }
    return GesTempsActivityGrid::layoutText(widths, shown);
}

int GesTempsForm::activityListRow(int gridRow) const
{
    if (gridRow < 0 || gridRow >= activityModel_->rowCount())
        return -1;
    return activityModel_->row(gridRow).row();
}

int GesTempsForm::activityGridRow(int listRow) const
{
    for (int r = 0; r < activityModel_->rowCount(); ++r)
        if (activityModel_->row(r).row() == listRow)
            return r;
    return -1;
}

} // namespace quorvane::timesheets
