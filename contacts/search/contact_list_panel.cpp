/*
 * Runs the contact list: a find row, a chooser of free-text columns, a follow-up form, the grid,
 * and commands that print, group, refer and export contacts. Searches go through search_, which
 * shares model_ and layout_ with the panel; layOutGrid carries the layout's ticks, widths and
 * order to the model and the view. Commands act on chosen_, the contact numbers in the order of
 * choosing, while the row box is ticked, and otherwise on the whole listed result. busy_ turns
 * away a second command while a running one lets window events through, and settingCurrent_ marks
 * moves of the current cell that the panel makes itself. The host and the callbacks come from
 * outside and are tested before use.
 */
#include "contacts/search/contact_list_panel.h"

#include "contacts/card/contacts_form_texts.h"
#include "contacts/search/contact_export.h"
#include "contacts/search/contact_list_query.h"
#include "contacts/search/contact_search_texts.h"
#include "contacts/search/followup_export.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/ui/entry_functions.h"
#include "core/ui/field_keys.h"
#include "core/ui/field_leaving.h"
#include "core/ui/window_host.h"
#include "core/values/csv_writer.h"
#include "core/values/date_refusal.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/shell_services.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"
#include "shared_windows/list_layouts/form_list_layout.h"
#include "shared_windows/reports/html_report_writer.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/user_output_folder.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace quorvane::contacts
{

namespace
{
// Window events run after this many rows of a long export or read.
constexpr int kRowsBetweenEvents = 500;
// Names under which the two commands are looked up in core::Entries(). When a name has no entry,
// the command shows the available-soon message and changes nothing.
constexpr char kGroupingEntry[] = "AddContactsToGrouping";
constexpr char kReferralEntry[] = "ReferFollowUpsToContacts";

QString captionOf(const char* control)
{
    return ContactsCaption(QString::fromLatin1(control)).text();
}

// The caption red while its command runs, black otherwise.
void markRunning(QPushButton* b, bool running)
{
    // Works on a copy of the button's own palette, so that only the text colour differs when it is
    // set back.
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, running ? QColor(255, 0, 0) : QColor(0, 0, 0));
    b->setPalette(p);
}

// Any answer other than Yes counts as a refusal.
bool yes(const QString& question)
{
    return core::ShowMessage(question, core::MsgIcon::Information, core::MsgButtons::YesNo) ==
           core::MsgAnswer::Yes;
}

// The flag is the fifth character of the permission text: "00001" gives true, "11110" gives false.
// A text of fewer than five characters gives false, and the size test keeps at(4) within the text.
bool userAdministrationFlag()
{
    const QString& rights = core::Session().UserPermissions;
    return rights.size() >= 5 && rights.at(4) == QLatin1Char('1');
}

// Sets the pointer back however the command ends.
class BusyPointer
{
public:
    // Holds the flag by reference, so the flag must outlive the object. Qt keeps override cursors
    // on a stack, so the one pushed here needs exactly the one restore in the destructor; early
    // returns of a command go through it as well.
    explicit BusyPointer(bool& busy) : busy_(busy)
    {
        busy_ = true;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyPointer()
    {
        QGuiApplication::restoreOverrideCursor();
        busy_ = false;
    }

private:
    bool& busy_;
};
} // namespace

ContactListPanel::ContactListPanel(QWidget* parent)
    : QWidget(parent), layout_(core::Session()), model_(core::Session()),
      search_(core::Session(), layout_, model_, *this)
{
    // Runs before the grid is built, so that applyTo below hands the view a prepared model.
    search_.prepareModel();
    const bool french = core::Session().isFrench();
    auto* top = new QVBoxLayout(this);
    auto* findRow = new QHBoxLayout;
    lblComboRapports_ = new QLabel(captionOf("lblComboRapports"), this);
    lblComboRapports_->setObjectName(QStringLiteral("lblComboRapports"));
    lblComboRapports_->setToolTip(ContactSearchTextIn(SearchText::FieldsTip));
    // A QLabel has no clicked signal; eventFilter turns the mouse release on it into
    // lblComboRapports_Click.
    lblComboRapports_->installEventFilter(this);
    findRow->addWidget(lblComboRapports_);
    TxtFindContactName_ = new QLineEdit(this);
    TxtFindContactName_->setObjectName(QStringLiteral("TxtFindContactName"));
    TxtFindContactName_->installEventFilter(this);
    findRow->addWidget(TxtFindContactName_);
    CmdFind_ = new QPushButton(QStringLiteral("?"), this);
    CmdFind_->setObjectName(QStringLiteral("CmdFind"));
    findRow->addWidget(CmdFind_);
    buildCommands(this, findRow);
    top->addLayout(findRow);

    // The free-text columns, with the first name, the name and the personal contact ticked.
    FrameSearchColumns_ = new QFrame(this);
    FrameSearchColumns_->setObjectName(QStringLiteral("FrameSearchColumns"));
    FrameSearchColumns_->setFrameShape(QFrame::StyledPanel);
    FrameSearchColumns_->setToolTip(ContactSearchTextIn(SearchText::SearchFieldsTitle));
    auto* fieldRow = new QHBoxLayout(FrameSearchColumns_);
    const QStringList& columns = ContactListQuery::freeTextColumns();
    for (int i = 0; i < columns.size(); ++i) {
        // The numbered name is both the caption key and the object name, so "CheckSearchField(0)"
        // must exist among the captions for the first column, and so on for the others.
        const QString name = QStringLiteral("CheckSearchField(%1)").arg(i);
        auto* box = new QCheckBox(ContactsCaption(name).text(), FrameSearchColumns_);
        box->setObjectName(name);
        // The query column travels on the box itself; cmdFind_Click reads it back from here.
        box->setProperty("column", columns[i]);
        box->setChecked(i == 0 || i == 1 || i == 6);
        fieldRow->addWidget(box);
    }
    FrameSearchColumns_->hide();
    top->addWidget(FrameSearchColumns_);

    buildFollowUpPanel();
    top->addWidget(FrameFollowUps_);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ExportProgress"));
    progress_->hide();
    top->addWidget(progress_);

    gridContacts_ = new QTableView(this);
    gridContacts_->setObjectName(QStringLiteral("gridContacts"));
    gridContacts_->verticalHeader()->hide();
    gridContacts_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridContacts_->setSelectionMode(QAbstractItemView::SingleSelection);
    gridContacts_->setToolTip(ContactSearchTextIn(SearchText::GridTipOpen));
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
    // A view gets a new selection model when its model is set, so these two connections have to
    // come after applyTo.
    connect(gridContacts_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { currentChanged(current); });
    connect(gridContacts_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionChanged(); });
    // Both filters are needed: key presses arrive at the view itself, mouse presses at its
    // viewport.
    gridContacts_->installEventFilter(this);
    // The view moves its current cell on the press itself: the click is marked before that.
    gridContacts_->viewport()->installEventFilter(this);
    top->addWidget(gridContacts_, 1);

    // currentBar is tested at each click and not here, because it can be set after the panel is
    // built. Without it the click only closes the column chooser.
    connect(CmdFind_, &QPushButton::clicked, this, [this] {
        FrameSearchColumns_->hide();
        if (currentBar)
            cmdFind_Click(currentBar());
    });
    // Enter in the find field goes through the button, so both ways run the same steps.
    connect(TxtFindContactName_, &QLineEdit::returnPressed, CmdFind_, &QPushButton::click);
    Q_UNUSED(french);
}

