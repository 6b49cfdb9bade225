#pragma once

#include "core/frame/splash_form_logic.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace quorvane::core
{

class Frame;

// The login window: a fixed-size child window of the main window in which the user names a
// server, a team, a user ID and a password and chooses the language. It moves values between
// its controls and SplashFormLogic, which runs the login.
class SplashForm : public QWidget, public LoginScreen
{
    Q_OBJECT
public:
    explicit SplashForm(Frame* main, QWidget* parent = nullptr);
    ~SplashForm() override;

    // Loads the login window anew inside the main window (unloading one already loaded) and
    // brings it to the front.
    static SplashForm* ShowLogin(Frame* main);
    // The loaded login window, or nullptr.
    static SplashForm* instance();

    SplashFormLogic& logic() { return *logic_; }

    void Form_Load();
    void Form_Activate();
    // Closing, by the user or by code: ends the program while a login attempt is pending.
    void Form_QueryUnload();
    void SetLanguage();

    // What the login shows on this window and on the main window.
    void showProgress(const QString& text) override;
    void hideProgress() override;
    void processEvents() override;
    void beginWait() override;
    void endWait() override;
    void applyMenuPermissions() override;
    void showNewTeamMenus() override;
    void setMainCaption(const QString& caption) override;
    void setTimingVisible(bool visible) override;

    QComboBox* ComboServerName = nullptr;
    QLineEdit* txtNoOrganisme = nullptr;
    QLineEdit* TxtUserID = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdAccept = nullptr;
    QRadioButton* OptionFrench = nullptr;
    QRadioButton* OptionEnglish = nullptr;
    QLabel* lblServerName = nullptr;
    QLabel* lblQuorName = nullptr;
    QLabel* LblUserId = nullptr;
    QLabel* LblPassword = nullptr;
    QLabel* lblDemoVersion = nullptr;
    QLabel* lblCopyright = nullptr;
    QLabel* lblBuildDate = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* lblVPN = nullptr;
    QTextEdit* txtNewTeam = nullptr;

public slots:
    void cmdAccept_Click();
    void OptionFrench_Click();
    void OptionEnglish_Click();
    void ComboServerName_Click(int index);
    void lblBuildDate_Click();
    void lblCopyright_Click();
    void lblQuorName_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void focusField(LoginField field);
    void unload();
    // The window that moves and closes: the MDI frame around this widget, or this widget.
    QWidget* frame();

    Frame* main_ = nullptr;
    std::unique_ptr<SplashFormLogic> logic_;
    QStringList servers_;
};

} // namespace quorvane::core
