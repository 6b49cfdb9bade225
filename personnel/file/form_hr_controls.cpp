// The construction of the personnel file's controls.
#include "core/ui/field_leaving.h"
#include "core/ui/recordset_model.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "personnel/equipment/equipment_section.h"
#include "personnel/file/form_hr.h"
#include "personnel/form_hr_texts.h"
#include "personnel/groupings/groupings_section.h"
#include "personnel/hierarchy/hierarchy_section.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextCursor>
#include <QVBoxLayout>

namespace quorvane::personnel
{

namespace
{
// Hands the same pointer back, so that a control can be made, named and stored in one expression.
template <class W> W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

// Turns the column list of a section into the form the grid's model takes. Date columns get the
// date format, and columns with a pick list get a function that works out the cell text.
QList<core::ColumnSpec> columnSpecs(const SectionSpec& spec)
{
    QList<core::ColumnSpec> out;
    for (const GridColumnSpec& g : spec.gridColumns) {
        core::ColumnSpec c;
        c.column = g.column;
        c.caption = g.caption;
        c.widthTwips = g.widthTwips;
        c.alignment = g.alignment;
        // The row number of a click is used as the row number in the logic's recordset, so the
        // grid must keep the recordset's order. Sorting here would open another person's or
        // another day's record than the one clicked.
        c.sortable = false;
        if (g.date)
            c.format = core::ColumnFormat::Date;
        if (g.list) {
            // Copied because the function below lives on in the model after this loop has ended.
            // It must not hold a reference to g.
            const PickList list = *g.list;
            const QString column = g.column;
            // The item of the stored first digit, in the language shown.
            c.cellText = [list, column](const core::RowReader& row) {
                return StoredItemText(list, row.value(column), core::Session().UiLanguage);
            };
        }
        out << c;
    }
    return out;
}
} // namespace

// Call it once: it installs the window's layout and sets the pointers that the other methods use.
// Captions take the session's language at this moment and do not follow a later change.
void FormHR::buildControls()
{
    const QString lang = core::Session().UiLanguage;
    setWindowTitle(texts::kDesignCaption.in(lang));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frameRH = named(new QFrame, QStringLiteral("FrameRH"));
    outer->addWidget(frameRH);
    auto* row = new QHBoxLayout(frameRH);
    ListHR = named(new QListWidget, QStringLiteral("ListHR"));
    QFont listFont(QStringLiteral("Arial"));
    listFont.setPointSizeF(9.75);
    listFont.setBold(true);
    ListHR->setFont(listFont);
    // A twip is 1/1440 of an inch, so 1500 twips come to 100 pixels at 96 dpi.
    ListHR->setMinimumWidth(core::TwipsToPixels(1500));
    ListHR->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    row->addWidget(ListHR, 0);
    // A choice selects an item; the current row that the list takes on getting the focus
    // chooses nothing.
    connect(ListHR, &QListWidget::itemSelectionChanged, this, [this] { ListHR_Click(); });

    auto* general = named(new QWidget, QStringLiteral("FrameGeneral"));
    auto* sections = new QVBoxLayout(general);
    sections->setContentsMargins(0, 0, 0, 0);
    // The section frames share one vertical layout and start hidden. A hidden widget takes no room
    // in a layout, so the one that is shown gets the whole area.
    for (HrSection s : RecordSections()) {
        frames_[int(s)] = buildSection(s);
        sections->addWidget(frames_[int(s)]);
        frames_[int(s)]->hide();
    }
    // Made without a parent; adding them to the layout below makes them children of the general
    // frame, which then deletes them.
    hierarchy_ = new HierarchySection(host());
    groupings_ = new GroupingsSection;
    equipment_ = new EquipmentSection(host());
    // The element type is spelled out because the three pointers have different types and meet
    // only in their base, QFrame.
    for (QFrame* f : std::initializer_list<QFrame*>{hierarchy_, groupings_, equipment_}) {
        sections->addWidget(f);
        f->hide();
    }
    row->addWidget(general, 1);

    // The key boxes and the entry command: written and pressed by the contact card, never shown.
    auto* keys = named(new QWidget(frameRH), QStringLiteral("KeyFields"));
    // Hiding the parent hides every box in it. The button still emits clicked when click() is
    // called on it, since that asks for an enabled button and not for a visible one.
    keys->hide();
    TxtContactNumber = named(new QLineEdit(keys), QStringLiteral("TxtContactNumber"));
    TxtFullName = named(new QLineEdit(keys), QStringLiteral("TxtFullName"));
    TxtNumero = named(new QLineEdit(keys), QStringLiteral("TxtNumero"));
    TxtContactType = named(new QLineEdit(keys), QStringLiteral("TxtContactType"));
    txtDBContactType = named(new QLineEdit(keys), QStringLiteral("txtDBContactType"));
    CmdRefreshData = named(new QPushButton(keys), QStringLiteral("CmdRefreshData"));
    connect(CmdRefreshData, &QPushButton::clicked, this, &FormHR::CmdRefreshData_Click);
}

// Stacks the grid, the waiting label, the editor and the buttons in one frame and returns it. The
// caller places the frame in a layout, which takes ownership. The grid, model and save button are
// also kept under int(section) for later calls.
QFrame* FormHR::buildSection(HrSection section)
{
    const QString lang = core::Session().UiLanguage;
    const SectionSpec& spec = SpecOf(section);
    auto* frame = named(new QFrame, spec.frame);
    auto* v = new QVBoxLayout(frame);
    v->setContentsMargins(0, 0, 0, 0);

    auto* grid = named(new QTableView, spec.grid);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    // Tab leaves the grid for the next control instead of walking from cell to cell.
    grid->setTabKeyNavigation(false);
    grid->setStyleSheet(QStringLiteral("QTableView { selection-background-color: rgb(255, 255, "
                                       "192); selection-color: black; }"));
    grid->setMinimumHeight(core::TwipsToPixels(1500));
    // The grid is the model's parent, so the two are deleted together.
    auto* model = new core::RecordsetModel(core::Session(), grid);
    model->setColumnSpecs(columnSpecs(spec));
    model->applyTo(*grid);
    grid->setSortingEnabled(false);
    grids_[int(section)] = grid;
    models_[int(section)] = model;
    connect(grid, &QTableView::clicked, this,
            [this, section](const QModelIndex& index) { logic_.rowClicked(section, index.row()); });
    v->addWidget(grid, 1);
    // Each section gets a label of this same name, so a search by name has to start from the
    // section's own frame.
    auto* wait = named(new QLabel(texts::kPleaseWait.in(lang)), QStringLiteral("LabelUnInstant"));
    wait->hide();
    v->addWidget(wait);

    auto* editor = new QGridLayout;
    for (const FieldSpec& f : spec.fields) {
        auto* cell = new QWidget;
        auto* cv = new QVBoxLayout(cell);
        cv->setContentsMargins(0, 0, 0, 0);
        cv->setSpacing(1);
        auto* label = new QLabel(f.label.in(lang));
        // A date label bears the caption name from the spec, because dateCaptionClicked and
        // datePicked address it by that name. The other labels are named after their control.
        if (f.kind == FieldKind::Date) {
            label->setObjectName(f.caption);
            captions_.insert(f.caption, label);
            // A QLabel has no clicked signal, so the window has to watch the label's events
            // itself.
            label->installEventFilter(this);
        } else {
            label->setObjectName(QStringLiteral("lbl") + f.control);
        }
        cv->addWidget(label);
        QWidget* w = nullptr;
        switch (f.kind) {
        case FieldKind::Line:
        case FieldKind::Date: {
            auto* e = new QLineEdit;
            // Qt applies this limit to text set by code as well as to typing.
            e->setMaxLength(f.typingLimit());
            if (f.centred)
                e->setAlignment(Qt::AlignCenter);
            if (f.email) {
                QFont underlined = e->font();
                underlined.setUnderline(true);
                e->setFont(underlined);
            }
            w = e;
            break;
        }
        case FieldKind::Multi: {
            auto* p = new QPlainTextEdit;
            // Tab moves on to the next field; without this it would be typed into the text.
            p->setTabChangesFocus(true);
            p->setMinimumHeight(core::TwipsToPixels(600));
            w = p;
            break;
        }
        case FieldKind::Combo: {
            auto* c = new QComboBox;
            c->addItems(PickListItems(f.list, lang));
            // Item 0 is also what FormHRLogic::reset selects for a new record.
            c->setCurrentIndex(0);
            w = c;
            break;
        }
        }
        w->setObjectName(f.control);
        cv->addWidget(w, 1);
        wireField(f, w);
        editor->addWidget(cell, f.cellRow, f.cellColumn, f.rowSpan, f.columnSpan);
    }
    // The editor's cells have no parent until here. Joining this layout to the frame's layout
    // makes them the frame's children.
    v->addLayout(editor);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    if (section == HrSection::Address) {
        auto* def = named(new QPushButton(texts::kDefaultAddress.in(lang)),
                          QStringLiteral("cmdSetDefaultAddress"));
        connect(def, &QPushButton::clicked, this, [this] { logic_.cmdSetDefaultAddress_Click(); });
        buttons->addWidget(def);
    }
    auto* reset = named(new QPushButton(texts::kReset.in(lang)), spec.resetButton);
    connect(reset, &QPushButton::clicked, this, [this, section] { logic_.reset(section); });
    buttons->addWidget(reset);
    // Starts with the caption for adding, which fits an editor that has no record loaded. The
    // logic changes it through setSaveCaption.
    auto* save = named(new QPushButton(texts::kAdd.in(lang)), spec.saveButton);
    connect(save, &QPushButton::clicked, this, [this, section] {
        // The click that left a refused date waits for it to be corrected.
        if (!core::FieldRefusalPending())
            logic_.save(section);
    });
    saveButtons_[int(section)] = save;
    buttons->addWidget(save);
    v->addLayout(buttons);
    return frame;
}

// Registers the widget under its control name, in both directions, and passes its changes to the
// logic. The widget's class decides which signal is used, so a new kind of editor widget needs a
// branch of its own here.
void FormHR::wireField(const FieldSpec& f, QWidget* w)
{
    const QString control = f.control;
    controls_.insert(control, w);
    controlOf_.insert(w, control);
    w->installEventFilter(this);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // textChanged fires for text set by code too. Such writes have to run with syncing_ set,
        // or the logic would take them for edits.
        connect(e, &QLineEdit::textChanged, this, [this, control](const QString& text) {
            if (!syncing_)
                logic_.fieldEdited(control, text);
        });
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        const int limit = f.typingLimit();
        connect(p, &QPlainTextEdit::textChanged, this, [this, p, control, limit] {
            if (syncing_)
                return;
            // QPlainTextEdit has no length limit of its own, so the text is cut here after the
            // change. With a limit of 50, a paste that brings the box to 60 characters loses the
            // last 10, and the logic is told once, with the 50 that remain.
            QString text = p->toPlainText();
            if (text.size() > limit) {
                // Typing into a full box adds nothing.
                text.truncate(limit);
                // setPlainText emits textChanged again; the flag makes that inner call return at
                // once.
                syncing_ = true;
                p->setPlainText(text);
                // setPlainText has put the cursor at the start of the text, where further typing
                // would land.
                p->moveCursor(QTextCursor::End);
                syncing_ = false;
            }
            logic_.fieldEdited(control, text);
        });
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // activated comes only from a choice by the user, not from setCurrentIndex, so syncing_
        // need not be asked.
        connect(c, &QComboBox::activated, this,
                [this, control](int index) { logic_.comboPicked(control, index); });
    }
}

} // namespace quorvane::personnel
