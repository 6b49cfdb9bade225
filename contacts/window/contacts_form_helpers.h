/*
 * Finds and drives controls by object name, so the contact card can work with windows whose
 * classes it does not know. Some functions take apart names of the form base(index), such as
 * txtPhone(0), while others look up a button, text box or menu entry and act on it or report its
 * state. A control or entry that is not found is no error: the call does nothing or answers false.
 */
#pragma once
// Helpers shared by the files of one window.

#include "agenda/agenda_session.h"
#include "contacts/card/contacts_form_texts.h"
#include "contacts/contact_type_lookup.h"
#include "contacts/documents/form_ftp_log.h"
#include "contacts/search/contact_list_panel.h"
#include "contacts/search/contact_search_texts.h"
#include "contacts/window/contact_envelope.h"
#include "contacts/window/contact_web_link.h"
#include "contacts/window/new_contact_form.h"
#include "core/ui/window_host.h"
#include "core/ui/window_registry.h"
#include "core/values/deployment_settings.h"
#include "core/values/menu_names.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/shell_services.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"
#include "shared_windows/printer/printer_dialog_form.h"
#include "shared_windows/printer/program_printer.h"
#include "shared_windows/reports/savoir_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace quorvane::contacts::contacts_helpers
{
inline QString at(const QString& name, int i)
{
    return ContactsFormLogic::blockField(name, i);
}

// The index in brackets at the end of a control name, or -1.
inline int indexOf(const QString& name)
{
    // The length passed to mid leaves out the closing bracket. For TxtContactName(0) the bracket
    // is at 14 and the size is 17, so mid(15, 1) yields 0. Text that is not a number also gives 0,
    // because toInt returns 0 on failure.
    const int open = name.indexOf(QLatin1Char('('));
    return open < 0 ? -1 : name.mid(open + 1, name.size() - open - 2).toInt();
}

inline QString baseOf(const QString& name)
{
    const int open = name.indexOf(QLatin1Char('('));
    return open < 0 ? name : name.left(open);
}

// Presses a command of another window as a click would: its handler runs at once.
inline bool press(QWidget* window, const QString& command)
{
    // A null window is accepted here and gives false. True means only that the button was found:
    // click() does nothing on a disabled button.
    auto* b = window ? window->findChild<QAbstractButton*>(command) : nullptr;
    if (!b)
        return false;
    b->click();
    return true;
}

// The window must not be null, unlike in press; callers return early when no window was opened.
inline void writeText(QWidget* window, const QString& box, const QString& text)
{
    if (auto* e = window->findChild<QLineEdit*>(box))
        e->setText(text);
}

inline bool menuVisible(core::WindowHost& host, QLatin1String entry)
{
    QAction* a = host.menuEntry(QString(entry));
    return a && a->isVisible();
}

inline bool menuEnabled(core::WindowHost& host, QLatin1String entry)
{
    QAction* a = host.menuEntry(QString(entry));
    return a && a->isEnabled();
}

} // namespace quorvane::contacts::contacts_helpers
