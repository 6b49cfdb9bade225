#pragma once

#include <QString>

namespace quorvane::core
{
class WindowHost;
}

namespace quorvane::contacts
{

// The card's entry command as other windows drive it: shows the contact window, lets it draw,
// writes the number into its TxtContactNumber, presses CmdShowDetails and brings it to the
// front. False when the window could not be shown.
bool OpenContactCard(core::WindowHost& host, const QString& contactNumber);

} // namespace quorvane::contacts
