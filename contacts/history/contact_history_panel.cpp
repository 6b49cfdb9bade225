/*
 * Shows a contact's history as four frames laid over one another: invoices, cheques, purchase
 * orders and their lines. build must run first, since it creates the widgets and gives them the
 * object names by which later steps find them again. A button then leads to one of the Show
 * methods, which reads through data_, lays out the grid's columns, loads the rows, fills the boxes
 * and brings its frame to the front. The three document lists share one recordset, so loading one
 * empties the grids of the other two. What lies outside the panel, such as saving the contact or
 * opening a new cheque, goes through the callbacks in card_.
 */
#include "contacts/history/contact_history_panel.h"

#include "contacts/contacts_session.h"
#include "contacts/history/contact_history_texts.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/ui/field_leaving.h"
#include "core/ui/heading_fit.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/ui/window_registry.h"
#include "core/values/date_refusal.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>
#include <new>

namespace quorvane::contacts
{

using core::BilingualText;
using core::ColumnFormat;
using core::ColumnSpec;
using core::Money;
using core::RowReader;

namespace
{
// The row background paleRedWhenNegative gives to negative documents.
const QColor kPaleRed(255, 240, 240);
const Qt::Alignment kCentre = Qt::AlignCenter;
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Returns the widget with its own type, so that creating, naming and placing it fit in one
// expression. The name is more than a label: retranslate and the Show methods look widgets up by
// it, so a renamed widget is silently passed over where the lookup is tested for null.
template <class W> W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

// A grey read-only box for a figure that the Show methods write; the user can still select and
// copy its text.
QLineEdit* totalBox(QWidget* parent, const QString& name)
{
    auto* e = named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    e->setAlignment(kRight);
    e->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
    return e;
}

// An absent amount gives an empty text and not a zero, so a failed read looks different from a
// list that sums to nothing.
QString shown(const std::optional<Money>& m)
{
    return m ? m->toLocalText() : QString();
}

// The cell text comes from the given function, applied to the row's amount, so each column can
// choose how it shows zeros or trailing characters. The name and the function are captured by
// value because the spec outlives this call.
ColumnSpec moneyColumn(const char* column, BilingualText caption, int width,
                       std::function<QString(Money)> text, Qt::Alignment align = kRight)
{
    const QString name = QString::fromLatin1(column);
    return {.column = name,
            .caption = std::move(caption),
            .widthTwips = width,
            .format = ColumnFormat::Money,
            .alignment = align,
            .cellText = [name, text](const RowReader& r) { return text(r.money(name)); }};
}

QString local(Money m)
{
    return m.toLocalText();
}

// A centred column; without a format argument the value is shown as text.
ColumnSpec centred(const char* column, BilingualText caption, int width,
                   ColumnFormat format = ColumnFormat::Text)
{
    return {.column = QString::fromUtf8(column),
            .caption = std::move(caption),
            .widthTwips = width,
            .format = format,
            .alignment = kCentre};
}

// Sets neither format nor alignment, so both keep the defaults of ColumnSpec unless the caller
// changes them afterwards, as the balance due and the ordered quantity do.
ColumnSpec leftColumn(const char* column, BilingualText caption, int width)
{
    return {
        .column = QString::fromUtf8(column), .caption = std::move(caption), .widthTwips = width};
}

// The stored French word, or its English one in the English interface.
ColumnSpec statusColumn(int width, StatusList list, bool english)
{
    // The stored word needs no cell function, so one is set for English alone. The choice is made
    // when the specs are built, not when a cell is drawn.
    ColumnSpec c = centred("Status", {"Statut", "Status"}, width);
    if (english)
        c.cellText = [list](const RowReader& r) {
            return EnglishStatus(r.text(QStringLiteral("Status")), list);
        };
    return c;
}

// The suffix is added to both languages, so a list limited to one branch names it in its heading;
// for an unlimited list the heading stands alone.
ColumnSpec branchColumn(const HistoryScope& scope, int width)
{
    return centred("Succursale",
                   {kHistoryBranch.french + scope.branchSuffix(),
                    kHistoryBranch.english + scope.branchSuffix()},
                   width);
}

// Strictly below zero: a row of 0.00 keeps the normal background. It reads Invoice_Total, so it
// suits only grids whose rows carry that column; the invoice and cheque grids use it.
core::CellStyle paleRedWhenNegative(const RowReader& r)
{
    core::CellStyle style;
    if (r.money(QStringLiteral("Invoice_Total")) < Money())
        style.background = kPaleRed;
    return style;
}
} // namespace

// The form is the QObject parent and so deletes the panel with itself. The session and host are
// held by reference and must outlive it. Of the card's callbacks, saveIfNew, contactNumber and
// shown are called without a test and must be set; those that open a document, a receipt or the
// follow-ups may be empty.
ContactHistoryPanel::ContactHistoryPanel(QWidget* form, core::WindowHost& host,
                                         core::SessionState& session, HistoryCard card)
    : QObject(form), form_(form), host_(host), s_(session), card_(std::move(card)), data_(session)
{
}

ContactHistoryPanel::~ContactHistoryPanel() = default;

// ---- Building ----

QTableView* ContactHistoryPanel::makeGrid(Grid g, QWidget* parent, const QString& name)
{
    // The view belongs to its frame and the model to the view, so both go with the frame; views_
    // and models_ only point at them.
    auto* view = named(new QTableView(parent), name);
    auto* model = new core::RecordsetModel(s_, view);
    model->setSortHeaderColours(QColor(255, 0, 0), QColor(0, 0, 255));
    // The model has to be set before the selection signal is connected below, because setModel
    // gives the view a new selection model and a connection to the earlier one would hear nothing.
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setSectionsMovable(false);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    // Mouse events of an item view arrive at its viewport, not at the view itself, so the filter
    // has to sit there.
    view->viewport()->installEventFilter(this);
    new core::HeadingFit(view->horizontalHeader());
    // A heading click disarms before the sort moves the current row.
    connect(view->horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this, g](int) { armed_[g] = false; });
    // Press comes before click, so by the time HeaderSort runs the grid is already disarmed, and
    // the change of current row that the sort causes finds it so.
    connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, g](int) { HeaderSort(g); });
    // The current row also changes to an invalid index, for instance when the model is emptied;
    // only a real row goes on to RowOpen.
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, g](const QModelIndex& now, const QModelIndex&) {
                if (now.isValid())
                    RowOpen(g);
            });
    views_[g] = view;
    models_[g] = model;
    return view;
}

