/*
 * Gives text fields their handling of Esc, Enter, capitals and selection on focus. The functions
 * that take a key act on key presses alone and return true once they have acted, so that the
 * caller can stop the event there; false leaves it to the field. ShowsCapitals is connected once
 * per field, while the others are called with each event.
 */
#include "core/ui/field_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>

namespace quorvane::core
{

namespace
{

const QKeyEvent* keyPress(const QEvent* event)
{
    return event->type() == QEvent::KeyPress ? static_cast<const QKeyEvent*>(event) : nullptr;
}

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

bool EnterMovesOn(QWidget* control, const QEvent* event)
{
    const QKeyEvent* key = keyPress(event);
    if (!key || !isEnter(key))
        return false;
    // The Tab key itself, so that the move follows the window's tab order as a Tab would.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // sendEvent delivers the Tab before it returns, so the event can live on the stack.
    QCoreApplication::sendEvent(control, &tab);
    return true;
}

bool SavedValueKeys(QWidget* field, const QEvent* event, const std::function<void()>& putBack,
                    EnterInField enter)
{
    const QKeyEvent* key = keyPress(event);
    if (!key)
        return false;
    if (key->key() == Qt::Key_Escape) {
        putBack();
        return true;
    }
    // With Typed, Enter gives false and reaches the field as its own key.
    return enter == EnterInField::MovesOn && EnterMovesOn(field, event);
}

bool SavedValueKeys(QLineEdit* field, const QEvent* event, const QString& saved)
{
    // Holding saved by reference is enough: putBack runs, if at all, before this call returns.
    return SavedValueKeys(field, event, [field, &saved] { field->setText(saved); });
}

bool TypesCapitals(QLineEdit* field, const QEvent* event)
{
    const QKeyEvent* key = keyPress(event);
    // Ctrl+V, Alt+letter and the other shortcuts are no typing: a paste goes in as it is.
    if (!key || key->text().isEmpty() || !key->text().at(0).isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const QString capital = key->text().toUpper();
    // A digit or a letter already in capitals is left for the field to insert; "é" goes in below
    // as "É", replacing any selected text.
    if (capital == key->text())
        return false;
    field->insert(capital);
    return true;
}

void ShowsCapitals(QLineEdit* field)
{
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
        const QString capitals = text.toUpper();
        if (capitals == text)
            return;
        const int caret = field->cursorPosition();
        // setText emits no textEdited, so this slot is not entered again. It does move the caret
        // to the end, hence the position read beforehand.
        field->setText(capitals);
        field->setCursorPosition(caret);
    });
}

void SelectsWholeText(QLineEdit* field, const QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(field, &QLineEdit::selectAll, Qt::QueuedConnection);
}

void SelectsNoText(QLineEdit* field, const QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(field, &QLineEdit::deselect, Qt::QueuedConnection);
}

} // namespace quorvane::core
