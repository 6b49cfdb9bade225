/*
 * Builds the widgets of the hierarchy section and carries out what its logic object asks of the
 * screen. Clicks, edits and row moves go to logic_, which decides and calls back through the
 * HierarchyScreen overrides. The parents grid and the children tree share one place, and
 * showParents and showTree each hide the other. Changes the code itself makes to the grid or the
 * relation box are wrapped in syncing_, so that they are not taken for the user's. Tree items
 * carry their own contact number and a mark for children already asked for.
 */
#include "personnel/hierarchy/hierarchy_section.h"

#include "contacts/card/contact_card_entry.h"
#include "core/ui/recordset_model.h"
#include "core/values/session_state.h"
#include "personnel/further_sections_texts.h"
#include "personnel/section_grid.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorvane::personnel
{

namespace
{
// Item data beside the text: the contact number, and whether the children have been asked for.
// They start at +1 because Qt::UserRole itself holds the "TopNode" mark set in showTree.
constexpr int kContactRole = Qt::UserRole + 1;
constexpr int kReadRole = Qt::UserRole + 2;

QFont nodeFont()
{
    QFont f = QApplication::font();
    f.setPointSize(9);
    f.setBold(true);
    return f;
}
} // namespace

// The logic gets *this while the widgets do not exist yet. That works because its constructor just
// stores the reference; a call to the screen from there would meet null pointers.
HierarchySection::HierarchySection(core::WindowHost& host, QWidget* parent)
    : QFrame(parent), host_(host), logic_(core::Session(), *this)
{
    setObjectName(QStringLiteral("FrameBOM"));
    const QString lang = core::Session().UiLanguage;
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);

    auto* options = new QHBoxLayout;
    auto* title = new QLabel(texts::kHierarchyTitle.in(lang));
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    options->addWidget(title);
    OptionWhereUsed = new QRadioButton(texts::kShowParents.in(lang));
    OptionWhereUsed->setObjectName(QStringLiteral("OptionWhereUsed"));
    OptionBOM = new QRadioButton(texts::kShowChildren.in(lang));
    OptionBOM->setObjectName(QStringLiteral("OptionBOM"));
    auto* group = new QButtonGroup(this);
    group->addButton(OptionWhereUsed);
    group->addButton(OptionBOM);
    options->addWidget(OptionWhereUsed);
    options->addWidget(OptionBOM);
    options->addStretch(1);
    v->addLayout(options);
    // clicked comes from a user's click and not from setChecked, so code that checks a button must
    // call the logic itself, as showFor does.
    connect(OptionWhereUsed, &QRadioButton::clicked, this,
            [this] { logic_.OptionWhereUsed_Click(); });
    connect(OptionBOM, &QRadioButton::clicked, this, [this] { logic_.OptionBOM_Click(); });

    // The cell callbacks below are attached by position (0, 1 and 3), so moving a column means
    // moving its index too. The column names matter as well: cellText and rowChanged in the logic
    // compare them.
    QList<core::ColumnSpec> specs = {
        SectionColumn("ContactType", texts::kContactTypeHeading, 1350, Qt::AlignCenter),
        SectionColumn("Numero", texts::kNumberHeading, 1110, Qt::AlignCenter),
        SectionColumn("Item_WhereUsedType", texts::kRelationshipType, 1500, Qt::AlignCenter),
        SectionColumn("ContactName", texts::kContactNameHeading, 1500,
                      Qt::AlignLeft | Qt::AlignVCenter)};
    specs[0].cellText = [this](const core::RowReader& r) {
        return logic_.cellText(r.row(), QStringLiteral("ContactType"));
    };
    // The number opens the parent's card.
    specs[1].cellStyle = [](const core::RowReader&) {
        core::CellStyle s;
        s.foreground = QColor(0, 0, 255);
        return s;
    };
    specs[3].cellText = [this](const core::RowReader& r) {
        return logic_.cellText(r.row(), QStringLiteral("ContactName"));
    };
    const SectionGrid grid =
        MakeSectionGrid(QStringLiteral("gridWhereUsed"), specs,
                        {[this] { logic_.gridClicked(); }, [this] { logic_.headingClicked(); },
                         [this](int row, const QString& column) {
                             // Read before rowChanged, which disarms the list when it accepts a
                             // row. Afterwards a real pick could not be told from a mere row move.
                             const bool picking = logic_.armed();
                             logic_.rowChanged(row, column);
                             if (!picking)
                                 return;
                             // Back on the first column, so that a click on the same number opens
                             // it again.
                             QTimer::singleShot(0, this, [this, row] {
                                 // Runs once the current event has been handled, and not at all if
                                 // the section is gone by then, since this is the timer's context.
                                 // The flag keeps the move to column 0 from counting as a pick.
                                 syncing_ = true;
                                 gridWhereUsed->setCurrentIndex(model_->index(row, 0));
                                 syncing_ = false;
                             });
                         }},
                        &syncing_);
    gridWhereUsed = grid.view;
    model_ = grid.model;
    v->addWidget(gridWhereUsed, 1);

    SSTree1 = new QTreeWidget;
    SSTree1->setObjectName(QStringLiteral("SSTree1"));
    SSTree1->setHeaderHidden(true);
    SSTree1->hide();
    // Expansion by the user and setExpanded in showTree both arrive here, so the first level is
    // read the same way as the deeper ones.
    connect(SSTree1, &QTreeWidget::itemExpanded, this, &HierarchySection::nodeExpanded);
    connect(SSTree1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        logic_.nodeClicked({item->text(0), item->data(0, kContactRole).toString()});
    });
    v->addWidget(SSTree1, 1);

    auto* bottom = new QGridLayout;
    cmdEraseWhereUsed = new QPushButton(texts::kEraseParentLink.in(lang));
    cmdEraseWhereUsed->setObjectName(QStringLiteral("cmdEraseWhereUsed"));
    // Off until a row is picked; the logic switches it through setEraseEnabled.
    cmdEraseWhereUsed->setEnabled(false);
    cmdResetWhereUsed = new QPushButton(texts::kAddParent.in(lang));
    cmdResetWhereUsed->setObjectName(QStringLiteral("cmdResetWhereUsed"));
    // The tooltip names the contact last shown, which can change without this section being told,
    // so eventFilter renews it when the pointer arrives. WA_Hover makes Qt send the hover events
    // it waits for.
    cmdResetWhereUsed->installEventFilter(this);
    cmdResetWhereUsed->setAttribute(Qt::WA_Hover);
    auto* relationLabel = new QLabel(texts::kRelationshipType.in(lang));
    relationLabel->setAlignment(Qt::AlignCenter);
    txtWhereUsedType = new QLineEdit;
    txtWhereUsedType->setObjectName(QStringLiteral("txtWhereUsedType"));
    txtWhereUsedType->setMaxLength(50);
    txtWhereUsedType->setAlignment(Qt::AlignCenter);
    bottom->addWidget(relationLabel, 0, 2);
    bottom->addWidget(cmdEraseWhereUsed, 1, 0);
    bottom->addWidget(cmdResetWhereUsed, 1, 1);
    bottom->addWidget(txtWhereUsedType, 1, 2);
    v->addLayout(bottom);
    // textChanged also fires on setText, so without the flag a text put in by showRelation would
    // come back to the logic as typing.
    connect(txtWhereUsedType, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!syncing_)
            logic_.relationEdited(text);
    });
    connect(cmdResetWhereUsed, &QPushButton::clicked, this,
            [this] { logic_.cmdResetWhereUsed_Click(); });
    connect(cmdEraseWhereUsed, &QPushButton::clicked, this,
            [this] { logic_.cmdEraseWhereUsed_Click(); });
}

