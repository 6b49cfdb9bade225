#include "core/frame/log_off_form_texts.h"

namespace quorvane::core::log_off
{

const QString kTitle = QStringLiteral("Quorvane - LOGOFF");
const BilingualText kQuestion{QStringLiteral("Voulez-vous quitter Quorvane?"),
                              QStringLiteral("Do you want to LOGOFF Quorvane?")};
const BilingualText kYes{QStringLiteral("&Oui"), QStringLiteral("&Yes")};
const BilingualText kNo{QStringLiteral("&Non"), QStringLiteral("&No")};

} // namespace quorvane::core::log_off
