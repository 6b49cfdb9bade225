/*
 * Holds the message for a view without an engine, French first and English second, in the order of
 * BilingualText's members.
 */
#include "core/ui/web_view_texts.h"

namespace quorvane::core::web_view_texts
{

const BilingualText kEngineUnavailable{
    QStringLiteral("Les pages web ne peuvent pas être affichées : le moteur des pages web n'a pas "
                   "pu démarrer sur cet ordinateur."),
    QStringLiteral("Web pages cannot be shown: the web page engine could not start on this "
                   "computer.")};

} // namespace quorvane::core::web_view_texts
