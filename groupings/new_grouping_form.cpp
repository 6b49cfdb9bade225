/*
 * Asks for a new grouping's number and name in a modal dialog and answers into the caller's two
 * texts. The inherited dialog supplies the boxes and buttons; the code here gives it its texts,
 * checks what was typed and keeps the answer. A refused entry leaves the dialog open, so the
 * answer is set only when both boxes hold text. The session's current window name is swapped on
 * construction and put back by both button handlers before the dialog closes.
 */
#include "groupings/new_grouping_form.h"

#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "groupings/groupings_form_texts.h"

#include <QLineEdit>
#include <QPushButton>

namespace quorvane::groupings
{

namespace
{
shared_windows::NewNumberTexts dialogTexts()
{
    const QString lang = core::Session().UiLanguage;
    return {texts::kNewCaption.in(lang),   texts::kNewTitle.in(lang),
            texts::kNewTitle.french,       texts::kNewNumberLabel.in(lang),
            texts::kNewNameLabel.in(lang), texts::kNewHint.in(lang),
            QStringLiteral("O&K"),         texts::kNewCancel.in(lang)};
}

// The caller's name, taken before the dialog names itself.
QString takeWindowName()
{
    const QString caller = core::Session().CurrentWindowName;
    core::Session().CurrentWindowName = QStringLiteral("NewGrouping");
    return caller;
}
} // namespace

// The inherited dialog is built first, then callerName_ takes the old window name while
// "NewGrouping" becomes the current one.
NewGroupingForm::NewGroupingForm(QWidget* parent)
    : shared_windows::NewNumberDialog(dialogTexts(), true, parent), callerName_(takeWindowName())
{
    setObjectName(QStringLiteral("NewGroupingForm"));
    connect(cmdAccept, &QPushButton::clicked, this, &NewGroupingForm::cmdAccept_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &NewGroupingForm::CmdCancel_Click);
}

QString NewGroupingForm::Refusal(const QString& number, const QString& name)
{
    const QString lang = core::Session().UiLanguage;
    // The number is checked first, so two empty boxes bring only the message about the number.
    if (number.isEmpty())
        return texts::kNumberMissing.in(lang);
    if (name.isEmpty())
        return texts::kNewNameMissing.in(lang);
    return QString();
}

void NewGroupingForm::cmdAccept_Click()
{
    const QString number = core::TrimBlanks(TxtGroupNumber->text());
    const QString name = core::TrimBlanks(TxtGroupName->text());
    // The trimmed texts go back into the boxes before the check, so after a refusal the user sees
    // what was tested.
    TxtGroupNumber->setText(number);
    TxtGroupName->setText(name);
    const QString refusal = Refusal(number, name);
    if (!refusal.isEmpty()) {
        core::ShowMessage(refusal, core::MsgIcon::Critical, core::MsgButtons::Ok,
                          QString::fromLatin1(core::kSoundExclamation));
        return;
    }
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    number_ = number;
    name_ = name;
    // Callers reached through the window registry read the answer from these.
    setProperty("number", number_);
    setProperty("name", name_);
    core::Session().CurrentWindowName = callerName_;
    accept();
}

void NewGroupingForm::CmdCancel_Click()
{
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    TxtGroupNumber->clear();
    number_.clear();
    core::Session().CurrentWindowName = callerName_;
    reject();
}

bool AskNewGrouping(QWidget* over, QString& number, QString& name)
{
    NewGroupingForm dialog(over);
    // The result of exec is not needed: number() stays empty unless cmdAccept_Click passed its
    // check.
    dialog.exec();
    // Every close other than an accepted one answers as a cancel.
    number = dialog.number();
    name = number.isEmpty() ? QString() : dialog.name();
    return !number.isEmpty();
}

} // namespace quorvane::groupings