// Called before the grid and the frames exist. The boxes are connected at once and their slots use
// the grid, so neither box may be ticked in here.
void ContactListPanel::buildCommands(QWidget* parent, QBoxLayout* row)
{
    CheckSelectMembers_ = new QCheckBox(captionOf("CheckSelectMembers"), parent);
    CheckSelectMembers_->setObjectName(QStringLiteral("CheckSelectMembers"));
    connect(CheckSelectMembers_, &QCheckBox::toggled, this,
            &ContactListPanel::CheckSelectMembers_Click);
    row->addWidget(CheckSelectMembers_);
    CheckSelectColumns_ = new QCheckBox(captionOf("CheckSelectColumns"), parent);
    CheckSelectColumns_->setObjectName(QStringLiteral("CheckSelectColumns"));
    connect(CheckSelectColumns_, &QCheckBox::toggled, this,
            &ContactListPanel::CheckSelectColumns_Click);
    row->addWidget(CheckSelectColumns_);
    // Takes the member pointer by reference and fills it. The one name gives the caption, the
    // object name and thereby the key for both.
    const auto command = [&](QPushButton*& b, const char* name, void (ContactListPanel::*slot)()) {
        b = new QPushButton(captionOf(name), parent);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        row->addWidget(b);
    };
    command(cmdPrintContactList_, "cmdPrintContactList",
            &ContactListPanel::cmdPrintContactList_Click);
    command(cmdCreateGroup_, "cmdCreateGroup", &ContactListPanel::cmdCreateGroup_Click);
    // CheckSelectMembers_Click shows it again, for a user with the administration flag.
    cmdCreateGroup_->hide();
    command(cmdExport_, "cmdExport", &ContactListPanel::cmdExport_Click);
    command(cmdFollowUp_, "cmdFollowUp", &ContactListPanel::cmdFollowUp_Click);
    cmdFollowUp_->hide();
}

void ContactListPanel::buildFollowUpPanel()
{
    FrameFollowUps_ = new QFrame(this);
    FrameFollowUps_->setObjectName(QStringLiteral("FrameFollowUps"));
    FrameFollowUps_->setFrameShape(QFrame::StyledPanel);
    auto* box = new QVBoxLayout(FrameFollowUps_);
    auto* title = new QLabel(captionOf("lblFollowUpsTitle"), FrameFollowUps_);
    title->setObjectName(QStringLiteral("lblFollowUpsTitle"));
    box->addWidget(title);
    auto* fields = new QHBoxLayout;
    // Puts a label and its edit side by side and stores the edit in the given member. The event
    // filter lets Enter move on from the field and, for the date, checks the value when the focus
    // leaves.
    const auto field = [&](QLineEdit*& e, const char* name, const char* label, SearchText tip) {
        auto* l = new QLabel(captionOf(label), FrameFollowUps_);
        l->setObjectName(QString::fromLatin1(label));
        fields->addWidget(l);
        e = new QLineEdit(FrameFollowUps_);
        e->setObjectName(QString::fromLatin1(name));
        // These tooltips are French in both languages.
        e->setToolTip(ContactSearchText(tip).french);
        e->installEventFilter(this);
        fields->addWidget(e);
    };
    field(txtFollowUpDate_, "txtFollowUpDate", "lblFollowUpDate", SearchText::TipFollowUpDate);
    field(txtStatus_, "txtStatus", "lblStatus", SearchText::TipStatus);
    field(txtSubjectName_, "txtSubjectName", "lblSubjectName", SearchText::TipSubjectName);
    box->addLayout(fields);
    TxtTalk_ = new QPlainTextEdit(FrameFollowUps_);
    TxtTalk_->setObjectName(QStringLiteral("TxtTalk"));
    TxtTalk_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtTalk_->installEventFilter(this);
    // The message holds at most 500 characters, as its column does.
    connect(TxtTalk_, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = TxtTalk_->toPlainText();
        // Setting the text raises textChanged again; that inner call finds 500 characters and does
        // nothing, so the nesting ends there. With 503 characters the last 3 of the whole text go,
        // wherever the typing took place.
        if (t.size() > 500) {
            QTextCursor c = TxtTalk_->textCursor();
            TxtTalk_->setPlainText(t.left(500));
            c.setPosition(std::min(c.position(), 500));
            TxtTalk_->setTextCursor(c);
        }
    });
    box->addWidget(TxtTalk_);
    auto* buttons = new QHBoxLayout;
    auto* refer = new QPushButton(captionOf("cmdReferFollowUps"), FrameFollowUps_);
    refer->setObjectName(QStringLiteral("cmdReferFollowUps"));
    refer->setToolTip(ContactSearchText(SearchText::TipRefer).french);
    connect(refer, &QPushButton::clicked, this, &ContactListPanel::cmdReferFollowUps_Click);
    buttons->addWidget(refer);
    auto* cancel = new QPushButton(captionOf("cmdCancel"), FrameFollowUps_);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cancel, &QPushButton::clicked, this, &ContactListPanel::cmdCancel_Click);
    buttons->addWidget(cancel);
    buttons->addStretch();
    box->addLayout(buttons);
    FrameFollowUps_->hide();
}