void HierarchySection::showFor(const QString& contactNumber, const QString& fullName)
{
    // The contact goes in first, because the click handler called at the end reads the list for
    // the contact the logic holds. That call is made even when the button was already checked, so
    // a new contact gets its own list.
    logic_.setContact(contactNumber, fullName);
    if (!OptionWhereUsed->isChecked())
        OptionWhereUsed->setChecked(true);
    logic_.OptionWhereUsed_Click();
}

bool HierarchySection::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the button handles the event and lets it pass on, so a ToolTip event
    // already shows the new text.
    if (watched == cmdResetWhereUsed &&
        (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverMove ||
         event->type() == QEvent::ToolTip))
        cmdResetWhereUsed->setToolTip(logic_.buttonTooltip());
    return QFrame::eventFilter(watched, event);
}

void HierarchySection::showParents(const core::Recordset& rows)
{
    SSTree1->hide();
    gridWhereUsed->show();
    // Refilling the model and clearing the selection can move the current row, which must not look
    // like a pick.
    syncing_ = true;
    model_->setRecordset(rows);
    gridWhereUsed->clearSelection();
    syncing_ = false;
}

QTreeWidgetItem* HierarchySection::addNode(QTreeWidgetItem* parent, const HierarchyNode& node)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(SSTree1);
    item->setText(0, node.text);
    item->setData(0, kContactRole, node.contactNumber);
    item->setFont(0, nodeFont());
    item->setForeground(0, QColor(0, 0, 255));
    // The arrow is shown before anyone knows whether there are children; nodeExpanded takes it
    // away when none come back.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

