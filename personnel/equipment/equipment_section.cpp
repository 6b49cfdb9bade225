/*
 * Builds the equipment section's widgets and passes what the user does to EquipmentSectionLogic,
 * which answers through the EquipmentScreen overrides defined here. Text edits arrive by signal,
 * keys, focus changes and double clicks by one event filter, and grid actions by callbacks given
 * to MakeSectionGrid. While the code itself fills a box or the grid, syncing_ is raised so that
 * the change does not come back to the logic as a user's edit. Widgets and logic share one set of
 * names: a box's object name is the logic's constant for it.
 */
#include "personnel/equipment/equipment_section.h"

#include "core/ui/field_keys.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/values/session_state.h"
#include "personnel/form_hr_texts.h"
#include "personnel/further_sections_texts.h"
#include "personnel/section_grid.h"
#include "shared_windows/calendar/form_calendar.h"
#include "shared_windows/reports/savoir_form.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace quorvane::personnel
{

using L = EquipmentSectionLogic;

EquipmentSection::EquipmentSection(core::WindowHost& host, QWidget* parent)
    : QFrame(parent), host_(host), logic_(core::Session(), *this)
{
    setObjectName(QStringLiteral("FrameAssets"));
    const QString lang = core::Session().UiLanguage;
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    QList<core::ColumnSpec> specs = {
        SectionColumn("AssetNumber", texts::kAssetNumber, 1800, Qt::AlignLeft | Qt::AlignVCenter),
        SectionColumn("WarrantyEndDate", texts::kWarrantyHeading, 1200, Qt::AlignCenter),
        SectionColumn("AssetName", texts::kAssetNameHeading, 1200,
                      Qt::AlignLeft | Qt::AlignVCenter)};
    // Index 1 is the warranty column of the list above and has to follow it if the columns are
    // reordered. The cell goes through the same function as the box, so both show a date alike.
    specs[1].cellText = [](const core::RowReader& r) {
        return L::warrantyCell(r.value(QStringLiteral("WarrantyEndDate")));
    };
    // The logic loads a row on a cell change only while it is armed: a click in the grid arms it
    // and a heading click disarms it, so moving the current cell does not by itself fill the
    // boxes.
    const SectionGrid grid =
        MakeSectionGrid(QStringLiteral("gridAssets"), specs,
                        {[this] { logic_.gridClicked(); }, [this] { logic_.headingClicked(); },
                         [this](int row, const QString&) { logic_.cellChanged(row); }},
                        &syncing_);
    gridAssets = grid.view;
    model_ = grid.model;
    v->addWidget(gridAssets, 1);
    wait_ = MakePleaseWaitLabel();
    v->addWidget(wait_);

    auto* editor = new QGridLayout;
    // Places the boxes on a grid three columns wide: number and name (1 + 2 columns), then three
    // single boxes, then the link across all three. The limit is applied to the line edits only;
    // the description's 499 stands again in its own handler, so the two change together.
    const struct {
        const char* control;
        const core::BilingualText& label;
        int limit;
        int row;
        int column;
        int rowSpan;
        int columnSpan;
    } fields[] = {
        {L::kAssetNumber, texts::kAssetNumber, 50, 0, 0, 1, 1},
        {L::kAssetName, texts::kItemName, 100, 0, 1, 1, 2},
        {L::kSerialNumber, texts::kSerialNumber, 50, 1, 0, 1, 1},
        {L::kWarranty, texts::kWarrantyEnd, 10, 1, 1, 1, 1},
        {L::kDescription, texts::kItemDescription, 499, 1, 2, 1, 1},
        {L::kUrl, texts::kAssetUrl, 260, 2, 0, 1, 3},
    };
    for (const auto& f : fields) {
        const QString control = QString::fromLatin1(f.control);
        auto* cell = new QWidget;
        auto* cv = new QVBoxLayout(cell);
        cv->setContentsMargins(0, 0, 0, 0);
        cv->setSpacing(1);
        cv->addWidget(new QLabel(f.label.in(lang)));
        QWidget* w = nullptr;
        if (control == QLatin1String(L::kDescription)) {
            auto* p = new QPlainTextEdit;
            // Without this, Tab would type a tab character instead of moving to the next box.
            p->setTabChangesFocus(true);
            p->setMaximumHeight(p->fontMetrics().lineSpacing() * 4);
            // QPlainTextEdit has no maximum length, so the text is cut after the change. A paste
            // that makes 600 characters is cut to 499 and written back with syncing_ raised, so
            // the nested textChanged returns at once and the logic hears of the edit once, already
            // cut. The cursor is moved because setPlainText puts it at the start.
            connect(p, &QPlainTextEdit::textChanged, this, [this, p, control] {
                if (syncing_)
                    return;
                QString text = p->toPlainText();
                if (text.size() > 499) {
                    text.truncate(499);
                    syncing_ = true;
                    p->setPlainText(text);
                    p->moveCursor(QTextCursor::End);
                    syncing_ = false;
                }
                logic_.boxEdited(control, text);
            });
            w = p;
        } else {
            auto* e = new QLineEdit;
            e->setMaxLength(f.limit);
            connect(e, &QLineEdit::textChanged, this, [this, control](const QString& text) {
                if (!syncing_)
                    logic_.boxEdited(control, text);
            });
            if (control == QLatin1String(L::kUrl)) {
                QFont underlined = e->font();
                underlined.setUnderline(true);
                e->setFont(underlined);
            }
            w = e;
        }
        // The name has to be set before events arrive, since eventFilter looks the box up by it.
        w->setObjectName(control);
        w->installEventFilter(this);
        boxes_.insert(control, w);
        cv->addWidget(w);
        editor->addWidget(cell, f.row, f.column, f.rowSpan, f.columnSpan);
    }
    v->addLayout(editor);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdResetAsset = new QPushButton(texts::kReset.in(lang));
    cmdResetAsset->setObjectName(QStringLiteral("cmdResetAsset"));
    cmdSaveAsset = new QPushButton(texts::kAdd.in(lang));
    cmdSaveAsset->setObjectName(QStringLiteral("cmdSaveAsset"));
    buttons->addWidget(cmdResetAsset);
    buttons->addWidget(cmdSaveAsset);
    v->addLayout(buttons);
    connect(cmdResetAsset, &QPushButton::clicked, this, [this] { logic_.cmdResetAsset_Click(); });
    connect(cmdSaveAsset, &QPushButton::clicked, this, [this] { logic_.cmdSaveAsset_Click(); });
    // The logic's constructor colours nothing, and show() leaves the boxes alone when the person
    // has items, so the link gets its resting colour here.
    showBoxColour(QLatin1String(L::kUrl), AssetBoxColour::DarkBlue);
}

// A widget counts as a box only when the pointer stored under its name is the widget itself, so an
// equal name elsewhere does not match. Only a key press that SavedValueKeys handles is swallowed;
// other events are acted on and still reach the widget.
bool EquipmentSection::eventFilter(QObject* watched, QEvent* event)
{
    const QString control = watched->objectName();
    if (boxes_.value(control) == watched) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (core::SavedValueKeys(
                    static_cast<QWidget*>(watched), event,
                    [this, &control] { logic_.escape(control); },
                    control == QLatin1String(L::kDescription) ? core::EnterInField::Typed
                                                              : core::EnterInField::MovesOn))
                return true;
            break;
        case QEvent::FocusIn:
            if (control == QLatin1String(L::kWarranty))
                if (auto* e = qobject_cast<QLineEdit*>(watched))
                    core::SelectsWholeText(e, event);
            break;
        // A focus loss while the section is hidden does not check the date, so no message appears
        // about a box that is out of sight.
        case QEvent::FocusOut:
            if (control == QLatin1String(L::kWarranty) && isVisible())
                logic_.warrantyLeft();
            break;
        case QEvent::MouseButtonDblClick:
            if (control == QLatin1String(L::kWarranty))
                logic_.warrantyDoubleClicked(pickerDay());
            else if (control == QLatin1String(L::kUrl))
                logic_.txtAssetURL_DblClick();
            break;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// Gives the day shown in the calendar window, or an empty string when that window or its label is
// not found; warrantyDoubleClicked then leaves the box as it is.
QString EquipmentSection::pickerDay() const
{
    QWidget* picker =
        host_.FindChildWindow(QString::fromLatin1(shared_windows::FormCalendar::kWindowName));
    auto* label = picker ? picker->findChild<QLabel*>(QStringLiteral("LblSelectedDate")) : nullptr;
    return label ? label->text() : QString();
}

void EquipmentSection::showAssetRows(const core::Recordset& rows)
{
    syncing_ = true;
    model_->setRecordset(rows);
    gridAssets->clearSelection();
    syncing_ = false;
}

void EquipmentSection::highlightAssetRow(int row)
{
    syncing_ = true;
    // A negative row means that no item is loaded, as after a reset.
    if (row < 0) {
        gridAssets->clearSelection();
    } else {
        gridAssets->setCurrentIndex(model_->index(row, 0));
        gridAssets->selectRow(row);
    }
    syncing_ = false;
}

void EquipmentSection::setSaveCaption(const QString& caption)
{
    cmdSaveAsset->setText(caption);
}

// Serves both kinds of box. An unknown name gives a null widget, both casts fail and nothing is
// written.
void EquipmentSection::showBox(const QString& control, const QString& text)
{
    syncing_ = true;
    QWidget* w = boxes_.value(control);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(text);
    syncing_ = false;
}

void EquipmentSection::showBoxColour(const QString& control, AssetBoxColour colour)
{
    QWidget* w = boxes_.value(control);
    if (!w)
        return;
    const QColor c = colour == AssetBoxColour::Red        ? QColor(255, 0, 0)
                     : colour == AssetBoxColour::DarkBlue ? QColor(0, 0, 192)
                                                          : QColor(0, 0, 0);
    QPalette p = w->palette();
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

// A request for a box that is not visible is dropped, for instance when show() runs before the
// section is on screen.
void EquipmentSection::focusBox(const QString& control)
{
    if (QWidget* w = boxes_.value(control); w && w->isVisible())
        w->setFocus();
}

void EquipmentSection::setBusy(bool busy)
{
    ShowSectionBusy(gridAssets, wait_, busy);
}

void EquipmentSection::showWebPage(const QString& caption, const QString& url)
{
    shared_windows::ShowWebPage(host_, caption, url);
}

} // namespace quorvane::personnel
