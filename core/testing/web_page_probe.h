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

// Waits until the engine has written `path` (its size no longer grows between two looks) or
// the time is up (about 60 s); the file's size then, -1 when there is none.
qint64 WaitForWrittenFile(const QString& path);

} // namespace quorvane::testing
