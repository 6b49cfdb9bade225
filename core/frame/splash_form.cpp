#include "core/frame/splash_form.h"

#include "core/frame/browser_form.h"
#include "core/frame/frame.h"
#include "core/frame/login_texts.h"
#include "core/ui/field_keys.h"
#include "core/ui/press_command.h"
#include "core/ui/window_registry.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace quorvane::core
{

namespace
{

// 7230 by 4305 twips.
constexpr int kWidth = 482;
constexpr int kHeight = 287;
// Where the status box covers the four boxes: top 1560, left 480 twips.
constexpr int kStatusLeft = 32;
constexpr int kStatusTop = 104;

QPointer<SplashForm>& theForm()
{
    static QPointer<SplashForm> f;
    return f;
}

QLabel* captionLabel(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(128, 128, 128));
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    return l;
}

QLineEdit* box(const QString& name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

void setTextColor(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    w->setPalette(p);
}

} // namespace

SplashForm::SplashForm(Frame* main, QWidget* parent) : QWidget(parent), main_(main)
{
    setObjectName(QStringLiteral("SplashForm"));
    logic_ = std::make_unique<SplashFormLogic>(Session(), this);
    buildControls();
    theForm() = this;
}

void SplashForm::showProgress(const QString& text)
{
    txtNewTeam->setPlainText(text);
    txtNewTeam->show();
    txtNewTeam->raise();
    txtNewTeam->repaint();
}

void SplashForm::hideProgress()
{
    txtNewTeam->hide();
}

void SplashForm::processEvents()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SplashForm::beginWait()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void SplashForm::endWait()
{
    // Message boxes on the way may already have put the arrow back.
    for (int i = 0; i < 8 && QGuiApplication::overrideCursor(); ++i)
        QGuiApplication::restoreOverrideCursor();
}

void SplashForm::applyMenuPermissions()
{
    if (main_)
        main_->ApplySessionMenus();
}

void SplashForm::showNewTeamMenus()
{
    if (main_)
        main_->ShowNewTeamMenus();
}

void SplashForm::setMainCaption(const QString& caption)
{
    if (main_)
        main_->SetCaption(caption);
}

void SplashForm::setTimingVisible(bool visible)
{
    if (main_)
        main_->SetTimingVisible(visible);
}

SplashForm::~SplashForm()
{
    if (theForm() == this)
        theForm() = nullptr;
}

SplashForm* SplashForm::instance()
{
    return theForm().data();
}

SplashForm* SplashForm::ShowLogin(Frame* main)
{
    // Each LOGIN loads the window afresh, so that its first activation fills the boxes with the
    // team and user last used; a window still loaded, or unloaded and not yet deleted, goes.
    if (SplashForm* old = instance()) {
        theForm() = nullptr;
        QWidget* oldFrame = old->frame();
        // No longer found by its name while it waits to be deleted.
        oldFrame->setProperty("quorvaneClosed", true);
        oldFrame->setObjectName(QString());
        old->setObjectName(QString());
        oldFrame->hide();
        oldFrame->deleteLater();
    }
    auto* form = new SplashForm(main);
    if (main) {
        QMdiSubWindow* sub = main->AddChildWindow(form);
        // A fixed single border: no minimise or maximise button.
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint);
        QObject::connect(main->mdiArea(), &QMdiArea::subWindowActivated, form,
                         [form](QMdiSubWindow* s) {
                             if (s && s->widget() == form)
                                 form->Form_Activate();
                         });
    } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
    }
    form->Form_Load();
    QWidget* f = form->frame();
    f->show();
    f->raise();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(f); sub && main)
        main->mdiArea()->setActiveSubWindow(sub);
    // The first activation does not wait for the desktop to activate the main window.
    form->Form_Activate();
    return form;
}

QWidget* SplashForm::frame()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return sub;
    return this;
}

