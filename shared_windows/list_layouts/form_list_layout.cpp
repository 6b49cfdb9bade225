/*
 * Shows the window in which a grid's saved column layouts are chosen, edited and saved. Qt signals
 * are passed to logic_, which is given this window and shows its results through the show, clear
 * and focus methods. Some of those methods raise the same signals as the user does, so flags and
 * signal blockers decide which changes travel back. Name and comment turn red while they differ
 * from the text last remembered by ResetToBlack. ShowListLayouts opens the window and then
 * attaches the owner whose columns it works on.
 */
#include "shared_windows/list_layouts/form_list_layout.h"

#include "core/ui/column_spec.h"
#include "core/ui/command_guard.h"
#include "core/ui/field_keys.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/ui/window_scroller.h"
#include "core/values/session_state.h"
#include "shared_windows/list_layouts/form_list_layout_texts.h"
#include "shared_windows/list_layouts/list_layout_target.h"
#include "shared_windows/list_layouts_session.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace quorvane::shared_windows
{

namespace texts = form_list_layout_texts;

namespace
{
// 5530 by 5760 twips.
constexpr int kWidthTwips = 5530;
constexpr int kHeightTwips = 5760;
// The member window stands 330 twips above and 60 twips right of the groupings window.
constexpr int kOverGroupingsUpTwips = 330;
constexpr int kOverGroupingsRightTwips = 60;
// &HC0FFFF: the light yellow of the chosen layout's row.
const QColor kChosenRow(255, 255, 192);

QFont arial()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    return f;
}
} // namespace

// The controls are created with this window as their parent, so Qt deletes them along with it.
FormListLayout::FormListLayout(ListLayoutKind kind, core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(ListLayoutFamily::of(kind).activeName, host, parent),
      logic_(kind, core::Session(), *this),
      listData_(new core::RecordsetModel(core::Session(), this))
{
    // The frame finds the window by its form name; CurrentWindowName is its active name.
    setObjectName(logic_.family().formName);

    lblEndDate = new QLabel(this);
    lblEndDate->setObjectName(QStringLiteral("lblEndDate"));
    ListColumns = new QListWidget(this);
    ListColumns->setObjectName(QStringLiteral("ListColumns"));
    ListColumns->setFont(arial());
    gridLists = new QTableView(this);
    gridLists->setObjectName(QStringLiteral("gridLists"));
    gridLists->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridLists->setSelectionMode(QAbstractItemView::SingleSelection);
    gridLists->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridLists->verticalHeader()->hide();
    QPalette p = gridLists->palette();
    p.setColor(QPalette::Highlight, kChosenRow);
    // Selected text is often white by default, which could not be read on the light yellow.
    p.setColor(QPalette::HighlightedText, Qt::black);
    gridLists->setPalette(p);
    LblDescription = new QLabel(this);
    LblDescription->setObjectName(QStringLiteral("LblDescription"));
    TxtListName = new QLineEdit(this);
    TxtListName->setObjectName(QStringLiteral("TxtListName"));
    TxtListName->setFont(arial());
    TxtListName->setMaxLength(kMaxNameLength);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    txtComments = new QPlainTextEdit(this);
    txtComments->setObjectName(QStringLiteral("txtComments"));
    txtComments->setFont(arial());
    txtComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CheckPrivateList = new QCheckBox(this);
    CheckPrivateList->setObjectName(QStringLiteral("CheckPrivateList"));
    CmdSave = new QPushButton(this);
    CmdSave->setObjectName(QStringLiteral("CmdSave"));
    CmdReset = new QPushButton(this);
    CmdReset->setObjectName(QStringLiteral("CmdReset"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblEndDate, 0, 0);
    grid->addWidget(ListColumns, 1, 0, 6, 1);
    grid->addWidget(gridLists, 0, 1, 2, 2);
    grid->addWidget(LblDescription, 2, 1, 1, 2);
    grid->addWidget(TxtListName, 3, 1, 1, 2);
    grid->addWidget(Label3, 4, 1, 1, 2);
    grid->addWidget(txtComments, 5, 1, 1, 2);
    grid->addWidget(CheckPrivateList, 6, 1, 1, 2);
    grid->addWidget(CmdSave, 7, 1);
    grid->addWidget(CmdReset, 7, 2);
    grid->setRowStretch(1, 1);

    listData_->setColumnSpecs({core::ColumnSpec{.column = QStringLiteral("ListName"),
                                                .caption = texts::kListHeading,
                                                .widthTwips = 1800,
                                                .sortable = false}});
    // The model has to be set before selectionModel() is used below: setModel gives the view a new
    // selection model, and a connection to the old one would stay silent.
    gridLists->setModel(listData_);
    gridLists->horizontalHeader()->setStretchLastSection(true);

    // The row is -1 when the current row is cleared, so logic_ hears of that too.
    connect(gridLists->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                core::GuardCommand([&] { logic_.gridLists_RowChange(current.row()); });
            });
    connect(gridLists->horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this] { logic_.gridLists_HeaderClick(); });
    // An item view gets its mouse events on the viewport, so a filter on the table itself would
    // miss the clicks.
    gridLists->viewport()->installEventFilter(this);
    connect(ListColumns, &QListWidget::itemChanged, this, &FormListLayout::ListColumns_ItemCheck);
    // textChanged also fires when code sets the text, so the colour follows values filled in by
    // logic_ as well as typing.
    connect(TxtListName, &QLineEdit::textChanged, this, [this] { markChanged(TxtListName); });
    connect(txtComments, &QPlainTextEdit::textChanged, this, &FormListLayout::txtComments_Change);
    TxtListName->installEventFilter(this);
    txtComments->installEventFilter(this);
    connect(CmdSave, &QPushButton::clicked, this, &FormListLayout::cmdSave_Click);
    connect(CmdReset, &QPushButton::clicked, this, &FormListLayout::cmdReset_Click);

    setFixedSize(core::ColumnSpec::twipsToPixels(kWidthTwips),
                 core::ColumnSpec::twipsToPixels(kHeightTwips));
}

