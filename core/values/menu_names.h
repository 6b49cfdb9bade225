#pragma once

#include <QLatin1String>

namespace quorvane::core::menu
{

// The names of the main menu's entries and menus: every window and rule that shows, hides or
// opens an entry names it through one of these.
inline constexpr QLatin1String kAccounting{"menuAccounting"};
inline constexpr QLatin1String kActivites{"menuActivites"};
inline constexpr QLatin1String kAdminUsagers{"menuAdminUsagers"};
inline constexpr QLatin1String kAdministration{"menuAdministration"};
inline constexpr QLatin1String kAgendaCedule{"menuAgendaCedule"};
inline constexpr QLatin1String kCedule{"menuCedule"};
inline constexpr QLatin1String kCheques{"menuCheques"};
inline constexpr QLatin1String kDeleger{"menuDeleger"};
inline constexpr QLatin1String kEcritures{"menuEcritures"};
inline constexpr QLatin1String kExportPayroll{"menuExportPayroll"};
inline constexpr QLatin1String kFactures{"menuFactures"};
inline constexpr QLatin1String kFiches{"menuFiches"};
inline constexpr QLatin1String kGLaccounts{"menuGLaccounts"};
inline constexpr QLatin1String kGesTemps{"menuGesTemps"};
inline constexpr QLatin1String kGesTemps2{"menuGesTemps2"};
inline constexpr QLatin1String kGroupings{"menuGroupings"};
inline constexpr QLatin1String kInventory{"menuInventory"};
inline constexpr QLatin1String kLine1{"menuLine1"};
inline constexpr QLatin1String kLine2{"menuLine2"};
inline constexpr QLatin1String kLine3{"menuLine3"};
inline constexpr QLatin1String kLogin{"menuLogin"};
inline constexpr QLatin1String kMsec{"menuMsec"};
inline constexpr QLatin1String kPO{"menuPO"};
inline constexpr QLatin1String kPasswordChange{"menuPasswordChange"};
inline constexpr QLatin1String kPaymentRequests{"menuPaymentRequests"};
inline constexpr QLatin1String kRegroupements{"menuRegroupements"};
inline constexpr QLatin1String kSavoir{"menuSavoir"};
inline constexpr QLatin1String kSetRole{"menuSetRole"};
inline constexpr QLatin1String kShipping{"menuShipping"};
inline constexpr QLatin1String kSuccursale{"menuSuccursale"};
inline constexpr QLatin1String kSuivis{"menuSuivis"};
inline constexpr QLatin1String kSurf{"menuSurf"};

} // namespace quorvane::core::menu
