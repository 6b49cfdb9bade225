#pragma once

#include "shared_windows/new_number_dialog.h"

#include <QString>

namespace quorvane::activities
{

// The new activity's number, asked modally: the accepted number, or "" for every other way the
// dialog closes. Letters typed arrive in upper case.
class NewActivityForm : public shared_windows::NewNumberDialog
{
    Q_OBJECT
public:
    explicit NewActivityForm(QWidget* parent = nullptr);

    const QString& answer() const { return answer_; }

public slots:
    void cmdAccept_Click();
    void CmdCancel_Click();

private:
    QString answer_;
};

} // namespace quorvane::activities