void HierarchySection::showTree(const HierarchyNode& top)
{
    gridWhereUsed->hide();
    SSTree1->show();
    SSTree1->clear();
    QTreeWidgetItem* item = addNode(nullptr, top);
    item->setData(0, Qt::UserRole, QStringLiteral("TopNode"));
    // Expanding emits itemExpanded, which reads the first level at once. The item must already
    // hold its text and contact number, since nodeExpanded builds its request from them.
    item->setExpanded(true);
}

void HierarchySection::nodeExpanded(QTreeWidgetItem* item)
{
    // Each node asks once, at its first expansion.
    if (item->data(0, kReadRole).toBool())
        return;
    // Set before the read, so that a further expansion of the same node in the meantime asks
    // nothing. As one level is read per expansion, links that form a ring are followed just as far
    // as the user opens them.
    item->setData(0, kReadRole, true);
    const QList<HierarchyNode> children =
        logic_.expand({item->text(0), item->data(0, kContactRole).toString()});
    if (children.isEmpty()) {
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        return;
    }
    for (const HierarchyNode& child : children)
        addNode(item, child);
}

void HierarchySection::highlightParentRow(int row)
{
    // A negative row means no highlight. selectRow moves the current row too, hence the flag.
    syncing_ = true;
    if (row < 0)
        gridWhereUsed->clearSelection();
    else
        gridWhereUsed->selectRow(row);
    syncing_ = false;
}

void HierarchySection::setEraseEnabled(bool enabled)
{
    cmdEraseWhereUsed->setEnabled(enabled);
}

void HierarchySection::showRelation(const QString& text)
{
    syncing_ = true;
    txtWhereUsedType->setText(text);
    syncing_ = false;
}

void HierarchySection::showRelationRed(bool red)
{
    // Starts from the box's present palette, so that the text colour changes and the other colours
    // stay.
    QPalette p = txtWhereUsedType->palette();
    p.setColor(QPalette::Text, red ? QColor(255, 0, 0) : QColor(0, 0, 0));
    txtWhereUsedType->setPalette(p);
}

void HierarchySection::setButtonCaption(const QString& caption)
{
    cmdResetWhereUsed->setText(caption);
}

void HierarchySection::openContactCard(const QString& contactNumber)
{
    contacts::OpenContactCard(host_, contactNumber);
}

void HierarchySection::setBusy(bool busy)
{
    ShowSectionBusy(nullptr, nullptr, busy);
}

} // namespace quorvane::personnel