// Called once, with the four frames as descendants of the form, because the captions and boxes are
// later searched from form_ downwards.
void ContactHistoryPanel::build(QFrame* factures, QFrame* cheques, QFrame* commandes,
                                QFrame* imputations)
{
    frames_[Factures] = factures;
    frames_[Cheques] = cheques;
    frames_[Commandes] = commandes;
    frames_[Lignes] = imputations;
    // A null slot makes a button without a handler, which lets the caller connect something else
    // to it, as the follow-up button does.
    auto button = [this](QWidget* parent, const QString& name,
                         void (ContactHistoryPanel::*slot)()) {
        auto* b = named(new QPushButton(parent), name);
        if (slot)
            connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    // The callback is copied here, at build time, so one put into card_ later would not reach the
    // button. An empty one makes the click do nothing, where calling it would throw. The button
    // itself is the context object, so the connection ends with it.
    auto call = [](QPushButton* b, const std::function<void()>& f) {
        QObject::connect(b, &QPushButton::clicked, b, [f] {
            if (f)
                f();
        });
        return b;
    };
    // The bottom row the four frames have in common: back to the summary, follow-ups, the switch
    // between documents and lines, and the button for a new document. The follow number becomes
    // part of the button's name and must equal the one showFollowUps is given for the same frame:
    // 3 for invoices, 1 for cheques, 4 for orders, 2 for lines.
    auto bottomRow = [&](QFrame* frame, int index, int follow, QPushButton* lines,
                         QPushButton* make) {
        auto* row = new QHBoxLayout;
        row->addWidget(button(frame, QStringLiteral("CmdSummary(%1)").arg(index),
                              &ContactHistoryPanel::CmdSummary_Click));
        row->addWidget(call(button(frame, QStringLiteral("CmdSuivis(%1)").arg(follow), nullptr),
                            card_.followUps));
        row->addWidget(lines);
        row->addWidget(make);
        return row;
    };
    // The frames cover one another, so each one fills its own background; otherwise what lies
    // beneath could show through.
    for (QFrame* f : frames_) {
        f->setFrameShape(QFrame::StyledPanel);
        f->setAutoFillBackground(true);
    }

    // Invoices: the grid with the ageing column on its right, the totals along the bottom.
    {
        auto* top = new QVBoxLayout(factures);
        auto* upper = new QHBoxLayout;
        upper->addWidget(makeGrid(Factures, factures, QStringLiteral("gridFactures")), 1);
        auto* ageing = new QGridLayout;
        // Rows 0 to 4 are the ageing boxes, in the order of InvoiceFigures::buckets, and row 5 is
        // the total due. An invoice 130 days old counts in bucket 4 and so in txt306090(4).
        for (int i = 0; i <= 5; ++i) {
            ageing->addWidget(named(new QLabel(factures), QStringLiteral("Lbl306090(%1)").arg(i)),
                              i, 0);
            ageing->addWidget(totalBox(factures, QStringLiteral("txt306090(%1)").arg(i)), i, 1);
        }
        // The empty row after the last box takes the spare height, which keeps the six rows
        // together at the top.
        ageing->setRowStretch(6, 1);
        upper->addLayout(ageing);
        top->addLayout(upper, 1);
        auto* totals = new QGridLayout;
        totals->addWidget(named(new QLabel(factures), QStringLiteral("LblToBeIssued")), 0, 0);
        totals->addWidget(totalBox(factures, QStringLiteral("txtTotalUnPrinted")), 1, 0);
        totals->addWidget(named(new QLabel(factures), QStringLiteral("LblInvoicesIssued")), 1, 1);
        const char* labels[] = {"LblYearCurrent", "LblYearPrevious", "LblYearPrevious2"};
        const char* boxes[] = {"TxtTotalInvoicedCurrent", "TxtTotalInvoicedPrevious",
                               "TxtTotalInvoicedPrevious2"};
        // Label and box of one year share a column: i = 1 puts LblYearPrevious above
        // TxtTotalInvoicedPrevious in column 3. Mouse tracking is needed for the filter to see the
        // pointer pass over them, since Qt otherwise reports moves only while a button is held.
        for (int i = 0; i < 3; ++i) {
            auto* l = named(new QLabel(factures), QString::fromLatin1(labels[i]));
            l->setMouseTracking(true);
            l->installEventFilter(this);
            totals->addWidget(l, 0, 2 + i);
            auto* box = totalBox(factures, QString::fromLatin1(boxes[i]));
            box->setMouseTracking(true);
            box->installEventFilter(this);
            totals->addWidget(box, 1, 2 + i);
        }
        auto* pay =
            call(named(new QPushButton(factures), QStringLiteral("CmdEncaisser")), card_.receipt);
        // Stays hidden until ShowFactures has found the rights for it.
        pay->hide();
        totals->addWidget(pay, 1, 5);
        top->addLayout(totals);
        txtTooltip = named(new QPlainTextEdit(factures), QStringLiteral("txtTooltip(0)"));
        txtTooltip->setReadOnly(true);
        txtTooltip->setPlainText(kYearlyTotalsNote);
        txtTooltip->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
        txtTooltip->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
        // Room for three lines of text and a small margin.
        txtTooltip->setFixedHeight(txtTooltip->fontMetrics().height() * 3 + 8);
        // Out of the layout: shown, it lies over the labels of the totals row and moves nothing.
        txtTooltip->hide();
        factures->setMouseTracking(true);
        factures->installEventFilter(this);
        top->addLayout(
            bottomRow(factures, 2, 3,
                      button(factures, QStringLiteral("CmdShowIncome"),
                             &ContactHistoryPanel::CmdShowIncome_Click),
                      call(named(new QPushButton(factures), QStringLiteral("CmdFacture")),
                           card_.newInvoice)));
    }

    // Cheques: the grid, then the row of totals by status and year.
    {
        auto* top = new QVBoxLayout(cheques);
        top->addWidget(makeGrid(Cheques, cheques, QStringLiteral("gridCheques")), 1);
        auto* totals = new QGridLayout;
        // Each pair is a label and the box under it. A null box marks a caption for its
        // neighbours: it takes the row of the boxes and has nothing beneath it. The position in
        // this table is the column in the layout.
        const std::pair<const char*, const char*> cells[] = {
            {"Label35", "txtAImprimer"},
            {"Label3", "txtAnnule"},
            {"Label16", nullptr},
            {"LblAnCurrent", "TxtCheckTotalCurrent"},
            {"LblAnPrevious", "TxtCheckTotalPrevious"},
            {"LblAnPrevious2", "TxtCheckTotalPrevious2"},
            {"Label34", nullptr},
            {"Label33", "TxtEnCirculation"},
            {"Label5", "txtEncaisse"}};
        int column = 0;
        for (const auto& [label, box] : cells) {
            auto* l = named(new QLabel(cheques), QString::fromLatin1(label));
            l->setAlignment(Qt::AlignCenter);
            if (box) {
                totals->addWidget(l, 0, column);
                totals->addWidget(totalBox(cheques, QString::fromLatin1(box)), 1, column);
            } else {
                totals->addWidget(l, 1, column);
            }
            ++column;
        }
        top->addLayout(totals);
        top->addLayout(bottomRow(
            cheques, 1, 1,
            button(cheques, QStringLiteral("CmdShowExpenses"),
                   &ContactHistoryPanel::CmdShowExpenses_Click),
            call(named(new QPushButton(cheques), QStringLiteral("CmdCheque")), card_.newCheque)));
    }

    // Purchase orders: the grid alone.
    {
        auto* top = new QVBoxLayout(commandes);
        top->addWidget(makeGrid(Commandes, commandes, QStringLiteral("gridCommandes")), 1);
        top->addLayout(
            bottomRow(commandes, 3, 4,
                      button(commandes, QStringLiteral("cmdShowPOlines"),
                             &ContactHistoryPanel::cmdShowPOlines_Click),
                      call(named(new QPushButton(commandes), QStringLiteral("CmdCommandes")),
                           card_.newOrder)));
    }

    // Lines: the kind, the period and the filter above the grid.
    {
        auto* top = new QVBoxLayout(imputations);
        auto* kinds = new QHBoxLayout;
        auto* group = new QButtonGroup(imputations);
        OptionCheques = named(new QRadioButton(imputations), QStringLiteral("OptionCheques"));
        OptionFactures = named(new QRadioButton(imputations), QStringLiteral("OptionFactures"));
        OptionCommandes = named(new QRadioButton(imputations), QStringLiteral("OptionCommandes"));
        OptionOther = named(new QRadioButton(imputations), QStringLiteral("OptionOther"));
        // The kind before any choice, which is also what kind() answers when none of the other
        // three is checked.
        OptionOther->setChecked(true);
        for (QRadioButton* o : {OptionCheques, OptionFactures, OptionCommandes, OptionOther}) {
            group->addButton(o);
            kinds->addWidget(o);
        }
        // Other has no handler: it waits for "Exécuter".
        for (QRadioButton* o : {OptionCheques, OptionFactures, OptionCommandes})
            connect(o, &QRadioButton::clicked, this, [this] { ShowLignes(); });
        kinds->addStretch(1);
        top->addLayout(kinds);
        auto* period = new QHBoxLayout;
        period->addWidget(named(new QLabel(imputations), QStringLiteral("LblMontrerDepenses")));
        // Both dates are only placeholders until firstActivation writes the real period.
        txtDateDebut = named(new QLineEdit(QStringLiteral("1999-01-01"), imputations),
                             QStringLiteral("txtDateDebut"));
        period->addWidget(txtDateDebut);
        period->addWidget(named(new QLabel(imputations), QStringLiteral("Label22")));
        txtDateFin = named(new QLineEdit(QStringLiteral("1999-01-01"), imputations),
                           QStringLiteral("txtDateFin"));
        period->addWidget(txtDateFin);
        period->addWidget(named(new QLabel(imputations), QStringLiteral("lblFindPosteGL")));
        TxtFindPosteGL = named(new QLineEdit(imputations), QStringLiteral("TxtFindPosteGL"));
        period->addWidget(TxtFindPosteGL);
        period->addWidget(button(imputations, QStringLiteral("CmdResetImputations"),
                                 &ContactHistoryPanel::CmdResetImputations_Click));
        top->addLayout(period);
        top->addWidget(makeGrid(Lignes, imputations, QStringLiteral("gridLignes")), 1);
        top->addLayout(bottomRow(
            imputations, 0, 2,
            button(imputations, QStringLiteral("CmdList"), &ContactHistoryPanel::CmdList_Click),
            button(imputations, QStringLiteral("CmdChequeOrFactures"),
                   &ContactHistoryPanel::CmdChequeOrFactures_Click)));
    }
    // The labels and buttons were created without text, so the captions are written once every
    // widget exists.
    retranslate();
}

// Matches captions to widgets by object name. A name with no widget gives a null pointer, which
// both casts pass on as null, so it is skipped. Radio buttons and push buttons share the
// QAbstractButton case.
void ContactHistoryPanel::retranslate()
{
    const QString lang = s_.UiLanguage;
    for (const auto& [name, text] : HistoryCaptions()) {
        QWidget* w = form_->findChild<QWidget*>(name);
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(text.in(lang));
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(text.in(lang));
    }
}

// The null test allows a language change before build has made the grids.
void ContactHistoryPanel::Form_Language()
{
    retranslate();
    for (core::RecordsetModel* m : models_)
        if (m)
            m->retranslate();
}

// Sets the default period, from the start of the fiscal year to today, the first time only, so
// that returning to the window keeps the dates the user typed. Today is taken from the server and
// not from the workstation's clock. The flag is set last: if the server call throws, the next
// activation tries again.
void ContactHistoryPanel::firstActivation()
{
    if (activated_)
        return;
    const QString today = core::FormatDateSql(core::FieldValue(core::ServerNow(s_)));
    txtDateFin->setText(today);
    txtDateDebut->setText(core::FiscalYearStart(core::FieldValue(today)));
    activated_ = true;
}

// What the option buttons say now. This can differ from linesKind_, the kind of the lines in the
// grid, because choosing Other reads nothing by itself.
LineKind ContactHistoryPanel::kind() const
{
    if (OptionCheques->isChecked())
        return LineKind::Cheques;
    if (OptionFactures->isChecked())
        return LineKind::Invoices;
    if (OptionCommandes->isChecked())
        return LineKind::Orders;
    return LineKind::Other;
}

// ---- The panel's buttons ----

void ContactHistoryPanel::CmdListCheques_Click()
{
    // The list is read by contact number, so the card first gets the chance to save a new contact;
    // if saveIfNew answers false, nothing is read or shown. The invoice and order buttons follow
    // the same rule.
    if (card_.saveIfNew())
        ShowCheques();
}

void ContactHistoryPanel::CmdListFactures_Click()
{
    if (card_.saveIfNew())
        ShowFactures();
}

void ContactHistoryPanel::cmdListPO_Click()
{
    if (card_.saveIfNew())
        ShowCommandes();
}

// Goes from the lines back to the documents of the chosen kind. Other has no document list of its
// own, so the click does nothing.
void ContactHistoryPanel::CmdList_Click()
{
    switch (kind()) {
    case LineKind::Cheques:
        ShowCheques();
        break;
    case LineKind::Invoices:
        ShowFactures();
        break;
    case LineKind::Orders:
        ShowCommandes();
        break;
    case LineKind::Other:
        break;
    }
}

void ContactHistoryPanel::CmdSummary_Click()
{
    // Only hides the frames, which uncovers what lies under them; the rows and figures stay loaded
    // until the next read.
    for (Grid g : {Lignes, Cheques, Factures, Commandes})
        frames_[g]->hide();
}

void ContactHistoryPanel::CmdShowExpenses_Click()
{
    // Setting the option from code does not emit clicked, so the handler connected in build does
    // not run and the lines have to be asked for here. The explicit call therefore reads once, not
    // twice. The two methods below work the same way.
    OptionCheques->setChecked(true);
    ShowLignes();
}

void ContactHistoryPanel::CmdShowIncome_Click()
{
    OptionFactures->setChecked(true);
    ShowLignes();
}

void ContactHistoryPanel::cmdShowPOlines_Click()
{
    OptionCommandes->setChecked(true);
    ShowLignes();
}

// Follows the option now checked, and reads the callback from card_ at the moment of the click.
// Each one is tested first, since calling an empty std::function throws.
void ContactHistoryPanel::CmdChequeOrFactures_Click()
{
    switch (kind()) {
    case LineKind::Cheques:
        if (card_.newCheque)
            card_.newCheque();
        break;
    case LineKind::Invoices:
        if (card_.newInvoice)
            card_.newInvoice();
        break;
    case LineKind::Orders:
        if (card_.newOrder)
            card_.newOrder();
        break;
    case LineKind::Other:
        break;
    }
}

// Frames that are not in the hidden list keep their state and may stay visible underneath; raise
// is what puts the wanted one on top of them.
void ContactHistoryPanel::showFrame(QFrame* frame, std::initializer_list<QFrame*> hidden)
{
    for (QFrame* f : hidden)
        f->hide();
    frame->show();
    frame->raise();
}

// Searches inside the given frame, so the index has to be the one build used there. Whether the
// button shows is the card's decision, asked again at each showing.
void ContactHistoryPanel::showFollowUps(QFrame* frame, int index)
{
    if (auto* b = frame->findChild<QWidget*>(QStringLiteral("CmdSuivis(%1)").arg(index)))
        b->setVisible(card_.shown(QStringLiteral("CmdSuivis")));
}

// Expects the columns of grid g to be laid out already, which is why each caller runs its reset
// method first.
void ContactHistoryPanel::setFactureData(Grid g)
{
    // The three document grids share one recordset: the others no longer hold rows.
    for (Grid other : {Factures, Cheques, Commandes})
        if (other != g)
            models_[other]->clear();
    core::RecordsetModel* m = models_[g];
    // Drops the sort left by the previous list before the new rows arrive.
    m->setSort(core::GridSort());
    // The test is on columns, not rows: a result with columns and no rows is still loaded, while a
    // recordset without columns empties the grid.
    if (data_.FactureData.columnCount() > 0)
        m->setRecordset(data_.FactureData);
    else
        m->clear();
    m->applyTo(*views_[g]);
    views_[g]->clearSelection();
    // A freshly loaded list starts disarmed, whatever the state of the grid was before.
    armed_[g] = false;
}

// Replaces the last four characters of each label with a year, so the captions must end in four
// characters that may be lost. With 2024 as the current year, a label ending in 0000 ends in 2024
// afterwards, and both other labels end in 2023. Repeating it is harmless, as a year then
// overwrites a year.
void ContactHistoryPanel::writeYearLabels(const QString& current, const QString& previous,
                                          const QString& previous2)
{
    // Padded to four digits to match the four characters removed, and written without the group
    // separator a localised number could carry.
    const QString year = QStringLiteral("%1").arg(data_.currentYear, 4, 10, QLatin1Char('0'));
    const QString before = QStringLiteral("%1").arg(data_.currentYear - 1, 4, 10, QLatin1Char('0'));
    const std::pair<const QString*, QString> labels[] = {
        {&current, year}, {&previous, before}, {&previous2, before}};
    // The minimum covers a label shorter than four characters: an empty one simply becomes the
    // year.
    for (const auto& [name, y] : labels)
        if (auto* l = form_->findChild<QLabel*>(*name))
            l->setText(l->text().chopped(std::min<qsizetype>(4, l->text().size())) + y);
}

// ---- The four lists ----

void ContactHistoryPanel::ShowFactures()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The result is not needed here: after a failed read the recordset is empty and invoiceFigures
    // is absent, so the steps below clear the grid and blank the boxes by themselves.
    data_.ShowFactures(card_.contactNumber());
    gridFacturesReset();
    setFactureData(Factures);
    writeYearLabels(QStringLiteral("LblYearCurrent"), QStringLiteral("LblYearPrevious"),
                    QStringLiteral("LblYearPrevious2"));
    const auto& f = data_.invoiceFigures;
    auto put = [this](const QString& box, const std::optional<Money>& m) {
        if (auto* e = form_->findChild<QLineEdit*>(box))
            e->setText(shown(m));
    };
    // Picks one figure by member pointer, or nothing when the read failed, so that put blanks the
    // box instead of leaving the previous contact's amount in it.
    auto part = [&f](Money InvoiceFigures::*member) {
        return f ? std::optional<Money>((*f).*member) : std::nullopt;
    };
    put(QStringLiteral("txtTotalUnPrinted"), part(&InvoiceFigures::toBeIssued));
    put(QStringLiteral("TxtTotalInvoicedCurrent"), part(&InvoiceFigures::current));
    put(QStringLiteral("TxtTotalInvoicedPrevious"), part(&InvoiceFigures::previous));
    put(QStringLiteral("TxtTotalInvoicedPrevious2"), part(&InvoiceFigures::earlier));
    // The size of InvoiceFigures::buckets fixes this bound; box 5 is not a bucket and is filled
    // from totalDue below.
    for (int i = 0; i < 5; ++i)
        put(QStringLiteral("txt306090(%1)").arg(i),
            f ? std::optional<Money>(f->buckets[size_t(i)]) : std::nullopt);
    put(QStringLiteral("txt306090(5)"), f ? std::optional<Money>(f->totalDue()) : std::nullopt);
    // Handles the waiting events, repaints among them, before the frame comes forward. Other
    // handlers can run here, so the grid and the boxes are complete by this point.
    QCoreApplication::processEvents();
    showFrame(frames_[Factures], {frames_[Lignes], frames_[Cheques], frames_[Commandes]});
    showFollowUps(frames_[Factures], 3);
    const core::DecodedRights r =
        core::DecodeRights(s_.UserPermissions, s_.UserActivityCategories, s_.BranchContactType);
    // The receipt button needs both rights, accounting and invoices; either one alone leaves it as
    // it is.
    if (r.accounting && r.invoices)
        if (auto* pay = form_->findChild<QWidget*>(QStringLiteral("CmdEncaisser")))
            pay->show();
    QGuiApplication::restoreOverrideCursor();
}