// ---- Searches ----

void ContactListPanel::ChercherContacts(ContactSearchBar& bar)
{
    // Drops the old current cell before the list changes, so that a click on the same place in the
    // new list counts as a change of cell. The invalid index this reports is ignored by
    // currentChanged.
    gridContacts_->selectionModel()->clearCurrentIndex();
    search_.ChercherContacts(bar);
    gridContacts_->setFocus();
}

void ContactListPanel::cmdFind_Click(const ContactSearchBar& bar)
{
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    QStringList columns;
    // Collects the query columns of the ticked boxes. With no box ticked the list is empty and
    // goes to findText as it is.
    for (auto* box : FrameSearchColumns_->findChildren<QCheckBox*>()) {
        if (box->isChecked() && box->property("column").isValid())
            columns << box->property("column").toString();
    }
    search_.findText(bar, TxtFindContactName_->text(), columns);
    gridContacts_->setFocus();
}

// Hiding the find row closes the column chooser too; showing the row does not open it again.
void ContactListPanel::setFreeTextShown(bool shown)
{
    lblComboRapports_->setVisible(shown);
    TxtFindContactName_->setVisible(shown);
    CmdFind_->setVisible(shown);
    if (!shown)
        FrameSearchColumns_->hide();
}

void ContactListPanel::lblComboRapports_Click()
{
    // isHidden reads the frame's own state. isVisible would also be false while a parent is not on
    // screen, and the toggle would then go wrong.
    FrameSearchColumns_->setVisible(FrameSearchColumns_->isHidden());
}

// ---- Row and column choosing ----

void ContactListPanel::CheckSelectMembers_Click(bool checked)
{
    if (checked) {
        // Leaving column choosing keeps the arrangement made so far.
        CheckSelectColumns_->setChecked(false);
        // Printing and column choosing are out of reach while rows are chosen; the other branch
        // brings both back.
        cmdPrintContactList_->hide();
        CheckSelectColumns_->hide();
        cmdCreateGroup_->setVisible(userAdministrationFlag());
        chosen_.clear();
        gridContacts_->clearSelection();
        gridContacts_->setSelectionMode(QAbstractItemView::MultiSelection);
        // The vertical header serves as row selectors and is shown for choosing only.
        gridContacts_->verticalHeader()->show();
        // A click chooses a row now; no card opens until the mode is left.
        search_.GridClicked = false;
    } else {
        cmdPrintContactList_->show();
        CheckSelectColumns_->show();
        cmdCreateGroup_->hide();
        gridContacts_->verticalHeader()->hide();
        gridContacts_->clearSelection();
        gridContacts_->setSelectionMode(QAbstractItemView::SingleSelection);
        // selectionChanged returns at once when the box is unticked, so clearSelection above has
        // not emptied the list; it is done by hand.
        chosen_.clear();
    }
    // After a change of mode, either way, no cell is current, so the first click counts as a
    // change even when it lands on the cell used last.
    settingCurrent_ = true;
    gridContacts_->selectionModel()->clearCurrentIndex();
    settingCurrent_ = false;
}

