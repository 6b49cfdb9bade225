#pragma once

#include <QColor>
#include <QFont>
#include <optional>

namespace quorvane::core
{

// How a grid row or cell is drawn where it differs from the grid's own look; what is left
// unset keeps the look beneath it (a cell's style over its row's, the row's over the view's).
struct CellStyle {
    std::optional<QColor> foreground;
    std::optional<QColor> background;
    std::optional<QFont> font;

    // This style with the other's settings on top of it.
    CellStyle overlaidWith(const CellStyle& other) const
    {
        CellStyle s = *this;
        if (other.foreground)
            s.foreground = other.foreground;
        if (other.background)
            s.background = other.background;
        if (other.font)
            s.font = other.font;
        return s;
    }
};

} // namespace quorvane::core
