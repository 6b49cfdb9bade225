/*
 * Gathers the includes, short names, message and event helpers, and status help texts that the
 * invoice window's source files share. A source file brings them in with a using-directive for
 * factures_helpers. The functions are inline and the table is const, so including this header in
 * several source files causes no duplicate definitions.
 */
#pragma once
// Helpers shared by the files of one window.

#include "accounting/invoices/form_factures_texts.h"
#include "accounting/invoices/frame_trx_detail.h"
#include "accounting/invoices/invoice_pages.h"
#include "accounting/lines/document_balance.h"
#include "admin/branches/form_succursale.h"
#include "core/data/server_call.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"
#include "shared_windows/calendar/form_calendar.h"
#include "shared_windows/printer/window_print.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/sticky_notes/sticky_note.h"
#include "shared_windows/user_output_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace quorvane::accounting::factures_helpers
{

namespace T = factures_texts;
using core::Money;
using core::MsgAnswer;
using core::MsgButtons;
using core::MsgIcon;
using core::Session;

// The message boxes of this window play no sound.
inline MsgAnswer Tell(const QString& text, MsgIcon icon, MsgButtons buttons = MsgButtons::Ok)
{
    // Returns the button chosen, which matters when the caller passes something other than Ok.
    return core::ShowMessage(text, icon, buttons);
}

inline void LetEventsRun()
{
    // Handles whatever is waiting, user input included, so other handlers can run before this
    // returns. Callers should not assume that controls or window state are unchanged afterwards.
    QCoreApplication::processEvents();
}

// Each entry fills one language and leaves the other empty: entry 0 has the English text, entry 1
// the French. The tabs and leading spaces line up the columns and have to be kept when a text is
// edited.
const core::BilingualText kStatusHelp[2] = {
    {QString(),
     QStringLiteral("\t\tList of 'Status' values for Invoices\r\n      ToBeIssued\tThe Invoice is "
                    "not issued. \r\n      UnPaid\tThe Invoice was issued. There is an unpaid "
                    "balance\r\n      Paid\t\tThe Invoice was issued. There is no unpaid "
                    "balance\r\n      Cancelled\tThe Invoice was issued, subsequently, it was "
                    "cancelled.\r\n")},
    {QStringLiteral("\t\tListe des 'statuts' pour une facture:\r\n      À Émettre\tLa facture "
                    "n'est pas encore émise. \r\n      À Recevoir\tLa facture a été émise. Son "
                    "solde est autre que zéro\r\n      Encaissé\tLa facture été encaissée au "
                    "complet.\r\n      Annulé\tLa facture a été émise et ensuite elle a été "
                    "annulée.\r\n"),
     QString()}};

} // namespace quorvane::accounting::factures_helpers
