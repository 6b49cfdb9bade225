/*
 * Tests the start page twice over: first the plain rules behind it, called as functions on fixed
 * values, then the form itself inside the main window with the web engine running. A form test
 * lays out its surroundings first, such as pages on disk, lines of the address file, settings or
 * the session language, because show() fills the address list and starts loading the first entry.
 * It then drives the form mostly through its widgets. The engine answers later, so steps that load
 * a page turn the event loop until a signal or a state is seen, and only then compare the results.
 */
#include "core/frame/tests/frame_fixture.h"

#include "core/frame/browser_form.h"
#include "core/frame/browser_form_logic.h"
#include "core/testing/web_page_probe.h"
#include "core/values/shell_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace quorvane::core;
using namespace quorvane::core::start_page;
using quorvane::testing::EvaluateUntil;
using quorvane::testing::FrameFixture;

namespace
{

// Missing parent directories are made first, so a test can write a nested path straight away. A
// failed ASSERT_TRUE returns from this helper only: the calling test is marked as failed but runs
// on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // An existing file is emptied by WriteOnly. Without the Text flag the bytes go out unchanged,
    // which the tests of CR LF line ends rely on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Both markers are filled by one arg call, so a "%2" inside the title would stay as it is and not
// be replaced by the body.
QString page(const char* title, const char* body = "")
{
    return QStringLiteral("<html><head><title>%1</title></head><body>%2</body></html>")
        .arg(QString::fromLatin1(title), QString::fromLatin1(body));
}

// The engine loads and answers between turns of the event loop.
template <class Condition> bool waitUntil(Condition done, int ms = 30000)
{
    // The condition is called again after each turn of the loop, so it must be cheap and must not
    // change what it tests. The time limit is looked at between turns only.
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Asked once more after the loop, so a condition that came true during the last turn still
    // counts when the time has run out.
    return done();
}

// A small web server on 127.0.0.1: a page with a style sheet and a picture, and an address
// that never answers.
class LocalWebServer : public QTcpServer
{
public:
    LocalWebServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            }
        });
        // Port 0 lets the system choose a free port, so two test programs running side by side do
        // not collide.
        listen(QHostAddress::LocalHost, 0);
    }
    // Usable only once the server listens, since serverPort() is 0 before that.
    QString address(const char* path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(QLatin1String(path));
    }
    // Paths of the complete requests in order of arrival, including those answered with 404 or not
    // at all.
    QStringList asked;

private:
    void answer(QTcpSocket* socket)
    {
        // A request can arrive in several pieces, so the bytes read so far are kept for each
        // socket and the method runs again on the next readyRead.
        QByteArray& request = pending_[socket];
        request += socket->readAll();
        // The blank line ends the headers. A request is answered only from there on; no request
        // body is expected.
        if (!request.contains("\r\n\r\n"))
            return;
        // "GET /style.css HTTP/1.1" splits into three parts, and the second is the path. value()
        // gives an empty array when there is no second part, which then falls through to the 404
        // answer.
        const QByteArray path = request.split(' ').value(1);
        request.clear();
        asked.append(QString::fromLatin1(path));
        QByteArray type, body;
        if (path == "/index.htm") {
            type = "text/html; charset=utf-8";
            body = "<html><head><title>Served</title>"
                   "<link rel=\"stylesheet\" href=\"style.css\"></head>"
                   "<body><p id=\"lead\">Bonjour été</p><img id=\"pic\" src=\"pic.png\"></body>"
                   "</html>";
        } else if (path == "/style.css") {
            type = "text/css";
            body = "body { background-color: rgb(10, 20, 30); } #lead { color: rgb(200, 100, 0); }";
        } else if (path == "/pic.png") {
            type = "image/png";
            // If the resource cannot be opened the answer is still 200 but with an empty body, and
            // the test notices it by the picture's width.
            QFile f(QStringLiteral(":/quorvane/Quorvane.png"));
            if (f.open(QIODevice::ReadOnly))
                body = f.readAll();
        } else if (path.endsWith(".asp")) {
            // Every .asp path gets this same body, so a change of language can come only from the
            // address.
            type = "text/html; charset=utf-8";
            body = "<html><head><title>Accueil</title></head><body></body></html>";
        } else if (path == "/stall") {
            return; // the answer never comes
        } else {
            socket->write(
                "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return;
        }
        // Content-Length counts bytes. The body is a byte array, so an accented letter of two
        // UTF-8 bytes counts as two.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Closes only after the bytes still queued have been written, so the answer is not cut
        // short.
        socket->disconnectFromHost();
    }
    QHash<QTcpSocket*, QByteArray> pending_;
};

