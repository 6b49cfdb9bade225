#include "groupings/groupings_form.h"

#include "contacts/contacts_session.h"
#include "core/ui/recordset_model.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "groupings/grouping_fields.h"
#include "groupings/groupings_form_texts.h"
#include "groupings/new_grouping_form.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolTip>

namespace quorvane::groupings
{

namespace
{
const char* const kSavedValue = "SavedValueTag";

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

QString lang()
{
    return core::Session().UiLanguage;
}

void setSaved(QLineEdit* box, const QString& value)
{
    box->setProperty(kSavedValue, value);
    box->setText(value);
    box->setStyleSheet(QString());
}
} // namespace

GroupingsForm::GroupingsForm(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QStringLiteral("Groupings"), host, parent), store_(core::Session())
{
    setObjectName(QStringLiteral("GroupingsForm"));
    logic_ = std::make_unique<GroupingsFormLogic>(core::Session(), store_,
                                                  static_cast<GroupingsScreen&>(*this));
    buildControls();
}

GroupingsForm::~GroupingsForm() = default;

void GroupingsForm::buildControls()
{
    const bool fr = core::Session().isFrench();
    auto* grid = new QGridLayout(this);
    CheckRegroupements = new QCheckBox(fr ? QStringLiteral("Inclure les groupes contenant")
                                          : QStringLiteral("Include groups containing"));
    OptionAllGroups = new QRadioButton(fr ? QStringLiteral("tous") : QStringLiteral("All"));
    OptionAnyGroups =
        new QRadioButton(fr ? QStringLiteral("n'importe quel") : QStringLiteral("Any"));
    OptionAnyGroups->setChecked(true);
    OptionAllGroups->hide();
    OptionAnyGroups->hide();
    txtRegroupements = new QLineEdit;
    txtRegroupements->setAlignment(Qt::AlignCenter);
    txtRegroupements->installEventFilter(this);
    cmdFind = new QPushButton(QStringLiteral("?"));
    cmdFind->hide();
    gridGroups = new QTableWidget(0, 3);
    gridGroups->setObjectName(QStringLiteral("gridGroups"));
    gridGroups->setHorizontalHeaderLabels(fr ? QStringList{"Date", QStringLiteral("Numéro"), "Nom"}
                                             : QStringList{"Date", "Number", "Name"});
    gridGroups->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridGroups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridGroups->verticalHeader()->hide();
    TxtGroupNumber = new QLineEdit;
    TxtGroupNumber->setObjectName(QStringLiteral("TxtGroupNumber"));
    TxtGroupNumber->setReadOnly(true);
    TxtGroupName = new QLineEdit;
    TxtGroupName->setObjectName(QStringLiteral("TxtGroupName"));
    TxtGroupName->setMaxLength(100);
    TxtComment = new QLineEdit;
    TxtComment->setObjectName(QStringLiteral("TxtComment"));
    TxtComment->setMaxLength(249);
    txtEndDate = new QLineEdit;
    txtEndDate->setObjectName(QStringLiteral("txtEndDate"));
    TxtMontant = new QLineEdit;
    TxtMontant->setObjectName(QStringLiteral("TxtMontant"));
    TxtMontant->setMaxLength(50);
    for (QLineEdit* b : {TxtGroupName, TxtComment, txtEndDate, TxtMontant}) {
        b->installEventFilter(this);
        connect(b, &QLineEdit::textChanged, this, [this, b] { markChanged(b); });
    }
    CmdNewActivity = new QPushButton(fr ? QStringLiteral("Ajouter") : QStringLiteral("Add"));
    CmdNewActivity->setObjectName(QStringLiteral("CmdNewActivity"));
    CmdSave = new QPushButton(fr ? QStringLiteral("Mémoriser") : QStringLiteral("Save"));
    CmdSave->setObjectName(QStringLiteral("CmdSave"));
    FrameParticipants = new QLabel;
    gridParticipants = new QTableView;
    gridParticipants->setObjectName(QStringLiteral("gridParticipants"));
    members_ = new core::RecordsetModel(core::Session(), this);
    QList<core::ColumnSpec> specs;
    specs.append({QStringLiteral("ContactType"),
                  {QStringLiteral("Type de Contact"), QStringLiteral("Contact Type")},
                  1290});
    specs.append(
        {QStringLiteral("StatusCode"), {QStringLiteral("Code"), QStringLiteral("Code")}, 1050});
    specs.append({QStringLiteral("Quantity"),
                  {QStringLiteral("Quantité"), QStringLiteral("Quantity")},
                  810});
    specs.append(
        {QStringLiteral("ContactName"), {QStringLiteral("Nom"), QStringLiteral("Name")}, 1500});
    members_->setColumnSpecs(specs);
    gridParticipants->setModel(members_);
    lblQuantityTotal = new QLabel;
    lblQuantityTotal->setObjectName(QStringLiteral("lblQuantityTotal"));
    lblQuantityTotal->setAlignment(Qt::AlignRight);
    cmdAddContact = new QPushButton(fr ? QStringLiteral("&Ajouter un Membre")
                                       : QStringLiteral("&Add a Member"));
    cmdAddContact->setObjectName(QStringLiteral("cmdAddContact"));
    cmdAddContact->installEventFilter(this);
    cmdEraseContact = new QPushButton(fr ? QStringLiteral("&Enlever ce Membre")
                                         : QStringLiteral("&Remove this Member"));
    cmdEraseContact->setObjectName(QStringLiteral("cmdEraseContact"));
    cmdEraseContact->setEnabled(false);

    grid->addWidget(CheckRegroupements, 0, 0);
    grid->addWidget(OptionAllGroups, 0, 1);
    grid->addWidget(OptionAnyGroups, 0, 2);
    grid->addWidget(txtRegroupements, 1, 0, 1, 2);
    grid->addWidget(cmdFind, 1, 2);
    grid->addWidget(gridGroups, 2, 0, 1, 3);
    grid->addWidget(TxtGroupNumber, 3, 0);
    grid->addWidget(TxtGroupName, 3, 1, 1, 2);
    grid->addWidget(txtEndDate, 4, 0);
    grid->addWidget(TxtMontant, 4, 1);
    grid->addWidget(TxtComment, 5, 0, 1, 3);
    grid->addWidget(CmdNewActivity, 6, 0);
    grid->addWidget(CmdSave, 6, 1);
    grid->addWidget(FrameParticipants, 0, 3, 1, 2);
    grid->addWidget(gridParticipants, 1, 3, 5, 2);
    grid->addWidget(lblQuantityTotal, 6, 3, 1, 2);
    grid->addWidget(cmdAddContact, 7, 3);
    grid->addWidget(cmdEraseContact, 7, 4);

    connect(txtRegroupements, &QLineEdit::textChanged, this, [this, fr] {
        const bool words = core::TrimBlanks(txtRegroupements->text()).contains(QLatin1Char(' '));
        OptionAllGroups->setVisible(words);
        OptionAnyGroups->setVisible(words);
        CheckRegroupements->setText(
            words ? (fr ? "Inclure" : "Include")
                  : (fr ? "Inclure les groupes contenant" : "Include groups containing"));
    });
    connect(CheckRegroupements, &QCheckBox::clicked, this, [this] {
        if (!core::TrimBlanks(txtRegroupements->text()).isEmpty())
            refilter();
        cmdFind->setVisible(CheckRegroupements->isChecked());
    });
    connect(cmdFind, &QPushButton::clicked, this, &GroupingsForm::refilter);
    connect(OptionAllGroups, &QRadioButton::clicked, this, &GroupingsForm::refilter);
    connect(OptionAnyGroups, &QRadioButton::clicked, this, &GroupingsForm::refilter);
    // A click marks; the row change that follows shows the row. The window's own moves show
    // nothing.
    connect(gridGroups, &QTableWidget::pressed, this, [this] { rowClickPending_ = true; });
    connect(gridGroups, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (filling_ || !rowClickPending_)
            return;
        rowClickPending_ = false;
        logic_->showRow(row);
    });
    connect(gridGroups, &QTableWidget::clicked, this, [this](const QModelIndex& i) {
        if (rowClickPending_) {
            rowClickPending_ = false;
            logic_->showRow(i.row());
        }
    });
    connect(gridGroups->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        logic_->sortBy(c == 0   ? SortColumn::Date
                       : c == 1 ? SortColumn::Number
                                : SortColumn::Name,
                       true);
    });
    connect(CmdNewActivity, &QPushButton::clicked, this, [this] { logic_->newGrouping(); });
    connect(CmdSave, &QPushButton::clicked, this, [this] { logic_->save(); });
    connect(cmdAddContact, &QPushButton::clicked, this, &GroupingsForm::addContact);
    connect(cmdEraseContact, &QPushButton::clicked, this, &GroupingsForm::eraseContact);
    connect(gridParticipants, &QTableView::clicked, this,
            [this] { cmdEraseContact->setEnabled(true); });
}