void ContactListPanel::CheckSelectColumns_Click(bool checked)
{
    QHeaderView* header = gridContacts_->horizontalHeader();
    if (checked) {
        // If rows were being chosen, this runs CheckSelectMembers_Click(false) first and restores
        // the single selection. setChecked signals only a real change, so the two boxes, each
        // unticking the other, do not call each other endlessly.
        CheckSelectMembers_->setChecked(false);
        header->setSectionsMovable(true);
        gridContacts_->setToolTip(ContactSearchTextIn(SearchText::GridTipColumns));
        if (host)
            shared_windows::ShowListLayouts(*host, shared_windows::ListLayoutKind::Contacts, *this);
        // Columns start from the layout's stored widths and order, and the user moves them from
        // there.
        layOutGrid();
        return;
    }
    // Column choosing ends here, so a pending stored layout no longer decides the sort at the next
    // heading click.
    layout_.setLayoutPending(false);
    header->setSectionsMovable(false);
    // Reads the user's arrangement back from the view into the layout. Hidden columns are skipped:
    // the view reports width 0 for them, which would replace the width kept for the day they are
    // ticked again.
    for (int i = 0; i < ContactGridLayout::kColumns; ++i) {
        if (!layout_.shown(i))
            continue;
        // Visual positions count from 0 and stored orders from 1, so the leftmost section is
        // stored as 1. Widths are stored in twips, not pixels.
        layout_.setWidthAndOrder(i, core::PixelsToTwips(gridContacts_->columnWidth(i)),
                                 header->visualIndex(i) + 1);
    }
    gridContacts_->setToolTip(ContactSearchTextIn(SearchText::GridTipOpen));
    if (host)
        shared_windows::HideListLayouts(*host, shared_windows::ListLayoutKind::Contacts);
    layOutGrid();
}

// Rebuilds chosen_ in two passes: numbers still selected keep their old places, then newly
// selected ones are added at the end. With 12, 7, 30 chosen, unselecting 12 and selecting 5 gives
// 7, 30, 5.
void ContactListPanel::selectionChanged()
{
    if (!CheckSelectMembers_->isChecked())
        return;
    // The order of choosing is kept: the bulk commands act in it.
    QSet<QString> now;
    for (const QModelIndex& i : gridContacts_->selectionModel()->selectedRows())
        now.insert(model_.row(i.row()).text(QStringLiteral("ContactNumber")));
    QStringList kept;
    for (const QString& n : std::as_const(chosen_))
        if (now.contains(n))
            kept << n;
    QSet<QString> known(kept.begin(), kept.end());
    for (const QModelIndex& i : gridContacts_->selectionModel()->selectedRows()) {
        const QString n = model_.row(i.row()).text(QStringLiteral("ContactNumber"));
        // A contact number that stands on several selected rows is entered once.
        if (!known.contains(n)) {
            kept << n;
            known.insert(n);
        }
    }
    chosen_ = kept;
}

// Turns the chosen numbers into the model's present row indexes with one pass over the rows, and
// keeps the order of choosing. With 7 and 30 chosen, 30 in row 0 and 7 in row 4, the result is 4,
// 0. The indexes hold only until the model is sorted or filled again.
QList<int> ContactListPanel::chosenRows() const
{
    // Indexed by the chosen numbers, not by every row read: a long list is not copied.
    QHash<QString, int> placeOf;
    for (int i = 0; i < chosen_.size(); ++i)
        placeOf.insert(chosen_[i], i);
    // One place for each chosen number; -1 means that no row with the number has been met.
    QList<int> rowAt(chosen_.size(), -1);
    for (int r = 0; r < model_.rowCount(); ++r) {
        const auto place = placeOf.constFind(model_.row(r).text(QStringLiteral("ContactNumber")));
        if (place != placeOf.cend())
            rowAt[*place] = r;
    }
    QList<int> rows;
    // Numbers without a row in the model are left out, so the result can be shorter than chosen_.
    for (int r : std::as_const(rowAt))
        if (r >= 0)
            rows << r;
    return rows;
}

// ---- The layout window's owner ----

QStringList ContactListPanel::columnNames() const
{
    return layout_.captions();
}

bool ContactListPanel::columnChecked(int column) const
{
    return layout_.ticked(column);
}

void ContactListPanel::setColumnChecked(int column, bool checked)
{
    layout_.setTicked(column, checked);
    layOutGrid();
}

// Gives a column's arrangement as the user sees it now, before it is stored in the layout. Only a
// hidden column takes its width from the layout, since the view would give 0. Indexes outside 0 to
// 34 give no value, which also leaves out the ContactNumber column at 35.
std::optional<shared_windows::GridColumnLayout> ContactListPanel::columnLayout(int column) const
{
    if (column < 0 || column >= ContactGridLayout::kColumns)
        return std::nullopt;
    shared_windows::GridColumnLayout l;
    l.width = gridContacts_->isColumnHidden(column)
                  ? layout_.widthTwips(column)
                  : core::PixelsToTwips(gridContacts_->columnWidth(column));
    l.order = gridContacts_->horizontalHeader()->visualIndex(column) + 1;
    return l;
}

QStringList ContactListPanel::sortWhitelist() const
{
    return model_.sortWhitelist();
}

QString ContactListPanel::defaultSort() const
{
    return QStringLiteral("Numero ASC");
}

void ContactListPanel::ResetGridLayout(const QList<bool>& checked)
{
    // A list shorter than 35 leaves the remaining ticks as they are; entries beyond 35 are
    // ignored.
    for (int i = 0; i < checked.size() && i < ContactGridLayout::kColumns; ++i)
        layout_.setTicked(i, checked[i]);
    model_.setSort(layout_.sort());
    // The layout's sort has just been applied, so nothing is pending; with the mark left on, the
    // next heading click would keep that sort instead of using the heading.
    layout_.setLayoutPending(false);
    layOutGrid();
}

// ---- Printed list ----

