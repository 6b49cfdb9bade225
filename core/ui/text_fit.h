#pragma once

class QLineEdit;
class QString;
class QWidget;

namespace quorvane::core
{

// Lets each caption of a window grow to its text: one in a layout is given its text's width as
// its least width, so that the layout (and the window's frame) makes room; one that stands at a
// drawn position grows where the window leaves room: a label, button, check box, option, drop-down
// list or tab row narrower than its text widens into the free space beside it (towards the left
// first for a right-aligned label), never over a neighbour or past its parent's edge. Every row of
// tabs shows all its tabs whole, so that the layout around it makes room for them.
void GrowToTexts(QWidget* window);

// Keeps a box at least as wide as it must be to show `widest` whole (the widest number, code or
// amount it shows), however its layout is squeezed.
void HoldWhole(QLineEdit* box, const QString& widest);

} // namespace quorvane::core