void GroupingsForm::Form_Load()
{
    setWindowTitle(texts::kCaption.in(lang()) + core::Session().CurrentTeam);
    resize(11220 / 15, 5490 / 15);
    // A user who may not bill time sees neither the date nor the quantity.
    const bool bills = core::Session().UserPermissions.left(1) != QLatin1String("1");
    txtEndDate->setVisible(bills);
    TxtMontant->setVisible(bills);
}

void GroupingsForm::Form_Activate()
{
    if (activated_)
        return;
    activated_ = true;
    logic_->firstActivation(today());
}

void GroupingsForm::refilter()
{
    logic_->setWordsFilter(
        {CheckRegroupements->isChecked(), OptionAllGroups->isChecked(), txtRegroupements->text()});
    logic_->displayGroupData();
    logic_->displayFirstActivity(today());
}

void GroupingsForm::markChanged(QLineEdit* box)
{
    const bool changed = box->text() != box->property(kSavedValue).toString();
    box->setStyleSheet(changed ? QStringLiteral("color: rgb(255, 0, 0)") : QString());
}

bool GroupingsForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmdAddContact && event->type() == QEvent::ToolTip) {
        const auto& hand = core::Session().moduleState<contacts::ContactsSession>();
        const bool fr = core::Session().isFrench();
        cmdAddContact->setToolTip(
            hand.LastContactNumber.isEmpty()
                ? (fr ? QStringLiteral(" Veuillez afficher la fiche du Membre à ajouter, puis "
                                       "essayez à nouveau. ")
                      : QStringLiteral(" Please display the contact card of the Member to be "
                                       "added, then try again. "))
                : (fr ? QStringLiteral(" Ajouter le Membre '") : QStringLiteral(" Add Member '")) +
                      hand.LastContactName + QStringLiteral("' "));
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == txtRegroupements && enter) {
            if (CheckRegroupements->isChecked())
                refilter();
            return true;
        }
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && watched != txtRegroupements) {
            if (key->key() == Qt::Key_Escape) {
                box->setText(box->property(kSavedValue).toString());
                return true;
            }
            if (enter) {
                focusNextChild();
                return true;
            }
        }
    }
    if (event->type() == QEvent::FocusOut) {
        if (watched == TxtMontant)
            TxtMontant->setText(
                QuantityOnLeaving(TxtMontant->text(), QLocale().decimalPoint().at(0)));
        if (watched == txtEndDate) {
            const DateOnLeaving d = EndDateOnLeaving(txtEndDate->text(), QDate::currentDate());
            if (!d.valid) {
                txtEndDate->clear();
                core::ShowMessage(core::BilingualMessage(QStringLiteral("Date invalide."),
                                                         QStringLiteral("Invalid date.")),
                                  core::MsgIcon::Critical);
            } else {
                txtEndDate->setText(d.text);
            }
        }
    }
    return core::ModuleWindow::eventFilter(watched, event);
}

