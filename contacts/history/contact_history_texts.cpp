#include "contacts/history/contact_history_texts.h"

namespace quorvane::contacts
{

const QList<QPair<QString, core::BilingualText>>& HistoryCaptions()
{
    static const QList<QPair<QString, core::BilingualText>> captions = {
        {"CmdSummary(0)", {"Sommaire", "Summary"}},
        {"CmdSummary(1)", {"Sommaire", "Summary"}},
        {"CmdSummary(2)", {"Sommaire", "Summary"}},
        {"CmdSummary(3)", {"Sommaire", "Summary"}},
        {"CmdSuivis(1)", {"&Suivis pour ce contact", "Show Follow-ups"}},
        {"CmdSuivis(2)", {"&Suivis pour ce contact", "Show Follow-ups"}},
        {"CmdSuivis(3)", {"&Suivis pour ce contact", "Show Follow-ups"}},
        {"CmdSuivis(4)", {"&Suivis pour ce contact", "Show Follow-ups"}},
        {"CmdShowExpenses", {"Montrer Détails", "Show Details"}},
        {"CmdShowIncome", {"Montrer Détails", "Show Details"}},
        {"cmdShowPOlines", {"Montrer Détails", "Show Details"}},
        {"CmdList", {"Liste des Chèques", "Show Cheque List"}},
        {"CmdChequeOrFactures", {"Faire un &Chèque", "Make a Check"}},
        // The invoice frame.
        {"LblToBeIssued", {"À Émettre", "ToBeIssued"}},
        {"LblInvoicesIssued", {"Factures Émises", "Invoices Issued"}},
        {"LblYearCurrent", {"Totaux 1999", "Totals 2000"}},
        {"LblYearPrevious", {"Totaux 1998", "Totals 2000"}},
        {"LblYearPrevious2", {"Avant 1997", "Before 2000"}},
        {"Lbl306090(0)", {"courant", "current"}},
        {"Lbl306090(1)", {"30 jours", "30 days"}},
        {"Lbl306090(2)", {"60 jours", "60 days"}},
        {"Lbl306090(3)", {"90 jours", "90+ days"}},
        {"Lbl306090(4)", {"120 et +", "120+ days"}},
        {"Lbl306090(5)", {"Total dû", "Total due"}},
        // The cheque frame.
        {"Label35", {"À Émettre", "ToBeIssued"}},
        {"Label3", {"Annulés", "Cancelled"}},
        {"Label16", {"Payé", "Paid"}},
        {"LblAnCurrent", {"Totaux 1999", "Totals 2000"}},
        {"LblAnPrevious", {"Totaux 1998", "Totals 2000"}},
        {"LblAnPrevious2", {"Avant 1997", "Before 2000"}},
        {"Label34", {"incluant", "including"}},
        {"Label33", {"En Circulation", "Not Cashed"}},
        {"Label5", {"Encaissé", "Cashed"}},
        // The line frame. The kind options have one caption in French; English ones are ours.
        {"OptionCheques", {"Chèques", "Checks"}},
        {"OptionFactures", {"Factures", "Invoices"}},
        {"OptionCommandes", {"Commandes", "Orders"}},
        {"OptionOther", {"Other", "Other"}},
        {"LblMontrerDepenses", {"Montrer dépenses du", "Show expenses from"}},
        {"Label22", {"au", "to"}},
        {"lblFindPosteGL", {"pour le Poste GL", "for GL account"}},
        {"CmdResetImputations", {"Exécuter", "Execute"}},
    };
    return captions;
}

const LineKindTexts& LineTextsOf(LineKind kind)
{
    static const LineKindTexts cheques{{"Montrer dépenses du", "Show expenses from"},
                                       {"pour le Poste GL", "for GL account"},
                                       {"Liste des Chèques", "Show Check List"},
                                       {"Faire un Chèque", "Make a Check"},
                                       {" Cliquez sur une ligne du tableau pour voir le Chèque. ",
                                        " Click on a line to view the Check. "}};
    static const LineKindTexts invoices{{"Montrer Factures du", "Show Invoices from"},
                                        {"pour le Poste GL", "for GL account"},
                                        {"Liste des Factures", "Show Invoice List"},
                                        {"Faire une Facture", "Make an Invoice"},
                                        {" Cliquez sur une ligne du tableau pour voir la Facture. ",
                                         " Click on a line to view the Invoice. "}};
    static const LineKindTexts orders{
        {"Montrer commandes du", "Show Purchae Orders from"},
        {"pour l'Item", "for Item"},
        {"Liste des Commandes", "Purchase Order List"},
        {"Faire une Commande", "Make a Purchase Order"},
        {" Cliquez sur une ligne du tableau pour voir le Bon de Commande. ",
         " Click on a line to view the Purchase Order. "}};
    static const LineKindTexts other{{}, {"pour le Poste GL", "for GL account"}, {}, {}, {}};
    switch (kind) {
    case LineKind::Cheques:
        return cheques;
    case LineKind::Invoices:
        return invoices;
    case LineKind::Orders:
        return orders;
    default:
        return other;
    }
}

} // namespace quorvane::contacts
