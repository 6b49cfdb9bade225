#pragma once

#include "shared_windows/new_number_dialog.h"

#include <QString>

namespace quorvane::groupings
{

// A new grouping's number and name, asked modally for the groupings window and for the contact
// window's create-group command. The number is empty for every close other than an accepted
// one; both come back trimmed, the number's letters in upper case.
class NewGroupingForm : public shared_windows::NewNumberDialog
{
    Q_OBJECT
public:
    explicit NewGroupingForm(QWidget* parent = nullptr);

    const QString& number() const { return number_; }
    const QString& name() const { return name_; }

    // The message that refuses the trimmed boxes, or "" when they are accepted.
    static QString Refusal(const QString& number, const QString& name);

public slots:
    void cmdAccept_Click();
    void CmdCancel_Click();

private:
    QString callerName_;
    QString number_;
    QString name_;
};

// The entry the contact window reaches through the window registry: shows the dialog over
// `over` and answers into the two texts; false when cancelled.
bool AskNewGrouping(QWidget* over, QString& number, QString& name);

} // namespace quorvane::groupings
