#pragma once

#include <QString>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::contacts
{

// The main window's entries whose state the card reads as the statement of a right.
struct MenuRightStates {
    bool invoicesEnabled = false;      // menuFactures
    bool chequesEnabled = false;       // menuCheques
    bool purchaseOrdersEnabled = true; // menuPO is never disabled
};

// What the rights on the contact type in use give the card: one flag per governed control or
// group of controls, and the wording to use.
struct CardRights {
    int slot = 150;
    int mask = 0;
    bool documentType = false; // a document file ("Document…" French name)
    bool memberType = false;   // the type text is exactly "QuorMember"

    bool commercialFields = false; // the commercial labels and fields, cmdListPO
    bool newPurchaseOrder = false; // CmdCommandes
    bool invoiceList = false;      // CmdListFactures
    bool newInvoice = false;       // CmdFacture, CanCreateInvoices
    bool chequeList = false;       // CmdListCheques
    bool newCheque = false;        // CmdCheque, CanCreateCheques
    bool followUps = false;        // CmdSuivis(0..2)
    bool add = false;              // cmdNewContact
    bool download = false;         // cmdDownload
    bool uploadAndLog = false;     // cmdUpload, cmdFTPlog
    bool webSite = false;          // LblWebSite, txtWebSite
    bool firstBlockSexOptions = false;
    bool profileAndAgenda = false; // cmdProfilRH, cmdAgenda
    bool save = false;             // CmdSave
    bool lockMemberNames = false;  // first block's names and e-mail locked, options disabled
};

// ApplySecurity's decisions for the trimmed text of the type list, from the session's rights
// and table and the menu states. The rights are read from the highest weight down.
CardRights ContactTypeRightsFor(const core::SessionState& session, const QString& typeText,
                                const MenuRightStates& menus);

} // namespace quorvane::contacts
