#pragma once

#include "core/ui/module_window.h"
#include "followups/followup_form_logic.h"
#include "followups/followup_screen.h"

#include <QIcon>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableView;
class QTimer;
class QToolButton;

namespace quorvane::core
{
class RecordsetModel;
}

namespace quorvane::followups
{

// The follow-up window: the list of the user's topics and the history of one topic with the
// editor of its next entry. Thin: its logic holds the rules.
class FollowUpForm : public core::ModuleWindow, private FollowUpScreen
{
    Q_OBJECT
public:
    static constexpr char kWindowName[] = "FollowUpForm";

    explicit FollowUpForm(core::WindowHost& host, QWidget* parent = nullptr);
    ~FollowUpForm() override;

    FollowUpFormLogic& logic() { return logic_; }
    core::RecordsetModel& model() { return *model_; }

    // The main window's two icons: normal and unread alert.
    static QIcon NormalIcon();
    static QIcon AlertIcon();

    // Hidden controls that other windows drive.
    QPushButton* CmdRefeshFollowUps = nullptr;
    QPushButton* CmdShowDetails = nullptr;
    QLineEdit* txtSelectedContact = nullptr;
    QLineEdit* txtContactNumber = nullptr;

    // List frame
    QFrame* frameListe = nullptr;
    QCheckBox* CheckCurrentContactOnly = nullptr;
    QCheckBox* CheckEmail = nullptr;
    QToolButton* CmdEmailAddress = nullptr;
    QCheckBox* CheckShowDetails = nullptr;
    QPushButton* CmdShowAllFollowUps = nullptr;
    QPushButton* CmdAddFollowUp = nullptr;
    QPushButton* cmdListFollowUps = nullptr;
    QCheckBox* CheckIncludeFini = nullptr;
    QLineEdit* txtSearchWords = nullptr;
    QLabel* lblSelectMode = nullptr;
    QRadioButton* OptionAllWords = nullptr;
    QRadioButton* OptionAnyWord = nullptr;
    QTableView* FollowUpGrid = nullptr;
    QCheckBox* CheckRefresh = nullptr;
    std::array<QLabel*, 5> lblTimer{};
    QLabel* lblAlertMe = nullptr;
    QCheckBox* CheckInclureFutur = nullptr;
    QTimer* InactivityTimer = nullptr;

    // History frame
    QFrame* FrameHistorique = nullptr;
    std::array<QLabel*, 3> lblLabelRefere{};
    std::array<QLabel*, 3> lblRefere{};
    std::array<QLabel*, 3> LblFollowUpDate{};
    std::array<QLabel*, 3> LblFollowUpJour{};
    std::array<QLabel*, 3> LblStat{};
    std::array<QLabel*, 3> LblStatVal{};
    std::array<QLabel*, 3> LblDate{};
    std::array<QPlainTextEdit*, 3> TxtTalk{};
    std::array<QFrame*, 3> lblBorder{};
    QComboBox* ComboReferredTo = nullptr;
    QCheckBox* CheckRappel = nullptr;
    QLineEdit* txtFollowUpJour0 = nullptr;
    QLineEdit* txtStatus = nullptr;
    QLabel* lblSubjectName = nullptr;
    QLineEdit* txtSubjectName = nullptr;
    QPushButton* cmdFiche = nullptr;
    QPushButton* CmdChercher = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdReport = nullptr;
    QScrollBar* VScroll = nullptr;
    QListWidget* ListCodes = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_Unload() override;
    void Form_Language() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // FollowUpScreen
    void showList() override;
    void showHistory() override;
    void showAlert(bool alert) override;
    void showLamps() override;
    std::optional<QString> askText(const QString& title, const QString& prompt,
                                   const QString& current) override;
    void sendNotices(const QStringList& urls) override;

    void build();
    void buildList();
    void buildHistory();
    void connectControls();
    void setUpGrid();
    void gridReset();
    void readFilters();
    void readEditor();
    void showSlots();
    void showSlot(int slot, int entry);
    void setEditorVisible(bool visible);
    void refreshClicked();
    void headingClicked(int column);
    void listReport();
    void topicReport();
    void openContactCard();
    void showDueBox();

    FollowUpFormLogic logic_;
    core::RecordsetModel* model_ = nullptr;
    bool showingSlots_ = false;
};

// The contact card's follow-ups button: the window limited to that contact, refreshed once.
void ShowFollowUpsOfContact(core::WindowHost& host, const QString& contactNumber,
                            const QString& contactName, const QString& title);

} // namespace quorvane::followups