void ContactHistoryPanel::ShowCheques()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Unlike the invoices, the frame comes forward before the read, and only the lines frame is
    // hidden. An invoice or order frame still open stays behind this one.
    showFrame(frames_[Cheques], {frames_[Lignes]});
    data_.ShowCheques(card_.contactNumber());
    gridChequesReset();
    setFactureData(Cheques);
    writeYearLabels(QStringLiteral("LblAnCurrent"), QStringLiteral("LblAnPrevious"),
                    QStringLiteral("LblAnPrevious2"));
    const auto& f = data_.chequeFigures;
    // Ties each box to its figure by member pointer, so a new total needs one more entry here and
    // a box of the same name in build.
    const std::pair<const char*, Money ChequeFigures::*> boxes[] = {
        {"txtAImprimer", &ChequeFigures::toBeIssued},
        {"txtAnnule", &ChequeFigures::cancelled},
        {"TxtCheckTotalCurrent", &ChequeFigures::current},
        {"TxtCheckTotalPrevious", &ChequeFigures::previous},
        {"TxtCheckTotalPrevious2", &ChequeFigures::earlier},
        {"TxtEnCirculation", &ChequeFigures::inCirculation},
        {"txtEncaisse", &ChequeFigures::cashed}};
    // Absent figures, after a failed read, blank every box in the table.
    for (const auto& [box, member] : boxes)
        if (auto* e = form_->findChild<QLineEdit*>(QString::fromLatin1(box)))
            e->setText(f ? ((*f).*member).toLocalText() : QString());
    showFollowUps(frames_[Cheques], 1);
    QGuiApplication::restoreOverrideCursor();
}

