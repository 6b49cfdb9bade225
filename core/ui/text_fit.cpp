#include "core/ui/text_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <climits>

namespace quorvane::core
{

namespace
{

bool inLayout(const QLayout* layout, const QWidget* w)
{
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w || inLayout(item->layout(), w))
            return true;
    }
    return false;
}

// The width that shows the control's text whole; 0 when it has none to show.
int neededWidth(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull())
            return 0;
        return l->sizeHint().width();
    }
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
        return static_cast<QAbstractButton*>(w)->text().isEmpty() ? 0 : w->sizeHint().width();
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        if (b->text().isEmpty())
            return 0;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        int text = b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width();
        if (!b->icon().isNull())
            text += b->iconSize().width() + 4;
        return text + (b->width() - room.width());
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        const QRect room =
            c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        int widest = 0;
        for (int i = 0; i < c->count(); ++i)
            widest = std::max(widest, c->fontMetrics().horizontalAdvance(c->itemText(i)));
        return widest == 0 ? 0 : widest + (c->width() - room.width());
    }
    if (auto* t = qobject_cast<QTabWidget*>(w))
        return t->count() == 0
                   ? 0
                   : t->tabBar()->sizeHint().width() + (t->width() - t->tabBar()->width());
    return 0;
}

// The free width beside the control, up to the nearest shown neighbour across its height or
// the parent's edge.
int roomBeside(const QWidget* w, bool leftwards)
{
    const QWidget* parent = w->parentWidget();
    const QRect g = w->geometry();
    int room = leftwards ? g.left() : parent->width() - g.right() - 1;
    const QList<QWidget*> siblings = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* s : siblings) {
        if (s == w || !s->isVisible() || s->isWindow())
            continue;
        const QRect o = s->geometry();
        if (o.bottom() < g.top() || o.top() > g.bottom())
            continue;
        if (leftwards && o.right() < g.left())
            room = std::min(room, g.left() - o.right() - 1);
        else if (!leftwards && o.left() > g.right())
            room = std::min(room, o.left() - g.right() - 1);
        else if (o.intersects(g))
            continue;
    }
    return std::max(0, room);
}

} // namespace

void GrowToTexts(QWidget* window)
{
    if (!window)
        return;
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    // A row of tabs shows every tab whole, so that its window's layout makes room for them all.
    // Set only when not yet so: each setting lays the row out again, and a window fitted on
    // every new layout would then lay itself out without end.
    for (QWidget* w : all)
        if (auto* t = qobject_cast<QTabWidget*>(w)) {
            if (t->tabBar()->usesScrollButtons())
                t->tabBar()->setUsesScrollButtons(false);
            if (t->elideMode() != Qt::ElideNone)
                t->setElideMode(Qt::ElideNone);
        }
    for (QWidget* w : all) {
        QWidget* parent = w->parentWidget();
        if (!parent || !w->isVisible() || w->isWindow() || w->minimumWidth() == w->maximumWidth())
            continue;
        const int need = neededWidth(w);
        if (need <= w->width())
            continue;
        // In a layout: the layout gives it the room, growing its window if need be.
        if (inLayout(parent->layout(), w)) {
            w->setMinimumWidth(std::min(need, w->maximumWidth()));
            continue;
        }
        const auto* label = qobject_cast<QLabel*>(w);
        const bool leftwards = label && (label->alignment() & Qt::AlignRight);
        // Its own side first, then the other one for what is still missing.
        const int wanted = need - w->width();
        const int ownSide = std::min(wanted, roomBeside(w, leftwards));
        const int otherSide = std::min(wanted - ownSide, roomBeside(w, !leftwards));
        const int left = leftwards ? ownSide : otherSide;
        if (ownSide + otherSide > 0)
            w->setGeometry(w->x() - left, w->y(), w->width() + ownSide + otherSide, w->height());
    }
}

void HoldWhole(QLineEdit* box, const QString& widest)
{
    // As the box sizes its own hint: the text, Qt's blank of 2 on either side, the text margins,
    // then the frame the style draws around it.
    const QMargins margins = box->textMargins();
    const QSize text(box->fontMetrics().horizontalAdvance(widest) + 2 * 2 + margins.left() +
                         margins.right(),
                     box->fontMetrics().height());
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.state |= QStyle::State_Sunken;
    const int width = box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, text, box).width();
    box->setMinimumWidth(std::max(box->minimumWidth(), width));
}

} // namespace quorvane::core
