/*
 * Builds the grids of the personnel file's sections, turning Qt's mouse, header and selection
 * signals into the three callbacks a section supplies. For a press on another cell, the section
 * hears the press first and the change of current cell after it, so what the press sets is in
 * place when the change arrives. The label and the busy switch cover the grid during a read.
 */
#include "personnel/section_grid.h"

#include "core/ui/recordset_model.h"
#include "core/values/session_state.h"
#include "personnel/form_hr_texts.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace quorvane::personnel
{

namespace
{
// Reports a press in the grid's rows before the grid moves its current cell.
class PressWatcher : public QObject
{
public:
    PressWatcher(QObject* parent, std::function<void()> pressed)
        : QObject(parent), pressed_(std::move(pressed))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Whichever mouse button is pressed counts. The second press of a double click comes as
        // another event type and is not reported.
        if (event->type() == QEvent::MouseButtonPress && pressed_)
            pressed_();
        // The base filter returns false, so the press still reaches the grid and moves the current
        // cell.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> pressed_;
};
} // namespace

core::ColumnSpec SectionColumn(const char* column, const core::BilingualText& caption,
                               int widthTwips, Qt::Alignment alignment)
{
    core::ColumnSpec c;
    c.column = QString::fromLatin1(column);
    c.caption = caption;
    c.widthTwips = widthTwips;
    c.alignment = alignment;
    c.sortable = false;
    return c;
}

SectionGrid MakeSectionGrid(const QString& name, const QList<core::ColumnSpec>& columns,
                            SectionGridEvents events, const bool* quiet)
{
    SectionGrid g;
    // Made without a parent: the caller must place it in a layout or window, which then owns it.
    g.view = new QTableView;
    g.view->setObjectName(name);
    g.view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g.view->setSelectionBehavior(QAbstractItemView::SelectRows);
    g.view->setSelectionMode(QAbstractItemView::SingleSelection);
    g.view->verticalHeader()->hide();
    g.view->setStyleSheet(QStringLiteral(
        "QTableView { selection-background-color: rgb(255, 255, 192); selection-color: black; }"));
    g.model = new core::RecordsetModel(core::Session(), g.view);
    g.model->setColumnSpecs(columns);
    g.model->applyTo(*g.view);
    g.view->setSortingEnabled(false);
    // Mouse events of the rows go to the viewport, not to the view itself, so the filter has to
    // sit there.
    g.view->viewport()->installEventFilter(new PressWatcher(g.view, events.pressed));
    QObject::connect(g.view->horizontalHeader(), &QHeaderView::sectionPressed, g.view,
                     [f = events.headingPressed](int) {
                         if (f)
                             f();
                     });
    core::RecordsetModel* model = g.model;
    // The selection model exists only once the view has its model, so this follows applyTo.
    // Another model set on the view later would bring a new selection model, without this
    // connection.
    QObject::connect(g.view->selectionModel(), &QItemSelectionModel::currentChanged, g.view,
                     [model, quiet, f = events.currentChanged](const QModelIndex& current) {
                         // The flag is read at each change, not copied, so the bool must outlive
                         // the grid; a null pointer means never quiet. An invalid index comes when
                         // the grid loses its current cell, as on a reset.
                         if ((quiet && *quiet) || !current.isValid() || !f)
                             return;
                         f(current.row(), model->columnSpec(current.column()).column);
                     });
    return g;
}

QLabel* MakePleaseWaitLabel()
{
    auto* wait = new QLabel(texts::kPleaseWait.in(core::Session().UiLanguage));
    wait->setObjectName(QStringLiteral("LabelUnInstant"));
    wait->setAlignment(Qt::AlignCenter);
    wait->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
    wait->hide();
    return wait;
}

void ShowSectionBusy(QTableView* grid, QLabel* wait, bool busy)
{
    if (grid)
        grid->setVisible(!busy);
    if (wait)
        wait->setVisible(busy);
    // Qt stacks override cursors, so each call with busy true needs exactly one with false, on
    // failure paths too, or the hourglass stays.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace quorvane::personnel