void ContactHistoryPanel::ShowCommandes()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    showFrame(frames_[Commandes], {frames_[Lignes]});
    // Orders have no totals, so the rows are all there is to load.
    data_.ShowCommandes(card_.contactNumber());
    gridCommandesReset();
    setFactureData(Commandes);
    showFollowUps(frames_[Commandes], 4);
    QGuiApplication::restoreOverrideCursor();
}

// Reads the lines for the checked option, the period and the filter, and is also what the option
// buttons call when clicked. The option states and captions are updated before the read, so they
// change even when a date is then refused; the grid, its layout and linesKind_ change only after
// the dates are accepted.
void ContactHistoryPanel::ShowLignes()
{
    const LineKind k = kind();
    // A kind of line can be chosen only if the card shows the button for the matching document
    // list.
    OptionCheques->setEnabled(card_.shown(QStringLiteral("CmdListCheques")));
    OptionFactures->setEnabled(card_.shown(QStringLiteral("CmdListFactures")));
    OptionCommandes->setEnabled(card_.shown(QStringLiteral("cmdListPO")));
    // Other is offered only to a user who may choose all three other kinds; a single one withheld
    // disables it.
    OptionOther->setEnabled(OptionCheques->isEnabled() && OptionFactures->isEnabled() &&
                            OptionCommandes->isEnabled());
    // The button for a new document follows the card's button of the same kind. For Other no
    // branch applies, and it keeps the visibility it had.
    auto* make = form_->findChild<QPushButton*>(QStringLiteral("CmdChequeOrFactures"));
    if (k == LineKind::Cheques)
        make->setVisible(card_.shown(QStringLiteral("CmdCheque")));
    else if (k == LineKind::Invoices)
        make->setVisible(card_.shown(QStringLiteral("CmdFacture")));
    else if (k == LineKind::Orders)
        make->setVisible(card_.shown(QStringLiteral("CmdCommandes")));
    views_[Lignes]->clearSelection();
    const QString lang = s_.UiLanguage;
    const LineKindTexts& t = LineTextsOf(k);
    form_->findChild<QLabel*>(QStringLiteral("lblFindPosteGL"))->setText(t.filter.in(lang));
    // With Other only the filter's caption changes; the period, list and new-document captions
    // stay those of the last specific kind.
    if (k != LineKind::Other) {
        form_->findChild<QLabel*>(QStringLiteral("LblMontrerDepenses"))->setText(t.dates.in(lang));
        form_->findChild<QPushButton*>(QStringLiteral("CmdList"))->setText(t.list.in(lang));
        make->setText(t.make.in(lang));
        views_[Lignes]->setToolTip(t.gridHint.in(lang));
    }
    const HistoryRead read = data_.ShowLignes(card_.contactNumber(), k, TxtFindPosteGL->text(),
                                              txtDateDebut->text(), txtDateFin->text());
    // This return comes before the wait cursor is set, so there is no cursor to restore. The old
    // rows stay in the grid under their own columns, since LignesData and linesKind_ are
    // untouched.
    if (read == HistoryRead::BadDate) {
        // Refused as typed, with the forms it reads; the box keeps the focus to be corrected.
        QLineEdit* bad = data_.badBound == 0 ? txtDateDebut : txtDateFin;
        core::RefuseField(bad, core::DateRefusal(s_.MsgInvalidDate, bad->text(), s_.isFrench()));
        return;
    }
    // Writes back the bounds as the read used them, so that a date typed in part appears completed
    // and the period shown is the one the rows belong to.
    txtDateDebut->setText(data_.fromBound);
    txtDateFin->setText(data_.toBound);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Must be set before gridLignesReset, which takes its columns from it and not from the option
    // buttons.
    linesKind_ = k;
    gridLignesReset();
    core::RecordsetModel* m = models_[Lignes];
    // Clears the former sort first: its key may belong to a column the new layout does not have.
    // The default sort is set only once the rows are loaded.
    m->setSort(core::GridSort());
    if (read == HistoryRead::Read)
        m->setRecordset(data_.LignesData);
    else
        m->clear();
    // SortField and SortDirection repeat what the model is told below, where true stands for
    // descending; the two must agree. EffectiveDate is a usable key for every kind, as all four
    // column sequences contain it.
    SortField = QStringLiteral("EffectiveDate");
    SortDirection = QStringLiteral("DESC");
    m->setSort(core::GridSort({core::GridSort::Key{SortField, true}}));
    m->applyTo(*views_[Lignes]);
    armed_[Lignes] = false;
    QCoreApplication::processEvents();
    QGuiApplication::restoreOverrideCursor();
    // Hides the three document frames, so the lines are the only list left showing.
    showFrame(frames_[Lignes], {frames_[Cheques], frames_[Factures], frames_[Commandes]});
    showFollowUps(frames_[Lignes], 2);
}