class StartPage : public FrameFixture
{
protected:
    // The start page as the main window shows it; the address list is filled by then, and
    // the first entry loaded.
    BrowserForm& show(bool waitForTheFirstPage = true)
    {
        MDIForm1& m = createMain();
        m.show();
        m.ShowStartPage();
        QApplication::processEvents();
        // The result is dereferenced at once, so ShowStartPage must have run before this line.
        BrowserForm& p = *m.startPage(false);
        if (waitForTheFirstPage)
            firstPage(p);
        return p;
    }
    // With an empty list no first load is awaited. The result of the wait is dropped, so a timeout
    // here fails nothing by itself; the checks that follow in the test do.
    void firstPage(BrowserForm& p)
    {
        if (combo(p)->count() > 0)
            waitUntil([&] { return !p.browser()->markup().isEmpty() && !p.browser()->loading(); });
    }
    // Runs a step that loads a page and waits for the page.
    template <class Step> void andWait(BrowserForm& p, Step step)
    {
        // The spy has to exist before the step runs, or a page loaded during the step would be
        // missed. The first pageLoaded ends the wait, whichever page it belongs to, so no earlier
        // load should still be under way.
        QSignalSpy loaded(p.browser(), &StartPageBrowser::pageLoaded);
        step();
        EXPECT_TRUE(waitUntil([&] { return loaded.count() > 0; }));
    }
    // For buttons that load a page: one that loads nothing would use up the whole wait and fail.
    void click(BrowserForm& p, int button)
    {
        andWait(p, [&] {
            QTest::mouseClick(p.findChild<QToolButton*>(QStringLiteral("CmdToolbar%1").arg(button)),
                              Qt::LeftButton);
        });
    }
    // Clicks a link of the page shown, as a person would.
    void clickLink(BrowserForm& p, const QString& href)
    {
        // The selector compares the href as written in the markup, so pass "pop.htm" and not the
        // full address. The script runs in the engine later, so the caller has to wait for the
        // effect of the click.
        p.browser()->runJavaScript(
            QStringLiteral("document.querySelector('a[href=\"%1\"]').click()").arg(href));
    }
    QComboBox* combo(BrowserForm& p) { return p.findChild<QComboBox*>(QStringLiteral("ComboURL")); }
    QStringList entries(BrowserForm& p)
    {
        QStringList out;
        for (int i = 0; i < combo(p)->count(); ++i)
            out.append(combo(p)->itemText(i));
        return out;
    }
    void typeAndEnter(BrowserForm& p, const QString& text)
    {
        QLineEdit* edit = combo(p)->lineEdit();
        // The box may still hold the last address, and the typed text would otherwise be added to
        // it.
        edit->clear();
        QTest::keyClicks(edit, text);
        andWait(p, [&] { QTest::keyClick(edit, Qt::Key_Return); });
    }
    QString ini() const { return ProgramPath(QStringLiteral("Quorvane.ini")); }
    QString local(const QString& relative) const { return ProgramPath(relative); }
};

} // namespace

// A missing file reads as an empty list. Two line ends in a row give an empty entry between the
// two addresses, while the line end after the last address adds none.
TEST(StartPageRules, AddressFileLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Quorvane.ini"));
    EXPECT_TRUE(ReadAddressFile(path).isEmpty());
    writeFile(path, "http://a.example\r\n\r\nhttp://b.example\r\n");
    EXPECT_EQ(ReadAddressFile(path), (QStringList{"http://a.example", "", "http://b.example"}));
    EXPECT_TRUE(AppendAddress(path, QStringLiteral("http://c.example")));
    // The old bytes stay as they were and the new address gets its own CR LF.
    EXPECT_EQ(readFile(path),
              QByteArray("http://a.example\r\n\r\nhttp://b.example\r\nhttp://c.example\r\n"));
    // A new file is created.
    const QString fresh = dir.filePath(QStringLiteral("new.ini"));
    EXPECT_TRUE(AppendAddress(fresh, QStringLiteral("x")));
    EXPECT_EQ(ReadAddressFile(fresh), QStringList{"x"});
}