void ContactListPanel::cmdPrintContactList_Click()
{
    if (busy_)
        return;
    // The title is the part of the window caption before its bracket: "Contacts [abc]" gives
    // "Contacts " with the trailing blank, and a caption without a bracket is used whole.
    const int bracket = caption_.indexOf(QLatin1Char('['));
    const QString title = bracket < 0 ? caption_ : caption_.left(bracket);
    // Keywords appear in brackets as the subtitle and, after a blank, in the name parts handed to
    // ReportFilePath. When there are none, both stay empty.
    const QString words = keywordText ? core::TrimBlanks(keywordText()) : QString();
    const QString subtitle =
        words.isEmpty() ? QString() : QLatin1Char('[') + words + QLatin1Char(']');
    const QString folder =
        shared_windows::UserOutputFolder(shared_windows::report_folders::kContactsLists);
    QString path = shared_windows::ReportFilePath(
        folder, title, subtitle.isEmpty() ? QString() : QLatin1Char(' ') + subtitle);

    shared_windows::ReportGrid grid;
    grid.width = gridContacts_->viewport()->width();
    const QString language = core::Session().UiLanguage;
    QHeaderView* header = gridContacts_->horizontalHeader();
    // Hidden columns are entered too, marked as not visible, so that an index in grid.columns is
    // also the column index in the model; the cell loop below relies on that.
    for (int c = 0; c < model_.columnCount(); ++c) {
        const core::ColumnSpec& spec = model_.columnSpec(c);
        shared_windows::ReportColumn rc;
        rc.caption = spec.caption.in(language);
        rc.visible = !gridContacts_->isColumnHidden(c);
        rc.width = gridContacts_->columnWidth(c);
        // Follows the order on screen, which differs from the column index once sections have been
        // moved; positions count from 1.
        rc.displayPosition = header->visualIndex(c) + 1;
        rc.alignment = (spec.alignment & Qt::AlignHCenter) ? shared_windows::kAlignCenter : 0;
        grid.columns << rc;
    }
    {
        BusyPointer pointer(busy_);
        // Every listed row, also those the grid has not shown yet, in the grid's order, written
        // a page at a time as it is read: a long list is never held whole as texts. The report
        // has a writer of its own, since window events run between the pages.
        shared_windows::HtmlReportWriter report;
        if (!report.open(path, title, subtitle))
            return;
        report.beginGrid(grid);
        // A separate model gives the pages the grid's cell texts, column rules and sort without
        // disturbing what the grid shows.
        core::RecordsetModel pageModel(core::Session());
        pageModel.setColumnSpecs(model_.columnSpecs());
        const bool read = search_.forEachListedPage([&](const core::Recordset& rs) {
            pageModel.setRecordset(rs);
            pageModel.setSort(model_.currentSort());
            // The row lists are reused from page to page. Resizing drops the surplus rows of a
            // shorter page, which would otherwise be written a second time: after a page of 200
            // rows, one of 30 leaves exactly 30.
            grid.rows.resize(pageModel.rowCount());
            for (int r = 0; r < pageModel.rowCount(); ++r) {
                QStringList& cells = grid.rows[r];
                cells.resize(pageModel.columnCount());
                // Only the columns the report shows are written.
                for (int c = 0; c < pageModel.columnCount(); ++c)
                    cells[c] = grid.columns[c].visible
                                   ? pageModel.data(pageModel.index(r, c)).toString()
                                   : QString();
            }
            report.writeGridRows(grid);
            // Keeps the window responding between pages. busy_ is set during this, so a press on
            // print, group, refer or export returns at once.
            QCoreApplication::processEvents();
            return true;
        });
        // The rows of the last page are already in the file; endGrid gets the grid without them.
        grid.rows.clear();
        if (!read) {
            // A list read in part leaves no report behind.
            report.close();
            // The file is closed before this, because Windows does not delete a file that is still
            // open.
            QFile::remove(path);
            core::ShowMessage(ContactSearchTextIn(SearchText::ListNotRead),
                              core::MsgIcon::Critical);
            return;
        }
        report.endGrid(grid);
        report.writeLine(QStringLiteral("</tr></table>"));
        report.close();
    }
    // Stands outside the block, so the normal pointer is back and busy_ is cleared before the
    // report is shown.
    if (!path.isEmpty() && host)
        shared_windows::ShowHtmlReport(*host, path, title);
}

// ---- Grouping ----

void ContactListPanel::cmdCreateGroup_Click()
{
    if (busy_ || !host)
        return;
    const QString entry = QString::fromLatin1(kGroupingEntry);
    if (!core::Entries().has(entry)) {
        core::ShowAvailableSoon();
        return;
    }
    // Set by hand, not through BusyPointer, so the pointer keeps its shape while the entry runs. A
    // return added before the reset below would leave the commands blocked.
    busy_ = true;
    markRunning(cmdCreateGroup_, true);
    // The numbers go over in the order of choosing. An entry that answers with something other
    // than a map gives an empty map here, and so an empty outcome.
    const QVariantMap answer =
        core::Entries().call(entry, *host, {{QStringLiteral("ContactNumbers"), chosen_}}).toMap();
    markRunning(cmdCreateGroup_, false);
    busy_ = false;
    const QString outcome = answer.value(QStringLiteral("Outcome")).toString();
    // Unticking the box ends row choosing and empties chosen_. With any other outcome the choice
    // stays, so the user can try again.
    if (outcome == QLatin1String("Added") || outcome == QLatin1String("NothingNew"))
        CheckSelectMembers_->setChecked(false);
}

// ---- Follow-up referral ----

