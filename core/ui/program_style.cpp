/*
 * Wraps the current style in a proxy that answers one hint itself and passes every other on.
 */
#include "core/ui/program_style.h"

#include <QApplication>

namespace quorvane::core
{

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    if (hint == QStyle::SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void InstallProgramStyle()
{
    // The cast keeps a second call from wrapping the program's style in itself.
    if (!qobject_cast<ProgramStyle*>(QApplication::style()))
        QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
}

} // namespace quorvane::core
