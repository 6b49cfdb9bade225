/*
 * Measures the visible widgets of a window with the fonts and style rectangles Qt draws them with,
 * and gathers one line of text for each misfit. WindowFitProblems makes a Checker and runs its
 * walk, which checks the window as it stands and then again with other tab pages turned up. Each
 * pass in checkAll sends a widget through checkReach, for its place, and checkText, for its
 * wording; both report through add into the shared problems list. Sizes are read live, so the
 * window must be shown and laid out first, and turning pages runs whatever the window has
 * connected to that.
 */
#include "core/testing/window_fit.h"

#include "core/ui/heading_fit.h"
#include "core/ui/out_of_sight.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>

namespace quorvane::testing
{

namespace
{

// The blank a line edit keeps on either side of its text (Qt's horizontal margin).
constexpr int kLineEditTextMargin = 2;

// Global coordinates let widgets with different parents be compared: a child at (10,20) of a
// parent whose corner is at (100,100) on the screen starts at (110,120).
QRect globalRect(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The path of object names from the window down, for the report.
QString nameOf(const QWidget* w, const QWidget* window)
{
    QStringList parts;
    // Names are put in front while climbing, so a label "total" in a group "sums" reads
    // "sums.total". Unnamed widgets and Qt's inner "qt_" ones add nothing.
    for (const QWidget* p = w; p && p != window; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            parts.prepend(p->objectName());
    // The window itself, or a widget with no named ancestor below the window, is told by its
    // class.
    if (parts.isEmpty())
        parts.append(QString::fromLatin1(w->metaObject()->className()));
    return parts.join(QLatin1Char('.'));
}

// Parts of Qt's own composite controls are judged with their control.
bool insideComposite(const QWidget* w, const QWidget* window)
{
    // The climb starts at the parent, so a combo box or a table is still checked itself and only
    // what lies inside it is passed over.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QAbstractItemView*>(p))
            return true;
        if (p->objectName().startsWith(QLatin1String("qt_scrollarea")))
            return true;
    }
    return false;
}

QString plain(QString text)
{
    // A single "&" marks the mnemonic; "&&" shows one.
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    // The order matters: "&&" is parked as character 1 before the single marks go, else both its
    // signs would be lost. "Save && &Close" becomes "Save & Close".
    text.remove(QLatin1Char('&'));
    text.replace(QChar(1), QLatin1Char('&'));
    return text;
}

// The mnemonic mark takes no width here, and a line break in the text starts a new line, so the
// height covers all lines.
QSize textSize(const QFontMetrics& fm, const QString& text)
{
    return fm.size(Qt::TextShowMnemonic, text);
}

// Callers that judge the height alone pass a needed width of 0, so "needs 0x18, has 90x14" speaks
// of the height only.
QString sizes(const QSize& need, const QSize& have)
{
    return QStringLiteral("needs %1x%2, has %3x%4")
        .arg(need.width())
        .arg(need.height())
        .arg(have.width())
        .arg(have.height());
}

class Checker
{
public:
    Checker(QWidget* window, const QRect& reach) : window_(window), reach_(reach) {}

    void walk()
    {
        checkAll();
        // Each page of each tab widget, one at a time.
        const QList<QTabWidget*> tabs = window_->findChildren<QTabWidget*>();
        for (QTabWidget* t : tabs) {
            if (!t->isVisible())
                continue;
            const int first = t->currentIndex();
            for (int i = 0; i < t->count(); ++i) {
                // The page that was up has been checked already, and a disabled or hidden tab
                // cannot be opened by the user.
                if (i == first || !t->isTabEnabled(i) || !t->isTabVisible(i))
                    continue;
                t->setCurrentIndex(i);
                // The new page gets its layout through queued events; measured before they run,
                // its controls could still have old sizes.
                QApplication::processEvents();
                checkAll();
            }
            // Goes back to the page that was up on entry, which need not be page 0, before the
            // next tab widget is turned.
            t->setCurrentIndex(first);
            QApplication::processEvents();
        }
    }

    QStringList problems;

private:
    // Controls outside the turned pages are met again in each pass, so an equal line is kept once.
    // If the sizes differ between passes the lines differ too, and both stay.
    void add(const QWidget* w, const QString& what)
    {
        const QString line = nameOf(w, window_) + QStringLiteral(": ") + what;
        if (!problems.contains(line))
            problems.append(line);
    }

    void checkAll()
    {
        // findChildren leaves out the window itself, so it is put in front to have its own text
        // checked as well.
        QList<QWidget*> all = window_->findChildren<QWidget*>();
        all.prepend(window_);
        for (QWidget* w : all) {
            // Dialogs and popups that are children of the window but windows of their own are
            // skipped. When the window given is not top-level, it is skipped itself while its
            // children are still checked.
            if (!w->isVisible() || w->isWindow() != (w == window_) || insideComposite(w, window_))
                continue;
            if (w != window_)
                checkReach(w);
            checkText(w);
        }
    }

    // Reachable when every ancestor shows it whole, where a scroll area shows all of what it
    // scrolls, and the last one stands within the reach.
    void checkReach(const QWidget* w)
    {
        if (!isControl(w) || core::IsOutOfSight(w))
            return;
        // The rectangle is held against one ancestor after another on the way up. The first one
        // that does not contain it whole gives the single report for this control.
        QRect r = globalRect(w);
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            const QRect pr = globalRect(p);
            auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
            if (area && area->viewport() == p && !qobject_cast<const QMdiArea*>(area)) {
                // Scrolled into view on demand: what must be reachable is the viewport.
                r = pr;
                continue;
            }
            // Inside an MDI area the climb ends here, so a subwindow that sticks out of the area
            // is judged by the reach and not reported as cut off.
            if (qobject_cast<const QMdiArea*>(p->parentWidget()))
                break;
            if (!pr.contains(r)) {
                add(w, QStringLiteral("cut off by %1").arg(nameOf(p, window_)));
                return;
            }
            // A top-level window is not clipped by its parent, so ancestors beyond it have no say.
            if (p->isWindow())
                break;
        }
        // The position is told from the corner of the reach: a control at x 810 with a reach
        // starting at 100 reads 710, and one to the left of it reads negative.
        if (!reach_.contains(r))
            add(w, QStringLiteral("out of reach (%1,%2 %3x%4 outside the client area)")
                       .arg(r.x() - reach_.x())
                       .arg(r.y() - reach_.y())
                       .arg(r.width())
                       .arg(r.height()));
    }

    // Plain containers are not controls, so a panel may overhang its parent unreported as long as
    // the controls in it are whole.
    static bool isControl(const QWidget* w)
    {
        return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
               qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
               qobject_cast<const QAbstractSpinBox*>(w) ||
               qobject_cast<const QAbstractScrollArea*>(w) ||
               qobject_cast<const QCalendarWidget*>(w) || qobject_cast<const QTabBar*>(w) ||
               qobject_cast<const QGroupBox*>(w);
    }

    // The chain picks at most one check by kind. Spin boxes have no text check: they are judged by
    // reach alone, and insideComposite passes over their inner line edit.
    void checkText(QWidget* w)
    {
        if (auto* l = qobject_cast<QLabel*>(w))
            checkLabel(l);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            checkButton(b);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            checkCombo(c);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            checkEdit(e);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            checkGroup(g);
        else if (auto* t = qobject_cast<QTabWidget*>(w))
            checkTabs(t->tabBar(), t->width());
        // Item views stand apart from the chain because none of its kinds is a view.
        if (auto* v = qobject_cast<QAbstractItemView*>(w))
            checkHeadings(v);
    }

    void checkLabel(QLabel* l)
    {
        if (l->text().isEmpty() || !l->pixmap().isNull())
            return;
        const QRect room = l->contentsRect();
        QSize need;
        if (l->wordWrap()) {
            // Wrapped text adapts to the width, so only the height can fail. heightForWidth counts
            // the label's margin and frame, hence the comparison with the full height and not with
            // the contents.
            need = QSize(0, l->heightForWidth(l->width()));
            if (need.height() <= l->height())
                return;
            add(l, QStringLiteral("text \"%1\" %2").arg(l->text(), sizes(need, l->size())));
            return;
        }
        if (Qt::mightBeRichText(l->text()) && l->textFormat() != Qt::PlainText) {
            QTextDocument doc;
            doc.setDefaultFont(l->font());
            doc.setHtml(l->text());
            // A text document has a margin of 4 pixels by default, which would add 8 to the width
            // and to the height.
            doc.setDocumentMargin(0);
            need = doc.size().toSize();
        } else {
            need = textSize(l->fontMetrics(), plain(l->text()));
        }
        // The contents rectangle leaves out the frame but not the label's own margin, so that is
        // added to the need: a margin of 3 adds 6 each way.
        need += QSize(2 * l->margin(), 2 * l->margin());
        if (need.width() > room.width() || need.height() > room.height())
            add(l,
                QStringLiteral("text \"%1\" %2").arg(plain(l->text()), sizes(need, room.size())));
    }

    void checkButton(QAbstractButton* b)
    {
        if (b->text().isEmpty())
            return;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        // The style gives a different rectangle for each kind, and for check boxes and radio
        // buttons it excludes the indicator. Other buttons, such as tool buttons, end at the
        // return below.
        QStyle::SubElement part = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox*>(b))
            part = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<QRadioButton*>(b))
            part = QStyle::SE_RadioButtonContents;
        else if (!qobject_cast<QPushButton*>(b))
            return;
        const QRect room = b->style()->subElementRect(part, &opt, b);
        QSize need = textSize(b->fontMetrics(), b->text());
        // The icon shares the rectangle with the text, so one 16 pixels wide raises the needed
        // width by 20. The height is left as the text's.
        if (!b->icon().isNull())
            need.rwidth() += b->iconSize().width() + 4;
        if (need.width() > room.width() || need.height() > room.height())
            add(b,
                QStringLiteral("text \"%1\" %2").arg(plain(b->text()), sizes(need, room.size())));
    }