void ContactListPanel::cmdFollowUp_Click()
{
    FrameSearchColumns_->hide();
    // The command opens and closes the form by turns. Status, subject and text are cleared both
    // times, so values from an earlier use do not come back.
    FrameFollowUps_->setVisible(FrameFollowUps_->isHidden());
    txtStatus_->clear();
    txtSubjectName_->clear();
    TxtTalk_->clear();
    if (FrameFollowUps_->isHidden())
        return;
    // The due date proposed is the one picked in the calendar window, if that window is there and
    // has a date; otherwise it is the current date from ServerNow.
    QString picked;
    if (host)
        if (QWidget* calendar = host->FindChildWindow(QStringLiteral("FormCalendar")))
            if (auto* l = calendar->findChild<QLabel*>(QStringLiteral("LblSelectedDate")))
                picked = l->text();
    if (picked.isEmpty())
        picked = core::ServerNow(core::Session()).date().toString(QStringLiteral("yyyy-MM-dd"));
    // A text that is not a real yyyy-MM-dd date, such as 2024-02-30, is not taken over, and the
    // field keeps what it had.
    if (QDate::fromString(core::TrimBlanks(picked), QStringLiteral("yyyy-MM-dd")).isValid())
        txtFollowUpDate_->setText(core::TrimBlanks(picked));
    txtStatus_->setFocus();
}

void ContactListPanel::cmdCancel_Click()
{
    FrameFollowUps_->hide();
}

// Settles the due date when the focus leaves the field. Blanks alone become an empty field, which
// is allowed; a date is rewritten in its normal form; anything else is refused with the session's
// message, and the result is false.
bool ContactListPanel::leaveDueDate()
{
    const QString typed = core::TrimBlanks(txtFollowUpDate_->text());
    if (typed.isEmpty()) {
        txtFollowUpDate_->setText(typed);
        return true;
    }
    const QString normal = core::NormalizeDate(core::FieldValue(typed));
    // Length alone is not enough: 2024-02-30 has ten characters but names no day, so it is
    // refused.
    if (normal.size() == 10 && QDate::fromString(normal, QStringLiteral("yyyy-MM-dd")).isValid()) {
        txtFollowUpDate_->setText(normal);
        return true;
    }
    core::RefuseField(txtFollowUpDate_, core::DateRefusal(core::Session().MsgInvalidDate, typed,
                                                          core::Session().isFrench()));
    return false;
}

void ContactListPanel::cmdReferFollowUps_Click()
{
    if (busy_ || !host)
        return;
    const QString entry = QString::fromLatin1(kReferralEntry);
    if (!core::Entries().has(entry)) {
        core::ShowAvailableSoon();
        return;
    }
    // Lasts until the method returns, so the entry's call also runs with busy_ set.
    BusyPointer pointer(busy_);
    QVariantList contacts;
    // Used for both sources, the chosen rows and the listed result, so the entry gets the same
    // four values for a contact either way. Inactive is sent as a yes or no value, any number but
    // 0 meaning yes.
    const auto add = [&](const core::RowReader& row) {
        contacts << QVariantMap{
            {QStringLiteral("ContactNumber"), row.text(QStringLiteral("ContactNumber"))},
            {QStringLiteral("FirstName"), row.text(QStringLiteral("FirstName"))},
            {QStringLiteral("ContactName"), row.text(QStringLiteral("ContactName"))},
            {QStringLiteral("Inactive"), row.integer(QStringLiteral("Inactive")) != 0}};
        return true;
    };
    // With the row box unticked the command refers the whole listed result, not the row that
    // happens to be current.
    const bool wholeList = !CheckSelectMembers_->isChecked();
    // Noted before the selection is changed, so that endEveryRowSelected can make the same cell
    // current again.
    const QModelIndex current = gridContacts_->currentIndex();
    if (!wholeList) {
        for (int r : chosenRows())
            add(model_.row(r));
    } else {
        showEveryRowSelected();
        const bool read = search_.forEachListed(add);
        // A list read in part is not referred at all: the grid is put back and the entry is not
        // called.
        if (!read) {
            endEveryRowSelected(current);
            core::ShowMessage(ContactSearchTextIn(SearchText::ListNotRead),
                              core::MsgIcon::Critical);
            return;
        }
    }
    const QVariantMap answer = core::Entries()
                                   .call(entry, *host,
                                         {{QStringLiteral("Contacts"), contacts},
                                          {QStringLiteral("DueDate"), txtFollowUpDate_->text()},
                                          {QStringLiteral("Status"), txtStatus_->text()},
                                          {QStringLiteral("Subject"), txtSubjectName_->text()},
                                          {QStringLiteral("Text"), TxtTalk_->toPlainText()}})
                                   .toMap();
    if (wholeList)
        endEveryRowSelected(current);
    // A refused panel stays open with its values; any other end closes it.
    if (answer.value(QStringLiteral("Outcome")).toString() == QLatin1String("Refused"))
        return;
    // Ends row choosing if it was on, which also empties chosen_.
    CheckSelectMembers_->setChecked(false);
    gridContacts_->clearSelection();
    FrameFollowUps_->hide();
}

// ---- Export ----

void ContactListPanel::showProgress(qint64 done, qint64 total)
{
    // The range is at least 0 to 1, because QProgressBar shows a moving busy bar when both ends
    // are 0.
    progress_->setRange(0, int(std::max<qint64>(total, 1)));
    // The total is counted apart from the reading, so more rows can come than were counted; 1500
    // done of 1200 shows a full bar.
    progress_->setValue(int(std::min(done, total)));
    progress_->show();
    // Lets the bar be painted during a long loop. Other window events run here too, so callers
    // must have busy_ set.
    QCoreApplication::processEvents();
}

void ContactListPanel::hideProgress()
{
    progress_->hide();
}

