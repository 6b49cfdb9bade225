/*
 * Asks the user for the number of a new contact, typed in or proposed by the next-number button.
 * prepare sets the texts and the contact type, and the button handlers pass the type and the typed
 * number to logic_, which proposes or checks a number. The type travels in a hidden text box, so
 * prepare has to run before the dialog is used. The result is kept in answer_, filled when a
 * number is accepted and emptied on either way of cancelling.
 */
#include "contacts/window/new_contact_form.h"

#include "contacts/card/contacts_form_texts.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quorvane::contacts
{

namespace
{
// Positions and sizes in this dialog are written in twips, 1/1440 of an inch. At 96 dots per inch
// 15 twips make one pixel, so a left of 60 becomes 4.
QRect twipRect(int left, int top, int width, int height)
{
    return QRect(core::TwipsToPixels(left), core::TwipsToPixels(top), core::TwipsToPixels(width),
                 core::TwipsToPixels(height));
}
} // namespace

NewContactForm::NewContactForm(core::SessionState& session, ContactStore& store, QWidget* parent)
    : QDialog(parent), logic_(session, store)
{
    setObjectName(QStringLiteral("NewContactForm"));
    setWindowTitle(ContactsTextIn(ContactsText::NewContactCaption));
    setFixedSize(core::TwipsToPixels(6255), core::TwipsToPixels(3900));
    // CustomizeWindowHint with only the title hint gives a title bar without a system menu or
    // close button. Escape still works and arrives in reject().
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);

    LblContactType = new QLabel(this);
    LblContactType->setObjectName(QStringLiteral("LblContactType"));
    LblContactType->setAlignment(Qt::AlignCenter);
    LblContactType->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    LblContactType->setGeometry(twipRect(60, 360, 6015, 435));

    auto* label2 = new QLabel(ContactsTextIn(ContactsText::NewNumberLabel), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setAlignment(Qt::AlignCenter);
    label2->setGeometry(twipRect(2040, 960, 2115, 255));

    txtNoContact = new QLineEdit(this);
    txtNoContact->setObjectName(QStringLiteral("txtNoContact"));
    txtNoContact->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    txtNoContact->setGeometry(twipRect(1680, 1200, 2895, 435));

    auto* ok = new QPushButton(ContactsTextIn(ContactsText::Ok), this);
    ok->setObjectName(QStringLiteral("cmdAccept"));
    ok->setGeometry(twipRect(1260, 1800, 1845, 495));
    // Makes Enter in the number box press this button.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &NewContactForm::cmdAccept_Click);

    auto* cancel = new QPushButton(ContactsTextIn(ContactsText::Cancel), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setGeometry(twipRect(3210, 1800, 1845, 495));
    connect(cancel, &QPushButton::clicked, this, &NewContactForm::CmdCancel_Click);

    auto* next = new QPushButton(ContactsTextIn(ContactsText::NextNumber), this);
    next->setObjectName(QStringLiteral("CmdNoSuivant"));
    next->setGeometry(twipRect(1260, 2340, 3795, 495));
    connect(next, &QPushButton::clicked, this, &NewContactForm::CmdNoSuivant_Click);

    auto* tip = new QLabel(ContactsTextIn(ContactsText::NumbersAreAlphanumeric), this);
    tip->setObjectName(QStringLiteral("lblToolTip"));
    tip->setAlignment(Qt::AlignCenter);
    tip->setFrameShape(QFrame::Box);
    tip->setAutoFillBackground(true);
    tip->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
    tip->setGeometry(twipRect(1260, 2940, 3795, 255));

    // Below the visible area, as the window's hand-over box.
    txtContactType = new QLineEdit(this);
    txtContactType->setObjectName(QStringLiteral("txtContactType"));
    // The top of 3900 equals the dialog's height, so the box would lie outside the visible area
    // even if it were not hidden.
    txtContactType->setGeometry(twipRect(1200, 3900, 1575, 315));
    txtContactType->hide();

    logic_.Form_Load();
}

// Replaces the title given by the constructor. The type name is not displayed, but both the
// next-number and accept handlers read it from its box.
void NewContactForm::prepare(const QString& caption, const QString& prompt, const QString& typeName)
{
    setWindowTitle(caption);
    LblContactType->setText(prompt);
    txtContactType->setText(typeName);
}

void NewContactForm::CmdNoSuivant_Click()
{
    // Without a proposed number, the text the user has already typed is left as it is.
    if (const auto next = logic_.CmdNoSuivant_Click(txtContactType->text()))
        txtNoContact->setText(*next);
}

void NewContactForm::cmdAccept_Click()
{
    // The logic receives the text exactly as typed; the box is trimmed only afterwards, whether or
    // not the number was accepted.
    const auto number = logic_.cmdAccept_Click(txtNoContact->text(), txtContactType->text());
    txtNoContact->setText(txtNoContact->text().trimmed());
    // A refused number keeps the dialog open, with the focus back in the box for another try.
    if (!number) {
        txtNoContact->setFocus();
        return;
    }
    // Stored before accept(), because accept() closes the dialog and the answer must be ready by
    // then.
    answer_ = *number;
    accept();
}

void NewContactForm::CmdCancel_Click()
{
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    answer_.clear();
    // Calls the base class directly, as answer_ is already cleared and the override below would
    // only clear it again.
    QDialog::reject();
}

// Overrides the virtual function that QDialog calls for Escape, so a number left from an earlier
// use cannot be taken for an answer.
void NewContactForm::reject()
{
    // Escape and the window's own close count as a cancel.
    answer_.clear();
    QDialog::reject();
}

} // namespace quorvane::contacts
