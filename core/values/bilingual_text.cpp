/*
 * Picks the language at each call, from the session's current setting.
 */
#include "core/values/bilingual_text.h"

#include "core/values/session_state.h"

namespace quorvane::core
{

QString BilingualText::text() const
{
    return in(Session().UiLanguage);
}

} // namespace quorvane::core
