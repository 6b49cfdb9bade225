// The payee frame (type filter, name and number search, the chosen contact's address) and the
// payee grid's columns, shared by the invoice and cheque documents.
#pragma once

#include <QString>
#include <functional>

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace quorvane::core
{
class RecordsetModel;
}

namespace quorvane::accounting
{

struct PayeeFrame {
    QFrame* frame = nullptr;
    QLabel* lblFiltreContactType = nullptr;
    QLabel* lblFindBeneficiaire = nullptr;
    QLineEdit* TxtFindBeneficiaire = nullptr;
    QLabel* lblFiltreNoOrganisme = nullptr;
    QLineEdit* TxtFindNumero = nullptr;
    QPushButton* CmdFindBeneficiaire = nullptr;
    QLabel* LblContactNumber = nullptr;
    QLabel* LblContactName = nullptr;
    QLabel* LblAddressA = nullptr;
    QLabel* LblAddressB = nullptr;
    QLabel* LblAddressC = nullptr;
    QLabel* LblState = nullptr;
    QLabel* lblZip = nullptr;
    QLabel* lblCountry = nullptr;
    QPushButton* CmdFiche = nullptr;
};

// Builds "FramePayTo" under parent around the given type chooser (reparented into it). With
// showNumber the contact's number heads the address column; otherwise it stays hidden.
PayeeFrame BuildPayeeFrame(QWidget* parent, QComboBox* contactType, bool showNumber);

// Hands the built frame's controls to a document window's members of the same names.
template <class Window> void TakePayeeFrame(Window& w, const PayeeFrame& p)
{
    w.FramePayTo = p.frame;
    w.lblFiltreContactType = p.lblFiltreContactType;
    w.lblFindBeneficiaire = p.lblFindBeneficiaire;
    w.TxtFindBeneficiaire = p.TxtFindBeneficiaire;
    w.lblFiltreNoOrganisme = p.lblFiltreNoOrganisme;
    w.TxtFindNumero = p.TxtFindNumero;
    w.CmdFindBeneficiaire = p.CmdFindBeneficiaire;
    w.LblContactNumber = p.LblContactNumber;
    w.LblContactName = p.LblContactName;
    w.LblAddressA = p.LblAddressA;
    w.LblAddressB = p.LblAddressB;
    w.LblAddressC = p.LblAddressC;
    w.LblState = p.LblState;
    w.lblZip = p.lblZip;
    w.lblCountry = p.lblCountry;
    w.CmdFiche = p.CmdFiche;
}

// The payee grid's columns: type (as the chooser shows it), number, name with first name, and
// the hidden contact number; the grid sorts its own rows.
void SetPayeeColumns(core::RecordsetModel& model, std::function<QString(const QString&)> typeShown,
                     int nameWidthTwips);

// The search field to select after a search that found no one: the number, else the name.
QLineEdit* PayeeFieldTyped(QLineEdit* number, QLineEdit* name);

} // namespace quorvane::accounting