// With the flag set, the site gets /QuorF behind it. The home address differs from the list entry
// by its closing slash, and falls back to the local page when there is no site.
TEST(StartPageRules, AddressListOrderAndSiteEntries)
{
    EXPECT_EQ(ProductSiteEntry(QStringLiteral("https://p.example"), true),
              QStringLiteral("https://p.example/QuorF"));
    EXPECT_EQ(ProductSiteEntry(QStringLiteral("https://p.example"), false),
              QStringLiteral("https://p.example"));
    EXPECT_EQ(ProductSiteEntry(QString(), false), QString());
    EXPECT_EQ(HomeAddress(QStringLiteral("https://p.example"), true, QStringLiteral("/l")),
              QStringLiteral("https://p.example/QuorF/"));
    EXPECT_EQ(HomeAddress(QStringLiteral("https://p.example"), false, QStringLiteral("/l")),
              QStringLiteral("https://p.example/"));
    EXPECT_EQ(HomeAddress(QString(), false, QStringLiteral("/l")), QStringLiteral("/l"));
    // Order of the list: remembered addresses, then the site, then the local page. The last check
    // shows that empty ones are left out rather than listed as blank lines.
    EXPECT_EQ(AddressListEntries({"a", "b"}, "site", "local"),
              (QStringList{"a", "b", "site", "local"}));
    EXPECT_EQ(AddressListEntries({}, "", ""), QStringList());
}