// ---- Grid layouts ----

void ContactHistoryPanel::gridFacturesReset()
{
    // Rows of another layout cannot stay under the new columns.
    models_[Factures]->clear();
    // Only the branch settings of the scope matter for a layout, so the contact number is left
    // empty.
    const HistoryScope scope = HistoryScope::of(s_, QString());
    QList<ColumnSpec> specs{
        centred("Trx_Date", {"Date de la Facture", "Invoice Date"}, 930, ColumnFormat::Date),
        centred("Trx_Number", {"No. de la Facture", "Invoice Number"}, 840),
        statusColumn(930, StatusList::Invoices, s_.isEnglish()),
        centred("Trx_Cashed_Date", {"Date Encaissé", "Date Paid"}, 990, ColumnFormat::Date),
        moneyColumn("Invoice_Total", {"Montant Facturé", "Amount Invoiced"}, 960, local)};
    // The branch column takes the place of the amount paid, so the grid has the same number of
    // columns with or without branches.
    if (scope.branches)
        specs << branchColumn(scope, 960);
    else
        specs << moneyColumn("Trx_Amount", {"Montant Encaissé", "Amount Paid"}, 960, local);
    // The balance due shows in the cells of a column whose own value is never shown.
    ColumnSpec due = leftColumn("DataOwner", {"Solde à Recevoir", "   Amount    Due"}, 960);
    // The cell function replaces the column's own value with BalanceDue of the whole row, so
    // DataOwner serves only as a place to hang it on.
    due.alignment = kRight;
    due.cellText = [](const RowReader& r) { return BalanceDue(r).toLocalText(); };
    specs << due;
    models_[Factures]->setColumnSpecs(specs);
    // The style belongs to the rows, so a negative invoice is tinted across all its columns.
    models_[Factures]->setRowStyle(paleRedWhenNegative);
}

