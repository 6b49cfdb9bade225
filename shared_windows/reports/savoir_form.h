#pragma once

#include "core/ui/module_window.h"
#include "shared_windows/reports/savoir_form_logic.h"

#include <array>

class QProgressBar;
class QToolButton;

namespace quorvane::core
{
class WebView;
}

namespace quorvane::shared_windows
{

// The program's own browser window for reports, help pages and the knowledge base.
class SavoirForm : public core::ModuleWindow, private SavoirScreen
{
    Q_OBJECT
public:
    static constexpr char kWindowName[] = "SavoirForm";

    explicit SavoirForm(core::WindowHost& host, QWidget* parent = nullptr);

    // Shows a page under a title; the print and Excel buttons only for reports.
    void showPage(const QString& url, const QString& title, bool report);
    core::WebView* browser() const { return WebBrowser1; }

public slots:
    void CmdToolbar_Click(int button);

protected:
    void Form_Load() override;
    void Form_Activate() override { logic_.Form_Activate(); }
    void Form_Language() override;
    bool event(QEvent* event) override;

private:
    void goBack() override;
    void goForward() override;
    void stopLoading() override;
    void reloadPage() override;
    void printPage() override;
    QUrl currentUrl() const override;
    void showProgress(bool visible, int percent) override;
    void playActionSound() override;

    SavoirFormLogic logic_;
    core::WebView* WebBrowser1 = nullptr;
    std::array<QToolButton*, 6> CmdToolbar{};
    QProgressBar* StatusBar = nullptr;
    bool placed_ = false;
};

// Shows a finished report in the viewer, print and Excel buttons shown. Url is a file path or
// an address.
void ShowHtmlReport(core::WindowHost& host, const QString& url, const QString& caption);
// Shows another page (help, knowledge base, a contact's web site) without those buttons.
void ShowWebPage(core::WindowHost& host, const QString& title, const QString& url);

} // namespace quorvane::shared_windows
