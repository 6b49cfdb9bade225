/*
 * Asks for a new activity's number in a modal dialog whose box and buttons come from the shared
 * base. Accepting trims the text and passes it to ActivityFormLogic; a refusal is shown and the
 * dialog stays open for another try. A number that passes is kept for answer(), while Cancel
 * empties it.
 */
#include "activities/card/new_activity_form.h"

#include "activities/card/activity_form_logic.h"
#include "activities/card/activity_form_texts.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"

#include <QLineEdit>
#include <QPushButton>

namespace quorvane::activities
{

using T = ActivityText;

namespace
{
shared_windows::NewNumberTexts dialogTexts()
{
    // Runs while the base class argument is evaluated, so the session carries this window's name
    // before the base dialog is constructed.
    core::Session().CurrentWindowName = QStringLiteral("NewActivity");
    return {ActivityFormText(T::NewCaption),
            ActivityFormText(T::NewTitle),
            QString(),
            ActivityFormText(T::NewNumberLabel),
            QString(),
            ActivityFormText(T::NewHint),
            ActivityFormText(T::NewAccept),
            ActivityFormText(T::NewCancel)};
}
} // namespace

NewActivityForm::NewActivityForm(QWidget* parent)
    : shared_windows::NewNumberDialog(dialogTexts(), false, parent)
{
    setObjectName(QStringLiteral("NewActivityForm"));
    connect(cmdAccept, &QPushButton::clicked, this, &NewActivityForm::cmdAccept_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &NewActivityForm::CmdCancel_Click);
}

void NewActivityForm::cmdAccept_Click()
{
    const QString number = TxtGroupNumber->text().trimmed();
    // Written back before the check, so a refused number stays in the box in the same trimmed form
    // that was tested.
    TxtGroupNumber->setText(number);
    const QString refusal = ActivityFormLogic::numberRefusal(number);
    if (!refusal.isEmpty()) {
        core::ShowMessage(refusal, core::MsgIcon::Critical, core::MsgButtons::Ok,
                          QString::fromLatin1(core::kSoundExclamation));
        return;
    }
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    answer_ = number;
    accept();
}

void NewActivityForm::CmdCancel_Click()
{
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    TxtGroupNumber->clear();
    answer_.clear();
    reject();
}

} // namespace quorvane::activities
