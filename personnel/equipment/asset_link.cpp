/*
 * Turns the text of a link box into something that can be opened, and tells files from web
 * addresses. RewriteAssetLink comes first: it expands the short forms and then classifies the
 * result. The other two functions take its file targets; NamesAProgram relies on their backslashes
 * to find the file name. No state is kept between calls.
 */
#include "personnel/equipment/asset_link.h"

#include <QStringList>

namespace quorvane::personnel
{

AssetLink RewriteAssetLink(const QString& typed, const std::array<QString, 4>& webRoots)
{
    AssetLink out;
    QString l = typed.trimmed();
    if (l.isEmpty())
        return out;
    if (l.left(3).toUpper() == QLatin1String("WEB"))
        l = l.mid(3, 999);
    QString root;
    const QString prefixSep = l.mid(1, 2);
    const bool slashes = prefixSep == QLatin1String("//");
    const bool backslashes = prefixSep == QLatin1String("\\\\");
    if (slashes || backslashes) {
        // A matched separator means at least three characters, so at(0) is valid. The digit test
        // keeps the index within 1 to 3; entry 0 is never read.
        const QChar digit = l.at(0);
        if (digit >= QLatin1Char('1') && digit <= QLatin1Char('3'))
            root = webRoots[size_t(digit.unicode() - '0')];
    }
    // With an empty root, the prefix stays as typed.
    if (!root.isEmpty()) {
        // With "1//docs", a root "R" gives "R/docs", and so does "R/".
        QString separator = slashes ? QStringLiteral("/") : QStringLiteral("\\");
        if (root.endsWith(QLatin1Char('/')) || root.endsWith(QLatin1Char('\\')))
            separator.clear();
        l = root + separator + l.mid(3, 99);
    }
    // Tested after the expansion, so a root that is a share makes the link a file.
    const bool file = l.startsWith(QLatin1String("//")) || l.startsWith(QLatin1String("\\\\")) ||
                      l.contains(QLatin1String(":\\"));
    if (file) {
        l.replace(QLatin1Char('/'), QLatin1Char('\\'));
        out.kind = AssetLink::Kind::File;
        // `\\srv\share\a.pdf` gives `\\srv\share\`.
        out.workingFolder = l.left(l.lastIndexOf(QLatin1Char('\\')) + 1);
    } else {
        out.kind = AssetLink::Kind::Web;
    }
    out.target = l;
    return out;
}

QUrl FileLinkUrl(const QString& target)
{
    QString path = target;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QUrl url;
    if (path.startsWith(QLatin1String("//"))) {
        const QString rest = path.mid(2);
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        url.setScheme(QStringLiteral("smb"));
        // `\\srv\share\x` gives host "srv" and path "/share/x"; a bare server gets "/".
        url.setHost(slash < 0 ? rest : rest.left(slash));
        url.setPath(slash < 0 ? QStringLiteral("/") : rest.mid(slash));
        return url;
    }
    url.setScheme(QStringLiteral("file"));
    // `C:\a.pdf` becomes "/C:/a.pdf".
    url.setPath(path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
    return url;
}

bool NamesAProgram(const QString& target)
{
    static const QStringList endings = {
        QStringLiteral(".exe"),    QStringLiteral(".com"),      QStringLiteral(".bat"),
        QStringLiteral(".cmd"),    QStringLiteral(".msi"),      QStringLiteral(".scr"),
        QStringLiteral(".pif"),    QStringLiteral(".lnk"),      QStringLiteral(".cpl"),
        QStringLiteral(".hta"),    QStringLiteral(".vbs"),      QStringLiteral(".vbe"),
        QStringLiteral(".js"),     QStringLiteral(".jse"),      QStringLiteral(".wsf"),
        QStringLiteral(".wsh"),    QStringLiteral(".ps1"),      QStringLiteral(".jar"),
        QStringLiteral(".sh"),     QStringLiteral(".bash"),     QStringLiteral(".run"),
        QStringLiteral(".bin"),    QStringLiteral(".appimage"), QStringLiteral(".desktop"),
        QStringLiteral(".py"),     QStringLiteral(".pl"),       QStringLiteral(".rb"),
        QStringLiteral(".command")};
    // Without a backslash, lastIndexOf gives -1 and the whole target is the name.
    const QString name = target.mid(target.lastIndexOf(QLatin1Char('\\')) + 1).trimmed();
    for (const QString& e : endings)
        if (name.endsWith(e, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace quorvane::personnel
