#pragma once

#include "contacts/window/new_contact_form_logic.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvane::contacts
{

// The modal dialog that asks for a new contact's number; number() is "" when it was cancelled
// or closed any other way.
class NewContactForm : public QDialog
{
    Q_OBJECT
public:
    NewContactForm(core::SessionState& session, ContactStore& store, QWidget* parent = nullptr);

    void prepare(const QString& caption, const QString& prompt, const QString& typeName);
    QString number() const { return answer_; }

public slots:
    void CmdNoSuivant_Click();
    void cmdAccept_Click();
    void CmdCancel_Click();

protected:
    void reject() override;

private:
    NewContactFormLogic logic_;
    QLabel* LblContactType = nullptr;
    QLineEdit* txtNoContact = nullptr;
    QLineEdit* txtContactType = nullptr;
    QString answer_;
};

} // namespace quorvane::contacts
