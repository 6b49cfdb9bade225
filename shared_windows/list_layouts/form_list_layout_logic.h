#pragma once

#include "core/data/recordset.h"
#include "shared_windows/list_layouts/list_format_store.h"
#include "shared_windows/list_layouts/list_layout_family.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::shared_windows
{

class ListLayoutTarget;

enum class ListLayoutMode { Add, Modify };

// What the layout logic asks of its window.
class FormListLayoutScreen
{
public:
    virtual ~FormListLayoutScreen() = default;
    // The save button's caption: "&Ajouter" / "&Add" or "&Modifier" / "&Modify".
    virtual void showMode(ListLayoutMode mode) = 0;
    // The layouts listed (ListData), with no current row.
    virtual void showLayouts(const core::Recordset& layouts) = 0;
    // The list of layouts shows no current-row marker.
    virtual void clearCurrentLayout() = 0;
    // The column list filled anew from the owner's.
    virtual void showColumns(const QStringList& names, const QList<bool>& checked) = 0;
    virtual void showColumnChecked(int column, bool checked) = 0;
    // The column list left with no current item.
    virtual void clearCurrentColumn() = 0;
    virtual void showNameAndComment(const QString& name, const QString& comment) = 0;
    virtual void showPrivate(bool isPrivate) = 0;
    // The name and comment boxes keep their texts as saved and turn black.
    virtual void ResetToBlack() = 0;
    virtual void focusName() = 0;
    virtual void setWaitPointer(bool wait) = 0;
};

// The rules of the four layout windows: one design, bound to one grid by its family member.
// It lists the team's public layouts and the user's own, loads a clicked one into the owner's
// shared variables and presses the owner's reset command, and saves the arrangement on screen
// as a new layout (Add) or over the one chosen (Modify).
class FormListLayoutLogic
{
public:
    FormListLayoutLogic(ListLayoutKind kind, core::SessionState& session,
                        FormListLayoutScreen& screen);

    const ListLayoutFamily& family() const { return family_; }

    // The owner shows the window: its column list is copied in, and its sort columns kept so
    // that a chosen layout's sort can be read against them even after the owner is gone.
    void attach(ListLayoutTarget* owner);
    // The owner went away (a chosen layout then stays in the shared variables).
    void detach() { owner_ = nullptr; }
    bool ownerLoaded() const { return owner_ != nullptr; }

    void Form_Load();
    void Form_Activate();
    void ReadLists();

    // The row-click guard: only a click in the list chooses a layout.
    void gridLists_RowClick() { rowClickArmed_ = true; }
    void gridLists_HeaderClick() { rowClickArmed_ = false; }
    void gridLists_RowChange(int row);

    void ListColumns_ItemCheck(int item, bool checked);
    // True when the layout was written.
    bool cmdSave_Click(const QString& name, const QString& comment, bool isPrivate);
    void cmdReset_Click();

    ListLayoutMode mode() const { return mode_; }
    qint64 chosenLayoutId() const { return chosenLayoutId_; }
    bool listsLoaded() const { return listsLoaded_; }
    bool rowClickArmed() const { return rowClickArmed_; }
    const core::Recordset& layouts() const { return layouts_; }
    const QList<bool>& columnsChecked() const { return checked_; }
    // The last column covered: the family's N for this user, within the owner's columns.
    int lastColumn() const;

private:
    void enterMode(ListLayoutMode mode);
    void loadLayout(int row);
    void ensureColumnTable();
    QString ownerSort(const QString& text) const;

    const ListLayoutFamily& family_;
    core::SessionState& session_;
    FormListLayoutScreen& screen_;
    ListFormatStore store_;
    ListLayoutTarget* owner_ = nullptr;

    QStringList columnNames_;
    QList<bool> checked_;
    QStringList sortWhitelist_;
    QString defaultSort_;
    core::Recordset layouts_;

    ListLayoutMode mode_ = ListLayoutMode::Add;
    qint64 chosenLayoutId_ = 0;
    bool listsLoaded_ = false;
    bool rowClickArmed_ = false;
    bool applyingLayout_ = false;
};

} // namespace quorvane::shared_windows
