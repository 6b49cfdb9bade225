#pragma once

#include "contacts/contact_grid_layout.h"
#include "contacts/contact_search.h"
#include "core/ui/recordset_model.h"

#include <QWidget>
#include <functional>

class QTableView;
class QLineEdit;

namespace quorvane::contacts
{

// The list side inside the contact window's FrameFind: the free-text row and the contact grid,
// a QTableView over the grid model that reads the list a page at a time as it is shown.
class ContactListPanel : public QWidget, private ContactSearchScreen
{
    Q_OBJECT
public:
    explicit ContactListPanel(QWidget* parent = nullptr);

    // What the window gives the panel: its caption, the number box, the way back to type mode
    // and the opening of a contact by its number.
    std::function<void(const QString&)> captionShown;
    std::function<void(const QString&)> numberShown;
    std::function<void()> keywordModeLeft;
    std::function<void(const QString&)> openContact;
    // The search bar as the window shows it now.
    std::function<ContactSearchBar()> currentBar;

    ContactSearch& search() { return search_; }
    ContactGridLayout& layout() { return layout_; }
    core::RecordsetModel& model() { return model_; }
    QTableView* grid() const { return gridContacts_; }

    void ChercherContacts(ContactSearchBar& bar);
    void cmdFind_Click(const ContactSearchBar& bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setWindowCaption(const QString& caption) override;
    void showNumber(const QString& number) override;
    void leaveKeywordMode() override;
    void layOutGrid() override;
    void currentChanged(const QModelIndex& current);

    ContactGridLayout layout_;
    core::RecordsetModel model_;
    ContactSearch search_;
    QTableView* gridContacts_ = nullptr;
    QLineEdit* TxtFindContactName_ = nullptr;
    bool settingCurrent_ = false;
};

} // namespace quorvane::contacts
