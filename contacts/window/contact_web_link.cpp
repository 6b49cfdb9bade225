/*
 * Decides whether the text of the web field is a file or a web address and spells out its short
 * forms. It works on the text alone, so a file need not exist.
 */
#include "contacts/window/contact_web_link.h"

namespace quorvane::contacts
{

WebLink ReadWebLink(const QString& trimmedText, const std::array<QString, 4>& webRoots)
{
    QString text = trimmedText;
    if (text.left(3).compare(QLatin1String("WEB"), Qt::CaseInsensitive) == 0)
        text = text.mid(3, 999);
    if (text.size() >= 3 && text[0] >= QLatin1Char('1') && text[0] <= QLatin1Char('3')) {
        const QString marker = text.mid(1, 2);
        const bool slash = marker == QLatin1String("//");
        const bool backslash = marker == QLatin1String("\\\\");
        // The digit is the index, so entry 0 is never used. With root 2 as "K:\share",
        // "WEB2\\plans\a.pdf" becomes "K:\share\plans\a.pdf". An empty root leaves the text as
        // typed.
        const QString& root = webRoots[text[0].unicode() - '0'];
        if ((slash || backslash) && !root.isEmpty()) {
            const bool rootEnds =
                root.endsWith(QLatin1Char('/')) || root.endsWith(QLatin1Char('\\'));
            const QString separator =
                rootEnds ? QString() : (slash ? QStringLiteral("/") : QStringLiteral("\\"));
            text = root + separator + text.mid(3, 99);
        }
    }
    WebLink link;
    // Tested after the root is put in, since the root decides the kind.
    if (text.startsWith(QLatin1String("\\\\")) || text.startsWith(QLatin1String("//")) ||
        text.contains(QLatin1String(":\\"))) {
        link.file = true;
        text.replace(QLatin1Char('/'), QLatin1Char('\\'));
        link.target = text;
        link.workingFolder = text.left(text.lastIndexOf(QLatin1Char('\\')) + 1);
        return link;
    }
    link.target = text;
    return link;
}

} // namespace quorvane::contacts
