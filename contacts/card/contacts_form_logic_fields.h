#pragma once
// The contact card's field names and the small rules its logic files share.

#include "contacts/card/contacts_form_logic.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace quorvane::contacts::card
{

inline const QStringList kBlockFields = {
    "txtFirstName", "TxtContactName", "TxtContactPerson", "TxtAddressA", "TxtAddressB",
    "TxtAddressC",  "TxtState",       "TxtPostalCode",    "TxtCountry",  "txtContactReferenceNo",
    "txtPhone",     "txtFax",         "txtEmail"};
inline const QStringList kBlockColumns = {
    "FirstName",   "ContactName", "ContactPerson",      "AddressA", "AddressB", "AddressC", "State",
    "Postal_Code", "Country",     "ContactReferenceNo", "Phone",    "Fax",      "Email"};
// The width each block column is cut to (the declared widths).
inline const QStringList kNameFields = {"txtFirstName", "TxtContactName"};
inline const QStringList kAddressFields = {"TxtAddressA", "TxtAddressB", "TxtAddressC",
                                           "TxtState",    "TxtCountry",  "TxtPostalCode"};
// The fields of block 0 that the same-address box copies into block 1, in its order.
inline const QStringList kCopiedFields = {
    "TxtContactPerson", "TxtAddressA",    "TxtAddressB",
    "TxtAddressC",      "TxtState",       "TxtPostalCode",
    "TxtCountry",       "TxtContactName", "txtContactReferenceNo",
    "txtPhone",         "txtFax"};
// Single fields written when red, in the save's order, with their columns.
inline const QList<QPair<QString, QString>> kRedSingles = {{"TxtFAB", "FAB"},
                                                           {"txtWebSite", "WebSite"},
                                                           {"txtGroupe", "Groupe"},
                                                           {"txtTPSnumber", "TPSnumber"},
                                                           {"txtTVPnumber", "TVPnumber"},
                                                           {"TxtNoTransit", "NoTransit"},
                                                           {"TxtNoFolio", "NoFolio"},
                                                           {"txtComments", "Comments"}};
// The commercial labels and fields that the commercial right shows.
inline const QStringList kCommercialControls = {
    "LblTPS",     "txtTPSnumber", "LblTVP",          "txtTVPnumber",
    "lblDevise",  "ComboDevise",  "LblPaymentTerms", "ComboPaymentTerms",
    "LblShipVia", "ComboShipVia", "LblFAB",          "TxtFAB",
    "cmdListPO"};
inline const QStringList kHistoryFrames = {"FrameImputations", "FrameCheques", "FrameFactures",
                                           "FrameCommandes"};

inline QString indexed(const QString& name, int i)
{
    return name + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

inline QString sexValue(Sex s)
{
    switch (s) {
    case Sex::Masculin:
        return QStringLiteral("Monsieur");
    case Sex::Feminin:
        return QStringLiteral("Madame");
    case Sex::NA:
        return QStringLiteral("N/A");
    default:
        return QString();
    }
}

inline Sex sexOfStored(const QString& v)
{
    Sex s = Sex::Inconnu;
    if (v.startsWith(QLatin1Char('H')) || v == QLatin1String("Monsieur"))
        s = Sex::Masculin;
    if (v.startsWith(QLatin1Char('F')) || v == QLatin1String("Madame"))
        s = Sex::Feminin;
    if (v.startsWith(QLatin1Char('N')))
        s = Sex::NA;
    return s;
}

} // namespace quorvane::contacts::card