    void checkCombo(QComboBox* c)
    {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        // The edit field is what remains beside the arrow and inside the frame, so the choices are
        // held against this and not the full width.
        const QRect room =
            c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        const QFontMetrics fm = c->fontMetrics();
        if (fm.height() > room.height())
            add(c,
                QStringLiteral("text too tall: %1").arg(sizes(QSize(0, fm.height()), room.size())));
        // Every choice is shown in the box once chosen.
        for (int i = 0; i < c->count(); ++i) {
            const QString text = c->itemText(i);
            const int need = fm.horizontalAdvance(text);
            if (need > room.width()) {
                add(c, QStringLiteral("choice \"%1\" needs %2, has %3")
                           .arg(text)
                           .arg(need)
                           .arg(room.width()));
                // The first choice that is too wide speaks for the box; longer ones further down
                // are not listed.
                return;
            }
        }
    }

    void checkEdit(QLineEdit* e)
    {
        // The text is drawn in a line of the font's height, clipped to the contents.
        QStyleOptionFrame opt;
        opt.initFrom(e);
        // The style takes the frame width off the contents, so a box without a frame must pass 0
        // or its room would come out too small.
        opt.lineWidth =
            e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        const QRect room = e->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &opt, e)
                               .marginsRemoved(e->textMargins());
        const int need = e->fontMetrics().height();
        if (need > room.height())
            add(e, QStringLiteral("text too tall: %1").arg(sizes(QSize(0, need), room.size())));
        // A number, a code, a date or an amount that the box shows (one word) reads whole; a text
        // of several words, a name or an address, may scroll in its box.
        const QString shown = e->displayText().trimmed();
        // Only a single word in plain echo goes on to the width check: "1,250.00" is measured, "12
        // Main Street" is not, nor is a password.
        if (shown.isEmpty() || shown.contains(QLatin1Char(' ')) ||
            e->echoMode() != QLineEdit::Normal)
            return;
        const int wide = e->fontMetrics().horizontalAdvance(shown);
        // The blank on both sides comes off the room: a room of 80 leaves 76, so a word 78 wide is
        // reported.
        if (wide > room.width() - 2 * kLineEditTextMargin)
            add(e, QStringLiteral("text \"%1\" needs %2, has %3")
                       .arg(shown)
                       .arg(wide)
                       .arg(room.width() - 2 * kLineEditTextMargin));
    }

    void checkGroup(QGroupBox* g)
    {
        if (g->title().isEmpty())
            return;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxLabel;
        opt.textAlignment = g->alignment();
        if (g->isCheckable()) {
            // The check box stands before the title, so the style must know of it to place the
            // label where it is drawn.
            opt.subControls |= QStyle::SC_GroupBoxCheckBox;
            opt.features |= QStyleOptionFrame::None;
        }
        const QSize need = textSize(g->fontMetrics(), g->title());
        const QRect label =
            g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        // The title may run from where its label starts to the edge of the box. With a start at 9,
        // a need of 100 and a width of 105, it would end at 109 and is reported as having 96.
        if (label.left() < 0 || label.left() + need.width() > g->width())
            add(g, QStringLiteral("title \"%1\" needs %2, has %3")
                       .arg(plain(g->title()))
                       .arg(need.width())
                       .arg(g->width() - std::max(0, label.left())));
    }

    void checkTabs(QTabBar* bar, int width)
    {
        // Every tab whole, without scroll buttons or shortened captions.
        const int need = bar->sizeHint().width();
        if (need > bar->width() || need > width)
            add(bar, QStringLiteral("tabs need %1, have %2").arg(need).arg(bar->width()));
    }

    void checkHeadings(QAbstractItemView* v)
    {
        QHeaderView* header = nullptr;
        if (auto* table = qobject_cast<QTableView*>(v))
            header = table->horizontalHeader();
        else if (auto* tree = qobject_cast<QTreeView*>(v))
            header = tree->header();
        // List views have no header and end here. The return skips the cells too, since their
        // widths come from the header's sections.
        if (!header || header->isHidden() || !v->model())
            return;
        for (int i = 0; i < header->count(); ++i) {
            if (header->isSectionHidden(i) || header->sectionSize(i) <= 0)
                continue;
            // A font the model gives for the heading wins over the header's own.
            const QVariant fontValue = v->model()->headerData(i, Qt::Horizontal, Qt::FontRole);
            QFont font = fontValue.isValid() ? fontValue.value<QFont>() : header->font();
            // A heading is drawn bold while a selected row crosses its column.
            if (header->highlightSections())
                font.setBold(true);
            const QString text =
                v->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            // The room the style leaves the text in the section as drawn.
            const int room = core::HeadingFit::labelWidth(header, i, header->sectionSize(i));
            // Line breaks count, so a heading of two lines needs the width of the wider one and
            // the height of both. An "&" is measured as an ordinary character.
            const QSize need = QFontMetrics(font).size(0, text);
            // The last column may run past the view: it is scrolled to.
            if (need.width() > room)
                add(v, QStringLiteral("heading \"%1\" needs %2, has %3")
                           .arg(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')))
                           .arg(need.width())
                           .arg(room));
            if (need.height() > header->height())
                add(v, QStringLiteral("heading \"%1\" needs %2 high, has %3")
                           .arg(text)
                           .arg(need.height())
                           .arg(header->height()));
        }
        checkCells(v, header);
    }

    // A date, an amount or a number in a cell reads whole or not at all: every such cell of the
    // rows shown holds its text.
    void checkCells(QAbstractItemView* v, const QHeaderView* header)
    {
        // The margin is kept on both sides of the text: a style value of 2 makes 3 a side, so 6
        // are added to the need.
        const int margin = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
        // Only rows directly under the view's root are measured, at most the first 200, which
        // bounds the work on a large model.
        const int rows = std::min(v->model()->rowCount(v->rootIndex()), 200);
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c) || header->sectionSize(c) <= 0)
                continue;
            for (int r = 0; r < rows; ++r) {
                const QModelIndex at = v->model()->index(r, c, v->rootIndex());
                const QString text = at.data(Qt::DisplayRole).toString();
                if (!core::HeadingFit::isWholeValue(text))
                    continue;
                const QVariant fontValue = at.data(Qt::FontRole);
                const QFont font = fontValue.isValid() ? fontValue.value<QFont>() : v->font();
                const int need = QFontMetrics(font).horizontalAdvance(text) + 2 * margin;
                if (need > header->sectionSize(c)) {
                    add(v, QStringLiteral("cell \"%1\" of column %2 needs %3, has %4")
                               .arg(text)
                               .arg(c)
                               .arg(need)
                               .arg(header->sectionSize(c)));
                    // One cell is enough for a column; the loop goes on with the next column.
                    break;
                }
            }
        }
    }

    // Borrowed from the caller: the window must outlive the checker, also while turning pages runs
    // its handlers.
    QWidget* window_;
    QRect reach_;
};

} // namespace

// Call it on a window that is shown: hidden widgets are passed over, so a window not yet shown
// gives an empty list, just as one that fits does.
QStringList WindowFitProblems(QWidget* window, const QRect& reach)
{
    Checker checker(window, reach);
    checker.walk();
    return checker.problems;
}

} // namespace quorvane::testing