GroupingRecord GroupingsForm::record() const
{
    return {TxtGroupNumber->text(), TxtGroupName->text(), TxtComment->text(), TxtMontant->text(),
            txtEndDate->text()};
}

void GroupingsForm::showRecord(const GroupingRecord& r)
{
    setSaved(TxtGroupNumber, r.number);
    setSaved(TxtGroupName, r.name);
    setSaved(TxtComment, r.comment);
    setSaved(TxtMontant, r.quantity);
    setSaved(txtEndDate, r.endDate);
    FrameParticipants->show();
    gridParticipants->show();
}

void GroupingsForm::showNewRecord(const QString& number, const QString& name)
{
    for (QLineEdit* b : {TxtGroupName, TxtComment, TxtMontant, txtEndDate})
        setSaved(b, QString());
    setSaved(TxtGroupNumber, number);
    TxtGroupName->setText(name); // red: not saved yet
    FrameParticipants->hide();
    gridParticipants->hide();
}

void GroupingsForm::resetToBlack()
{
    for (QLineEdit* b : {TxtGroupName, TxtComment, TxtMontant, txtEndDate})
        setSaved(b, b->text());
}

void GroupingsForm::showList(const QList<GroupingRow>& rows, SortColumn column, bool descending)
{
    filling_ = true;
    gridGroups->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        gridGroups->setItem(i, 0, new QTableWidgetItem(rows[i].shownEndDate));
        gridGroups->setItem(i, 1, new QTableWidgetItem(rows[i].number));
        gridGroups->setItem(i, 2, new QTableWidgetItem(rows[i].name));
    }
    const int sorted = column == SortColumn::Date ? 0 : column == SortColumn::Number ? 1 : 2;
    for (int c = 0; c < 3; ++c) {
        QTableWidgetItem* h = gridGroups->horizontalHeaderItem(c);
        if (h)
            h->setForeground(c != sorted || rows.isEmpty()
                                 ? QColor(0, 0, 0)
                                 : (descending ? QColor(0, 0, 255) : QColor(255, 0, 0)));
    }
    filling_ = false;
    rowClickPending_ = false;
}

