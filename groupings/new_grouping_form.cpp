#include "groupings/new_grouping_form.h"

#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "groupings/groupings_form_texts.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvane::groupings
{

NewGroupingForm::NewGroupingForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NewGroupingForm"));
    callerName_ = core::Session().CurrentWindowName;
    core::Session().CurrentWindowName = QStringLiteral("NewGrouping");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::CustomizeWindowHint);
    const QString lang = core::Session().UiLanguage;
    setWindowTitle(texts::kNewCaption.in(lang));
    setFixedSize(6255 / 15, 3225 / 15);

    auto* title = new QLabel(texts::kNewTitle.in(lang));
    title->setObjectName(QStringLiteral("LblContactType"));
    title->setToolTip(texts::kNewTitle.french);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    title->setFont(big);
    TxtGroupNumber = new QLineEdit;
    TxtGroupNumber->setObjectName(QStringLiteral("TxtGroupNumber"));
    TxtGroupNumber->setFont(big);
    TxtGroupNumber->installEventFilter(this);
    TxtGroupName = new QLineEdit;
    TxtGroupName->setObjectName(QStringLiteral("TxtGroupName"));
    TxtGroupName->setFont(big);
    TxtGroupName->installEventFilter(this);
    auto* hint = new QLabel(texts::kNewHint.in(lang));
    hint->setObjectName(QStringLiteral("lblToolTip"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setFrameShape(QFrame::Box);
    hint->setAutoFillBackground(true);
    QPalette p = hint->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 192));
    hint->setPalette(p);
    cmdAccept = new QPushButton(QStringLiteral("O&K"));
    cmdAccept->setObjectName(QStringLiteral("cmdAccept"));
    cmdAccept->setAutoDefault(false);
    cmdCancel = new QPushButton(texts::kNewCancel.in(lang));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAccept);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    auto* l2 = new QLabel(texts::kNewNumberLabel.in(lang));
    l2->setAlignment(Qt::AlignCenter);
    layout->addWidget(l2);
    layout->addWidget(TxtGroupNumber);
    auto* l1 = new QLabel(texts::kNewNameLabel.in(lang));
    l1->setAlignment(Qt::AlignCenter);
    layout->addWidget(l1);
    layout->addWidget(TxtGroupName);
    layout->addLayout(buttons);
    layout->addWidget(hint);

    connect(cmdAccept, &QPushButton::clicked, this, &NewGroupingForm::cmdAccept_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &NewGroupingForm::CmdCancel_Click);
    if (parent) {
        const QPoint centre = parent->mapToGlobal(parent->rect().center());
        move(centre.x() - width() / 2, centre.y() - height() / 2 + 600 / 15);
    }
}

bool NewGroupingForm::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == TxtGroupNumber || watched == TxtGroupName) &&
        event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter moves on as Tab does.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        const QString text = key->text();
        if (watched == TxtGroupNumber && !text.isEmpty() && text.at(0).isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            TxtGroupNumber->insert(text.toUpper());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString NewGroupingForm::Refusal(const QString& number, const QString& name)
{
    const QString lang = core::Session().UiLanguage;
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
    dialog.exec();
    // Every close other than an accepted one answers as a cancel.
    number = dialog.number();
    name = number.isEmpty() ? QString() : dialog.name();
    return !number.isEmpty();
}

} // namespace quorvane::groupings
