#include "personnel/groupings/groupings_section.h"

#include "core/ui/field_keys.h"
#include "core/ui/number_field.h"
#include "core/ui/recordset_model.h"
#include "core/values/session_state.h"
#include "personnel/form_hr_texts.h"
#include "personnel/further_sections_texts.h"
#include "personnel/section_grid.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace quorvane::personnel
{

GroupingsSection::GroupingsSection(QWidget* parent) : QFrame(parent), logic_(core::Session(), *this)
{
    setObjectName(QStringLiteral("FrameGroupings"));
    const QString lang = core::Session().UiLanguage;
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    QList<core::ColumnSpec> specs = {
        SectionColumn("GroupNumber", texts::kNumberHeading, 1350, Qt::AlignCenter),
        SectionColumn("MemberStatusCode", texts::kCode, 1050, Qt::AlignCenter),
        SectionColumn("Quantity", texts::kQuantity, 1050, Qt::AlignCenter),
        SectionColumn("GroupName", texts::kGroupName, 1500, Qt::AlignLeft | Qt::AlignVCenter)};
    specs[2].cellText = [this](const core::RowReader& r) { return logic_.quantityCell(r.row()); };
    const SectionGrid grid =
        MakeSectionGrid(QStringLiteral("gridGroupings"), specs,
                        {[this] { logic_.gridClicked(); }, [this] { logic_.headingClicked(); },
                         [this](int row, const QString&) { logic_.rowChanged(row); }},
                        &syncing_);
    gridGroupings = grid.view;
    model_ = grid.model;
    v->addWidget(gridGroupings, 1);
    wait_ = MakePleaseWaitLabel();
    v->addWidget(wait_);

    auto* row = new QHBoxLayout;
    lblStatusCode = new QLabel(texts::kCode.in(lang));
    lblStatusCode->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtStatusCode = new QLineEdit;
    txtStatusCode->setObjectName(QString::fromLatin1(GroupingsSectionLogic::kStatusBox));
    txtQuantity = new QLineEdit;
    txtQuantity->setObjectName(QString::fromLatin1(GroupingsSectionLogic::kQuantityBox));
    lblQuantity = new QLabel(texts::kQuantity.in(lang));
    cmdSaveGroupings = new QPushButton(texts::kSaveGroupings.in(lang));
    cmdSaveGroupings->setObjectName(QStringLiteral("cmdSaveGroupings"));
    for (QLineEdit* e : {txtStatusCode, txtQuantity}) {
        e->setMaxLength(50);
        e->setAlignment(Qt::AlignCenter);
        e->installEventFilter(this);
        const QString control = e->objectName();
        connect(e, &QLineEdit::textChanged, this, [this, control](const QString& text) {
            if (!syncing_)
                logic_.boxEdited(control, text);
        });
    }
    row->addWidget(lblStatusCode);
    row->addWidget(txtStatusCode);
    row->addWidget(txtQuantity);
    row->addWidget(lblQuantity);
    row->addStretch(1);
    row->addWidget(cmdSaveGroupings);
    v->addLayout(row);
    for (QWidget* w : std::initializer_list<QWidget*>{lblStatusCode, txtStatusCode, txtQuantity,
                                                      lblQuantity, cmdSaveGroupings})
        w->hide();
    connect(cmdSaveGroupings, &QPushButton::clicked, this,
            [this] { logic_.cmdSaveGroupings_Click(); });
}

QLineEdit* GroupingsSection::boxOf(const QString& control) const
{
    return control == QLatin1String(GroupingsSectionLogic::kStatusBox) ? txtStatusCode
                                                                       : txtQuantity;
}

bool GroupingsSection::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == txtStatusCode || watched == txtQuantity)) {
        const QString control = watched->objectName();
        if (core::SavedValueKeys(static_cast<QWidget*>(watched), event,
                                 [this, &control] { logic_.escape(control); }))
            return true;
        // A quantity that is not a number, or too large to keep, is refused, not rewritten.
        if (event->type() == QEvent::FocusOut && watched == txtQuantity &&
            core::KeepHeldAmount(txtQuantity))
            logic_.quantityLeft();
    }
    return QFrame::eventFilter(watched, event);
}

void GroupingsSection::showGroupingRows(const core::Recordset& rows)
{
    syncing_ = true;
    model_->setRecordset(rows);
    syncing_ = false;
}

void GroupingsSection::setCurrentGroupingRow(int row)
{
    syncing_ = true;
    gridGroupings->setCurrentIndex(model_->index(row, 0));
    gridGroupings->selectRow(row);
    syncing_ = false;
}

void GroupingsSection::showEditors()
{
    for (QWidget* w : std::initializer_list<QWidget*>{lblStatusCode, txtStatusCode, txtQuantity,
                                                      lblQuantity, cmdSaveGroupings})
        w->show();
}

void GroupingsSection::showBox(const QString& control, const QString& text)
{
    syncing_ = true;
    boxOf(control)->setText(text);
    syncing_ = false;
}

void GroupingsSection::showBoxRed(const QString& control, bool red)
{
    QLineEdit* e = boxOf(control);
    QPalette p = e->palette();
    p.setColor(QPalette::Text, red ? QColor(255, 0, 0) : QColor(0, 0, 0));
    e->setPalette(p);
}

void GroupingsSection::setBusy(bool busy)
{
    ShowSectionBusy(gridGroupings, wait_, busy);
}

} // namespace quorvane::personnel