FormListLayout::~FormListLayout()
{
    // The wait pointer belongs to the whole application and would outlast this window. Nothing
    // happens when it is not set.
    setWaitPointer(false);
}

void FormListLayout::attachOwner(ListLayoutTarget& owner)
{
    // Without this, the end of an earlier owner would detach the new one, and attaching the same
    // owner twice would connect it twice.
    if (ownerObject_)
        disconnect(ownerObject_, nullptr, this, nullptr);
    // The interface does not require a QObject. An owner that is none gives null here, and then no
    // signal tells of its end.
    ownerObject_ = dynamic_cast<QObject*>(&owner);
    if (ownerObject_)
        connect(ownerObject_, &QObject::destroyed, this, [this] { logic_.detach(); });
    logic_.attach(&owner);
}

void FormListLayout::Form_Language()
{
    setWindowTitle(logic_.family().caption.text());
    lblEndDate->setText(texts::kColumnsLabel.text());
    LblDescription->setText(texts::kNameLabel.text());
    Label3->setText(texts::kCommentsLabel.text());
    CheckPrivateList->setText(texts::kPrivate.text());
    CmdReset->setText(texts::kReset.text());
    // Until the lists are loaded there is no mode to show, so the button carries a general text;
    // afterwards the mode picks between adding and modifying.
    if (!logic_.listsLoaded())
        CmdSave->setText(texts::kSaveDesign.text());
    else
        showMode(logic_.mode());
    listData_->retranslate();
}

void FormListLayout::Form_Load()
{
    logic_.Form_Load();
}

void FormListLayout::Form_Activate()
{
    core::GuardCommand([&] { logic_.Form_Activate(); });
}

bool FormListLayout::event(QEvent* e)
{
    // The window gets its MDI frame as a new parent, which makes this the moment to set the
    // frame's flags. They name a title, a system menu and a close button, and leave out minimise
    // and maximise.
    if (e->type() == QEvent::ParentChange) {
        if (QMdiSubWindow* sub = core::SubWindowOf(this))
            sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    } else if (e->type() == QEvent::Show && !placed_) {
        // Set first, so placing happens once; a window hidden and shown again stays where the user
        // moved it.
        placed_ = true;
        place();
    }
    return core::ModuleWindow::event(e);
}

