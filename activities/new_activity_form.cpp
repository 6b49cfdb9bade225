/*
 * Asks for a new activity's number in a small fixed-size dialog. Keys pressed in the number box go
 * through the event filter, which inserts printable characters in upper case. Accept trims the
 * text, has it checked, and closes the dialog only when there is no refusal; Cancel empties the
 * box and the answer. The caller reads the result from answer_, so it has to be set before the
 * dialog is closed.
 */
#include "activities/new_activity_form.h"

#include "activities/activity_form_logic.h"
#include "activities/activity_form_texts.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvane::activities
{

using T = ActivityText;

NewActivityForm::NewActivityForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NewActivityForm"));
    // Changes the shared session as soon as the form is built, not when it is shown.
    core::Session().CurrentWindowName = QStringLiteral("NewActivity");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::CustomizeWindowHint);
    setWindowTitle(ActivityFormText(T::NewCaption));
    // Works out to 417 by 215 pixels.
    setFixedSize(6255 / 15, 3225 / 15);

    auto* title = new QLabel(ActivityFormText(T::NewTitle));
    QFont big = title->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    title->setFont(big);
    auto* label = new QLabel(ActivityFormText(T::NewNumberLabel));
    TxtGroupNumber = new QLineEdit;
    TxtGroupNumber->setObjectName(QStringLiteral("TxtGroupNumber"));
    TxtGroupNumber->setFont(big);
    // Without this the box would handle its keys itself and eventFilter would not see them.
    TxtGroupNumber->installEventFilter(this);
    auto* hint = new QLabel(ActivityFormText(T::NewHint));
    hint->setFrameShape(QFrame::Box);
    hint->setAutoFillBackground(true);
    QPalette p = hint->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 192));
    hint->setPalette(p);
    cmdAccept = new QPushButton(ActivityFormText(T::NewAccept));
    cmdAccept->setObjectName(QStringLiteral("cmdAccept"));
    // With auto-default off on both buttons, Enter in the number box presses neither of them.
    cmdAccept->setAutoDefault(false);
    cmdCancel = new QPushButton(ActivityFormText(T::NewCancel));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAccept);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(label);
    layout->addWidget(TxtGroupNumber);
    layout->addWidget(hint);
    layout->addLayout(buttons);

    connect(cmdAccept, &QPushButton::clicked, this, &NewActivityForm::cmdAccept_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &NewActivityForm::CmdCancel_Click);
    if (parent) {
        // move() places a top-level window in screen coordinates, so the parent's centre is
        // converted first. The dialog then sits 40 pixels below that centre.
        const QPoint centre = parent->mapToGlobal(parent->rect().center());
        move(centre.x() - width() / 2, centre.y() - height() / 2 + 600 / 15);
    }
}

bool NewActivityForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TxtGroupNumber && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Typed letters arrive in upper case; keys without a character keep their meaning.
        if (!text.isEmpty() && text.at(0).isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // insert() replaces selected text and works at the cursor, as ordinary typing does.
            // Returning true afterwards stops the box from adding the same letter a second time.
            TxtGroupNumber->insert(text.toUpper());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void NewActivityForm::cmdAccept_Click()
{
    const QString number = TxtGroupNumber->text().trimmed();
    // The trimmed text goes back into the box, so what is seen is exactly what gets checked and
    // returned.
    TxtGroupNumber->setText(number);
    const QString refusal = ActivityFormLogic::numberRefusal(number);
    if (!refusal.isEmpty()) {
        core::ShowMessage(refusal, core::MsgIcon::Critical, core::MsgButtons::Ok,
                          QString::fromLatin1(core::kSoundExclamation));
        // The dialog stays open with the refused number still in the box, ready to be corrected.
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
    // Keeps an answer accepted earlier from being read again if the same form is shown once more
    // and cancelled.
    answer_.clear();
    reject();
}

} // namespace quorvane::activities
