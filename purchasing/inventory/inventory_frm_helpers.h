/*
 * Gives the window's source files a shared set of small inline tools: text colouring, grid column
 * descriptions, price texts, and a bill of materials reader. The reader passes its queries on to
 * the personnel store, which it builds anew on the current session for each call, so it holds no
 * state between calls. The grid code combines spec and priceText to describe its columns, and
 * press drives another window through that window's own buttons.
 */
#pragma once
// Helpers shared by the files of one window.

#include "contacts/contacts_session.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/ui/window_registry.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"
#include "personnel/hierarchy/where_used_store.h"
#include "purchasing/inventory/inventory_frm_texts.h"
#include "purchasing/purchasing_session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTreeWidget>

namespace quorvane::purchasing::inventory_helpers
{

using core::ColumnSpec;
using core::FieldValue;
using core::MsgAnswer;
using core::MsgButtons;
using core::MsgIcon;
using core::Session;

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

inline void setTextColour(QWidget* w, const QColor& colour)
{
    // Three roles are set because widgets draw from different ones: edits use Text, buttons
    // ButtonText and labels WindowText.
    QPalette p = w->palette();
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::ButtonText, colour);
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

// The item links of Inventory_WhereUsed, read by the personnel hierarchy's store.
class StoreBomReader : public BomReader
{
public:
    std::optional<core::Recordset> whereUsed(const QString& itemNumber) override
    {
        return personnel::WhereUsedStore(Session()).ReadWhereUsed(itemNumber);
    }
    std::optional<core::Recordset> components(const QString& assembly) override
    {
        return personnel::WhereUsedStore(Session()).ReadComponents(assembly);
    }
};

// Presses another window's command as a click would; its handler runs at once.
inline void press(QWidget* window, const QString& command)
{
    // A missing or disabled button is passed over, so a command the other window has switched off
    // stays off.
    if (auto* b = window->findChild<QAbstractButton*>(command))
        if (b->isEnabled())
            b->click();
}

inline ColumnSpec spec(const char* column, const char* caption, int width, Qt::Alignment align)
{
    ColumnSpec s;
    s.column = QString::fromLatin1(column);
    // Both caption entries get the same text, read as UTF-8 for its accents.
    s.caption = {QString::fromUtf8(caption), QString::fromUtf8(caption)};
    s.widthTwips = width;
    // Callers pass the horizontal part; the vertical centring is added here.
    s.alignment = align | Qt::AlignVCenter;
    return s;
}

inline QString priceText(const core::RowReader& row, const char* column)
{
    const FieldValue v = row.value(QString::fromLatin1(column));
    // A null price gives an empty cell, while a stored zero still shows as a number.
    return v.isNull() ? QString() : ItemDecimal::fromStored(v).fixed(4);
}

} // namespace quorvane::purchasing::inventory_helpers
