#include "core/frame/browser_form_logic.h"

#include "core/frame/browser_form_texts.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace quorvane::core::start_page
{

static_assert(kToolbarButtons == 8, "one tip per toolbar button");

QString ToolbarTip(int index, bool french)
{
    if (index < 0 || index >= kToolbarButtons)
        return QString();
    const BilingualText& tip = ToolbarTips()[size_t(index)];
    return french ? tip.french : tip.english;
}

QString GoToTip(const QString& typedText)
{
    return kGoToTipBefore + typedText.trimmed() + kGoToTipAfter;
}

QString NoPopUpsCaption()
{
    return kNoPopUpsCaption;
}

QStringList ReadAddressFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.isEmpty())
        return {};
    // The last line's own end does not begin another line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

bool AppendAddress(const QString& path, const QString& address)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray line = address.toUtf8() + "\r\n";
    return f.write(line) == line.size();
}

QString ProductSiteEntry(const QString& productWebSite, bool french)
{
    if (productWebSite.isEmpty())
        return QString();
    return french ? productWebSite + QStringLiteral("/QuorF") : productWebSite;
}

QString HomeAddress(const QString& productWebSite, bool french, const QString& localStartPage)
{
    if (productWebSite.isEmpty())
        return localStartPage;
    return productWebSite + (french ? QStringLiteral("/QuorF/") : QStringLiteral("/"));
}

QString LocalStartPage(const QString& programFolder, bool french)
{
    const QDir folder(QDir(programFolder).filePath(QStringLiteral("WebSiteQuorvane")));
    if (!folder.exists())
        return QString();
    return folder.filePath(french ? QStringLiteral("QuorF/index.htm")
                                  : QStringLiteral("index.htm"));
}

QStringList AddressListEntries(const QStringList& fileLines, const QString& siteEntry,
                               const QString& localStartPage)
{
    QStringList entries = fileLines;
    if (!siteEntry.isEmpty())
        entries.append(siteEntry);
    if (!localStartPage.isEmpty())
        entries.append(localStartPage);
    return entries;
}

QString ClockText(const QDateTime& now, bool firstShowing)
{
    return now.toString(firstShowing ? QStringLiteral("yyyy-MM-dd HH:mm")
                                     : QStringLiteral("yyyy-MM-dd  HH:mm"));
}

int NextClockTickMs(int currentSecond)
{
    return (60 - currentSecond) * 1000 + 100;
}

int ProgressPercent(qint64 progress, qint64 maximum)
{
    if (maximum <= 0)
        return -1;
    const qint64 percent = progress * 100 / maximum;
    return int(qBound<qint64>(qint64(0), percent, qint64(100)));
}

PageLoadedAction DecidePageLoaded(const QString& address, const QString& boxText,
                                  const QString& markup, const QStringList& entries)
{
    if (address.endsWith(QLatin1String("Francais.asp")))
        return PageLoadedAction::SwitchToFrench;
    if (address.endsWith(QLatin1String("English.asp")))
        return PageLoadedAction::SwitchToEnglish;
    // A final "/" that the browser adds does not count; a redirection or a shortened typed
    // address does.
    const qsizetype n = qMax<qsizetype>(0, address.size() - 1);
    if (boxText.left(n) != address.left(n))
        return PageLoadedAction::Nothing;
    if (markup.contains(QLatin1String("<TITLE>Impossible")))
        return PageLoadedAction::Nothing;
    if (boxText.trimmed().isEmpty())
        return PageLoadedAction::Nothing;
    for (const QString& e : entries) {
        if (e.compare(boxText, Qt::CaseInsensitive) == 0)
            return PageLoadedAction::Nothing;
    }
    return PageLoadedAction::Remember;
}

QStringList NewWindowLinks(const QString& markup)
{
    static const QRegularExpression anchor(QStringLiteral("<a\\s[^>]*>"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression href(
        QStringLiteral("\\bhref\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression target(
        QStringLiteral("\\btarget\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const auto captured = [](const QRegularExpressionMatch& m) {
        for (int i = 1; i <= 3; ++i) {
            if (m.capturedStart(i) >= 0)
                return m.captured(i);
        }
        return QString();
    };
    QStringList links;
    auto it = anchor.globalMatch(markup);
    while (it.hasNext()) {
        const QString tag = it.next().captured(0);
        const QRegularExpressionMatch t = target.match(tag);
        const QRegularExpressionMatch h = href.match(tag);
        if (!t.hasMatch() || !h.hasMatch())
            continue;
        const QString where = captured(t).trimmed().toLower();
        if (where.isEmpty() || where == QLatin1String("_self") || where == QLatin1String("_top") ||
            where == QLatin1String("_parent"))
            continue;
        links.append(captured(h).trimmed());
    }
    return links;
}

QString CannotShowPage(const QString& address)
{
    QString shown = address.toHtmlEscaped();
    return QStringLiteral(
               "<HTML><HEAD><TITLE>Impossible d'afficher la page / Cannot display the page</TITLE>"
               "</HEAD><BODY><H3>Impossible d'afficher la page</H3><H3>Cannot display the page</H3>"
               "<P>") +
           shown + QStringLiteral("</P></BODY></HTML>");
}

} // namespace quorvane::core::start_page
