#include "core/ui/heading_fit.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QStyle>
#include <QWidget>

namespace quorvane::core
{

HeadingFit::HeadingFit(QHeaderView* header) : QObject(header), header_(header)
{
    setObjectName(QStringLiteral("quorvaneHeadingFit"));
    connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int) {
        // A drag of the user's is left as it is.
        if (QGuiApplication::mouseButtons() == Qt::NoButton)
            fit(logical);
    });
    connect(header, &QHeaderView::sectionCountChanged, this, &HeadingFit::fitAll);
    fitAll();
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
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return fm.size(0, text).width() + 2 * margin;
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
        }
    }
    for (int i = 0; i < header_->count(); ++i)
        fit(i);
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
    const int need = headingWidth(header_, logical);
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
