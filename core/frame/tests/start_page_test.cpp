#include "core/frame/tests/frame_fixture.h"

#include "core/frame/browser_form.h"
#include "core/frame/browser_form_logic.h"
#include "core/values/shell_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace quorvane::core;
using namespace quorvane::core::start_page;
using quorvane::testing::FrameFixture;

namespace
{

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString page(const char* title, const char* body = "")
{
    return QStringLiteral("<html><head><title>%1</title></head><body>%2</body></html>")
        .arg(QString::fromLatin1(title), QString::fromLatin1(body));
}

class StartPage : public FrameFixture
{
protected:
    // The start page as the main window shows it; the address list is filled by then.
    BrowserForm& show()
    {
        MDIForm1& m = createMain();
        m.show();
        m.ShowStartPage();
        QApplication::processEvents();
        return *m.startPage(false);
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
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    QString ini() const { return ProgramPath(QStringLiteral("Quorvane.ini")); }
    QString local(const QString& relative) const { return ProgramPath(relative); }
};

} // namespace

TEST(StartPageRules, AddressFileLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Quorvane.ini"));
    EXPECT_TRUE(ReadAddressFile(path).isEmpty());
    writeFile(path, "http://a.example\r\n\r\nhttp://b.example\r\n");
    EXPECT_EQ(ReadAddressFile(path), (QStringList{"http://a.example", "", "http://b.example"}));
    EXPECT_TRUE(AppendAddress(path, QStringLiteral("http://c.example")));
    EXPECT_EQ(readFile(path),
              QByteArray("http://a.example\r\n\r\nhttp://b.example\r\nhttp://c.example\r\n"));
    // A new file is created.
    const QString fresh = dir.filePath(QStringLiteral("new.ini"));
    EXPECT_TRUE(AppendAddress(fresh, QStringLiteral("x")));
    EXPECT_EQ(ReadAddressFile(fresh), QStringList{"x"});
}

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
    EXPECT_EQ(AddressListEntries({"a", "b"}, "site", "local"),
              (QStringList{"a", "b", "site", "local"}));
    EXPECT_EQ(AddressListEntries({}, "", ""), QStringList());
}

TEST(StartPageRules, ClockAndProgress)
{
    EXPECT_EQ(NextClockTickMs(59), 1100);
    EXPECT_EQ(NextClockTickMs(0), 60100);
    const QDateTime t(QDate(2024, 3, 5), QTime(14, 7, 59));
    EXPECT_EQ(ClockText(t, true), QStringLiteral("2024-03-05 14:07"));
    EXPECT_EQ(ClockText(t, false), QStringLiteral("2024-03-05  14:07"));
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
    EXPECT_FALSE(QFile::exists(ini()));
}

TEST_F(StartPage, FirstActivationGoesToTheFirstEntry)
{
    DeploymentSettings::instance().set(QStringLiteral("ProductWebSite"),
                                       QStringLiteral("https://product.invalid"));
    writeFile(local(QStringLiteral("WebSiteQuorvane/index.htm")), page("Local").toUtf8());
    writeFile(local(QStringLiteral("first.htm")), page("First").toUtf8());
    const QString first = QUrl::fromLocalFile(local(QStringLiteral("first.htm"))).toString();
    writeFile(ini(), (first + QStringLiteral("\r\n")).toUtf8());

    BrowserForm& p = show();
    EXPECT_EQ(entries(p), (QStringList{first, "https://product.invalid",
                                       local(QStringLiteral("WebSiteQuorvane/index.htm"))}));
    EXPECT_EQ(p.browser()->source().toString(), first);
    EXPECT_EQ(p.findChild<QToolButton*>(QStringLiteral("CmdToolbar0"))->toolTip(),
              QStringLiteral(" Previous "));
    // The clock shows the minute at once.
    const QString clock = p.findChild<QLabel*>(QStringLiteral("LblClock"))->text();
    EXPECT_EQ(clock.size(), 16) << clock.toStdString();
    // Nothing new to remember.
    EXPECT_EQ(ReadAddressFile(ini()), QStringList{first});
}