void ContactHistoryPanel::gridChequesReset()
{
    models_[Cheques]->clear();
    const HistoryScope scope = HistoryScope::of(s_, QString());
    QList<ColumnSpec> specs{
        centred("Trx_Date", {"Date du Chèque", "Check Date"}, 990, ColumnFormat::Date),
        centred("Trx_Number", {"No. du Chèque", "Check Number"}, 1080),
        statusColumn(1140, StatusList::Cheques, s_.isEnglish()),
        // Nothing for a zero amount.
        moneyColumn("Invoice_Total", {"Montant du Chèque", "Check Amount"}, 900,
                    [](Money m) { return m.isZero() ? QString() : m.toLocalText(); }),
        centred("Trx_Cashed_Date", {"Date Encaissé ou Annulé", "Date Cashed or Cancelled"}, 900,
                ColumnFormat::Date)};
    // Here the branch is an extra column and replaces nothing.
    if (scope.branches)
        specs << branchColumn(scope, 990);
    specs << leftColumn("Reason", {"Remarque sur le Chèque", "Remark on the Check"}, 300);
    models_[Cheques]->setColumnSpecs(specs);
    models_[Cheques]->setRowStyle(paleRedWhenNegative);
}

void ContactHistoryPanel::gridCommandesReset()
{
    models_[Commandes]->clear();
    const HistoryScope scope = HistoryScope::of(s_, QString());
    QList<ColumnSpec> specs{
        centred("Trx_Date", {"Date Commande", "PO Date"}, 990, ColumnFormat::Date),
        centred("Transaction_Number", {"Numéro Commande", "PO Number"}, 990),
        centred("Status", {"Statut", "Status"}, 840),
        moneyColumn(
            "Invoice_Total", {"Montant", "Amount"}, 900,
            [](Money m) { return m.toLocalText() + QLatin1Char(' '); }, kCentre),
        leftColumn("Requisition_By", {"Demandeur", "Requested By"}, 1260),
        leftColumn("Ordered_By", {"Acheteur", "Buyer"}, 1260)};
    if (scope.branches)
        specs << branchColumn(scope, 990);
    specs << leftColumn("ContactPerson", {"Représentant", "Contact Person"}, 1260);
    // The telephone is shown only when there is no branch column, which keeps the number of
    // columns the same in both cases.
    if (!scope.branches)
        specs << leftColumn("Phone", {"Téléphone", "Phone"}, 1080);
    models_[Commandes]->setColumnSpecs(specs);
}