void SplashForm::buildControls()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 4, 8, 4);
    root->setSpacing(4);

    lblBuildDate = new QLabel(logic_->buildLabel(), this);
    lblBuildDate->setObjectName(QStringLiteral("lblBuildDate"));
    lblBuildDate->setAlignment(Qt::AlignRight);
    QFont small = lblBuildDate->font();
    small.setPointSize(7);
    lblBuildDate->setFont(small);
    lblBuildDate->installEventFilter(this);
    root->addWidget(lblBuildDate);

    auto* title = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Quorvane"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont big(QStringLiteral("Comic Sans MS"), 48, QFont::Bold);
    Label1->setFont(big);
    setTextColor(Label1, Qt::red);
    Label2 = new QLabel(QStringLiteral("2.3"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    setTextColor(Label2, Qt::red);
    title->addStretch();
    title->addWidget(Label1);
    title->addWidget(Label2, 0, Qt::AlignBottom);
    title->addStretch();
    root->addLayout(title);

    lblDemoVersion = new QLabel(this);
    lblDemoVersion->setObjectName(QStringLiteral("lblDemoVersion"));
    lblDemoVersion->setAlignment(Qt::AlignCenter);
    setTextColor(lblDemoVersion, Qt::red);
    lblDemoVersion->setVisible(false);
    root->addWidget(lblDemoVersion);

    auto* boxes = new QGridLayout;
    lblServerName = captionLabel(QStringLiteral("lblServerName"), this);
    lblQuorName = captionLabel(QStringLiteral("lblQuorName"), this);
    lblQuorName->installEventFilter(this);
    LblUserId = captionLabel(QStringLiteral("LblUserId"), this);
    LblPassword = captionLabel(QStringLiteral("LblPassword"), this);
    ComboServerName = new QComboBox(this);
    ComboServerName->setObjectName(QStringLiteral("ComboServerName"));
    ComboServerName->setEditable(true);
    ComboServerName->setInsertPolicy(QComboBox::NoInsert);
    ComboServerName->lineEdit()->installEventFilter(this);
    txtNoOrganisme = box(QStringLiteral("txtNoOrganisme"), this);
    TxtUserID = box(QStringLiteral("TxtUserID"), this);
    txtPassword = box(QStringLiteral("txtPassword"), this);
    txtPassword->setEchoMode(QLineEdit::Password);
    for (QLineEdit* e : {txtNoOrganisme, TxtUserID, txtPassword})
        e->installEventFilter(this);
    boxes->addWidget(lblServerName, 0, 0);
    boxes->addWidget(lblQuorName, 0, 1);
    boxes->addWidget(LblUserId, 0, 2);
    boxes->addWidget(LblPassword, 0, 3);
    boxes->addWidget(ComboServerName, 1, 0);
    boxes->addWidget(txtNoOrganisme, 1, 1);
    boxes->addWidget(TxtUserID, 1, 2);
    boxes->addWidget(txtPassword, 1, 3);
    root->addLayout(boxes);

    cmdAccept = new QPushButton(this);
    cmdAccept->setObjectName(QStringLiteral("cmdAccept"));
    cmdAccept->setAutoDefault(false);
    connect(cmdAccept, &QPushButton::clicked, this, &SplashForm::cmdAccept_Click);
    root->addWidget(cmdAccept);

    lblCopyright = new QLabel(this);
    lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
    lblCopyright->setAlignment(Qt::AlignCenter);
    QFont underlined = lblCopyright->font();
    underlined.setUnderline(true);
    lblCopyright->setFont(underlined);
    setTextColor(lblCopyright, Qt::blue);
    lblCopyright->setCursor(Qt::PointingHandCursor);
    lblCopyright->installEventFilter(this);
    root->addWidget(lblCopyright);

    auto* bottom = new QHBoxLayout;
    OptionFrench = new QRadioButton(LoginTextIn(LoginText::FrenchOption, true), this);
    OptionFrench->setObjectName(QStringLiteral("OptionFrench"));
    OptionEnglish = new QRadioButton(LoginTextIn(LoginText::EnglishOption, false), this);
    OptionEnglish->setObjectName(QStringLiteral("OptionEnglish"));
    // French is selected in the design.
    OptionFrench->setChecked(true);
    connect(OptionFrench, &QRadioButton::clicked, this, &SplashForm::OptionFrench_Click);
    connect(OptionEnglish, &QRadioButton::clicked, this, &SplashForm::OptionEnglish_Click);
    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);
    Check1->setEnabled(false);
    lblVPN = new QLabel(this);
    lblVPN->setObjectName(QStringLiteral("lblVPN"));
    bottom->addWidget(OptionFrench);
    bottom->addWidget(OptionEnglish);
    bottom->addStretch();
    bottom->addWidget(Check1);
    bottom->addWidget(lblVPN);
    root->addLayout(bottom);

    txtNewTeam = new QTextEdit(this);
    txtNewTeam->setObjectName(QStringLiteral("txtNewTeam"));
    txtNewTeam->setReadOnly(true);
    txtNewTeam->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    QPalette p = txtNewTeam->palette();
    p.setColor(QPalette::Base, QColor(255, 224, 192));
    txtNewTeam->setPalette(p);
    txtNewTeam->hide();

    connect(ComboServerName, &QComboBox::activated, this, &SplashForm::ComboServerName_Click);
    setMinimumSize(kWidth, kHeight);
}

