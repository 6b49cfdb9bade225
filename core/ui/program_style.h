#pragma once

#include <QProxyStyle>

namespace quorvane::core
{

// The program's look on top of the platform's style: a drop-down list opens below its box, as
// the windows were drawn, never over it with the current entry under the pointer (where a
// second click would pick the entry next to it).
class ProgramStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

// Makes the program style the style of every widget of the application.
void InstallProgramStyle();

} // namespace quorvane::core
