/*
 * Builds the find row, the column boxes and the contact grid, and carries events between them, a
 * ContactSearch and the owning window. Clicks, keys and header clicks go to search_, which decides
 * what they mean; search_ answers through the private ContactSearchScreen overrides, which pass
 * captions and numbers on to the window's callbacks. The layout and the model are shared with
 * search_ by reference. The window has to set currentBar before the find button can search, and
 * openContact before a chosen row can open a card.
 */
#include "contacts/contact_list_panel.h"

#include "contacts/contact_list_query.h"
#include "core/values/session_state.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace quorvane::contacts
{

ContactListPanel::ContactListPanel(QWidget* parent)
    : QWidget(parent), layout_(core::Session()), model_(core::Session()),
      search_(core::Session(), layout_, model_, *this)
{
    search_.prepareModel();
    auto* top = new QVBoxLayout(this);
    auto* findRow = new QHBoxLayout;
    TxtFindContactName_ = new QLineEdit(this);
    TxtFindContactName_->setObjectName(QStringLiteral("TxtFindContactName"));
    findRow->addWidget(TxtFindContactName_);
    auto* find = new QPushButton(QStringLiteral("?"), this);
    find->setObjectName(QStringLiteral("CmdFind"));
    findRow->addWidget(find);
    top->addLayout(findRow);
    // The free-text columns, with the first name, the name and the personal contact ticked.
    auto* fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("FrameSearchColumns"));
    auto* fieldRow = new QHBoxLayout(fields);
    const QStringList& columns = ContactListQuery::freeTextColumns();
    for (int i = 0; i < columns.size(); ++i) {
        auto* box = new QCheckBox(columns[i], fields);
        box->setObjectName(QStringLiteral("CheckSearchField(%1)").arg(i));
        box->setProperty("column", columns[i]);
        box->setChecked(i == 0 || i == 1 || i == 6);
        fieldRow->addWidget(box);
    }
    // Hidden boxes still count in cmdFind_Click, which reads their ticks whether or not the frame
    // shows.
    fields->hide();
    top->addWidget(fields);

    gridContacts_ = new QTableView(this);
    gridContacts_->setObjectName(QStringLiteral("gridContacts"));
    gridContacts_->verticalHeader()->hide();
    gridContacts_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridContacts_->setStyleSheet(
        QStringLiteral("QTableView { selection-background-color: rgb(255,255,192); "
                       "selection-color: black; }"));
    model_.applyTo(*gridContacts_);
    // The contact grid sorts by its own rule (a click on the ascending heading turns it
    // descending), so the view's own header sort is off.
    gridContacts_->setSortingEnabled(false);
    gridContacts_->horizontalHeader()->setSortIndicatorShown(false);
    connect(gridContacts_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { search_.headerClicked(column); });
    // A view has no selection model before it has a model, so this connection has to come after
    // applyTo.
    connect(gridContacts_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { currentChanged(current); });
    gridContacts_->installEventFilter(this);
    // The view moves its current cell on the press itself: the click is marked before that.
    gridContacts_->viewport()->installEventFilter(this);
    top->addWidget(gridContacts_);

    connect(find, &QPushButton::clicked, this, [this] {
        if (auto* f = findChild<QWidget*>(QStringLiteral("FrameSearchColumns")))
            f->hide();
        if (currentBar)
            cmdFind_Click(currentBar());
    });
    // Enter goes through the button's click, so that it hides the column frame and asks for the
    // bar just as a press does.
    connect(TxtFindContactName_, &QLineEdit::returnPressed, find, &QPushButton::click);
}

void ContactListPanel::ChercherContacts(ContactSearchBar& bar)
{
    search_.ChercherContacts(bar);
    gridContacts_->setFocus();
}

void ContactListPanel::cmdFind_Click(const ContactSearchBar& bar)
{
    QStringList columns;
    // The search covers the whole panel, and the property test keeps out a box that names no
    // column. With the starting ticks, boxes 0, 1 and 6 give three names.
    for (auto* box : findChildren<QCheckBox*>()) {
        if (box->isChecked() && box->property("column").isValid())
            columns << box->property("column").toString();
    }
    search_.findText(bar, TxtFindContactName_->text(), columns);
    gridContacts_->setFocus();
}

bool ContactListPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == gridContacts_->viewport() && event->type() == QEvent::MouseButtonPress)
        search_.cellClicked();
    if (watched == gridContacts_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const int column = search_.enterKey();
            const QModelIndex at = gridContacts_->currentIndex();
            // Moving the current cell runs currentChanged at once, so Enter can open a contact by
            // the same path as a click. Without a current cell row 0 is taken; returning true
            // keeps the key from the grid.
            gridContacts_->setCurrentIndex(model_.index(at.isValid() ? at.row() : 0, column));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ContactListPanel::currentChanged(const QModelIndex& current)
{
    if (settingCurrent_ || !current.isValid())
        return;
    const auto number = search_.currentCellChanged(current.row(), current.column());
    if (!number)
        return;
    // Back to column 0, so that the next click in any other column changes the cell again.
    settingCurrent_ = true;
    gridContacts_->setCurrentIndex(model_.index(current.row(), 0));
    settingCurrent_ = false;
    // The callback comes last, when the guard flag is down again and the cell is settled, because
    // it can hide the grid or start another search.
    if (openContact)
        openContact(*number);
}

void ContactListPanel::setWindowCaption(const QString& caption)
{
    if (captionShown)
        captionShown(caption);
}

void ContactListPanel::showNumber(const QString& number)
{
    if (numberShown)
        numberShown(number);
}

void ContactListPanel::leaveKeywordMode()
{
    if (keywordModeLeft)
        keywordModeLeft();
}

void ContactListPanel::layOutGrid()
{
    // GridContactReset: shown columns, widths and display order from the layout.
    for (int i = 0; i < ContactGridLayout::kColumns; ++i) {
        model_.setColumnVisible(i, layout_.shown(i));
        // A width of 0 or less leaves the column with the width the model already has.
        if (layout_.widthTwips(i) > 0)
            model_.setColumnWidthTwips(i, layout_.widthTwips(i));
    }
    model_.applyTo(*gridContacts_);
    gridContacts_->setSortingEnabled(false);
    QHeaderView* header = gridContacts_->horizontalHeader();
    const std::vector<int> order = layout_.displayOrder();
    // Places are filled from the left, and a section taken from further right only pushes unplaced
    // ones along. For the order 2, 0, 1, section 2 moves from place 2 to 0; sections 0 and 1 then
    // already stand at 1 and 2, and no further move is made.
    for (int visual = 0; visual < int(order.size()); ++visual) {
        const int from = header->visualIndex(order[visual]);
        if (from != visual)
            header->moveSection(from, visual);
    }
    gridContacts_->scrollTo(model_.index(0, layout_.leftmostColumn()),
                            QAbstractItemView::PositionAtTop);
}

} // namespace quorvane::contacts
