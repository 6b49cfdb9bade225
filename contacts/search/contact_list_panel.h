#pragma once

#include "contacts/search/contact_grid_layout.h"
#include "contacts/search/contact_search.h"
#include "core/ui/recordset_model.h"
#include "shared_windows/list_layouts/list_layout_target.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace quorvane::core
{
class WindowHost;
}

namespace quorvane::contacts
{

// The list side inside the contact window's FrameFind: the free-text row, the contact grid (a
// QTableView over the grid model that reads the list a page at a time as it is shown), the row
// and column choosing modes, and the list commands: the printed list, the grouping, the
// follow-up referral panel and the export.
class ContactListPanel : public QWidget,
                         private ContactSearchScreen,
                         private shared_windows::ListLayoutTarget
{
    Q_OBJECT
public:
    explicit ContactListPanel(QWidget* parent = nullptr);

    // What the window gives the panel: its host, its caption, the number box, the way back to
    // type mode, the opening of a contact by its number, the type list's chosen text and the
    // keyword box.
    core::WindowHost* host = nullptr;
    std::function<void(const QString&)> captionShown;
    std::function<void(const QString&)> numberShown;
    std::function<void()> keywordModeLeft;
    std::function<void(const QString&)> openContact;
    std::function<QString()> typeListText;
    std::function<QString()> keywordText;
    // Whether the main window shows its user-administration entry (the export's restricted
    // fields).
    std::function<bool()> userAdministrationShown;
    // The search bar as the window shows it now.
    std::function<ContactSearchBar()> currentBar;

    ContactSearch& search() { return search_; }
    ContactGridLayout& layout() { return layout_; }
    core::RecordsetModel& model() { return model_; }
    QTableView* grid() const { return gridContacts_; }

    void ChercherContacts(ContactSearchBar& bar);
    void cmdFind_Click(const ContactSearchBar& bar);
    // Keyword mode hides the free-text row.
    void setFreeTextShown(bool shown);
    // GridContactReset.
    void layOutGrid() override;
    // The contact numbers chosen in row-choosing mode, in the order they were chosen.
    const QStringList& chosenNumbers() const { return chosen_; }
    // The window's caption as the last list search set it.
    const QString& caption() const { return caption_; }

public slots:
    void lblComboRapports_Click();
    void CheckSelectMembers_Click(bool checked);
    void CheckSelectColumns_Click(bool checked);
    void cmdPrintContactList_Click();
    void cmdCreateGroup_Click();
    void cmdFollowUp_Click();
    void cmdReferFollowUps_Click();
    void cmdCancel_Click();
    void cmdExport_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ContactSearchScreen
    void setWindowCaption(const QString& caption) override;
    void showNumber(const QString& number) override;
    void leaveKeywordMode() override;
    // ListLayoutTarget
    QStringList columnNames() const override;
    bool columnChecked(int column) const override;
    void setColumnChecked(int column, bool checked) override;
    std::optional<shared_windows::GridColumnLayout> columnLayout(int column) const override;
    QStringList sortWhitelist() const override;
    QString defaultSort() const override;
    void ResetGridLayout(const QList<bool>& checked) override;

    void buildCommands(QWidget* parent, QBoxLayout* row);
    void buildFollowUpPanel();
    void currentChanged(const QModelIndex& current);
    void selectionChanged();
    // The grid rows (of those read) of the chosen numbers, in the order chosen.
    QList<int> chosenRows() const;
    bool leaveDueDate();
    void showProgress(qint64 done, qint64 total);
    void hideProgress();
    bool writeFollowUpFile();
    bool writeContactFile(bool rowMode);
    void showEveryRowSelected();
    void endEveryRowSelected(const QModelIndex& current);

    ContactGridLayout layout_;
    core::RecordsetModel model_;
    ContactSearch search_;
    QTableView* gridContacts_ = nullptr;
    QLabel* lblComboRapports_ = nullptr;
    QLineEdit* TxtFindContactName_ = nullptr;
    QPushButton* CmdFind_ = nullptr;
    QFrame* FrameSearchColumns_ = nullptr;
    QCheckBox* CheckSelectMembers_ = nullptr;
    QCheckBox* CheckSelectColumns_ = nullptr;
    QPushButton* cmdPrintContactList_ = nullptr;
    QPushButton* cmdCreateGroup_ = nullptr;
    QPushButton* cmdExport_ = nullptr;
    QPushButton* cmdFollowUp_ = nullptr;
    QFrame* FrameFollowUps_ = nullptr;
    QLineEdit* txtFollowUpDate_ = nullptr;
    QLineEdit* txtStatus_ = nullptr;
    QLineEdit* txtSubjectName_ = nullptr;
    QPlainTextEdit* TxtTalk_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QString caption_;
    QStringList chosen_;
    bool settingCurrent_ = false;
    // A list command runs: the others wait for it (it lets window events run meanwhile).
    bool busy_ = false;
};

} // namespace quorvane::contacts
