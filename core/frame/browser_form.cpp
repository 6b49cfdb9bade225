#include "core/frame/browser_form.h"

#include "core/frame/browser_form_logic.h"
#include "core/frame/frame.h"
#include "core/frame/mdi_form1_logic.h"
#include "core/values/deployment_settings.h"
#include "core/values/menu_names.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/shell_services.h"
#include "core/values/value_routines.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#ifdef QUORVANE_HAVE_PRINT_SUPPORT
#include <QPrintDialog>
#include <QPrinter>
#endif

namespace quorvane::core
{

namespace
{
int px(int twips)
{
    return TwipsToPixels(twips);
}

void redraw()
{
    QApplication::processEvents();
}

bool isWebAddress(const QUrl& url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}
} // namespace

// ---- StartPageBrowser ----

namespace
{
// A navigation replaced by another one, or stopped, is no failure of the page.
constexpr int kAborted = -3;
} // namespace

StartPageBrowser::StartPageBrowser(QWidget* parent) : WebView(parent)
{
    setObjectName(QStringLiteral("WebBrowser1"));
    // Addresses of other kinds (mailto: and the like) belong to the desktop.
    setNavigationFilter([](const QUrl& url) {
        const QString scheme = url.scheme();
        if (isWebAddress(url) || url.isLocalFile() || scheme == QLatin1String("data") ||
            scheme == QLatin1String("about") || scheme.isEmpty())
            return true;
        QDesktopServices::openUrl(url);
        return false;
    });
    // Windows a page asks for reach the start page, which refuses them or hands them to the
    // desktop's browser as its pop-up box says.
    setScriptsCanOpenWindows(true);
    bound_ = new QTimer(this);
    bound_->setSingleShot(true);
    connect(bound_, &QTimer::timeout, this, &StartPageBrowser::loadTimedOut);
    connect(this, &WebView::loadStarted, this, [this] {
        loading_ = true;
        bound_->start(loadTimeoutMs_);
        emit progress(0, 100);
    });
    connect(this, &WebView::loadSucceeded, this, &StartPageBrowser::loadEnded);
    connect(this, &WebView::loadFailed, this, [this](const QUrl& url, int errorCode) {
        if (errorCode == kAborted)
            return;
        if (showingFailure_) {
            loadEnded();
            return;
        }
        bound_->stop();
        showCannotShowPage(url);
    });
    connect(this, &WebView::loadStopped, this, [this] {
        bound_->stop();
        loading_ = false;
        emit progress(0, 0);
    });
    connect(this, &WebView::loadProgress, this, [this](int percent) {
        if (loading_)
            emit progress(percent, 100);
    });
}

void StartPageBrowser::go(const QUrl& address)
{
    showingFailure_ = false;
    load(address);
}

void StartPageBrowser::loadEnded()
{
    bound_->stop();
    loading_ = false;
    emit progress(0, 0);
    if (showingFailure_) {
        // Our own page: its markup is the one written, not the engine's reading of it.
        showingFailure_ = false;
        emit pageLoaded();
        return;
    }
    const QPointer<StartPageBrowser> self(this);
    toHtml([self](const QString& html) {
        if (!self)
            return;
        self->markup_ = html;
        emit self->pageLoaded();
    });
}

void StartPageBrowser::loadTimedOut()
{
    if (!loading_)
        return;
    const QUrl address = url();
    stopLoading();
    // What arrived stays on the screen, as after the stop button; a page of which nothing
    // arrived is one that cannot be shown. Neither is remembered.
    const QPointer<StartPageBrowser> self(this);
    toHtml([self, address](const QString& html) {
        if (!self)
            return;
        static const QRegularExpression emptyBody(QStringLiteral("<body[^>]*>\\s*</body>"),
                                                  QRegularExpression::CaseInsensitiveOption);
        if (html.isEmpty() || emptyBody.match(html).hasMatch())
            self->showCannotShowPage(address);
    });
}

void StartPageBrowser::showCannotShowPage(const QUrl& address)
{
    markup_ = start_page::CannotShowPage(address.toString());
    showingFailure_ = true;
    loading_ = true;
    setHtml(markup_);
}

void StartPageBrowser::stopLoading()
{
    bound_->stop();
    WebView::stop();
    loading_ = false;
    emit progress(0, 0);
}

// ---- BrowserForm ----

BrowserForm::BrowserForm(Frame* main, QWidget* parent) : QWidget(parent), main_(main)
{
    setObjectName(QStringLiteral("BrowserForm"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    const QStyle::StandardPixmap pictures[start_page::kToolbarButtons] = {
        QStyle::SP_ArrowBack,
        QStyle::SP_ArrowForward,
        QStyle::SP_BrowserStop,
        QStyle::SP_BrowserReload,
        QStyle::SP_DirHomeIcon,
        QStyle::SP_FileDialogContentsView,
        QStyle::SP_FileDialogDetailedView,
        QStyle::SP_ArrowRight};
    const int lefts[start_page::kToolbarButtons] = {120, 540, 960, 1380, 1800, 2220, 2640, 8160};
    for (int i = 0; i < start_page::kToolbarButtons; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("CmdToolbar%1").arg(i));
        b->setIcon(style()->standardIcon(pictures[i]));
        b->setAutoRaise(true); // the highlight follows the mouse pointer
        b->setGeometry(px(lefts[i]), px(60), px(360), px(375));
        connect(b, &QToolButton::clicked, this, [this, i]() { CmdToolbar_Click(i); });
        CmdToolbar[i] = b;
    }

    ComboURL = new QComboBox(this);
    ComboURL->setObjectName(QStringLiteral("ComboURL"));
    ComboURL->setEditable(true);
    ComboURL->setInsertPolicy(QComboBox::NoInsert);
    ComboURL->setCompleter(nullptr);
    ComboURL->setGeometry(px(3120), px(75), px(4995), px(315));
    connect(ComboURL, &QComboBox::editTextChanged, this, [this](const QString& text) {
        CmdToolbar[start_page::kGoToButton]->setToolTip(start_page::GoToTip(text));
    });
    connect(ComboURL, &QComboBox::activated, this, [this](int) { ComboURL_Click(); });
    connect(ComboURL->lineEdit(), &QLineEdit::returnPressed, this,
            [this]() { CmdToolbar_Click(start_page::kGoToButton); });

    LblClock = new QLabel(this);
    LblClock->setObjectName(QStringLiteral("LblClock"));
    LblClock->setAlignment(Qt::AlignCenter);
    // Arial 9.75, made smaller where the font at hand would not fit the clock's place.
    QFont clockFont(QStringLiteral("Arial"));
    clockFont.setPointSizeF(9.75);
    while (clockFont.pointSizeF() > 6 && QFontMetrics(clockFont).horizontalAdvance(
                                             QStringLiteral("0000-00-00  00:00")) > px(1575) - 4)
        clockFont.setPointSizeF(clockFont.pointSizeF() - 0.25);
    LblClock->setFont(clockFont);
    LblClock->setGeometry(px(8760), px(135), px(1575), px(255));

    // The progress panel lies over the clock while a page loads.
    StatusBar = new QProgressBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setRange(0, 100);
    StatusBar->setTextVisible(false);
    StatusBar->setGeometry(px(8700), px(120), px(1695), px(255));
    StatusBar->hide();

    CheckPopUps = new QCheckBox(start_page::NoPopUpsCaption(), this);
    CheckPopUps->setObjectName(QStringLiteral("CheckPopUps"));
    CheckPopUps->move(px(10620), px(120));
    CheckPopUps->resize(qMax(px(1155), CheckPopUps->sizeHint().width()), px(255));

    WebBrowser1 = new StartPageBrowser(this);
    WebBrowser1->move(0, px(480));
    WebBrowser1->hide();
    connect(WebBrowser1, &StartPageBrowser::pageLoaded, this,
            &BrowserForm::WebBrowser1_DownloadComplete);
    connect(WebBrowser1, &StartPageBrowser::progress, this,
            &BrowserForm::WebBrowser1_ProgressChange);
    connect(WebBrowser1, &StartPageBrowser::newWindowRequested, this,
            &BrowserForm::WebBrowser1_NewWindow);

    TimerClock = new QTimer(this);
    TimerClock->setObjectName(QStringLiteral("TimerClock"));
    TimerClock->setSingleShot(true);
    connect(TimerClock, &QTimer::timeout, this, &BrowserForm::TimerClock_Timer);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &BrowserForm::Timer1_Timer);
}

QString BrowserForm::iniPath() const
{
    return ProgramPath(QStringLiteral("Quorvane.ini"));
}

void BrowserForm::Form_Load()
{
    if (QWidget* frame = parentWidget())
        frame->move(0, 0);
    activated_ = false;
    ArrangeStartPage(*main_);
}

void BrowserForm::SetLanguage()
{
    const bool french = pageLanguage_ == QLatin1String("FRENCH");
    for (int i = 0; i < start_page::kToolbarButtons; ++i)
        CmdToolbar[i]->setToolTip(start_page::ToolbarTip(i, french));
}

void BrowserForm::Form_Activate()
{
    pageLanguage_ = Session().UiLanguage;
    SetLanguage();
    if (activated_)
        return;

    LblClock->setText(start_page::ClockText(QDateTime::currentDateTime(), true));
    TimerClock->start(100);

    const bool french = pageLanguage_ == QLatin1String("FRENCH");
    ComboURL->clear();
    ComboURL->addItems(start_page::AddressListEntries(
        start_page::ReadAddressFile(iniPath()),
        start_page::ProductSiteEntry(
            DeploymentSettings::instance().value(QStringLiteral("ProductWebSite")), french),
        start_page::LocalStartPage(ProgramFolder(), french)));

    redraw();
    WebBrowser1->show();
    if (QAction* login = main_->menuEntry(QString(menu::kLogin)))
        login->setVisible(true);

    activated_ = true;
    for (int i = 0; i < 3; ++i)
        redraw();
    if (ComboURL->count() > 0) {
        ComboURL->setCurrentIndex(0);
        ComboURL_Click();
    }
}

void BrowserForm::ComboURL_Click()
{
    if (activated_)
        CmdToolbar_Click(start_page::kGoToButton);
}

BrowserForm::~BrowserForm() = default;

void BrowserForm::navigateTo(const QString& address)
{
    if (address.isEmpty())
        return;
    QUrl url;
    if (address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
        address.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        url = QUrl(address);
    else if (QFileInfo::exists(address))
        url = QUrl::fromLocalFile(QFileInfo(address).absoluteFilePath());
    else
        url = QUrl::fromUserInput(address);
    WebBrowser1->go(url);
}

void BrowserForm::Navigate(const QString& address)
{
    navigateTo(address);
}

void BrowserForm::CmdToolbar_Click(int index)
{
    if (activated_)
        PlaySoundFile(QString::fromLatin1(kSoundDefault));
    const bool french = pageLanguage_ == QLatin1String("FRENCH");
    switch (index) {
    case 0:
        WebBrowser1->back();
        break;
    case 1:
        WebBrowser1->forward();
        break;
    case 2:
        WebBrowser1->stopLoading();
        StatusBar->hide();
        StatusBar->setValue(0);
        break;
    case 3:
        WebBrowser1->reload();
        break;
    case 4:
        navigateTo(start_page::HomeAddress(
            DeploymentSettings::instance().value(QStringLiteral("ProductWebSite")), french,
            start_page::LocalStartPage(ProgramFolder(), french)));
        break;
    case 5: {
        // The browser's search page is a deployment's choice; without one, the search looks
        // through the page shown.
        const QString searchPage =
            DeploymentSettings::instance().value(QStringLiteral("SearchPage")).trimmed();
        if (!searchPage.isEmpty()) {
            navigateTo(searchPage);
            break;
        }
        bool ok = false;
        const QString text = QInputDialog::getText(this, Session().AppTitle,
                                                   start_page::ToolbarTip(5, french).trimmed(),
                                                   QLineEdit::Normal, QString(), &ok);
        if (ok && !text.isEmpty())
            WebBrowser1->findText(text);
        break;
    }
    case 6: {
#ifdef QUORVANE_HAVE_PRINT_SUPPORT
        if (printer_)
            break; // the page before is still being printed
        auto printer = std::make_unique<QPrinter>();
        QPrintDialog dialog(printer.get(), this);
        if (dialog.exec() != QDialog::Accepted)
            break;
        printer_ = std::move(printer);
        connect(
            WebBrowser1, &WebView::printFinished, this, [this](bool) { printer_.reset(); },
            Qt::SingleShotConnection);
        WebBrowser1->print(printer_.get());
#endif
        break;
    }
    case 7: {
        const QString text = ComboURL->currentText().trimmed();
        ComboURL->setEditText(text);
        navigateTo(text);
        break;
    }
    default:
        break;
    }
}

void BrowserForm::WebBrowser1_DownloadComplete()
{
    redraw();
    const QString markup = WebBrowser1->markup();
    const QString address = WebBrowser1->source().toString();
    QStringList entries;
    for (int i = 0; i < ComboURL->count(); ++i)
        entries.append(ComboURL->itemText(i));
    switch (start_page::DecidePageLoaded(address, ComboURL->currentText(), markup, entries)) {
    case start_page::PageLoadedAction::SwitchToFrench:
        pageLanguage_ = QStringLiteral("FRENCH");
        SetLanguage();
        break;
    case start_page::PageLoadedAction::SwitchToEnglish:
        pageLanguage_ = QStringLiteral("ENGLISH");
        SetLanguage();
        break;
    case start_page::PageLoadedAction::Remember: {
        const QString text = ComboURL->currentText();
        ComboURL->addItem(text);
        ComboURL->setEditText(text);
        start_page::AppendAddress(iniPath(), text);
        break;
    }
    case start_page::PageLoadedAction::Nothing:
        break;
    }
}

void BrowserForm::WebBrowser1_NewWindow(const QUrl& url)
{
    if (CheckPopUps->isChecked()) {
        CheckPopUps->setStyleSheet(QStringLiteral("color: red"));
        Timer1->start(3000);
        PlaySoundFile(QString::fromLatin1(kSoundExclamation));
        return;
    }
    OpenDocument(QStringLiteral("html"), url.isLocalFile() ? url.toLocalFile() : url.toString());
}

void BrowserForm::Timer1_Timer()
{
    CheckPopUps->setStyleSheet(QStringLiteral("color: black"));
}

void BrowserForm::WebBrowser1_ProgressChange(qint64 progress, qint64 maximum)
{
    const int percent = start_page::ProgressPercent(progress, maximum);
    if (percent < 0) {
        StatusBar->hide();
        StatusBar->setValue(0);
        return;
    }
    StatusBar->show();
    StatusBar->raise();
    StatusBar->setValue(percent);
}

void BrowserForm::TimerClock_Timer()
{
    const QDateTime now = QDateTime::currentDateTime();
    TimerClock->start(start_page::NextClockTickMs(now.time().second()));
    LblClock->setText(start_page::ClockText(now, false));
}

void ArrangeStartPage(Frame& main)
{
    BrowserForm* page = main.startPage(false);
    if (!page)
        return;
    QWidget* frame = qobject_cast<QMdiSubWindow*>(page->parentWidget());
    if (!frame)
        frame = page;
    if (frame->isMinimized() || frame->isMaximized())
        return;
    const QSize client = main.clientSize();
    frame->setGeometry(0, 0, client.width(), client.height());
    redraw();
    page->browser()->setGeometry(0, px(480), page->width() - px(45), page->height() - px(510));
    redraw();
    if (QWidget* calendar = main.FindChildWindow(QStringLiteral("FormCalendar"))) {
        QWidget* calendarFrame = qobject_cast<QMdiSubWindow*>(calendar->parentWidget());
        if (!calendarFrame)
            calendarFrame = calendar;
        calendarFrame->move(client.width() - calendarFrame->width(), 0);
    }
}

} // namespace quorvane::core
