/*
 * Runs the dialog that follows a print run with spoiled forms. ask() builds it, waits in exec()
 * and returns answer_, which only the command's handler fills. The handler passes the typed range
 * to CheckSpoiledRange: a refusal shows a message and leaves the dialog open, while an acceptable
 * range still needs a Yes before it is stored. The first printed number travels in a hidden box
 * and the last one in lastPrinted_.
 */
#include "accounting/print_run/check_error_form.h"

#include "accounting/print_run/cheque_print_run.h"
#include "accounting/print_run/cheque_print_texts.h"
#include "core/ui/field_keys.h"
#include "core/values/messages.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace quorvane::accounting
{

namespace T = cheque_print_texts;
using core::MsgAnswer;
using core::MsgButtons;
using core::MsgIcon;

// The order of the tests matters, since each relies on the one before. For a run of 101 to 105,
// 100 to 103 gives FirstTooLow, 103 to 102 LastTooLow, 103 to 106 LastTooHigh and 103 to 104
// Confirm. A first number above 105 needs no test of its own: the last must be at least as high
// and so fails as LastTooHigh. An empty lastPrinted drops the upper limit.
SpoiledRangeCheck CheckSpoiledRange(const QString& firstPrinted, const QString& lastPrinted,
                                    const QString& first, const QString& last)
{
    if (first.trimmed().isEmpty() || CompareChequeNumbers(first, firstPrinted) < 0)
        return SpoiledRangeCheck::FirstTooLow;
    if (last.trimmed().isEmpty() || CompareChequeNumbers(last, first) < 0)
        return SpoiledRangeCheck::LastTooLow;
    // A form past the run's last cheque was not printed by it.
    if (!lastPrinted.isEmpty() && CompareChequeNumbers(last, lastPrinted) > 0)
        return SpoiledRangeCheck::LastTooHigh;
    return SpoiledRangeCheck::Confirm;
}

CheckErrorForm::CheckErrorForm(const QString& uiLanguage, const QString& firstPrinted,
                               const QString& lastPrinted, QWidget* parent)
    : QDialog(parent), lang_(uiLanguage), lastPrinted_(lastPrinted)
{
    setObjectName(QStringLiteral("CheckErrorForm"));
    setWindowTitle(T::kErrorCaption.in(lang_));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 3; ++i) {
        TxtCheckNo[i] = new QLineEdit(this);
        TxtCheckNo[i]->setObjectName(QStringLiteral("TxtCheckNo%1").arg(i));
        // Sends the box's key events through eventFilter() before the box handles them.
        TxtCheckNo[i]->installEventFilter(this);
    }
    TxtCheckNo[0]->setText(firstPrinted);
    TxtCheckNo[0]->setReadOnly(true);
    TxtCheckNo[0]->hide();
    auto* first = new QLabel(T::kFirstLabel.in(lang_), this);
    auto* last = new QLabel(T::kLastLabel.in(lang_), this);
    first->setObjectName(QStringLiteral("lblFirst"));
    last->setObjectName(QStringLiteral("lblLast"));
    CmdCheckCancel = new QPushButton(T::kDestroy.in(lang_), this);
    CmdCheckCancel->setObjectName(QStringLiteral("CmdCheckCancel"));
    // A push button in a QDialog is an auto-default by default, and Enter in a box would then
    // press it.
    CmdCheckCancel->setAutoDefault(false);
    grid->addWidget(first, 0, 0);
    grid->addWidget(TxtCheckNo[1], 0, 1);
    grid->addWidget(last, 1, 0);
    grid->addWidget(TxtCheckNo[2], 1, 1);
    grid->addWidget(CmdCheckCancel, 2, 0, 1, 2, Qt::AlignRight);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    connect(CmdCheckCancel, &QPushButton::clicked, this, &CheckErrorForm::CmdCheckCancel_Click);
    TxtCheckNo[1]->setFocus();
    // The size has to be settled before the move below, which centres the dialog by its own
    // rect().
    adjustSize();
    if (QWidget* host = parent ? parent->window() : nullptr)
        move(host->geometry().center() - rect().center());
}

std::optional<std::pair<QString, QString>> CheckErrorForm::ask(const QString& uiLanguage,
                                                               const QString& firstPrinted,
                                                               const QString& lastPrinted,
                                                               QWidget* parent)
{
    CheckErrorForm dialog(uiLanguage, firstPrinted, lastPrinted, parent);
    dialog.exec();
    return dialog.answer();
}

void CheckErrorForm::CmdCheckCancel_Click()
{
    // Trimmed here because these same texts are shown in the question and returned as the answer.
    const QString first = TxtCheckNo[1]->text().trimmed();
    const QString last = TxtCheckNo[2]->text().trimmed();
    switch (CheckSpoiledRange(TxtCheckNo[0]->text(), lastPrinted_, first, last)) {
    case SpoiledRangeCheck::FirstTooLow:
        core::ShowMessage(T::kFirstTooLow.in(lang_), MsgIcon::Critical);
        return;
    case SpoiledRangeCheck::LastTooLow:
        core::ShowMessage(T::kLastTooLow.in(lang_), MsgIcon::Critical);
        return;
    case SpoiledRangeCheck::LastTooHigh:
        core::ShowMessage(T::kLastTooHigh.in(lang_) + lastPrinted_, MsgIcon::Critical);
        return;
    case SpoiledRangeCheck::Confirm:
        break;
    }
    const bool yes = core::ShowMessage(T::kConfirm1.in(lang_) + first + T::kConfirm2.in(lang_) +
                                           last + T::kConfirm3.in(lang_),
                                       MsgIcon::Critical, MsgButtons::YesNo) == MsgAnswer::Yes;
    // Yes and No both close the dialog. After No the answer stays empty, which ChequePrintRun::run
    // takes as a reason to ask again whether everything printed.
    answer_.reset();
    if (yes)
        answer_ = std::make_pair(first, last);
    accept();
}

bool CheckErrorForm::eventFilter(QObject* watched, QEvent* event)
{
    // Enter moves on, as Tab does; it never presses the command.
    if (auto* box = qobject_cast<QWidget*>(watched); box && core::EnterMovesOn(box, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace quorvane::accounting
