/*
 * Turns toolbar clicks and load progress into calls on the SavoirScreen it was given, so its rules
 * run without any widget.
 */
#include "shared_windows/reports/savoir_form_logic.h"

#include "core/values/shell_services.h"

#include <algorithm>

namespace quorvane::shared_windows
{

QString SavoirFormLogic::SpreadsheetPath(const QUrl& url)
{
    // The address's own decoding gives the file's path exactly, blanks and accents included.
    if (url.isLocalFile())
        return url.toLocalFile().left(999);
    return url.toString();
}

void SavoirFormLogic::CmdToolbar_Click(int button)
{
    // Silent until Form_Activate has run once; the flag is not cleared again.
    if (activated_)
        screen_.playActionSound();
    try {
        switch (button) {
        case Back:
            screen_.goBack();
            break;
        case Next:
            screen_.goForward();
            break;
        case Stop:
            screen_.stopLoading();
            // Takes the bar down at once instead of waiting for a load signal.
            screen_.showProgress(false, 0);
            break;
        case Reload:
            screen_.reloadPage();
            break;
        case Print:
            screen_.printPage();
            break;
        case Excel:
            core::OpenDocument(QStringLiteral(".xls"), SpreadsheetPath(screen_.currentUrl()));
            break;
        default:
            break;
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory is the one failure passed on to the caller.
        throw;
    } catch (...) {
        // Every toolbar action leaves the page as it is when it fails.
    }
}

void SavoirFormLogic::ProgressChange(int progress, int maximum)
{
    if (maximum <= 0) {
        screen_.showProgress(false, 0);
        return;
    }
    // Dividing as double keeps the fraction: 50 of 200 gives 25, where whole numbers would give 0.
    screen_.showProgress(true, std::min(100, int(double(progress) / maximum * 100.0)));
}

} // namespace quorvane::shared_windows
