/*
 * Builds the browser window that shows reports and web pages, and gives other code two functions
 * that open it. A button click goes through CmdToolbar_Click to logic_, which calls back into this
 * window's private SavoirScreen methods, and those drive the web view. Load signals take the same
 * way round: logic_ decides what the progress bar shows and showProgress applies it. The openers
 * bring the window up first and then call showPage, which sets the title, the report buttons and
 * the address.
 */
#include "shared_windows/reports/savoir_form.h"

#include "core/ui/command_guard.h"
#include "core/ui/web_view.h"
#include "core/ui/window_host.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "shared_windows/printer/printer_dialog_form.h"
#include "shared_windows/printer/program_printer.h"
#include "shared_windows/reports/savoir_form_texts.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvane::shared_windows
{

namespace
{
// 1200 and 4065 twips less than the client area, at most 12000 twips wide.
constexpr int kHeightMargin = 80;
// At 15 twips to the pixel, 4065 / 15 = 271 and 12000 / 15 = 800.
constexpr int kWidthMargin = 271;
constexpr int kMaxWidth = 800;

// A text with a scheme is taken as an address; anything else is a file path, made absolute against
// the current folder. A web address must therefore come with its scheme. fromLocalFile reads its
// text as a path and not as URL syntax, so "#" or "%" in a file name is kept.
QUrl pageUrl(const QString& url)
{
    if (url.contains(QStringLiteral("://")) || url.startsWith(QStringLiteral("file:")))
        return QUrl(url);
    return QUrl::fromLocalFile(QFileInfo(url).absoluteFilePath());
}
} // namespace

SavoirForm::SavoirForm(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QString::fromLatin1(kWindowName), host, parent), logic_(*this)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    // Same order as SavoirFormLogic::Button: the index k picks the icon and tooltip and is the
    // code handed to CmdToolbar_Click.
    const QStyle::StandardPixmap icons[6] = {QStyle::SP_ArrowBack,        QStyle::SP_ArrowForward,
                                             QStyle::SP_BrowserStop,      QStyle::SP_BrowserReload,
                                             QStyle::SP_DialogSaveButton, QStyle::SP_FileIcon};
    for (int k = 0; k < 6; ++k) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("CmdToolbar%1").arg(k));
        b->setAutoRaise(true); // flat, raised under the pointer
        b->setIcon(style()->standardIcon(icons[k]));
        b->setFixedSize(24, 25);
        connect(b, &QToolButton::clicked, this, [this, k] { CmdToolbar_Click(k); });
        CmdToolbar[size_t(k)] = b;
        bar->addWidget(b);
    }
    StatusBar = new QProgressBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setRange(0, 100);
    StatusBar->setMaximumWidth(160);
    StatusBar->hide();
    bar->addWidget(StatusBar);
    bar->addStretch();
    layout->addLayout(bar);

    WebBrowser1 = new core::WebView(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    layout->addWidget(WebBrowser1, 1);
    connect(WebBrowser1, &core::WebView::loadProgress, this,
            [this](int percent) { logic_.ProgressChange(percent, 100); });
    // A maximum of 0 tells the logic to hide the bar, whether the load succeeded or failed.
    connect(WebBrowser1, &core::WebView::loadFinished, this,
            [this](bool) { logic_.ProgressChange(0, 0); });
    // Needs the six buttons above to exist, since it sets their tooltips.
    Form_Language();
}

void SavoirForm::Form_Language()
{
    setWindowTitle(savoir_form_texts::kTitle.text().arg(core::Session().CurrentTeam));
    for (int k = 0; k < 6; ++k)
        CmdToolbar[size_t(k)]->setToolTip(savoir_form_texts::kToolbarTips[size_t(k)].text());
}

void SavoirForm::Form_Load() {}

bool SavoirForm::event(QEvent* event)
{
    // Placed at the first show only, so a window the user has moved keeps its place. It sits
    // against the right edge: in a client area 1000 wide the width is min(800, 729) = 729 and the
    // left edge 271; at 1400 they are 800 and 600.
    if (event->type() == QEvent::Show && !placed_) {
        placed_ = true;
        auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
        QMdiArea* area = host().mdiArea();
        if (sub && area) {
            const QSize inner = area->viewport()->size();
            const int width = qMin(kMaxWidth, inner.width() - kWidthMargin);
            sub->setGeometry(inner.width() - width, 0, width, inner.height() - kHeightMargin);
        }
    }
    return core::ModuleWindow::event(event);
}

void SavoirForm::showPage(const QString& url, const QString& title, bool report)
{
    setWindowTitle(title);
    CmdToolbar[SavoirFormLogic::Print]->setVisible(report);
    CmdToolbar[SavoirFormLogic::Excel]->setVisible(report);
    WebBrowser1->setUrl(pageUrl(url));
}

void SavoirForm::CmdToolbar_Click(int button)
{
    core::GuardCommand([&] { logic_.CmdToolbar_Click(button); });
}

void SavoirForm::goBack()
{
    WebBrowser1->back();
}

void SavoirForm::goForward()
{
    WebBrowser1->forward();
}

void SavoirForm::stopLoading()
{
    WebBrowser1->stop();
}

void SavoirForm::reloadPage()
{
    WebBrowser1->reload();
}

void SavoirForm::printPage()
{
    // Through the printer chooser, on the program's printer; without a printer, a PDF file
    // beside the page shown, under its name (an invoice's in its folder of invoices).
    if (ChoosePrinter(this, StandInPdfBeside(WebBrowser1->url())))
        WebBrowser1->print(&ProgramPrinter::printer());
}

QUrl SavoirForm::currentUrl() const
{
    return WebBrowser1->url();
}

void SavoirForm::showProgress(bool visible, int percent)
{
    // The value goes in before the bar is shown, so that it does not appear with the percentage of
    // an earlier load.
    StatusBar->setValue(percent);
    StatusBar->setVisible(visible);
}

void SavoirForm::playActionSound()
{
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
}

namespace
{
void showInViewer(core::WindowHost& host, const QString& url, const QString& title, bool report)
{
    core::GuardCommand([&] {
        auto* viewer = qobject_cast<SavoirForm*>(
            host.ShowChildWindow(QString::fromLatin1(SavoirForm::kWindowName)));
        if (!viewer)
            return;
        viewer->showPage(url, title, report);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget())) {
            // Raising alone would leave a minimized window as it is.
            if (sub->isMinimized())
                sub->showNormal();
            sub->raise();
        }
    });
}
} // namespace

// The two openers take title and address in opposite orders, and both are QString, so the compiler
// does not notice a swap.
void ShowHtmlReport(core::WindowHost& host, const QString& url, const QString& caption)
{
    showInViewer(host, url, caption, true);
}

void ShowWebPage(core::WindowHost& host, const QString& title, const QString& url)
{
    showInViewer(host, url, title, false);
}

} // namespace quorvane::shared_windows
