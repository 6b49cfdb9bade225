#pragma once

#include "admin/branches/form_succursale_logic.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace quorvane::core
{
class WindowHost;
}

namespace quorvane::admin
{

// The branch chooser: a small modal dialog that puts the chosen branch number into the
// session's branch. It closes only through OK, or when there is no branch to choose.
class FormSuccursale : public QDialog
{
    Q_OBJECT
public:
    explicit FormSuccursale(core::WindowHost& host, QWidget* parent = nullptr);

    QComboBox* ComboSuccursale;
    QPushButton* cmdOK;

public slots:
    void cmdOK_Click();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    core::WindowHost& host_;
    FormSuccursaleLogic logic_;
};

} // namespace quorvane::admin
