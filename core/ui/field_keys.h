#pragma once

#include <QString>

class QEvent;
class QLineEdit;
class QWidget;

namespace quorvane::core
{

// The keys of a text field that keeps the value it was last shown or saved with: Esc puts that
// value back (the field's change marking then turns it black), Enter moves on as Tab does.
// True when the key was taken.
bool SavedValueKeys(QLineEdit* field, const QEvent* event, const QString& saved);
// Enter moves the focus on from a control as Tab does. True when the key was taken.
bool EnterMovesOn(QWidget* control, const QEvent* event);
// A character typed into the field goes in as its capital, accented letters included; text
// pasted into it is left as it is. True when the key was taken.
bool TypesCapitals(QLineEdit* field, const QEvent* event);
// On the focus coming in, the whole text is selected once the mouse press that brought it has
// been handled (it would place the caret otherwise).
void SelectsWholeText(QLineEdit* field, const QEvent* event);

} // namespace quorvane::core
