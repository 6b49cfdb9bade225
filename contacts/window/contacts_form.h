#pragma once

#include "contacts/card/contact_store.h"
#include "contacts/card/contacts_form_logic.h"
#include "contacts/documents/document_transfer.h"
#include "core/ui/module_window.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace quorvane::contacts
{

class ContactListPanel;
class ContactHistoryPanel;

// The contact window. Its card side shows one contact in two name-and-address blocks with its
// descriptive, commercial, administrative and free fields, under the rights of its type; its
// list side (FrameFind, a ContactListPanel) lists contacts by type, keywords, number or free
// text and acts on them.
class ContactsForm : public core::ModuleWindow, private ContactsScreen, private DocumentScreen
{
    Q_OBJECT
public:
    static constexpr char kWindowName[] = "ContactsForm";

    explicit ContactsForm(core::WindowHost& host, QWidget* parent = nullptr);

    ContactsFormLogic& logic() { return logic_; }
    ContactHistoryPanel& history() { return *history_; }

public slots:
    // Entry commands, pressed by other windows and by the main menu.
    void CmdShowDetails_Click();
    void cmdFormLoad_Click();
    void CmdNew_Click() { logic_.CmdNew_Click(); }
    void cmdSave_Click();
    void cmdNewContact_Click();
    void ComboContactType_Click(int index);
    void CmdChercher_Click();
    void CheckRegroupements_Click(bool checked);
    void txtRegroupements_Change(const QString& text);
    void CmdSuivis_Click();
    void cmdAgenda_Click();
    void CmdFacture_Click();
    void CmdEncaisser_Click();
    void CmdCheque_Click();
    void CmdCommandes_Click();
    void cmdProfilRH_Click();
    void txtEmail_DblClick(int block);
    void txtWebSite_DblClick();
    void LblTelephone_DblClick(int block);
    void LblContactPerson_Click(int block);
    void CmdPrintAddress_Click();
    void cmdPrintScreen_Click();
    void OptionPaiements_Click();
    void OptionAchats_Click();
    // The document commands of a document type's card.
    void cmdUpload_Click() { docs_.cmdUpload_Click(); }
    void cmdDownload_Click() { docs_.cmdDownload_Click(); }
    void cmdFTPlog_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_Unload() override;
    void Form_Language() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The four sex options of the card, in the order of their codes.
    static constexpr const char* kSexOptions[] = {"OptionInconnu", "OptionMasculin",
                                                  "OptionFeminin", "OptionNA"};
    // ContactsScreen
    void showText(const QString& field, const QString& text) override;
    void showColour(const QString& field, FieldColour colour) override;
    void showChecked(const QString& control, bool checked) override;
    void showSex(int block, Sex sex) override;
    void showSexColours(int block, bool chosenRed) override;
    void showPersonLayout(int block, bool person) override;
    void setListItems(const QString& list, const QStringList& items) override;
    void setControlVisible(const QString& control, bool visible) override;
    void setControlEnabled(const QString& control, bool enabled) override;
    void setControlLocked(const QString& control, bool locked) override;
    void setControlCaption(const QString& control, const QString& caption) override;
    void setWindowCaption(const QString& caption) override;
    void setTypeList(const QStringList& entries) override;
    void selectType(int index) override;
    void showCardFrame() override;
    void showContactList() override;
    void focusControl(const QString& control) override;
    void refuseControl(const QString& control, const QString& message) override;
    void letEventsRun() override;
    void setBusy(bool busy) override;
    QString askNewNumber(const NewNumberRequest& request) override;
    void closeWindow() override;
    // DocumentScreen
    QString chooseFile(const QString& title, const QString& filter) override;
    void placeProgress(const QString& besideButton) override;
    void showProgress(bool shown) override;
    void setProgress(double percent) override;
    void setCaptionRed(const QString& button, bool red) override;
    void setButtonVisible(const QString& button, bool visible) override;
    bool buttonVisible(const QString& button) const override;
    bool saveCard() override;

    void buildCard();
    void buildHistory(QFrame* const frames[4]);
    QWidget* buildBlock(int block);
    QLineEdit* edit(const QString& name, int maxLength, QWidget* parent);
    QLabel* label(const QString& name, QWidget* parent);
    QPushButton* button(const QString& name, QWidget* parent);
    void watch(QWidget* w, const QString& field);
    void showUpdateLabel(int block, bool name);
    void hideUpdateLabels();
    QString selectedOrWhole(const QString& field) const;
    // Shows a related window through the registry; nullptr (after the notice) when it is not
    // offered yet. Saves a contact still being added first; false means the opener stops.
    QWidget* openRelated(const QString& windowName);
    bool saveBeforeOpening();
    void startDocument(const QString& windowName);
    // The list search on what the search bar shows; unsaved card changes are offered for
    // saving first.
    void runSearch();
    ContactListPanel* listPanel() const { return listPanel_; }

    ContactStore store_;
    ContactsFormLogic logic_;
    DocumentCommands docs_;
    QHash<QWidget*, QString> fieldOf_;
    bool syncing_ = false;
    QComboBox* ComboContactType = nullptr;
    QFrame* FrameDetail = nullptr;
    QFrame* FrameFind = nullptr;
    ContactListPanel* listPanel_ = nullptr;
    ContactHistoryPanel* history_ = nullptr;
    QFrame* FrameSupplier[2] = {nullptr, nullptr};
    QFrame* FrameName_Updated = nullptr;
    QFrame* FrameAddr_Updated = nullptr;
    QLabel* LblName_Updated = nullptr;
    QLabel* LblAddr_Updated = nullptr;
    QLineEdit* TxtContactNumber = nullptr;
    QPlainTextEdit* txtComments = nullptr;
    QCheckBox* CheckInactif = nullptr;
    QCheckBox* CheckAdressesIdentiques = nullptr;
    QRadioButton* OptionAchats = nullptr;
    QRadioButton* OptionPaiements = nullptr;
    QProgressBar* TransferStatusBar = nullptr;
};

} // namespace quorvane::contacts
