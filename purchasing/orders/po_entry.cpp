/*
 * Lets other windows open the purchase-order window by filling its controls and pressing its
 * buttons, as a user would. The right is checked first, then the window is shown, and the
 * arguments decide between a new order and an existing one.
 */
#include "purchasing/orders/po_entry.h"

#include "core/ui/window_host.h"
#include "core/values/session_state.h"
#include "purchasing/inventory/inventory_frm_logic.h"
#include "purchasing/orders/po_form.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quorvane::purchasing
{

bool MayOpenPurchaseOrders()
{
    return RightsOf(core::Session().UserPermissions).purchaseOrders;
}

QVariant OpenPurchaseOrder(core::WindowHost& host, const QVariantMap& arguments)
{
    if (!MayOpenPurchaseOrders())
        return false;
    auto* po =
        qobject_cast<POform*>(host.ShowChildWindow(QString::fromLatin1(POform::kWindowName)));
    if (!po)
        return false;
    // Waiting events are handled before the fields are filled, while the user's keys and clicks
    // are held back. An argument that is not given is read below as the empty text.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const auto arg = [&](const char* name) {
        return arguments.value(QString::fromLatin1(name)).toString();
    };
    // The presence of the key decides, even with an empty value, and it wins over
    // "Transaction_Number" when both are given.
    if (arguments.contains(QStringLiteral("ContactNumber"))) {
        po->TxtContactNumber->setText(arg("ContactNumber"));
        po->LblContactName->setText(QLatin1Char(' ') + arg("ContactName"));
        po->LblAddressA->setText(QLatin1Char(' ') + arg("AddressA"));
        po->LblAddressB->setText(QLatin1Char(' ') + arg("AddressB"));
        po->LblAddressC->setText(QLatin1Char(' ') + arg("AddressC"));
        po->LblState->setText(arg("State"));
        po->lblZip->setText(QLatin1Char(' ') + arg("Postal_Code"));
        po->lblCountry->setText(arg("Country"));
        po->LblDevise->setText(arg("Currency"));
        po->lblLangue->setText(arg("Langue"));
        po->txtTPSnumber->setText(arg("TPSnumber"));
        po->txtTVPnumber->setText(arg("TVPnumber"));
        // These five go into the saved value, not the text, because the new-order command fills
        // the controls from there. They must be set before the click.
        po->TxtContactPerson->setProperty("SavedValueTag", arg("ContactPerson"));
        po->txtPhone->setProperty("SavedValueTag", arg("Phone"));
        po->TxtFAB->setProperty("SavedValueTag", arg("FAB"));
        po->ComboPaymentTerms->setProperty("SavedValueTag", arg("PaymentTerms"));
        po->ComboShipVia->setProperty("SavedValueTag", arg("ShippedVia"));
        po->CmdAddNewPO->click();
    } else {
        po->TxtPOnumber->setText(arg("Transaction_Number"));
        po->FrameFind->hide();
        po->CmdShowDetails->click();
    }
    po->raise();
    // True means that the window took the command; an order that is not found is reported by the
    // window itself.
    return true;
}

} // namespace quorvane::purchasing
