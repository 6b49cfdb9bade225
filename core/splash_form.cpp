/*
 * Builds a bare named widget; ShowLogin returns null, so callers must check its result.
 */
#include "splash_form.h"

#include "mdi_form1.h"

namespace quorvane::core {

SplashForm::SplashForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SplashForm"));
}

SplashForm* SplashForm::ShowLogin(MDIForm1*)
{
    return nullptr;
}

} // namespace quorvane::core
