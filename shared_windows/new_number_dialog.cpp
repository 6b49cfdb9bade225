/*
 * Lays out a fixed-size dialog with a number box, an optional name box, two buttons and a hint,
 * worded by the texts passed in. The constructor installs the dialog as event filter on its boxes,
 * so eventFilter sees their keys before they do. Neither button is connected here; the boxes and
 * buttons are public for the deriving dialog to use.
 */
#include "shared_windows/new_number_dialog.h"
#include "core/ui/field_keys.h"
#include "core/values/twips.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvane::shared_windows
{

namespace
{
// The label has no parent until a layout of the dialog takes it in, which also gives it its owner.
QLabel* centred(const QString& text)
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

NewNumberDialog::NewNumberDialog(const NewNumberTexts& texts, bool enterMovesOn, QWidget* parent)
    : QDialog(parent), enterMovesOn_(enterMovesOn)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::CustomizeWindowHint);
    setWindowTitle(texts.caption);
    // At 15 twips to the pixel this is 417 by 215 pixels. The size has to be set before the
    // placing below, which reads width() and height().
    setFixedSize(core::TwipsToPixels(6255), core::TwipsToPixels(3225));

    auto* title = centred(texts.title);
    title->setObjectName(QStringLiteral("LblContactType"));
    title->setToolTip(texts.titleTip);
    title->setWordWrap(true);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    title->setFont(big);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(centred(texts.numberLabel));
    TxtGroupNumber = new QLineEdit;
    TxtGroupNumber->setObjectName(QStringLiteral("TxtGroupNumber"));
    TxtGroupNumber->setFont(big);
    TxtGroupNumber->installEventFilter(this);
    layout->addWidget(TxtGroupNumber);
    // With an empty name label TxtGroupName stays nullptr, so code that reads it must test it
    // first.
    if (!texts.nameLabel.isEmpty()) {
        layout->addWidget(centred(texts.nameLabel));
        TxtGroupName = new QLineEdit;
        TxtGroupName->setObjectName(QStringLiteral("TxtGroupName"));
        TxtGroupName->setFont(big);
        TxtGroupName->installEventFilter(this);
        layout->addWidget(TxtGroupName);
    }

    // Enter belongs to the boxes, so neither button is a default one.
    cmdAccept = new QPushButton(texts.accept);
    cmdAccept->setObjectName(QStringLiteral("cmdAccept"));
    cmdAccept->setAutoDefault(false);
    cmdCancel = new QPushButton(texts.cancel);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAccept);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    layout->addLayout(buttons);

    auto* hint = centred(texts.hint);
    hint->setObjectName(QStringLiteral("lblToolTip"));
    hint->setFrameShape(QFrame::Box);
    // A label paints no background of its own; without this the palette colour set below would not
    // show.
    hint->setAutoFillBackground(true);
    QPalette p = hint->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 192));
    hint->setPalette(p);
    layout->addWidget(hint);

    // For a caller centred on (800, 450), a 417 by 215 dialog and a 40 pixel shift, the corner
    // lands on (592, 383).
    if (parent) {
        const QPoint centre = parent->mapToGlobal(parent->rect().center());
        move(centre.x() - width() / 2, centre.y() - height() / 2 + core::TwipsToPixels(600));
    }
}

// Returning true keeps the key from the box. Moving on is tried first and for both boxes, capitals
// for the number alone, so a name keeps its case.
bool NewNumberDialog::eventFilter(QObject* watched, QEvent* event)
{
    const bool box = watched == TxtGroupNumber || (TxtGroupName && watched == TxtGroupName);
    if (box) {
        if (enterMovesOn_ && core::EnterMovesOn(static_cast<QWidget*>(watched), event))
            return true;
        if (watched == TxtGroupNumber && core::TypesCapitals(TxtGroupNumber, event))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace quorvane::shared_windows
