// What the tests that walk every registered window stand on: an administrator with every right
// on every position, so that every part of every window shows, and the main window sized as the
// start-up sizes it for a screen.
#pragma once

#include "core/frame/mdi_form1.h"
#include "core/frame/mdi_form1_logic.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"

namespace quorvane::testing
{

inline bool LogInWithEveryRight(TestDatabase& db, bool french)
{
    QString rights = core::NewTeamAdministratorRights();
    for (int p = 10; p <= 150; ++p)
        rights = core::WithRightsChar(rights, p, 127);
    if (!SessionBuilder(db)
             .team(QStringLiteral("ACME"))
             .user(QStringLiteral("JDOE"))
             .name(QStringLiteral("Jeanne"), QStringLiteral("Doe"))
             .rights(rights)
             .french(french)
             .logIn())
        return false;
    core::Session().UiLanguage = french ? QStringLiteral("FRENCH") : QStringLiteral("ENGLISH");
    return true;
}

inline void SizeForScreen(core::MDIForm1& main, int screenWidth)
{
    namespace mw = core::main_window;
    const QSize twips = mw::WindowSizeTwips(mw::PixelsToTwips(screenWidth));
    main.move(0, 0);
    main.resize(mw::TwipsToPixels(twips.width()), mw::TwipsToPixels(twips.height()));
    main.show();
}

} // namespace quorvane::testing
