#pragma once

#include "core/values/bilingual_text.h"
#include "personnel/sections/hr_lists.h"

#include <QList>
#include <QString>
#include <Qt>
#include <optional>

namespace quorvane::personnel
{

enum class FieldKind { Line, Multi, Date, Combo };

// One editor field of a record section, in the section's order of input.
struct FieldSpec {
    QString control;
    QString column;
    FieldKind kind = FieldKind::Line;
    core::BilingualText label{};
    // Pick lists: the list, and whether its placeholder is stored as an empty text (the
    // countries store the placeholder's own text).
    PickList list = PickList::Country;
    bool placeholderEmpty = false;
    // Postal codes are upper-cased as typed; e-mail boxes rest dark blue.
    bool upper = false;
    bool email = false;
    bool centred = false;
    // The caption that makes a date box the date picker's target.
    QString caption{};
    // Where the editor shows it: row and column of its cell, and the cells it spans.
    int cellRow = 0;
    int cellColumn = 0;
    int rowSpan = 1;
    int columnSpan = 1;

    // What the save cuts the text to.
    int storeWidth() const { return kind == FieldKind::Multi ? 500 : 50; }
    // What the box lets the user type.
    int typingLimit() const { return kind == FieldKind::Multi ? 499 : 50; }
};

// One visible grid column: the stored column, its heading, width, and the list whose item a
// stored first digit names (or a date).
struct GridColumnSpec {
    QString column;
    core::BilingualText caption;
    int widthTwips = 1200;
    std::optional<PickList> list{};
    bool date = false;
    Qt::Alignment alignment = Qt::AlignCenter;
};

// A record section: its table (and kind of Emergency row), controls and query order.
struct SectionSpec {
    HrSection section = HrSection::None;
    QString table;
    // "Emergency", "Address" or "Reference" on the Emergency table; empty elsewhere.
    QString recordType;
    QString frame;
    QString grid;
    QString saveButton;
    QString resetButton;
    QString saveStep;
    QString loadStep;
    // The ORDER BY of the section query; empty and null dates last on both engines.
    QString order;
    QList<FieldSpec> fields;
    QList<GridColumnSpec> gridColumns;

    const FieldSpec* field(const QString& control) const;
    const FieldSpec* fieldOfColumn(const QString& column) const;
};

// The five record sections, in the order of HrSection.
const SectionSpec& SpecOf(HrSection section);
const QList<HrSection>& RecordSections();

} // namespace quorvane::personnel