namespace
{
// A file of the desktop database's folder, written whole or not at all.
bool saveAccessFile(const core::CsvWriter& file, const QString& name)
{
    const QString path = ContactExport::AccessFolder() + name;
    // mkpath also succeeds when the folder is already there. If either the folder or the file
    // fails, the user gets one message with the full path, and the caller gets false.
    if (QDir().mkpath(ContactExport::AccessFolder()) && file.save(path))
        return true;
    core::ShowMessage(ContactSearchTextIn(SearchText::FileNotWritten) +
                          QDir::toNativeSeparators(path) +
                          ContactSearchTextIn(SearchText::FileNotWrittenTail),
                      core::MsgIcon::Critical);
    return false;
}
} // namespace

bool ContactListPanel::writeFollowUpFile()
{
    const FollowUpExport exporter(core::Session());
    // Without the callbacks the type texts are empty, and the query is built from those.
    const QString combo = typeListText ? typeListText() : QString();
    const QString type = currentBar ? currentBar().typeText : QString();
    core::ServerCallRetry call(core::Session());
    const auto rs = call.ReturnRs(exporter.query(combo, type));
    // Both are tested, the state of the call and the recordset itself, before a row is read.
    if (!call.ok() || !rs) {
        core::ShowMessage(ContactSearchTextIn(SearchText::ListNotRead), core::MsgIcon::Critical);
        return false;
    }
    core::CsvWriter file;
    file.addLine(FollowUpExport::header());
    for (int r = 0; r < rs->rowCount(); ++r) {
        exporter.addRow(core::RowReader(*rs, r), file);
        // With 1200 rows the bar moves after rows 500 and 1000; a list of fewer than 500 does not
        // move it.
        if ((r + 1) % kRowsBetweenEvents == 0)
            showProgress(r + 1, rs->rowCount());
    }
    // Saved once, after the last row. A result without rows still gives a file, with the header
    // line only.
    return saveAccessFile(file, QString::fromLatin1(FollowUpExport::kFileName));
}

// Writes the chosen rows or the whole listed result and gives true only when the file was saved.
// Chosen rows come from the model in the order of choosing; the whole list is read through
// search_.
bool ContactListPanel::writeContactFile(bool rowMode)
{
    const ContactExport exporter(core::Session(),
                                 userAdministrationShown && userAdministrationShown());
    core::CsvWriter file;
    file.addLine(ContactExport::header());
    // Stays true in row mode, where nothing is read through search_ and so no reading can fail.
    bool read = true;
    QModelIndex current;
    if (rowMode) {
        const QList<int> rows = chosenRows();
        for (int i = 0; i < rows.size(); ++i) {
            exporter.addRow(model_.row(rows[i]), file);
            if ((i + 1) % kRowsBetweenEvents == 0)
                showProgress(i + 1, rows.size());
        }
    } else {
        current = gridContacts_->currentIndex();
        showEveryRowSelected();
        // If the rows cannot be counted, the model's row count stands in. Only the progress bar
        // depends on this number, not what is written.
        const qint64 total = search_.countListed().value_or(model_.rowCount());
        qint64 written = 0;
        read = search_.forEachListed([&](const core::RowReader& row) {
            exporter.addRow(row, file);
            if (++written % kRowsBetweenEvents == 0)
                showProgress(written, total);
            return true;
        });
    }
    // Nothing is saved after a failed read, so a file from an earlier export is not replaced by a
    // partial one.
    const bool saved = read && saveAccessFile(file, QString::fromLatin1(ContactExport::kFileName));
    // The grid is put back after a failure as well as a success.
    if (!rowMode)
        endEveryRowSelected(current);
    // A failed save has already shown its own message in saveAccessFile, so only the failed read
    // is reported here.
    if (!read)
        core::ShowMessage(ContactSearchTextIn(SearchText::ListNotRead), core::MsgIcon::Critical);
    return saved;
}

// A whole-list command shows what it acts on: every row of the grid selected, with the row
// selectors, while it runs. The grid's own mode is not changed and the choosing list is left
// alone (the box stays unchecked).
void ContactListPanel::showEveryRowSelected()
{
    gridContacts_->verticalHeader()->show();
    // selectAll selects nothing in single selection, so several rows are allowed first.
    // endEveryRowSelected must follow on every path to undo this.
    gridContacts_->setSelectionMode(QAbstractItemView::MultiSelection);
    gridContacts_->selectAll();
    gridContacts_->viewport()->update();
    // Paints the selection before the long read begins.
    QCoreApplication::processEvents();
}

void ContactListPanel::endEveryRowSelected(const QModelIndex& current)
{
    gridContacts_->verticalHeader()->hide();
    gridContacts_->clearSelection();
    gridContacts_->setSelectionMode(QAbstractItemView::SingleSelection);
    if (current.isValid()) {
        settingCurrent_ = true;
        // NoUpdate makes the cell current without selecting its row. The flag keeps currentChanged
        // from treating the move as the user's and opening the contact.
        gridContacts_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        settingCurrent_ = false;
    }
}

