#include "core/values/shell_services.h"

#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/value_routines.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace quorvane::core
{

namespace
{

UrlOpener& urlOpenerHook()
{
    static UrlOpener opener;
    return opener;
}

Dialler& diallerHook()
{
    static Dialler dialler;
    return dialler;
}

bool openUrl(const QUrl& url)
{
    if (urlOpenerHook())
        return urlOpenerHook()(url);
    return QDesktopServices::openUrl(url);
}

// Telephony's own code for a destination it cannot use.
constexpr int kDialInvalidDestination = -4;

int desktopDial(const DialRequest& request)
{
    const QUrl url = TelephoneUrl(request.destination);
    if (url.path().isEmpty())
        return kDialInvalidDestination;
    return openUrl(url) ? kDialAccepted : kDialNoApplication;
}

bool startsWithNoCase(const QString& text, const char* prefix)
{
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

// The address to hand to the desktop: web addresses as they are, files as file: links when
// they exist. Windows-style separators, as some callers still build them, are tried as "/".
QUrl documentUrl(const QString& path)
{
    if (startsWithNoCase(path, "http://") || startsWithNoCase(path, "https://"))
        return QUrl(path);
    QString local = startsWithNoCase(path, "file:") ? QUrl(path).toLocalFile() : path;
    if (!QFileInfo::exists(local) && local.contains(QLatin1Char('\\'))) {
        const QString slashed = QString(local).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (QFileInfo::exists(slashed))
            local = slashed;
    }
    if (local.isEmpty() || !QFileInfo::exists(local))
        return {};
    return QUrl::fromLocalFile(QFileInfo(local).absoluteFilePath());
}

QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace

bool OpenWithDesktop(const QUrl& url)
{
    return url.isValid() && !url.isEmpty() && openUrl(url);
}

void SetUrlOpener(UrlOpener opener)
{
    urlOpenerHook() = std::move(opener);
}

void SetDialler(Dialler dialler)
{
    diallerHook() = std::move(dialler);
}

bool OpenDocument(const QString& fileType, const QString& path)
{
    static const QStringList knownTypes = {QStringLiteral(".xls"), QStringLiteral(".doc"),
                                           QStringLiteral(".mdb"), QStringLiteral(".ppt"),
                                           QStringLiteral("html"), QStringLiteral(".htm"),
                                           QStringLiteral(".gif"), QStringLiteral(".jpg")};
    if (!knownTypes.contains(fileType, Qt::CaseSensitive)) {
        ShowMessage(QStringLiteral("Type de fichier non-disponible."), MsgIcon::Critical,
                    MsgButtons::Ok, QString(), QStringLiteral("Erreur"));
        return false;
    }
    // The desktop picks the application from the file itself; the type only says that the
    // program produced something a desktop application can show.
    const QUrl url = documentUrl(path);
    if (url.isValid() && !url.isEmpty() && openUrl(url))
        return true;
    ShowMessage(BilingualMessage(QStringLiteral("Impossible d'ouvrir le fichier : ") + path,
                                 QStringLiteral("The file could not be opened: ") + path),
                MsgIcon::Critical);
    return false;
}

QUrl TelephoneUrl(const QString& number)
{
    QString digits;
    for (const QChar c : number) {
        if (!c.isSpace())
            digits += c;
    }
    // The characters of a telephone number and its parameters (RFC 3966) stay as they are.
    const QByteArray encoded = QUrl::toPercentEncoding(digits, QByteArrayLiteral("+*#()-.;=,"));
    return QUrl::fromEncoded(QByteArrayLiteral("tel:") + encoded, QUrl::StrictMode);
}

void DialNumber(const QString& number, const QString& calledParty)
{
    DialRequest request;
    request.destination = number;
    request.applicationName = QStringLiteral("PhoneDialer");
    request.calledParty = calledParty;
    request.comment = FormatDateTimeHM(FieldValue(QDateTime::currentDateTime()));
    const int result = diallerHook() ? diallerHook()(request) : desktopDial(request);
    if (result == kDialAccepted)
        return;
    QString text;
    if (result == kDialNoApplication)
        text = QStringLiteral("Error: PhoneDialer not installed.");
    else if (result == kDialQueueFull)
        text = QStringLiteral("Error: -3.");
    else
        text = QStringLiteral("Error: the call could not be placed (%1).").arg(result);
    ShowMessage(text, MsgIcon::None, MsgButtons::Ok);
}

QString GetDefaultMailClient()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (tool.isEmpty())
        return {};
    QProcess query;
    query.setStandardInputFile(QProcess::nullDevice());
    query.setStandardErrorFile(QProcess::nullDevice());
    query.start(tool,
                {QStringLiteral("query"), QStringLiteral("default"),
                 QStringLiteral("x-scheme-handler/mailto")},
                QIODevice::ReadOnly);
    // The answer is a nicety for the contact card; it is not worth a hung window.
    if (!query.waitForStarted(1000))
        return {};
    if (!query.waitForFinished(2000)) {
        query.kill();
        query.waitForFinished(500);
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return {};
    QString name =
        QString::fromLocal8Bit(query.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
    name = name.trimmed();
    if (name.endsWith(QLatin1String(".desktop")))
        name.chop(8);
    return name;
}

QString UrlEncode(const QString& text)
{
    QString out;
    for (const QChar c : trimBlanks(text)) {
        switch (c.unicode()) {
        case 10:
            out += QLatin1String("%0A");
            break;
        case 13:
            out += QLatin1String("%0D");
            break;
        case ' ':
            out += QLatin1String("%20");
            break;
        case '%':
            out += QLatin1String("%25");
            break;
        case '&':
            out += QLatin1String("%26");
            break;
        case '+':
            out += QLatin1String("%2B");
            break;
        case '@':
            out += QLatin1String("%40");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString UrlDecode(const QString& text)
{
    // No replacement is a "%", so one pass from left to right handles every "%" once.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('%')) {
            out += text.at(i);
            continue;
        }
        const QString escape = text.mid(i, 3);
        if (escape == QLatin1String("%26"))
            out += QLatin1Char('&');
        else if (escape == QLatin1String("%2B"))
            out += QLatin1Char('+');
        else if (escape == QLatin1String("%E9"))
            out += QChar(0xE9);
        else
            out += QLatin1Char(' ');
        i += 2;
    }
    return out;
}

} // namespace quorvane::core
