// A drop-down list in the program's style opens below its box, whatever entry is current and
// whatever the box's style sheet, so that a second click never lands on the entry beside the
// one chosen.
#include "core/ui/program_style.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace quorvane::core;

namespace
{

QRect globalRect(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

} // namespace

TEST(ProgramStyle, AListOpensBelowItsBox)
{
    ASSERT_TRUE(qobject_cast<ProgramStyle*>(QApplication::style()))
        << "the tests run in the program's style";
    const struct {
        const char* name;
        int current;
        const char* styleSheet;
        bool editable;
    } cases[] = {
        {"the first entry current", 0, "", false},
        {"an entry in the middle current", 3, "", false},
        {"the last entry current", 6, "", false},
        {"a box turned red", 3, "color: rgb(255, 0, 0);", false},
        {"an editable box", 3, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(300, 500);
        auto* layout = new QVBoxLayout(&window);
        auto* box = new QComboBox(&window);
        box->setEditable(c.editable);
        box->addItems({".Tous", "Client", QString::fromUtf8("Employé"), "Fournisseur", "Membre",
                       "Organisme", "Prospect"});
        box->setCurrentIndex(c.current);
        box->setStyleSheet(QString::fromLatin1(c.styleSheet));
        layout->addWidget(box);
        layout->addStretch();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Opened as a person opens it: a click on the box, or on its arrow when it is editable.
        QTest::mouseClick(box, Qt::LeftButton, {},
                          c.editable ? QPoint(box->width() - 5, box->height() / 2)
                                     : box->rect().center());
        QApplication::processEvents();
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_TRUE(popup);
        const QRect list = globalRect(popup);
        const QRect field = globalRect(box);
        EXPECT_GE(list.top(), field.bottom()) << "the list lies over its box";
        EXPECT_LE(list.left(), field.left() + 2);
        box->hidePopup();
        QApplication::processEvents();
    }
}
