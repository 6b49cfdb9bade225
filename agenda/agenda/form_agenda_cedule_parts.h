#pragma once

#include "agenda/agenda/form_agenda_cedule_texts.h"
#include "core/values/session_state.h"

#include <QApplication>
#include <QDate>
#include <QString>

// What the agenda window's sources share: the session, its language, the stored day form and
// the busy pointer.
namespace quorvane::agenda::form_agenda_cedule_parts
{

using Texts = FormAgendaCeduleTexts;

inline core::SessionState& S()
{
    return core::Session();
}

inline QString lang()
{
    return S().UiLanguage;
}

inline QString sqlDay(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

inline void busy(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace quorvane::agenda::form_agenda_cedule_parts
