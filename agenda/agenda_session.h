#pragma once

namespace quorvane::agenda
{

// Whether the agenda window has loaded its entries since the login window last opened.
struct AgendaSession {
    bool AgendaLoaded = false;
};

} // namespace quorvane::agenda
