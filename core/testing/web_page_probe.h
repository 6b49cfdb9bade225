// What a web view shows, read by script: the engine loads and answers between turns of the
// event loop, and may report a failed load offscreen even when the page is there.
#pragma once

#include "core/ui/web_view.h"

#include <QString>

namespace quorvane::testing
{

// The value of a script in the page, asked again until it is `expected` or the time is up
// (about 30 s); the last value read.
QString EvaluateUntil(core::WebView* view, const QString& script, const QString& expected);

} // namespace quorvane::testing
