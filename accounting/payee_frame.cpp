/*
 * Builds the payee search and address controls inside one frame, describes the columns of the
 * payee grid and tells which search field was filled in. The controls are children of the frame,
 * so Qt deletes them with it, and the returned PayeeFrame holds plain pointers that own nothing.
 * Labels and buttons are created without text, which the calling window has to supply. The
 * functions share no state.
 */
#include "accounting/payee_frame.h"

#include "core/data/row_reader.h"
#include "core/ui/recordset_model.h"

#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quorvane::accounting
{

namespace
{

// A child of the frame, found by the windows' code and tests through its name.
template <class T> T* Make(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

PayeeFrame BuildPayeeFrame(QWidget* parent, QComboBox* contactType, bool showNumber)
{
    PayeeFrame p;
    p.frame = Make<QFrame>(parent, "FramePayTo");
    QFrame* f = p.frame;
    auto* pay = new QGridLayout(f);
    pay->setContentsMargins(0, 0, 0, 0);
    p.lblFiltreContactType = Make<QLabel>(f, "lblFiltreContactType");
    // The chooser is made by the caller but belongs to the frame from here on, and is deleted with
    // it.
    contactType->setParent(f);
    p.lblFindBeneficiaire = Make<QLabel>(f, "lblFindBeneficiaire");
    p.TxtFindBeneficiaire = Make<QLineEdit>(f, "TxtFindBeneficiaire");
    p.lblFiltreNoOrganisme = Make<QLabel>(f, "lblFiltreNoOrganisme");
    p.TxtFindNumero = Make<QLineEdit>(f, "TxtFindNumero");
    p.CmdFindBeneficiaire = Make<QPushButton>(f, "CmdFindBeneficiaire");
    pay->addWidget(p.lblFiltreContactType, 0, 0);
    pay->addWidget(contactType, 0, 1);
    pay->addWidget(p.lblFindBeneficiaire, 1, 0);
    pay->addWidget(p.TxtFindBeneficiaire, 1, 1);
    pay->addWidget(p.lblFiltreNoOrganisme, 2, 0);
    pay->addWidget(p.TxtFindNumero, 2, 1);
    pay->addWidget(p.CmdFindBeneficiaire, 3, 1);
    p.LblContactNumber = Make<QLabel>(f, "LblContactNumber");
    p.LblContactName = Make<QLabel>(f, "LblContactName");
    p.LblAddressA = Make<QLabel>(f, "LblAddressA");
    p.LblAddressB = Make<QLabel>(f, "LblAddressB");
    p.LblAddressC = Make<QLabel>(f, "LblAddressC");
    p.LblState = Make<QLabel>(f, "LblState");
    p.lblZip = Make<QLabel>(f, "lblZip");
    p.lblCountry = Make<QLabel>(f, "lblCountry");
    p.CmdFiche = Make<QPushButton>(f, "CmdFiche");
    // Counts the rows of the address column. With the number shown, the name is in row 1 and the
    // button in row 6; without it everything moves up by one.
    int row = 0;
    if (showNumber) {
        pay->addWidget(p.LblContactNumber, row++, 2);
    } else {
        // The label is still created and placed when hidden, so a window can write to it without
        // testing for null. A hidden widget takes no room in the layout.
        p.LblContactNumber->hide();
        pay->addWidget(p.LblContactNumber, 4, 0);
    }
    for (QLabel* l : {p.LblContactName, p.LblAddressA, p.LblAddressB, p.LblAddressC})
        pay->addWidget(l, row++, 2);
    auto* place = new QHBoxLayout;
    place->addWidget(p.LblState);
    place->addWidget(p.lblZip);
    place->addWidget(p.lblCountry);
    place->addStretch();
    pay->addLayout(place, row++, 2);
    pay->addWidget(p.CmdFiche, row, 2, Qt::AlignLeft);
    return p;
}

void SetPayeeColumns(core::RecordsetModel& model, std::function<QString(const QString&)> typeShown,
                     int nameWidthTwips)
{
    // A first name that is empty or blank adds no comma: "Garage" stays "Garage", and with first
    // name "X" it becomes "Garage, X".
    auto name = [](const core::RowReader& r) {
        const QString first = r.trimmed(QStringLiteral("FirstName"));
        return r.text(QStringLiteral("ContactName")) +
               (first.isEmpty() ? QString() : QStringLiteral(", ") + first);
    };
    // The callback is kept inside the column's cell function and runs whenever a type cell is
    // formatted, so it must not be empty and whatever it refers to must outlive the model's use of
    // these columns.
    auto type = [typeShown = std::move(typeShown)](const core::RowReader& r) {
        return typeShown(r.text(QStringLiteral("ContactType")));
    };
    // Captions are given in French, then English. Only the name column takes its width from the
    // caller.
    model.setColumnSpecs({{.column = "ContactType",
                           .caption = {"Type", "Type"},
                           .widthTwips = 1245,
                           .alignment = Qt::AlignCenter,
                           .cellText = type},
                          {.column = "Numero",
                           .caption = {"Numéro", "Number"},
                           .widthTwips = 1140,
                           .alignment = Qt::AlignCenter},
                          {.column = "ContactName",
                           .caption = {"Nom du Contact", "Contact Name"},
                           .widthTwips = nameWidthTwips,
                           .cellText = name},
                          {.column = "ContactNumber",
                           .caption = {"ContactNumber", "ContactNumber"},
                           .visible = false}});
    model.setSortHeaderColours(QColor(255, 0, 0), QColor(0, 0, 255));
}

// The number wins when both fields are filled, and blanks count as empty. The result is null when
// neither holds anything, so the caller must check it before use.
QLineEdit* PayeeFieldTyped(QLineEdit* number, QLineEdit* name)
{
    if (!number->text().trimmed().isEmpty())
        return number;
    if (!name->text().trimmed().isEmpty())
        return name;
    return nullptr;
}

} // namespace quorvane::accounting
