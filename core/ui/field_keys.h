#pragma once

#include <QString>

#include <functional>

class QEvent;
class QLineEdit;
class QWidget;

namespace quorvane::core
{

// Whether Enter in a field moves on or is the field's own (a text of several lines takes it as
// a line break).
enum class EnterInField { MovesOn, Typed };

// The keys of a text field that keeps the value it was last shown or saved with: Esc puts that
// value back (the field's change marking then turns it black), Enter moves on as Tab does.
// True when the key was taken.
bool SavedValueKeys(QLineEdit* field, const QEvent* event, const QString& saved);
// The same keys where the window itself keeps the saved value (a record of its fields, a combo's
// text): Esc runs putBack.
bool SavedValueKeys(QWidget* field, const QEvent* event, const std::function<void()>& putBack,
                    EnterInField enter = EnterInField::MovesOn);
// Enter moves the focus on from a control as Tab does. True when the key was taken.
bool EnterMovesOn(QWidget* control, const QEvent* event);
// A character typed into the field goes in as its capital, accented letters included; text
// pasted into it, and a key held with Ctrl, Alt or Meta, are left as they are. True when the key
// was taken.
bool TypesCapitals(QLineEdit* field, const QEvent* event);
// Every edit of the field, typed or pasted, is shown in capitals, the caret left where it was.
void ShowsCapitals(QLineEdit* field);
// On the focus coming in, the whole text is selected once the mouse press that brought it has
// been handled (it would place the caret otherwise).
void SelectsWholeText(QLineEdit* field, const QEvent* event);
// On the focus coming in, nothing is selected: the caret stays where it falls, a Tab into the
// field included (which would select the whole text otherwise).
void SelectsNoText(QLineEdit* field, const QEvent* event);

} // namespace quorvane::core
