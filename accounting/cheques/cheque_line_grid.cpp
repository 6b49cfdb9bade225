/*
 * Lays out the cheque window's line grid and reacts to clicks and mouse moves on it. The
 * constructor puts a DetailLinesModel behind the table view and wires LineGridPick's signals,
 * after which gridDetailReset has to be called to re-read the lines and set columns, headings and
 * row heights. The same reset serves the compact and the detailed layout, so it sets each height
 * and wrap option anew in both.
 */
#include "accounting/cheques/cheque_line_grid.h"

#include "core/values/messages.h"
#include "core/values/platform.h"

#include <QHeaderView>
#include <QTableView>
#include <QWidget>

namespace quorvane::accounting
{

namespace
{

const Qt::Alignment kCentre = Qt::AlignCenter;
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
const QColor kWhite(255, 255, 255);
// Grey sets the detail columns apart from the basic ones, which are white or keep the grid's
// background.
const QColor kGrey(224, 224, 224);

} // namespace

QVector<LineGridColumn> ChequeLineGrid::basicColumns()
{
    using F = LineFormat;
    // Quantity and unit price keep the grid's own background.
    return {{4, "Date", "Date", 1140, kCentre, F::None, kWhite},
            {5, "Poste GL", "GL Account", 1170, kCentre, F::None, kWhite},
            {18, "Quantitée", "Quantity", 1095, kRight, F::Decimals, {}},
            {21, "$ unitaire", "$ unit", 1095, kRight, F::Decimals, {}},
            {7, "Montant", "Amount", 1095, kRight, F::AmountPad, kWhite},
            {8, "Référence", "Reference", 1005, kCentre, F::None, kWhite},
            {9, "Description", "Description", 1500, kLeft, F::None, kWhite}};
}

// These are appended to basicColumns, so showing them leaves the first seven columns in their
// order.
QVector<LineGridColumn> ChequeLineGrid::detailColumns()
{
    using F = LineFormat;
    // The tax headings are fixed texts, whatever the taxes are named.
    return {{6, "Nom du Poste GL", "GL Account Name", 2310, kLeft, F::None, kGrey},
            {12, "TPS", "GST", 1095, kRight, F::AmountPad, kGrey},
            {13, "TVP", "PST", 1095, kRight, F::AmountPad, kGrey},
            {22, "avec Taxes", "with Taxes", 1095, kRight, F::AmountPad, kGrey},
            {11, "Commentaire", "Comments", 1050, kLeft, F::None, kGrey}};
}

// This object is a child of the view and the model a child of this object, so deleting the view
// deletes both; nobody else should delete them.
ChequeLineGrid::ChequeLineGrid(QTableView* grid, const DetailLines& lines)
    : QObject(grid), grid_(grid), model_(new DetailLinesModel(lines, this)),
      pick_(new LineGridPick(grid))
{
    grid->setModel(model_);
    connect(pick_, &LineGridPick::clicked, this, &ChequeLineGrid::gridDetail_Click);
    // One signal is passed straight on as another, so the picked row reaches the window without a
    // slot in between.
    connect(pick_, &LineGridPick::picked, this, &ChequeLineGrid::picked);
    connect(pick_, &LineGridPick::mouseMoved, this, &ChequeLineGrid::gridDetail_MouseMove);
}

void ChequeLineGrid::gridDetailReset(const QString& uiLanguage, bool displayComments)
{
    const QVector<LineGridColumn> basic = basicColumns();
    const QVector<LineGridColumn> all = basic + detailColumns();
    // The lines are re-read before the layout because the detailed mode takes its row heights from
    // the cell contents.
    model_->refresh();
    // The full set of twelve goes along even when only the seven basic columns are to be shown.
    LayOutLineGrid(grid_, model_, displayComments ? all : basic, all,
                   uiLanguage == QLatin1String("FRENCH"));
    // Detailed: each line over as many text lines as its columns need, headings one line high;
    // compact: one text line a line, headings a line and a half.
    const int line = grid_->fontMetrics().height();
    QHeaderView* rows = grid_->verticalHeader();
    // Wrapping and ResizeToContents belong together: a wrapped text makes its row taller, while
    // under a fixed height its further lines would be cut off.
    grid_->setWordWrap(displayComments);
    if (displayComments) {
        rows->setSectionResizeMode(QHeaderView::ResizeToContents);
        grid_->horizontalHeader()->setFixedHeight(line + 8);
    } else {
        // Needed on each compact reset, since an earlier detailed one leaves the rows sizing
        // themselves. With a font height of 16, rows get 22 pixels and the heading 16 * 3 / 2 + 8
        // = 32, against 24 in the detailed layout.
        rows->setSectionResizeMode(QHeaderView::Fixed);
        rows->setDefaultSectionSize(line + 6);
        grid_->horizontalHeader()->setFixedHeight(line * 3 / 2 + 8);
    }
}

void ChequeLineGrid::gridDetail_Click()
{
    if (activated_)
        core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
}

void ChequeLineGrid::gridDetail_MouseMove()
{
    // The boxes are plain pointers that this class doesn't own, so they must live as long as they
    // stay in the list. Hiding a hidden box does nothing.
    for (QWidget* box : helpBoxes_)
        box->hide();
}

} // namespace quorvane::accounting