void GroupingsForm::setCurrentRow(int row)
{
    filling_ = true;
    if (row < 0)
        gridGroups->clearSelection();
    else
        gridGroups->selectRow(row);
    filling_ = false;
}

void GroupingsForm::showMembers(const core::Recordset& m, const QString& total,
                                const QString& caption)
{
    members_->setRecordset(m);
    lblQuantityTotal->setText(total);
    FrameParticipants->setText(caption);
    cmdEraseContact->setEnabled(false);
}

void GroupingsForm::setAddPending(bool pending)
{
    CmdNewActivity->setStyleSheet(pending ? QStringLiteral("color: rgb(255, 0, 0)") : QString());
}

bool GroupingsForm::askNewGrouping(QString& number, QString& name)
{
    const bool accepted = AskNewGrouping(this, number, name);
    core::Session().CurrentWindowName = QStringLiteral("Groupings");
    return accepted;
}

void GroupingsForm::addContact()
{
    const auto& hand = core::Session().moduleState<contacts::ContactsSession>();
    logic_->addMember(hand.LastContactNumber, hand.LastContactName);
}

void GroupingsForm::eraseContact()
{
    const int row = gridParticipants->currentIndex().row();
    const core::Recordset& m = logic_->members();
    if (row < 0 || row >= m.rowCount())
        return;
    // The member's number as the card builds it: team, type and number.
    const QString number = core::Session().CurrentTeam + QLatin1Char(' ') +
                           m.value(row, QStringLiteral("ContactType")).toText() + QLatin1Char(' ') +
                           m.value(row, QStringLiteral("Numero")).toText();
    logic_->removeMembers({number});
}

} // namespace quorvane::groupings
