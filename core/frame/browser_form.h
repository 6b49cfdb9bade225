#pragma once

#include <QPointer>
#include <QStringList>
#include <QTextBrowser>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QNetworkAccessManager;
#include <QNetworkReply>
class QProgressBar;
class QTimer;
class QToolButton;

namespace quorvane::core
{

class Frame;

// The browser of the start page: local pages from the program folder, web pages fetched over
// HTTP (each fetch bounded in time). It keeps the markup of the page last loaded and tells when
// a page has been loaded.
class StartPageBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit StartPageBrowser(QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;
    // The markup of the page last loaded.
    const QString& markup() const { return markup_; }
    // Stops the page being loaded.
    void stop();
    bool loading() const { return reply_ != nullptr; }

    // Longest wait for a web page.
    static constexpr int kFetchTimeoutMs = 30000;

signals:
    void pageLoaded();
    void progress(qint64 progress, qint64 maximum);

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    QByteArray fetch(const QUrl& url, bool& ok);

    QString markup_;
    QNetworkAccessManager* network_ = nullptr;
    QPointer<QNetworkReply> reply_;
};

// The start page: a borderless child window over the whole client area, with its toolbar, the
// remembered address list (Quorvane.ini), the progress panel, the pop-up box and the clock.
class BrowserForm : public QWidget
{
    Q_OBJECT
public:
    explicit BrowserForm(Frame* main, QWidget* parent = nullptr);

    // Load: places itself and lays itself over the client area.
    void Form_Load();
    // Every activation: the page language from the session; the first one also fills the
    // address list and goes to its first entry.
    void Form_Activate();
    bool activated() const { return activated_; }
    QString pageLanguage() const { return pageLanguage_; }
    // Sends the browser to an address (the login window's terms link).
    void Navigate(const QString& address);
    // The tips of the toolbar in the page language.
    void SetLanguage();

    StartPageBrowser* browser() const { return WebBrowser1; }

public slots:
    void CmdToolbar_Click(int index);
    void ComboURL_Click();
    void WebBrowser1_DownloadComplete();
    void WebBrowser1_NewWindow(const QUrl& url);
    void WebBrowser1_ProgressChange(qint64 progress, qint64 maximum);
    void TimerClock_Timer();
    void Timer1_Timer();

private:
    void navigateTo(const QString& address);
    void linkClicked(const QUrl& url);
    QString iniPath() const;

    Frame* main_;
    QToolButton* CmdToolbar[8] = {};
    QComboBox* ComboURL = nullptr;
    QProgressBar* StatusBar = nullptr;
    QLabel* LblClock = nullptr;
    QCheckBox* CheckPopUps = nullptr;
    StartPageBrowser* WebBrowser1 = nullptr;
    QTimer* TimerClock = nullptr;
    QTimer* Timer1 = nullptr;

    bool activated_ = false;
    QString pageLanguage_ = QStringLiteral("ENGLISH");
    QStringList newWindowLinks_;
};

// Lays the start page over the main window's client area (unless it is minimised or maximised),
// its browser below the toolbar, and parks a loaded date picker in the top right corner.
void ArrangeStartPage(Frame& main);

} // namespace quorvane::core
