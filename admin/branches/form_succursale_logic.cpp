/*
 * Applies the branch chooser's rules to the session: fill() loads the numbers and finds the
 * current branch, then accept() stores the chosen one. Call fill() first, since an empty list lets
 * the dialog close unchanged.
 */
#include "admin/branches/form_succursale_logic.h"

#include "admin/branch_list.h"
#include "admin/branches/form_succursale_texts.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

namespace quorvane::admin
{

using namespace core;

void FormSuccursaleLogic::fill()
{
    session_.CurrentWindowName = QStringLiteral("Succursales");
    entries_ = BranchNumbers(session_, session_.CurrentWindowName + QStringLiteral(" Get "
                                                                                   "Succursales"))
                   .value_or(QStringList());
    selected_ = -1;
    // With entries 01, 02, 03 and session branch 02, selected_ becomes 1.
    for (int i = 0; i < entries_.size(); ++i) {
        if (entries_[i] == session_.SessionBranch)
            selected_ = i;
    }
}

bool FormSuccursaleLogic::accept(int index)
{
    if (nothingToChoose())
        return true;
    // Covers -1, which a combo box reports when nothing is selected.
    if (index < 0 || index >= entries_.size()) {
        ShowMessage(branch_chooser::kChooseBranch.text(), MsgIcon::Critical);
        return false;
    }
    session_.SessionBranch = entries_[index];
    return true;
}

} // namespace quorvane::admin