void ContactListPanel::cmdExport_Click()
{
    if (busy_)
        return;
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    const bool rowMode = CheckSelectMembers_->isChecked();
    bool followUps = false;
    // The follow-up question belongs to the whole list only; with chosen rows followUps stays
    // false, and one file is written.
    if (rowMode) {
        if (chosen_.isEmpty()) {
            core::ShowMessage(ContactSearchTextIn(SearchText::ChooseOneContact),
                              core::MsgIcon::Critical);
            return;
        }
        if (!yes(ContactSearchTextIn(SearchText::ExportSelectedConfirm)))
            return;
    } else {
        if (!yes(ContactSearchTextIn(SearchText::ExportAllConfirm)))
            return;
        followUps = yes(ContactSearchTextIn(SearchText::ExportFollowUpsToo));
    }
    bool written = false;
    {
        BusyPointer pointer(busy_);
        // Shows an empty bar at once, before the first 500 rows are through.
        showProgress(0, 1);
        // The follow-up file comes first; when it cannot be written the export stops there.
        written = (!followUps || writeFollowUpFile()) && writeContactFile(rowMode);
        // Reached after success and failure alike, since both writers report failure through their
        // result.
        hideProgress();
    }
    // The database is offered only after an export with follow-ups in which both files were
    // written.
    if (!written || !followUps)
        return;
    const QString database =
        ContactExport::AccessFolder() + QString::fromLatin1(ContactExport::kDatabaseName);
    // The user is asked only when the database file exists.
    if (QFileInfo::exists(database) && yes(ContactSearchTextIn(SearchText::OpenContactDatabase)))
        if (!core::OpenWithDesktop(QUrl::fromLocalFile(database)))
            core::ShowMessage(
                core::BilingualMessage(QStringLiteral("Impossible d'ouvrir le fichier : "),
                                       QStringLiteral("The file could not be opened: ")) +
                    database,
                core::MsgIcon::Critical);
}

// ---- Events ----

bool ContactListPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The release is used up here and does not reach the label.
    if (watched == lblComboRapports_ && event->type() == QEvent::MouseButtonRelease) {
        lblComboRapports_Click();
        return true;
    }
    if (watched == TxtFindContactName_)
        core::SelectsWholeText(TxtFindContactName_, event);
    // The field still gets the event afterwards, so the check does not hold up the normal loss of
    // focus.
    if (watched == txtFollowUpDate_ && event->type() == QEvent::FocusOut)
        leaveDueDate();
    // A double click copies the date from the calendar window. If that window is not there or its
    // label holds no valid date, the field is left alone.
    if (watched == txtFollowUpDate_ && event->type() == QEvent::MouseButtonDblClick && host) {
        if (QWidget* calendar = host->FindChildWindow(QStringLiteral("FormCalendar")))
            if (auto* l = calendar->findChild<QLabel*>(QStringLiteral("LblSelectedDate")))
                if (QDate::fromString(core::TrimBlanks(l->text()), QStringLiteral("yyyy-MM-dd"))
                        .isValid())
                    txtFollowUpDate_->setText(core::TrimBlanks(l->text()));
    }
    // When EnterMovesOn has handled the event it must stop here, or TxtTalk_ would also get the
    // key as a new line.
    if ((watched == txtFollowUpDate_ || watched == txtStatus_ || watched == txtSubjectName_ ||
         watched == TxtTalk_) &&
        core::EnterMovesOn(static_cast<QWidget*>(watched), event))
        return true;
    const bool choosingRows = CheckSelectMembers_ && CheckSelectMembers_->isChecked();
    // The press is only noted and goes on to the view, which then moves the current cell and so
    // reaches currentChanged.
    if (watched == gridContacts_->viewport() && event->type() == QEvent::MouseButtonPress &&
        !choosingRows)
        search_.cellClicked();
    if (watched == gridContacts_ && event->type() == QEvent::KeyPress && !choosingRows) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter acts by moving the current cell: enterKey names the column, the row stays, and row
        // 0 is used when no cell is current. The move reaches currentChanged, which can open the
        // contact. The key is used up so that the view does not act on it too.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const int column = search_.enterKey();
            const QModelIndex at = gridContacts_->currentIndex();
            gridContacts_->setCurrentIndex(model_.index(at.isValid() ? at.row() : 0, column));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The one place that opens a contact, reached by mouse and by Enter. search_ decides from the cell
// whether this move opens a card; without a number from it nothing happens.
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
    // Comes last, when the current cell is back in column 0 and the flag is off, so moves made
    // while the callback runs are handled normally.
    if (openContact)
        openContact(*number);
}

void ContactListPanel::setWindowCaption(const QString& caption)
{
    // Kept because the printed list takes its title from it.
    caption_ = caption;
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
        // shown also applies the limit of the user's columns, so a tick on column 25 or later has
        // no effect without the administration right.
        model_.setColumnVisible(i, layout_.shown(i));
        // A width of 0 or less means that none is set, and the model keeps its own.
        if (layout_.widthTwips(i) > 0)
            model_.setColumnWidthTwips(i, layout_.widthTwips(i));
    }
    model_.applyTo(*gridContacts_);
    // Set again after applyTo, as in the constructor, so that the view's own sort stays off.
    gridContacts_->setSortingEnabled(false);
    QHeaderView* header = gridContacts_->horizontalHeader();
    const std::vector<int> order = layout_.displayOrder();
    // Places sections from left to right; a move to a position does not disturb those already
    // placed on its left. For the order 2, 0, 1 on a fresh header, column 2 moves from position 2
    // to 0, and columns 0 and 1 then stand right and are skipped. Positions are read anew each
    // time, because a move shifts the sections in between.
    for (int visual = 0; visual < int(order.size()); ++visual) {
        const int from = header->visualIndex(order[visual]);
        if (from != visual)
            header->moveSection(from, visual);
    }
    // A new layout also brings the grid back to its first row and its leftmost shown column.
    gridContacts_->scrollTo(model_.index(0, layout_.leftmostColumn()),
                            QAbstractItemView::PositionAtTop);
}

} // namespace quorvane::contacts