TEST_F(StartPage, LocalStartPageIsOfferedInTheSessionLanguage)
{
    writeFile(local(QStringLiteral("WebSiteQuorvane/index.htm")), page("Local").toUtf8());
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
    typeAndEnter(p, missing);
    EXPECT_TRUE(p.browser()->markup().contains(QStringLiteral("<TITLE>Impossible")));
    EXPECT_TRUE(entries(p).isEmpty());
    EXPECT_FALSE(QFile::exists(ini()));
}

TEST_F(StartPage, LanguagePagesSwitchTheTipsUntilTheNextActivation)
{
    writeFile(local(QStringLiteral("site/Francais.asp")), page("Accueil").toUtf8());
    BrowserForm& p = show();
    typeAndEnter(p, QUrl::fromLocalFile(local(QStringLiteral("site/Francais.asp"))).toString());
    EXPECT_EQ(p.pageLanguage(), QStringLiteral("FRENCH"));
    EXPECT_EQ(p.findChild<QToolButton*>(QStringLiteral("CmdToolbar1"))->toolTip(),
              QStringLiteral(" Suivante "));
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
    SetUrlOpener([&opened](const QUrl& u) {
        opened.append(u);
        return true;
    });
    BrowserForm& p = show();
    typeAndEnter(p, QUrl::fromLocalFile(local(QStringLiteral("links.htm"))).toString());

    auto* box = p.findChild<QCheckBox*>(QStringLiteral("CheckPopUps"));
    box->setChecked(true);
    emit p.browser()->anchorClicked(QUrl(QStringLiteral("pop.htm")));
    EXPECT_TRUE(box->styleSheet().contains(QStringLiteral("red")));
    auto* timer = p.findChild<QTimer*>(QStringLiteral("Timer1"));
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 3000);
    EXPECT_TRUE(opened.isEmpty());
    p.Timer1_Timer(); // the next tick
    EXPECT_TRUE(box->styleSheet().contains(QStringLiteral("black")));

    // Unchecked, the new window opens in the desktop's own browser.
    box->setChecked(false);
    emit p.browser()->anchorClicked(QUrl(QStringLiteral("pop.htm")));
    ASSERT_EQ(opened.size(), 0); // the file does not exist: the desktop is not asked
    writeFile(local(QStringLiteral("pop.htm")), page("Pop").toUtf8());
    emit p.browser()->anchorClicked(QUrl(QStringLiteral("pop.htm")));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(local(QStringLiteral("pop.htm"))));
    // An ordinary link stays in the start page.
    emit p.browser()->anchorClicked(QUrl(QStringLiteral("next.htm")));
    EXPECT_EQ(p.browser()->source(), QUrl::fromLocalFile(local(QStringLiteral("next.htm"))));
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
    QTest::mouseClick(p.findChild<QToolButton*>(QStringLiteral("CmdToolbar0")), Qt::LeftButton);
    EXPECT_EQ(p.browser()->source(), one);
    QTest::mouseClick(p.findChild<QToolButton*>(QStringLiteral("CmdToolbar1")), Qt::LeftButton);
    EXPECT_EQ(p.browser()->source(), two);
    QTest::mouseClick(p.findChild<QToolButton*>(QStringLiteral("CmdToolbar3")), Qt::LeftButton);
    EXPECT_EQ(p.browser()->source(), two);
    // Home without a web site: the local start page when there is one (none here).
    writeFile(local(QStringLiteral("WebSiteQuorvane/index.htm")), page("Home").toUtf8());
    QTest::mouseClick(p.findChild<QToolButton*>(QStringLiteral("CmdToolbar4")), Qt::LeftButton);
    EXPECT_EQ(p.browser()->source(),
              QUrl::fromLocalFile(local(QStringLiteral("WebSiteQuorvane/index.htm"))));
}

TEST_F(StartPage, ProgressPanelShowsOnlyWhileAPageLoads)
{
    BrowserForm& p = show();
    auto* bar = p.findChild<QWidget*>(QStringLiteral("StatusBar"));
    EXPECT_FALSE(bar->isVisible());
    p.WebBrowser1_ProgressChange(30, 60);
    EXPECT_TRUE(bar->isVisible());
    p.WebBrowser1_ProgressChange(0, 0);
    EXPECT_FALSE(bar->isVisible());
}
