/*
 * Drives the contact window from outside through its widget names alone, so callers need a host
 * and a number but not the card's class.
 */
#include "contacts/card/contact_card_entry.h"

#include "core/ui/press_command.h"
#include "core/ui/window_host.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

namespace quorvane::contacts
{

bool OpenContactCard(core::WindowHost& host, const QString& contactNumber)
{
    QWidget* card = host.ShowChildWindow(QStringLiteral("ContactsForm"));
    if (!card)
        return false;
    // User input is held back, so no key or click comes in before the number is written.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (auto* number = card->findChild<QLineEdit*>(QStringLiteral("TxtContactNumber")))
        number->setText(contactNumber);
    core::PressCommand(card, QStringLiteral("CmdShowDetails"));
    card->raise();
    return true;
}

} // namespace quorvane::contacts
