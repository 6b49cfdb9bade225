#include "core/ui/heading_fit.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>

namespace quorvane::core
{

HeadingFit::HeadingFit(QHeaderView* header) : QObject(header), header_(header)
{
    setObjectName(QStringLiteral("quorvaneHeadingFit"));
    // A heading drawn bold while a selected row crosses its column would outgrow the width that
    // shows it whole: a click on a row cut every heading of the list.
    header->setHighlightSections(false);
    // A drag of the user's is left as it is: a resize while the mouse is pressed on the
    // heading. One made by the window while the mouse is pressed elsewhere (a click on a row or
    // a list that shows new rows) is fitted like any other.
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int) {
        if (pressedOnHeading_)
            dragged_.insert(logical);
        else
            fit(logical);
    });
    connect(header, &QHeaderView::sectionCountChanged, this, &HeadingFit::fitAll);
    connect(header, &QHeaderView::sortIndicatorChanged, this,
            [this](int logical, Qt::SortOrder) { fit(logical); });
    fitAll();
}

bool HeadingFit::isWholeValue(const QString& text)
{
    // Digits with their marks: a date, a time, an amount, a number, hours ("02h30").
    static const QRegularExpression value(
        QStringLiteral("^[-+(]?[0-9][0-9 .,:/h$%)\\x{00A0}\\x{202F}-]*$"));
    return !text.isEmpty() && value.match(text).hasMatch();
}

int HeadingFit::valuesWidth(const QHeaderView* header, int logical)
{
    const QAbstractItemModel* model = header->model();
    const auto* view = qobject_cast<const QAbstractItemView*>(header->parentWidget());
    if (!model || !view)
        return 0;
    // The item delegate's margin on each side of the text.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    int widest = 0;
    const QFontMetrics viewMetrics(view->font());
    const int rows = std::min(model->rowCount(), kRowsLookedAt);
    for (int r = 0; r < rows; ++r) {
        const QModelIndex at = model->index(r, logical);
        const QString text = at.data(Qt::DisplayRole).toString();
        if (!isWholeValue(text))
            continue;
        // Cells of their own font are measured in it; the others share the view's.
        const QVariant font = at.data(Qt::FontRole);
        const int advance = font.isValid()
                                ? QFontMetrics(font.value<QFont>()).horizontalAdvance(text)
                                : viewMetrics.horizontalAdvance(text);
        widest = std::max(widest, advance + 2 * margin + 1);
    }
    return widest;
}

int HeadingFit::headingWidth(const QHeaderView* header, int logical)
{
    const QAbstractItemModel* model = header->model();
    if (!model)
        return 0;
    const QString text = model->headerData(logical, header->orientation()).toString();
    if (text.isEmpty())
        return 0;
    const QVariant font = model->headerData(logical, header->orientation(), Qt::FontRole);
    const QFontMetrics fm(font.isValid() ? font.value<QFont>() : header->font());
    // What the style keeps around the label: its margins, and on the sorted column the arrow,
    // which otherwise takes its room from the text (a centred heading then loses letters at
    // both ends).
    constexpr int kWide = 4096;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int around = std::max(kWide - labelWidth(header, logical, kWide), 2 * margin);
    return fm.size(0, text).width() + around;
}

int HeadingFit::labelWidth(const QHeaderView* header, int logical, int sectionWidth)
{
    QStyleOptionHeader opt;
    opt.initFrom(header);
    opt.orientation = Qt::Horizontal;
    opt.state |= QStyle::State_Horizontal;
    opt.section = logical;
    if (header->model())
        opt.text = header->model()->headerData(logical, Qt::Horizontal).toString();
    opt.rect = QRect(0, 0, sectionWidth, std::max(header->height(), header->sizeHint().height()));
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == logical)
        opt.sortIndicator = header->sortIndicatorOrder() == Qt::AscendingOrder
                                ? QStyleOptionHeader::SortDown
                                : QStyleOptionHeader::SortUp;
    return header->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, header).width();
}

bool HeadingFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == header_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick)
            pressedOnHeading_ = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            pressedOnHeading_ = QGuiApplication::mouseButtons() != Qt::NoButton;
    }
    return QObject::eventFilter(watched, event);
}

void HeadingFit::fitAll()
{
    if (model_ != header_->model()) {
        if (model_)
            disconnect(model_, nullptr, this, nullptr);
        model_ = header_->model();
        if (model_) {
            connect(model_, &QAbstractItemModel::headerDataChanged, this, &HeadingFit::fitAll);
            connect(model_, &QAbstractItemModel::modelReset, this, &HeadingFit::fitAll);
            // New rows may hold wider values: looked at once the changes of the moment are in.
            for (auto signal :
                 {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
                connect(model_, signal, this, &HeadingFit::fitLater);
            connect(model_, &QAbstractItemModel::dataChanged, this, &HeadingFit::fitLater);
            connect(model_, &QAbstractItemModel::layoutChanged, this, &HeadingFit::fitLater);
        }
    }
    for (int i = 0; i < header_->count(); ++i)
        fit(i);
}

void HeadingFit::fitLater()
{
    if (pending_)
        return;
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            pending_ = false;
            fitAll();
        },
        Qt::QueuedConnection);
}

void HeadingFit::fit(int logical)
{
    if (fitting_ || header_->orientation() != Qt::Horizontal || logical < 0 ||
        logical >= header_->count() || header_->isSectionHidden(logical))
        return;
    const int size = header_->sectionSize(logical);
    if (size <= 0 || (header_->sectionResizeMode(logical) != QHeaderView::Interactive &&
                      header_->sectionResizeMode(logical) != QHeaderView::Fixed))
        return;
    int need = headingWidth(header_, logical);
    // Dates and amounts are read whole or not at all: their column shows its widest.
    if (!dragged_.contains(logical))
        need = std::max(need, valuesWidth(header_, logical));
    if (size >= need)
        return;
    fitting_ = true;
    header_->resizeSection(logical, need);
    fitting_ = false;
}

void KeepHeadingsWhole(QWidget* window)
{
    if (!window)
        return;
    const QList<QHeaderView*> headers = window->findChildren<QHeaderView*>();
    for (QHeaderView* h : headers)
        if (h->orientation() == Qt::Horizontal &&
            !h->findChild<HeadingFit*>(QString(), Qt::FindDirectChildrenOnly))
            new HeadingFit(h);
}

} // namespace quorvane::core
