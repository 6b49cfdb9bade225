/*
 * Checks that a window counts as loaded from when it carries its object name until it is
 * destroyed, shown or hidden, and that the name must match in case. The same holds for a window
 * inside an MDI area, while a control within it is not found.
 */
#include "core/ui/window_registry.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>
#include <gtest/gtest.h>

using namespace quorvane::core;

TEST(WindowRegistry, IsFormLoadedFindsWindowsByExactName)
{
    EXPECT_FALSE(IsFormLoaded("BrowserForm"));
    {
        // Loaded but never shown still counts.
        QWidget browser;
        browser.setObjectName("BrowserForm");
        EXPECT_TRUE(IsFormLoaded("BrowserForm"));
        EXPECT_FALSE(IsFormLoaded("browserform"));
        EXPECT_FALSE(IsFormLoaded("BROWSERFORM"));
    }
    EXPECT_FALSE(IsFormLoaded("BrowserForm"));

    QMainWindow main;
    main.setObjectName("MDIForm1");
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    auto* contacts = new QWidget;
    contacts->setObjectName("FormContacts");
    QMdiSubWindow* sub = area->addSubWindow(contacts);
    auto* button = new QWidget(contacts);
    button->setObjectName("cmdSave");
    main.show();

    EXPECT_TRUE(IsFormLoaded("MDIForm1"));
    EXPECT_TRUE(IsFormLoaded("FormContacts"));
    EXPECT_FALSE(IsFormLoaded("formcontacts"));
    EXPECT_FALSE(IsFormLoaded("cmdSave")) << "a control is not a window";
    sub->hide();
    EXPECT_TRUE(IsFormLoaded("FormContacts"));
    // The frame owns the contacts widget as its child, so both are gone at once, with no events to
    // handle first.
    delete sub;
    EXPECT_FALSE(IsFormLoaded("FormContacts"));
}