void SplashForm::Form_Load()
{
    QWidget* f = frame();
    f->adjustSize();
    if (main_) {
        const QSize client = main_->mdiArea()->viewport()->size();
        f->move(std::max(0, (client.width() - f->width()) / 2),
                std::max(0, (client.height() - f->height()) / 2));
    }
    SessionState& s = Session();
    if (s.UiLanguage == QLatin1String("ENGLISH"))
        OptionEnglish->setChecked(true);
    else if (s.UiLanguage == QLatin1String("FRENCH"))
        OptionFrench->setChecked(true);
    logic_->load();
    SetLanguage();
    txtNewTeam->setGeometry(kStatusLeft, kStatusTop, width() - 2 * kStatusLeft, 120);
    txtNewTeam->hide();
}

void SplashForm::SetLanguage()
{
    const bool french = OptionFrench->isChecked();
    logic_->setLanguage(french);
    const QString caption = logic_->windowCaption();
    if (main_) {
        main_->SetCaption(caption);
        main_->SetMenuCaptions();
    }
    frame()->setWindowTitle(caption);
    setWindowTitle(caption);
    const auto t = [french](LoginText id) { return LoginTextIn(id, french); };
    lblQuorName->setText(t(LoginText::TeamCaption));
    LblUserId->setText(t(LoginText::UserIdCaption));
    LblPassword->setText(t(LoginText::PasswordCaption));
    lblServerName->setText(t(LoginText::ServerCaption));
    lblVPN->setText(t(LoginText::VpnCaption));
    lblCopyright->setText(t(LoginText::CopyrightCaption));
    lblDemoVersion->setText(t(LoginText::DemoVersionCaption));
    cmdAccept->setText(t(LoginText::AcceptCaption));
    if (!french)
        txtNewTeam->setPlainText(t(LoginText::CreatingTeam));
}

void SplashForm::Form_Activate()
{
    const std::optional<LoginActivation> plan = logic_->activate();
    if (!plan)
        return;
    if (plan->french) {
        (*plan->french ? OptionFrench : OptionEnglish)->setChecked(true);
        SetLanguage();
    }
    servers_ = plan->servers;
    ComboServerName->clear();
    ComboServerName->addItems(servers_);
    if (plan->serverIndex >= 0) {
        ComboServerName->setCurrentIndex(plan->serverIndex);
        ComboServerName_Click(plan->serverIndex);
    } else {
        ComboServerName->setCurrentIndex(-1);
        ComboServerName->setEditText(QString());
    }
    if (!plan->team.isEmpty()) {
        txtNoOrganisme->setText(plan->team);
        TxtUserID->setText(plan->userId);
    }
    focusField(plan->focus);
}

void SplashForm::ComboServerName_Click(int index)
{
    lblDemoVersion->setVisible(logic_->isHostedEntry(servers_, index));
}