// The default is the lower right corner: in an area of 1000 by 700, a frame of 380 by 420 goes to
// (620, 280). Without a frame or an MDI area the position is left alone.
void FormListLayout::place()
{
    QMdiSubWindow* sub = core::SubWindowOf(this);
    QMdiArea* area = host().mdiArea();
    if (!sub || !area)
        return;
    // The frame must have its final size before its width and height are used below.
    sub->adjustSize();
    const QSize inner = area->viewport()->size();
    QPoint at(inner.width() - sub->width(), inner.height() - sub->height());
    if (logic_.family().placement == ListLayoutPlacement::OverGroupings) {
        // When the groupings window is not open, the corner position stands.
        if (QMdiSubWindow* owner =
                core::SubWindowOf(host().FindChildWindow(logic_.family().ownerForm)))
            at = owner->pos() + QPoint(core::ColumnSpec::twipsToPixels(kOverGroupingsRightTwips),
                                       -core::ColumnSpec::twipsToPixels(kOverGroupingsUpTwips));
    }
    // In an area smaller than the frame the differences turn negative; the bound keeps the top
    // left corner, and with it the title bar, in view.
    sub->move(qMax(0, at.x()), qMax(0, at.y()));
}

bool FormListLayout::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == gridLists->viewport()) {
        // A click arms the list for the row change it makes; a click that moves no row leaves
        // nothing armed behind it.
        if (e->type() == QEvent::MouseButtonPress)
            logic_.gridLists_RowClick();
        else if (e->type() == QEvent::MouseButtonRelease)
            logic_.gridLists_HeaderClick();
        // The table still has to handle the click. The filter runs before it, so the list is
        // already armed when the press moves the row.
        return false;
    }
    // The callback puts the remembered text back into the box. A true result means the key has
    // been dealt with, and the box never sees it.
    auto* box = qobject_cast<QWidget*>(watched);
    if ((box == TxtListName || box == txtComments) &&
        core::SavedValueKeys(box, e, [this, box] { putBoxText(box, tags_.value(box)); }))
        return true;
    return core::ModuleWindow::eventFilter(watched, e);
}

void FormListLayout::cmdSave_Click()
{
    core::GuardCommand(
        [&] {
            logic_.cmdSave_Click(TxtListName->text(), txtComments->toPlainText(),
                                 CheckPrivateList->isChecked());
        },
        [&] { setWaitPointer(false); });
}

void FormListLayout::cmdReset_Click()
{
    core::GuardCommand([&] { logic_.cmdReset_Click(); });
}

void FormListLayout::ListColumns_ItemCheck(QListWidgetItem* item)
{
    // Filling the list changes items too; without the flag each new row would reach logic_ as if
    // the user had ticked it.
    if (fillingColumns_ || !item)
        return;
    // The owner's handler may fail on a column it cannot show: that changes nothing here.
    core::GuardCommand([&] {
        logic_.ListColumns_ItemCheck(ListColumns->row(item), item->checkState() == Qt::Checked);
    });
}

void FormListLayout::txtComments_Change()
{
    const QString text = txtComments->toPlainText();
    // The change is refused as a whole: a paste that would pass the limit adds nothing, not even
    // the part that fits. The blocker keeps setPlainText from calling this method again.
    if (text.size() > kMaxCommentLength) {
        // A full box accepts no further character: the change is undone.
        const QSignalBlocker block(txtComments);
        txtComments->setPlainText(acceptedComment_);
        txtComments->moveCursor(QTextCursor::End);
        return;
    }
    acceptedComment_ = text;
    markChanged(txtComments);
}

QString FormListLayout::boxText(QWidget* box) const
{
    // Expects one of the two text boxes; whatever is not the name box is read as the comment.
    return box == TxtListName ? TxtListName->text() : txtComments->toPlainText();
}

void FormListLayout::putBoxText(QWidget* box, const QString& text)
{
    if (box == TxtListName) {
        TxtListName->setText(text);
    } else {
        // Cut before it is set, so that txtComments_Change accepts the text and does not undo it.
        acceptedComment_ = text.left(kMaxCommentLength);
        txtComments->setPlainText(acceptedComment_);
    }
    markChanged(box);
}

void FormListLayout::markChanged(QWidget* box)
{
    QPalette p = box->palette();
    // Compares with the remembered text and not with the last keystroke, so typing a letter and
    // deleting it returns to black. A box with no remembered text compares with an empty one.
    p.setColor(QPalette::Text, boxText(box) != tags_.value(box) ? QColor(Qt::red) : Qt::black);
    box->setPalette(p);
}