TEST(StartPageRules, ClockAndProgress)
{
    // The wait runs to the next full minute plus 100 ms: at second 59 that is 1000 + 100, at
    // second 0 it is 60000 + 100. The tick so lands just after the minute has changed.
    EXPECT_EQ(NextClockTickMs(59), 1100);
    EXPECT_EQ(NextClockTickMs(0), 60100);
    const QDateTime t(QDate(2024, 3, 5), QTime(14, 7, 59));
    // The seconds are cut off, not rounded: 14:07:59 shows as 14:07. The flag decides between one
    // space and two before the time.
    EXPECT_EQ(ClockText(t, true), QStringLiteral("2024-03-05 14:07"));
    EXPECT_EQ(ClockText(t, false), QStringLiteral("2024-03-05  14:07"));
    // A maximum of zero or less gives -1, meaning no percentage. Otherwise the result is held
    // between 0 and 100, so 15 of 10 gives 100 and -3 of 10 gives 0.
    const struct {
        qint64 progress, maximum;
        int percent;
    } cases[] = {{5, 0, -1}, {5, -1, -1}, {0, 10, 0}, {5, 10, 50}, {15, 10, 100}, {-3, 10, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ProgressPercent(c.progress, c.maximum), c.percent)
            << c.progress << "/" << c.maximum;
}

TEST(StartPageRules, WhichLoadedPagesAreRemembered)
{
    const QStringList list = {"http://known.example/"};
    const QString ok = page("Page");
    struct Case {
        const char* address;
        const char* box;
        QString markup;
        PageLoadedAction action;
    };
    const Case cases[] = {
        {"http://new.example/", "http://new.example", ok, PageLoadedAction::Remember},
        {"http://new.example/a", "http://new.example/a", ok, PageLoadedAction::Remember},
        // The browser went elsewhere (a redirection), or the typed address was shortened.
        {"http://other.example/", "http://new.example", ok, PageLoadedAction::Nothing},
        {"http://new.example/long/", "http://new.example", ok, PageLoadedAction::Nothing},
        {"http://KNOWN.example/", "http://KNOWN.example/", ok, PageLoadedAction::Nothing},
        {"http://bad.example/", "http://bad.example/", CannotShowPage("http://bad.example/"),
         PageLoadedAction::Nothing},
        {"h", "   ", ok, PageLoadedAction::Nothing},
        {"http://site.example/Francais.asp", "x", ok, PageLoadedAction::SwitchToFrench},
        {"http://site.example/English.asp", "http://site.example/English.asp", ok,
         PageLoadedAction::SwitchToEnglish},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecidePageLoaded(QString::fromLatin1(c.address), QString::fromLatin1(c.box),
                                   c.markup, list),
                  c.action)
            << c.address << " / " << c.box;
}

TEST(StartPageRules, LinksThatAskForANewWindow)
{
    // The links mix upper and lower case, both kinds of quotes and none, and either order of
    // attributes. Only _blank and the named target pub count; no target or _self stays in the same
    // window.
    const QString markup = QStringLiteral(
        "<a href=\"a.htm\">same</a><A HREF='b.htm' TARGET='_blank'>new</A>"
        "<a target=\"_self\" href=\"c.htm\">self</a><a href=d.htm target=pub>named</a>");
    EXPECT_EQ(NewWindowLinks(markup), (QStringList{"b.htm", "d.htm"}));
}

TEST_F(StartPage, WithNothingToOfferTheListIsEmpty)
{
    BrowserForm& p = show();
    EXPECT_TRUE(p.activated());
    EXPECT_TRUE(entries(p).isEmpty());
    EXPECT_TRUE(p.browser()->isVisible());
    EXPECT_TRUE(main->menuEntry(QStringLiteral("menuLogin"))->isVisible());
    // Showing the page must not create the address file; only remembering an address does.
    EXPECT_FALSE(QFile::exists(ini()));
}

TEST_F(StartPage, FirstActivationGoesToTheFirstEntry)
{
    DeploymentSettings::instance().set(QStringLiteral("ProductWebSite"),
                                       QStringLiteral("https://product.invalid"));
    writeFile(local(QStringLiteral("WebSiteQuorvane/index.htm")), page("Local").toUtf8());
    writeFile(local(QStringLiteral("first.htm")), page("First").toUtf8());
    const QString first = QUrl::fromLocalFile(local(QStringLiteral("first.htm"))).toString();
    // Three sources are set up at once, the file, the site setting and the local page, so that the
    // order of the list can be checked.
    writeFile(ini(), (first + QStringLiteral("\r\n")).toUtf8());

    // Does not wait for the page, so the clock is read before the engine has had its time.
    BrowserForm& p = show(false);
    // The clock shows the minute at once.
    const QString clock = p.findChild<QLabel*>(QStringLiteral("LblClock"))->text();
    // 16 characters is the form with one space, like "2024-03-05 14:07"; the form with two spaces
    // has 17.
    EXPECT_EQ(clock.size(), 16) << clock.toStdString();
    firstPage(p);
    EXPECT_EQ(entries(p), (QStringList{first, "https://product.invalid",
                                       local(QStringLiteral("WebSiteQuorvane/index.htm"))}));
    EXPECT_EQ(p.browser()->source().toString(), first);
    EXPECT_EQ(p.findChild<QToolButton*>(QStringLiteral("CmdToolbar0"))->toolTip(),
              QStringLiteral(" Previous "));
    // Nothing new to remember.
    EXPECT_EQ(ReadAddressFile(ini()), QStringList{first});
}

TEST_F(StartPage, LocalStartPageIsOfferedInTheSessionLanguage)
{
    writeFile(local(QStringLiteral("WebSiteQuorvane/index.htm")), page("Local").toUtf8());
    // Set before show(), because the list and the tips are made while the page is first shown.
    Session().UiLanguage = QStringLiteral("FRENCH");
    BrowserForm& p = show();
    const QString french = local(QStringLiteral("WebSiteQuorvane/QuorF/index.htm"));
    EXPECT_EQ(entries(p), QStringList{french});
    EXPECT_EQ(p.findChild<QToolButton*>(QStringLiteral("CmdToolbar0"))->toolTip(),
              QStringLiteral(" Précédente "));
}

TEST_F(StartPage, TypedAddressIsRememberedOnceAndOfferedAfterARestart)
{
    writeFile(local(QStringLiteral("typed.htm")), page("Typed").toUtf8());
    const QString typed = QUrl::fromLocalFile(local(QStringLiteral("typed.htm"))).toString();
    {
        BrowserForm& p = show();
        // The spaces around the address must be gone from the box, the list and the file alike.
        typeAndEnter(p, QStringLiteral("  ") + typed + QStringLiteral(" "));
        EXPECT_EQ(p.browser()->source().toString(), typed);
        EXPECT_EQ(combo(p)->currentText(), typed);
        EXPECT_EQ(entries(p), QStringList{typed});
        EXPECT_EQ(p.findChild<QToolButton*>(QStringLiteral("CmdToolbar7"))->toolTip(),
                  QStringLiteral(" Aller à '") + typed + QStringLiteral("' "));
        // Going there again adds nothing.
        typeAndEnter(p, typed);
        EXPECT_EQ(entries(p), QStringList{typed});
        EXPECT_EQ(ReadAddressFile(ini()), QStringList{typed});
    }
    // The old window has to be gone before the second show(), so that the list can come only from
    // the address file. The inner block ends first because its reference dies with the window, and
    // the next line carries out deletions that were put off with deleteLater.
    main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BrowserForm& again = show();
    EXPECT_EQ(entries(again), QStringList{typed});
    EXPECT_EQ(again.browser()->source().toString(), typed);
}

TEST_F(StartPage, PagesThatCannotBeShownAreNotRemembered)
{
    BrowserForm& p = show();
    const QString missing = QUrl::fromLocalFile(local(QStringLiteral("missing.htm"))).toString();
    // pageLoaded has to come for a failed page too, since typeAndEnter waits for it. What is then
    // shown is the form's own error page, which the rules keep out of the list.
    typeAndEnter(p, missing);
    EXPECT_TRUE(p.browser()->markup().contains(QStringLiteral("<TITLE>Impossible")));
    EXPECT_TRUE(entries(p).isEmpty());
    EXPECT_FALSE(QFile::exists(ini()));
}

TEST_F(StartPage, LanguagePagesSwitchTheTipsUntilTheNextActivation)
{
    // The language pages are pages of the web site.
    LocalWebServer site;
    BrowserForm& p = show();
    typeAndEnter(p, site.address("/site/Francais.asp"));
    // Only the form's page language changes. The session stays English, which is why the next
    // activation brings the English tips back.
    EXPECT_EQ(p.pageLanguage(), QStringLiteral("FRENCH"));
    EXPECT_EQ(p.findChild<QToolButton*>(QStringLiteral("CmdToolbar1"))->toolTip(),
              QStringLiteral(" Suivante "));
    // The box matches the loaded address here, yet nothing is remembered: a language page switches
    // the language instead.
    EXPECT_TRUE(entries(p).isEmpty());
    EXPECT_EQ(Session().UiLanguage, QStringLiteral("ENGLISH"));
    p.Form_Activate();
    EXPECT_EQ(p.findChild<QToolButton*>(QStringLiteral("CmdToolbar1"))->toolTip(),
              QStringLiteral(" Next "));
}

TEST_F(StartPage, PopUpsAreRefusedWhenTheBoxIsChecked)
{
    writeFile(
        local(QStringLiteral("links.htm")),
        page("Links", "<a href=\"pop.htm\" target=\"_blank\">pop</a><a href=\"next.htm\">next</a>")
            .toUtf8());
    writeFile(local(QStringLiteral("next.htm")), page("Next").toUtf8());
    QList<QUrl> opened;
    // Takes the place of the desktop's browser and notes the addresses it is given, so the test
    // can tell a refused window from an opened one.
    SetUrlOpener([&opened](const QUrl& u) {
        opened.append(u);
        return true;
    });
    BrowserForm& p = show();
    typeAndEnter(p, QUrl::fromLocalFile(local(QStringLiteral("links.htm"))).toString());

    auto* box = p.findChild<QCheckBox*>(QStringLiteral("CheckPopUps"));
    box->setChecked(true);
    // The count runs on through the whole test, so the three clicks on pop.htm are awaited as 1, 2
    // and 3.
    QSignalSpy asked(p.browser(), &StartPageBrowser::newWindowRequested);
    clickLink(p, QStringLiteral("pop.htm"));
    ASSERT_TRUE(waitUntil([&] { return asked.count() == 1; }));
    EXPECT_TRUE(box->styleSheet().contains(QStringLiteral("red")));
    auto* timer = p.findChild<QTimer*>(QStringLiteral("Timer1"));
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 3000);
    EXPECT_TRUE(opened.isEmpty());
    // Called directly to spare the three seconds of waiting; it turns the box from red back to
    // black.
    p.Timer1_Timer(); // the next tick
    EXPECT_TRUE(box->styleSheet().contains(QStringLiteral("black")));

    // Unchecked, the new window opens in the desktop's own browser.
    box->setChecked(false);
    clickLink(p, QStringLiteral("pop.htm"));
    ASSERT_TRUE(waitUntil([&] { return asked.count() == 2; }));
    ASSERT_EQ(opened.size(), 0); // the file does not exist: the desktop is not asked
    // The page is not loaded again in between, so the same link now works only because the file is
    // looked for at the time of the click.
    writeFile(local(QStringLiteral("pop.htm")), page("Pop").toUtf8());
    clickLink(p, QStringLiteral("pop.htm"));
    ASSERT_TRUE(waitUntil([&] { return asked.count() == 3; }));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(local(QStringLiteral("pop.htm"))));
    // An ordinary link stays in the start page.
    andWait(p, [&] { clickLink(p, QStringLiteral("next.htm")); });
    EXPECT_EQ(p.browser()->source(), QUrl::fromLocalFile(local(QStringLiteral("next.htm"))));
    // The opener refers to the local list of this test, so it must be taken out before that list
    // goes away.
    SetUrlOpener({});
}