void SplashForm::OptionFrench_Click()
{
    SetLanguage();
}
void SplashForm::OptionEnglish_Click()
{
    SetLanguage();
}

void SplashForm::lblBuildDate_Click()
{
    logic_->toggleBuildSuffix();
    lblBuildDate->setText(logic_->buildLabel());
}

void SplashForm::lblCopyright_Click()
{
    if (!main_)
        return;
    const QString site =
        DeploymentSettings::instance().value(QStringLiteral("ProductWebSite")).trimmed();
    if (!site.isEmpty()) {
        if (BrowserForm* page = main_->startPage(true))
            page->Navigate(site + LoginTextIn(LoginText::TermsPage, OptionFrench->isChecked()));
    }
    main_->ShowStartPage();
}

void SplashForm::lblQuorName_Click()
{
    const bool show = !OptionFrench->isVisible();
    OptionFrench->setVisible(show);
    OptionEnglish->setVisible(show);
}

void SplashForm::focusField(LoginField field)
{
    QWidget* target = nullptr;
    switch (field) {
    case LoginField::Server:
        target = ComboServerName;
        break;
    case LoginField::Team:
        target = txtNoOrganisme;
        break;
    case LoginField::UserId:
        target = TxtUserID;
        break;
    case LoginField::Password:
        target = txtPassword;
        break;
    case LoginField::None:
        break;
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void SplashForm::cmdAccept_Click()
{
    LoginInputs inputs;
    inputs.serverName = ComboServerName->currentText();
    inputs.team = txtNoOrganisme->text();
    inputs.userId = TxtUserID->text();
    inputs.password = txtPassword->text();
    inputs.french = OptionFrench->isChecked();
    QPointer<SplashForm> self(this);
    const LoginResult result = logic_->accept(inputs);
    if (!self)
        return;
    txtNoOrganisme->setText(inputs.team);
    TxtUserID->setText(inputs.userId);
    txtPassword->setText(inputs.password);
    switch (result.outcome) {
    case LoginOutcome::LoggedIn:
    case LoginOutcome::TeamCreated: {
        frame()->hide();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The user's follow-ups with a fresh list, or the user window for a new team's
        // administrator, once their modules are part of the program.
        const bool newTeam = result.outcome == LoginOutcome::TeamCreated;
        const QString next =
            newTeam ? QStringLiteral("AdminUsagerForm") : QStringLiteral("FollowUpForm");
        if (main_ && Windows().has(next)) {
            QWidget* w = main_->ShowChildWindow(next);
            if (w && !newTeam)
                PressCommand(w, QStringLiteral("CmdRefeshFollowUps"));
        }
        unload();
        return;
    }
    case LoginOutcome::LocalEngineMissing:
        // The attempt is pending: closing the window ends the program.
        unload();
        return;
    default:
        focusField(result.focus);
        return;
    }
}

void SplashForm::unload()
{
    if (main_ && qobject_cast<QMdiSubWindow*>(parentWidget()))
        main_->CloseChildWindow(this);
    else
        close();
}

void SplashForm::Form_QueryUnload()
{
    const LoginClosing plan = logic_->closing(ComboServerName->currentText());
    if (plan.endProgram)
        EndProgram(0);
    if (plan.showStartPage && main_)
        main_->ShowStartPage();
    if (main_)
        main_->SetCaption(plan.mainCaption);
}

void SplashForm::closeEvent(QCloseEvent* event)
{
    Form_QueryUnload();
    event->accept();
}

bool SplashForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lblBuildDate)
            lblBuildDate_Click();
        else if (watched == lblCopyright)
            lblCopyright_Click();
        else if (watched == lblQuorName)
            lblQuorName_Click();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit)
        return false;
    // Enter moves on like Tab, except in the password box, where it does nothing.
    if (edit == txtPassword) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    } else if (EnterMovesOn(edit, event)) {
        return true;
    }
    return TypesCapitals(edit, event);
}

} // namespace quorvane::core
