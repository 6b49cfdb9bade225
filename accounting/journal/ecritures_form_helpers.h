/*
 * Gives the journal window's source files one set of small tools: the grid's column numbers, the
 * property that remembers a box's saved value, an Enter key test, message and rights shortcuts and
 * a scoped wait cursor. The functions are inline so that several source files can include them.
 */
#pragma once
// Helpers shared by the files of one window.

#include "accounting/journal/ecritures_form_texts.h"
#include "accounting/journal/journal_store.h"
#include "admin/branch_list.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/ui/grid_footer.h"
#include "core/ui/window_host.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"
#include "shared_windows/calendar/form_calendar.h"
#include "shared_windows/printer/window_print.h"
#include "shared_windows/reports/html_report_writer.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/reports/view_report_grid.h"
#include "shared_windows/user_output_folder.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

namespace quorvane::accounting::ecritures_helpers
{

namespace T = ecritures_texts;
using core::Money;
using core::MsgAnswer;
using core::MsgButtons;
using core::MsgIcon;
using core::Session;
// Name of the dynamic property set on the date boxes when an entry is shown; saved() must read it
// under the same name.
const char* const kSavedValue = "SavedValueTag";

// The table's columns as the grid holds them.
enum Column {
    // Counted from 0 in the order JournalLinesModel::data() answers, so DebitText is 3, LineBranch
    // is 9 and ColumnCount equals the model's kColumns, 10. Moving a name here means moving its
    // case there.
    LineNumber,
    AccountNumber,
    AccountName,
    DebitText,
    CreditText,
    DebitAccount,
    CreditAccount,
    LineDescription,
    AccountType,
    LineBranch,
    ColumnCount
};

// A box on which the property was not set gives an empty string.
inline QString saved(const QLineEdit* box)
{
    return box->property(kSavedValue).toString();
}

inline bool isEnter(const QEvent* event)
{
    // The type is tested first because the cast below is valid for key events alone.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    // Qt reports the main key as Key_Return and the keypad's as Key_Enter.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The window's own messages play no sound.
inline MsgAnswer tell(const core::BilingualText& text, MsgIcon icon,
                      MsgButtons buttons = MsgButtons::Ok)
{
    return core::ShowMessage(text.text(), icon, buttons);
}

// The journal entries right of the session's user.
inline bool HasJournalRight()
{
    return HasJournalEntriesRight(Session());
}

// Qt stacks override cursors, so each set needs its restore; tying the pair to a scope keeps them
// matched on early returns and lets busy scopes nest.
class BusyCursor
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};
} // namespace quorvane::accounting::ecritures_helpers