// Works in two steps: a list of column names in the order of the kind, then a lookup that turns
// each name into its spec. A column common to several kinds is thus defined once, with its caption
// or width varying by kind where needed.
void ContactHistoryPanel::gridLignesReset()
{
    // Rows of another layout cannot stay under the new columns.
    models_[Lignes]->clear();
    const HistoryScope scope = HistoryScope::of(s_, QString());
    const LineKind k = linesKind_;
    const bool english = s_.isEnglish();
    const bool cheques = k == LineKind::Cheques;
    // Every name used in a sequence needs its own test here. One without a test falls through to
    // the last return and appears as a second GLAccountName column.
    auto column = [&](const QString& name) -> ColumnSpec {
        if (name == QLatin1String("EffectiveDate"))
            return centred("EffectiveDate",
                           cheques ? BilingualText{"Date de la Dépense", "Expense Date"}
                                   : BilingualText{"Date", "Date"},
                           cheques ? 990 : 1040, ColumnFormat::Date);
        if (name == QLatin1String("Trx_Number"))
            return centred("Trx_Number", {"Numéro", "Number"}, 1020);
        if (name == QLatin1String("Status")) {
            ColumnSpec c = centred("Status", {"Statut", "Status"}, 1110);
            // Payment lines and English words for the cheque and invoice kinds only.
            if (english && (k == LineKind::Cheques || k == LineKind::Invoices))
                c.cellText = [k](const RowReader& r) {
                    // Rev decides before the status does: a row with -1 reads Payment whatever its
                    // stored word, and the others are translated from the list for their kind.
                    if (r.integer(QStringLiteral("Rev")) == -1)
                        return QStringLiteral("Payment");
                    return EnglishStatus(r.text(QStringLiteral("Status")),
                                         k == LineKind::Cheques ? StatusList::ChequeLines
                                                                : StatusList::InvoiceLines);
                };
            return c;
        }
        if (name == QLatin1String("Qty_Ordered")) {
            ColumnSpec c = leftColumn("Qty_Ordered", {"Commandé", "Commandé"}, 990);
            c.alignment = kRight;
            return c;
        }
        // The two zeros are text added after the formatted amount, not further digits of the
        // value: a price formatted as 12.34 appears as 12.3400 followed by a blank.
        if (name == QLatin1String("UnitPrice"))
            return moneyColumn("UnitPrice", {"Prix Unitaire", "Prix Unitaire"}, 1200,
                               [](Money m) { return m.toLocalText() + QStringLiteral("00 "); });
        if (name == QLatin1String("CreditAmount"))
            return moneyColumn("CreditAmount", {"Montant Facturé", "Invoice Amount"}, 990, local);
        // One stored column with three meanings, told apart by the caption: expense for cheques,
        // payment for invoices, plain amount otherwise.
        if (name == QLatin1String("DebitAmount"))
            return moneyColumn(
                "DebitAmount",
                k == LineKind::Cheques    ? BilingualText{"Montant Dépensé", "Expense Amount"}
                : k == LineKind::Invoices ? BilingualText{"Montant Encaissé", "  Amount   Paid"}
                                          : BilingualText{"Montant", "Amount"},
                990, local);
        if (name == QLatin1String("Succursale"))
            return branchColumn(scope, 960);
        if (name == QLatin1String("Item_Number"))
            return centred("Item_Number", {"No. d'Item", "No. d'Item"}, 1200);
        if (name == QLatin1String("Description1"))
            return leftColumn("Description1", {"Description", "Description"}, 1200);
        if (name == QLatin1String("Reference"))
            return centred("Reference", {"No. de Référence", "Reference Number"}, 1200);
        // The fallback for a name not matched above, which among the present sequences is
        // GLAccountName alone.
        return leftColumn("GLAccountName", {"Nom du Poste GL", "GL Account Name"}, 300);
    };
    // The order of the names is the order of the columns on screen. Succursale is listed for each
    // kind and taken out afterwards for a team without branches, so the sequences need no second
    // version.
    QStringList sequence;
    switch (k) {
    case LineKind::Cheques:
        sequence = {"Trx_Number", "Status",    "DebitAmount",  "EffectiveDate",
                    "Succursale", "Reference", "GLAccountName"};
        break;
    case LineKind::Invoices:
        sequence = {"EffectiveDate", "Trx_Number", "Status",    "CreditAmount",
                    "DebitAmount",   "Succursale", "Reference", "GLAccountName"};
        break;
    case LineKind::Orders:
        sequence = {"EffectiveDate", "Trx_Number", "Status",      "Qty_Ordered",
                    "UnitPrice",     "Succursale", "Item_Number", "Description1"};
        break;
    case LineKind::Other:
        sequence = {"EffectiveDate", "Trx_Number", "Status",       "DebitAmount",
                    "Succursale",    "Reference",  "GLAccountName"};
        break;
    }
    if (!scope.branches)
        sequence.removeAll(QStringLiteral("Succursale"));
    QList<ColumnSpec> specs;
    for (const QString& name : sequence)
        specs << column(name);
    models_[Lignes]->setColumnSpecs(specs);
}

// ---- Grid events ----

} // namespace quorvane::contacts
