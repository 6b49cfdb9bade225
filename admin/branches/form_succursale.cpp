/*
 * Shows the branch chooser and passes each decision on to FormSuccursaleLogic. When the dialog is
 * shown it is centred, the logic reads the branch numbers, and the combo box is filled from them.
 * OK hands the combo's row to the logic, which sets the session's branch or refuses. Combo rows
 * and logic entries share the same indexes, so the list must not be sorted or extended here alone.
 */
#include "admin/branches/form_succursale.h"

#include "admin/branches/form_succursale_texts.h"
#include "core/ui/command_guard.h"
#include "core/ui/window_host.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QPushButton>

namespace quorvane::admin
{

using namespace core;

// These flags give a title bar without a close button, which leaves OK and Esc as the ways out.
FormSuccursale::FormSuccursale(WindowHost& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), host_(host),
      logic_(Session())
{
    setObjectName(QStringLiteral("FormSuccursale"));
    setFixedSize(TwipsToPixels(3030), TwipsToPixels(1320));
    auto* row = new QHBoxLayout(this);
    ComboSuccursale = new QComboBox;
    ComboSuccursale->setObjectName(QStringLiteral("ComboSuccursale"));
    ComboSuccursale->setEditable(false);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    ComboSuccursale->setFont(f);
    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Keeps QDialog from making OK the button that Enter presses.
    cmdOK->setAutoDefault(false);
    row->addWidget(ComboSuccursale, 1);
    row->addWidget(cmdOK);
    setWindowTitle(branch_chooser::kCaption.text());
    connect(cmdOK, &QPushButton::clicked, this,
            [this] { GuardCommand([this] { cmdOK_Click(); }); });
}

void FormSuccursale::showEvent(QShowEvent* event)
{
    // Centred over the main window's client area.
    if (QMdiArea* area = host_.mdiArea()) {
        // move() takes screen coordinates for a dialog, hence mapToGlobal. In an area 1000 pixels
        // wide, a 200 pixel dialog starts 400 from its left edge.
        const QRect inner(area->mapToGlobal(QPoint(0, 0)), area->size());
        move(inner.left() + (inner.width() - width()) / 2,
             inner.top() + (inner.height() - height()) / 2);
    }
    QDialog::showEvent(event);
    GuardCommand([this] {
        {
            // The normal pointer comes back however the reading ends.
            struct WaitPointer {
                WaitPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
                ~WaitPointer() { QGuiApplication::restoreOverrideCursor(); }
            } wait;
            logic_.fill();
        }
        ComboSuccursale->clear();
        ComboSuccursale->addItems(logic_.entries());
        // Filling an empty combo box selects row 0, so -1 must be set afterwards to show that no
        // branch matches.
        ComboSuccursale->setCurrentIndex(logic_.selectedIndex());
    });
}

void FormSuccursale::cmdOK_Click()
{
    if (logic_.accept(ComboSuccursale->currentIndex()))
        accept();
}

void FormSuccursale::reject()
{
    // No cancel and no close box: Esc leaves only when there is nothing to choose.
    if (logic_.nothingToChoose())
        QDialog::reject();
}

} // namespace quorvane::admin