TEST_F(StartPage, ToolbarMovesThroughTheHistory)
{
    writeFile(local(QStringLiteral("one.htm")), page("One").toUtf8());
    writeFile(local(QStringLiteral("two.htm")), page("Two").toUtf8());
    BrowserForm& p = show();
    const QUrl one = QUrl::fromLocalFile(local(QStringLiteral("one.htm")));
    const QUrl two = QUrl::fromLocalFile(local(QStringLiteral("two.htm")));
    typeAndEnter(p, one.toString());
    typeAndEnter(p, two.toString());
    // The history now holds one and two. Button 0 goes back to one, button 1 forward to two, and
    // button 3 loads a page again without changing the address.
    click(p, 0);
    EXPECT_EQ(p.browser()->source(), one);
    click(p, 1);
    EXPECT_EQ(p.browser()->source(), two);
    click(p, 3);
    EXPECT_EQ(p.browser()->source(), two);
    // Home without a web site: the local start page when there is one (none here).
    writeFile(local(QStringLiteral("WebSiteQuorvane/index.htm")), page("Home").toUtf8());
    // The local page was written after show(), so this passes only if the home address is worked
    // out when the button is clicked.
    click(p, 4);
    EXPECT_EQ(p.browser()->source(),
              QUrl::fromLocalFile(local(QStringLiteral("WebSiteQuorvane/index.htm"))));
}

