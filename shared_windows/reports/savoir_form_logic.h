#pragma once

#include <QString>
#include <QUrl>

namespace quorvane::shared_windows
{

class SavoirScreen
{
public:
    virtual ~SavoirScreen() = default;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual void stopLoading() = 0;
    virtual void reloadPage() = 0;
    virtual void printPage() = 0;
    virtual QUrl currentUrl() const = 0;
    virtual void showProgress(bool visible, int percent) = 0;
    virtual void playActionSound() = 0;
};

// The report viewer's toolbar and progress rules.
class SavoirFormLogic
{
public:
    enum Button { Back = 0, Next, Stop, Reload, Print, Excel };

    explicit SavoirFormLogic(SavoirScreen& screen) : screen_(screen) {}

    void Form_Activate() { activated_ = true; }
    // A toolbar button; each action ignores its own failure.
    void CmdToolbar_Click(int button);
    // A progress report of the browser: hidden at a maximum of 0 or less, at most 100.
    void ProgressChange(int progress, int maximum);

    // The file that the spreadsheet program is to open for the page shown: the local file of a
    // file address, or the address itself.
    static QString SpreadsheetPath(const QUrl& url);

private:
    SavoirScreen& screen_;
    bool activated_ = false;
};

} // namespace quorvane::shared_windows
