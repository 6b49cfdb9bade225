#pragma once

#include "core/data/recordset.h"

#include <QString>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::personnel
{

// What the groupings section asks of its widgets.
class GroupingsScreen
{
public:
    virtual ~GroupingsScreen() = default;
    virtual void showGroupingRows(const core::Recordset& rows) = 0;
    virtual void setCurrentGroupingRow(int row) = 0;
    // The code and quantity boxes with their labels and the save button, once a row is loaded.
    virtual void showEditors() = 0;
    virtual void showBox(const QString& control, const QString& text) = 0;
    virtual void showBoxRed(const QString& control, bool red) = 0;
    virtual void setBusy(bool busy) = 0;
};

// The groupings section: the contact's groupings with the membership's code and quantity, and
// the save of those two values for the membership loaded from the list now shown.
class GroupingsSectionLogic
{
public:
    static constexpr char kStatusBox[] = "txtStatusCode";
    static constexpr char kQuantityBox[] = "txtQuantity";

    GroupingsSectionLogic(core::SessionState& session, GroupingsScreen& screen);

    // Reads the contact's groupings (the section is shown) and arms the list; false when the
    // read failed.
    bool show(const QString& contactNumber);

    void gridClicked() { armed_ = true; }
    void headingClicked() { armed_ = false; }
    void rowChanged(int row);

    void boxEdited(const QString& control, const QString& text);
    void escape(const QString& control);
    void quantityLeft();

    void cmdSaveGroupings_Click();

    // The grid's quantity cell of a row.
    QString quantityCell(int row) const;

    const core::Recordset& rows() const { return rows_; }
    const QString& selectedGroupNumber() const { return selectedGroupNumber_; }
    bool armed() const { return armed_; }
    QString text(const QString& control) const;
    bool isRed(const QString& control) const;

private:
    struct Box {
        QString text;
        QString saved;
        bool red = false;
    };
    Box& box(const QString& control);
    void setBox(const QString& control, const QString& text);
    void mark(const QString& control);
    void resetToBlack();

    core::SessionState& s_;
    GroupingsScreen& screen_;
    QString contactNumber_;
    core::Recordset rows_;
    QString selectedGroupNumber_;
    // Whose list the selected membership was loaded from: a save acts only on a membership of
    // the contact now shown.
    QString selectedContact_;
    bool armed_ = false;
    Box status_;
    Box quantity_;
};

} // namespace quorvane::personnel
