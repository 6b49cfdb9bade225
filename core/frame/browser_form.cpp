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
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>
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
    return main_window::TwipsToPixels(twips);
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

StartPageBrowser::StartPageBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("WebBrowser1"));
    // Links are followed by the start page itself, which tells pop-ups from ordinary links.
    setOpenLinks(false);
}

QByteArray StartPageBrowser::fetch(const QUrl& url, bool& ok)
{
    ok = false;
    if (url.isLocalFile()) {
        QFile f(url.toLocalFile());
        if (!QFileInfo(f).isFile() || !f.open(QIODevice::ReadOnly))
            return {};
        ok = true;
        return f.readAll();
    }
    if (!isWebAddress(url))
        return {};
    if (!network_)
        network_ = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(kFetchTimeoutMs);
    QNetworkReply* reply = network_->get(request);
    reply_ = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, &StartPageBrowser::progress);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kFetchTimeoutMs, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!reply->isFinished())
        reply->abort();
    QByteArray body;
    if (reply->error() == QNetworkReply::NoError) {
        body = reply->readAll();
        ok = true;
    }
    reply_ = nullptr;
    reply->deleteLater();
    emit progress(0, 0);
    return body;
}

QVariant StartPageBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl url = source().isValid() && name.isRelative() ? source().resolved(name) : name;
    if (type == QTextDocument::HtmlResource || type == QTextDocument::MarkdownResource ||
        type == QTextDocument::UnknownResource) {
        bool ok = false;
        const QByteArray body = fetch(url, ok);
        if (!ok) {
            markup_ = start_page::CannotShowPage(url.toString());
            return markup_;
        }
        markup_ = QString::fromUtf8(body);
        return body;
    }
    // Pictures of web pages are not fetched: each would hold the window as long as a page.
    if (isWebAddress(url))
        return QVariant();
    return QTextBrowser::loadResource(type, url);
}

void StartPageBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    QTextBrowser::doSetSource(name, type);
    emit pageLoaded();
}

void StartPageBrowser::stop()
{
    if (reply_)
        reply_->abort();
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
    connect(WebBrowser1, &QTextBrowser::anchorClicked, this, &BrowserForm::linkClicked);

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

void BrowserForm::navigateTo(const QString& address)
{
    if (address.isEmpty() || WebBrowser1->loading())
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
    WebBrowser1->setSource(url);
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
        WebBrowser1->backward();
        break;
    case 1:
        WebBrowser1->forward();
        break;
    case 2:
        WebBrowser1->stop();
        StatusBar->hide();
        StatusBar->setValue(0);
        break;
    case 3:
        if (!WebBrowser1->loading())
            WebBrowser1->reload();
        break;
    case 4:
        navigateTo(start_page::HomeAddress(
            DeploymentSettings::instance().value(QStringLiteral("ProductWebSite")), french,
            start_page::LocalStartPage(ProgramFolder(), french)));
        break;
    case 5: {
        // The page has no search engine of its own: the search looks through the page shown.
        bool ok = false;
        const QString text = QInputDialog::getText(this, Session().AppTitle,
                                                   start_page::ToolbarTip(5, french).trimmed(),
                                                   QLineEdit::Normal, QString(), &ok);
        if (ok && !text.isEmpty() && !WebBrowser1->find(text)) {
            WebBrowser1->moveCursor(QTextCursor::Start);
            WebBrowser1->find(text);
        }
        break;
    }
    case 6: {
#ifdef QUORVANE_HAVE_PRINT_SUPPORT
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            WebBrowser1->document()->print(&printer);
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
    newWindowLinks_ = start_page::NewWindowLinks(markup);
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

void BrowserForm::linkClicked(const QUrl& link)
{
    const QString href = link.toString();
    const QUrl url = WebBrowser1->source().resolved(link);
    if (newWindowLinks_.contains(href)) {
        WebBrowser1_NewWindow(url);
        return;
    }
    if (url.isLocalFile() || isWebAddress(url)) {
        WebBrowser1->setSource(url);
        return;
    }
    // mailto: and the like belong to the desktop.
    QDesktopServices::openUrl(url);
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