TEST_F(StartPage, ProgressPanelShowsOnlyWhileAPageLoads)
{
    BrowserForm& p = show();
    auto* bar = p.findChild<QWidget*>(QStringLiteral("StatusBar"));
    EXPECT_FALSE(bar->isVisible());
    // The handler is called with made-up numbers, without a page loading: 30 of 60 shows the
    // panel, and a maximum of 0, which has no percentage, hides it.
    p.WebBrowser1_ProgressChange(30, 60);
    EXPECT_TRUE(bar->isVisible());
    p.WebBrowser1_ProgressChange(0, 0);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(StartPage, AServedPageShowsWithItsStyleSheetAndPicture)
{
    LocalWebServer server;
    ASSERT_TRUE(server.isListening());
    const QString address = server.address("/index.htm");
    // The port is known only once the server listens, so the file is written after that, and
    // before show() reads it.
    writeFile(ini(), (address + QStringLiteral("\r\n")).toUtf8());
    BrowserForm& p = show();
    StartPageBrowser* view = p.browser();
    EXPECT_EQ(view->source().toString(), address);
    EXPECT_EQ(EvaluateUntil(view, QStringLiteral("document.title"), QStringLiteral("Served")),
              QStringLiteral("Served"));
    // The page itself sets no colours, so these values can come only from the served style sheet.
    EXPECT_EQ(EvaluateUntil(view, QStringLiteral("getComputedStyle(document.body).backgroundColor"),
                            QStringLiteral("rgb(10, 20, 30)")),
              QStringLiteral("rgb(10, 20, 30)"));
    EXPECT_EQ(EvaluateUntil(
                  view, QStringLiteral("getComputedStyle(document.getElementById('lead')).color"),
                  QStringLiteral("rgb(200, 100, 0)")),
              QStringLiteral("rgb(200, 100, 0)"));
    // The accents come out right only if the engine decodes the body as UTF-8.
    EXPECT_EQ(EvaluateUntil(view, QStringLiteral("document.getElementById('lead').innerText"),
                            QStringLiteral("Bonjour été")),
              QStringLiteral("Bonjour été"));
    // The picture arrived whole: the engine knows its size.
    EXPECT_EQ(EvaluateUntil(view,
                            QStringLiteral("String(document.getElementById('pic').naturalWidth)"),
                            QStringLiteral("64")),
              QStringLiteral("64"));
    EXPECT_TRUE(server.asked.contains(QStringLiteral("/style.css")));
    EXPECT_TRUE(server.asked.contains(QStringLiteral("/pic.png")));
    EXPECT_TRUE(view->markup().contains(QStringLiteral("Bonjour")));
    // Already the first line of the list: nothing added.
    EXPECT_EQ(ReadAddressFile(ini()), QStringList{address});
}

TEST_F(StartPage, APageThatNeverFinishesLoadingIsStoppedAtTheBound)
{
    LocalWebServer server;
    ASSERT_TRUE(server.isListening());
    BrowserForm& p = show();
    // Shortens the limit after show(), so it applies to the load started below.
    p.browser()->setLoadTimeoutMs(1500);
    auto* bar = p.findChild<QProgressBar*>(QStringLiteral("StatusBar"));
    QLineEdit* edit = combo(p)->lineEdit();
    // Typed here without typeAndEnter, which would wait for the end of the load and so miss the
    // loading state checked next.
    QTest::keyClicks(edit, server.address("/stall"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return p.browser()->loading(); }, 10000));
    QElapsedTimer waited;
    // The clock starts when loading is seen, which may be a little after the load began. The lower
    // bound is therefore 1000 and not the full 1500, while the upper one leaves room for a slow
    // machine.
    waited.start();
    EXPECT_TRUE(waitUntil([&] { return !p.browser()->loading() && !bar->isVisible(); }, 20000));
    EXPECT_GE(waited.elapsed(), 1000);
    EXPECT_LT(waited.elapsed(), 15000);
    // Nothing arrived: the page that cannot be shown, not remembered.
    EXPECT_TRUE(waitUntil(
        [&] { return p.browser()->markup().contains(QStringLiteral("<TITLE>Impossible")); }));
    EXPECT_TRUE(entries(p).isEmpty());
    EXPECT_FALSE(QFile::exists(ini()));
}

TEST_F(StartPage, TheSearchButtonOpensTheSearchPage)
{
    writeFile(local(QStringLiteral("search.htm")), page("Search").toUtf8());
    const QUrl search = QUrl::fromLocalFile(local(QStringLiteral("search.htm")));
    // Button 5 goes to the address held in this setting, here a local file so that no network is
    // needed.
    DeploymentSettings::instance().set(QStringLiteral("SearchPage"), search.toString());
    BrowserForm& p = show();
    click(p, 5);
    EXPECT_EQ(p.browser()->source(), search);
    EXPECT_EQ(
        EvaluateUntil(p.browser(), QStringLiteral("document.title"), QStringLiteral("Search")),
        QStringLiteral("Search"));
}