void FormListLayout::ResetToBlack()
{
    for (QWidget* box : {static_cast<QWidget*>(TxtListName), static_cast<QWidget*>(txtComments)}) {
        // Remembered first, so that the comparison in markChanged finds no difference and picks
        // black.
        tags_[box] = boxText(box);
        markChanged(box);
    }
}

void FormListLayout::showMode(ListLayoutMode mode)
{
    CmdSave->setText((mode == ListLayoutMode::Add ? texts::kAdd : texts::kModify).text());
}

void FormListLayout::showLayouts(const core::Recordset& layouts)
{
    listData_->setRecordset(layouts);
    gridLists->setColumnWidth(0, core::ColumnSpec::twipsToPixels(1800));
    // With no current row, a click on any row, the first included, counts as a row change.
    clearCurrentLayout();
}

void FormListLayout::clearCurrentLayout()
{
    // Clears the current row along with the selection. If there was one, the change is signalled
    // and arrives at logic_ as row -1.
    gridLists->selectionModel()->clear();
}

// Rows follow the order of the names, and ListColumns_ItemCheck reports the row as the column
// number, so the list must not be sorted. Names beyond the end of the checked list come out
// unticked.
void FormListLayout::showColumns(const QStringList& names, const QList<bool>& checked)
{
    fillingColumns_ = true;
    ListColumns->clear();
    for (int i = 0; i < names.size(); ++i) {
        auto* item = new QListWidgetItem(names[i], ListColumns);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(checked.value(i) ? Qt::Checked : Qt::Unchecked);
    }
    fillingColumns_ = false;
}

void FormListLayout::showColumnChecked(int column, bool checked)
{
    // A column outside the list has no item and is ignored. fillingColumns_ is not raised here, so
    // a changed tick goes on to logic_ as a user's would.
    if (QListWidgetItem* item = ListColumns->item(column))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void FormListLayout::clearCurrentColumn()
{
    ListColumns->setCurrentRow(-1);
}

void FormListLayout::showNameAndComment(const QString& name, const QString& comment)
{
    TxtListName->setText(name);
    // The accepted text is kept in step by hand, because the blocked signal skips
    // txtComments_Change. Otherwise a later refused change would bring back the comment of the
    // layout before.
    acceptedComment_ = comment.left(kMaxCommentLength);
    const QSignalBlocker block(txtComments);
    txtComments->setPlainText(acceptedComment_);
}

void FormListLayout::showPrivate(bool isPrivate)
{
    CheckPrivateList->setChecked(isPrivate);
}

void FormListLayout::focusName()
{
    TxtListName->setFocus();
}

void FormListLayout::setWaitPointer(bool wait)
{
    // Qt stacks override cursors, and each one needs its own restore. Acting only on a real change
    // keeps them paired, however often this is called.
    if (wait == waiting_)
        return;
    waiting_ = wait;
    if (wait)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

FormListLayout* ShowListLayouts(core::WindowHost& host, ListLayoutKind kind,
                                ListLayoutTarget& owner)
{
    auto* window =
        qobject_cast<FormListLayout*>(host.ShowChildWindow(ListLayoutFamily::of(kind).formName));
    // Also null when the host returns a window of another type; the owner is then left unattached.
    if (!window)
        return nullptr;
    // Done on each successful call, so a window that was already open changes over to the new
    // owner.
    window->attachOwner(owner);
    window->raise();
    return window;
}

void HideListLayouts(core::WindowHost& host, ListLayoutKind kind)
{
    // Cleared before the window is looked up, so a pending layout is dropped even when no window
    // is open.
    SharedGridLayout(kind).LayoutPending = false;
    QWidget* window = host.FindChildWindow(ListLayoutFamily::of(kind).formName);
    if (!window)
        return;
    // Hiding just the inner widget would leave an empty frame in the MDI area. The window lives on
    // and keeps its contents and position for the next time.
    if (QMdiSubWindow* sub = core::SubWindowOf(window))
        sub->hide();
    else
        window->hide();
}

// Asks the host to close the window, where HideListLayouts keeps it; LayoutPending is not touched
// here.
void CloseListLayouts(core::WindowHost& host, ListLayoutKind kind)
{
    host.CloseChildWindow(host.FindChildWindow(ListLayoutFamily::of(kind).formName));
}

} // namespace quorvane::shared_windows
