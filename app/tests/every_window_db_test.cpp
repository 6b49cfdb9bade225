// Every window the frame knows, as a person leaves it open and reaches its inputs: once shown
// it stands still (no new layout, no painting), a click at the centre of each input gives it the
// focus (nothing lies over it), and the window closes without a fault while the focus is in any
// of its boxes.
#include "app/program_setup.h"
#include "app/tests/every_right_session.h"
#include "core/data/database_probe.h"
#include "core/frame/tests/frame_fixture.h"
#include "core/testing/test_database.h"
#include "core/ui/out_of_sight.h"
#include "core/ui/window_registry.h"
#include "core/ui/window_scroller.h"
#include "shared_windows/calendar/form_calendar.h"

#include "contacts/window/contacts_form.h"
#include "core/data/sql_data_server.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

using namespace quorvane;
using quorvane::testing::TestDatabase;

namespace
{

// Part of a Qt composite control: reached through the control itself.
bool insideComposite(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

bool isInput(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           (qobject_cast<const QTextEdit*>(w) && !static_cast<const QTextEdit*>(w)->isReadOnly());
}

// The inputs of a window, in a stable order (creation order), shown or not.
QList<QWidget*> inputsOf(QWidget* window)
{
    QList<QWidget*> found;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (isInput(w) && !w->isWindow() && !insideComposite(w, window))
            found.append(w);
    return found;
}

// Brings the input into sight as a person would: the tab page or stacked page it is on made
// current, the scroller moved to it. False when it is still hidden (the window's state hides
// it) or cannot take the focus.
bool bringIntoSight(QWidget* input)
{
    QWidget* child = input;
    for (QWidget* p = input->parentWidget(); p; child = p, p = p->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(p)) {
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
                const int page = tabs->indexOf(child);
                if (page >= 0 && tabs->isTabEnabled(page) && tabs->currentIndex() != page)
                    tabs->setCurrentIndex(page);
            }
        }
        if (p->isWindow())
            break;
    }
    QApplication::processEvents();
    for (QWidget* p = input->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            if (area->widget() && area->widget()->isAncestorOf(input))
                area->ensureWidgetVisible(input);
    QApplication::processEvents();
    return input->isVisible() && input->isEnabled() && (input->focusPolicy() & Qt::ClickFocus);
}

bool holdsFocus(const QWidget* input)
{
    const QWidget* focus = input->window()->focusWidget();
    return focus && (focus == input || input->isAncestorOf(focus));
}

class EveryWindowInput : public quorvane::testing::FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        app::SetUpProgram();
        db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(quorvane::testing::LogInWithEveryRight(*db, true));
        createMain();
        quorvane::testing::SizeForScreen(*main, 1024);
        QApplication::setActiveWindow(main.get());
        processEvents();
        // A dialog that a window opens (as it loads, or on a click) is dismissed.
        dismiss.setInterval(20);
        QObject::connect(&dismiss, &QTimer::timeout, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (auto* d = qobject_cast<QDialog*>(dialog))
                d->reject();
            else if (dialog)
                dialog->close();
        });
        dismiss.start();
    }
    void TearDown() override
    {
        dismiss.stop();
        FrameFixture::TearDown();
        core::SqlDataServer::closeThreadConnections();
        db.reset();
    }

    QWidget* open(const QString& name)
    {
        QWidget* window = main->ShowChildWindow(name);
        for (int i = 0; i < 5; ++i)
            processEvents();
        return window;
    }
    // Closed as the frame closes it; one that its closing rule keeps open is deleted, as the
    // program's end deletes it.
    void close(QWidget* window)
    {
        QPointer<QWidget> frame = core::SubWindowOf(window) ? core::SubWindowOf(window) : window;
        if (!main->CloseChildWindow(window) && frame)
            delete frame.data();
        processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The inputs of a shown window that a click at their centre does not reach.
    QStringList unreached(const QString& name, QWidget* window)
    {
        QStringList problems;
        QWidget* top = window->window();
        for (QWidget* input : inputsOf(window)) {
            if (core::IsOutOfSight(input) || !bringIntoSight(input))
                continue;
            QApplication::setActiveWindow(top);
            // From the box clicked before, as a person goes from box to box.
            if (holdsFocus(input))
                top->focusWidget()->clearFocus();
            const QPoint centre = input->mapTo(top, input->rect().center());
            // Through the window system's own road: the widget under the point takes the press.
            QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, centre);
            processEvents();
            // A list's drop-down would take the next click.
            while (QWidget* popup = QApplication::activePopupWidget()) {
                popup->close();
                processEvents();
            }
            if (!holdsFocus(input)) {
                const QWidget* under = top->childAt(centre);
                problems.append(
                    QStringLiteral("%1.%2: the click went to %3")
                        .arg(name, input->objectName(),
                             under ? under->objectName() + QStringLiteral(" (") +
                                         QString::fromLatin1(under->metaObject()->className()) +
                                         QLatin1Char(')')
                                   : QStringLiteral("nothing")));
            }
            if (!window->isVisible())
                break;
        }
        return problems;
    }

    // A contact of the team, shown on the contact window's card as its entry command shows one.
    QWidget* contactCard(const char* type, const char* numero, const char* name)
    {
        const QString number =
            QStringLiteral("ACME %1 %2").arg(QString::fromUtf8(type), QString::fromUtf8(numero));
        EXPECT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
                           "ContactName, Inactive, Obsolete) VALUES ('ACME', ?, ?, ?, ?, 0, 0)"),
            {QString::fromUtf8(type), QString::fromUtf8(numero), number, QString::fromUtf8(name)}))
            << db->probe().lastError().toStdString();
        QWidget* window = open(QStringLiteral("ContactsForm"));
        if (!window)
            return nullptr;
        window->findChild<QLineEdit*>(QStringLiteral("TxtContactNumber"))->setText(number);
        window->findChild<QPushButton*>(QStringLiteral("CmdShowDetails"))->click();
        processEvents();
        return window;
    }

    // A new contact of the type listed so, as the README adds one: the type chosen, then "Ajouter
    // un Contact" and its number.
    QWidget* newContactCard(const QString& listedType, const QString& numero)
    {
        auto* window = qobject_cast<contacts::ContactsForm*>(open(QStringLiteral("ContactsForm")));
        if (!window)
            return nullptr;
        auto* types = window->findChild<QComboBox*>(QStringLiteral("ComboContactType"));
        const int at = types->findText(listedType);
        EXPECT_GE(at, 0) << listedType.toStdString();
        window->ComboContactType_Click(at);
        processEvents();
        dismiss.stop();
        QTimer::singleShot(0, [numero] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_TRUE(dialog);
            dialog->findChild<QLineEdit*>(QStringLiteral("txtNoContact"))->setText(numero);
            dialog->findChild<QPushButton*>(QStringLiteral("cmdAccept"))->click();
        });
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdNewContact")),
                          Qt::LeftButton);
        processEvents();
        dismiss.start();
        return window;
    }

    std::unique_ptr<TestDatabase> db;
    QTimer dismiss;
};

// Counts what a window asks of the screen: new layouts and paintings of it or of its parts.
class ScreenWork : public QObject
{
public:
    explicit ScreenWork(QWidget* frame) : frame_(frame) { qApp->installEventFilter(this); }
    ~ScreenWork() override { qApp->removeEventFilter(this); }
    QStringList asked;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        // A web page draws as it loads, on its own time.
        if (w && w->inherits("QQuickWidget"))
            return false;
        if (w && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Paint) &&
            (w == frame_ || frame_->isAncestorOf(w)) && asked.size() < 5)
            asked.append(QStringLiteral("%1 %2").arg(
                event->type() == QEvent::Paint ? QStringLiteral("paint of")
                                               : QStringLiteral("layout of"),
                w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                          : w->objectName()));
        return false;
    }

private:
    QWidget* frame_;
};

TEST_F(EveryWindowInput, StandsStillOnceShown)
{
    // A blinking cursor repaints its box by design.
    const int flash = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    QStringList problems;
    for (const QString& name : core::Windows().names()) {
        QWidget* window = open(name);
        if (!window)
            continue;
        QWidget* frame = core::SubWindowOf(window) ? core::SubWindowOf(window) : window;
        QTest::qWait(100);
        {
            const ScreenWork work(frame);
            QTest::qWait(400);
            if (!work.asked.isEmpty())
                problems.append(name + QStringLiteral(": ") +
                                work.asked.join(QStringLiteral(", ")));
        }
        close(window);
    }
    QApplication::setCursorFlashTime(flash);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

// The date picker sits in the top right corner, and a window shows it as it becomes the active
// one: it never covers the title bar (the close and maximise buttons) of that window.
TEST_F(EveryWindowInput, TheDatePickerNeverCoversTheWindowWorkedIn)
{
    QStringList problems;
    QMdiArea* area = main->mdiArea();
    for (const QString& name : core::Windows().names()) {
        QWidget* window = open(name);
        QMdiSubWindow* sub = core::SubWindowOf(window);
        if (!sub || name == QLatin1String(shared_windows::FormCalendar::kWindowName)) {
            if (window)
                close(window);
            continue;
        }
        // Worked in again after another window (the time sheet) closed the picker.
        shared_windows::HideDatePicker(*main);
        area->setActiveSubWindow(nullptr);
        area->setActiveSubWindow(sub);
        processEvents();
        const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
        const QRect titleBar(sub->geometry().topLeft(),
                             QSize(sub->width(), sub->height() - sub->widget()->height()));
        for (QMdiSubWindow* other : stack)
            if (other != sub && other->isVisible() && stack.indexOf(other) > stack.indexOf(sub) &&
                other->geometry().intersects(titleBar))
                problems.append(name + QStringLiteral(": its title bar lies under ") +
                                other->objectName());
        if (area->activeSubWindow() != sub)
            problems.append(name + QStringLiteral(": no longer the active window"));
        close(window);
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EveryWindowInput, AClickAtItsCentreGivesItTheFocus)
{
    QStringList problems;
    for (const QString& name : core::Windows().names()) {
        QWidget* window = open(name);
        if (!window)
            continue;
        problems += unreached(name, window);
        close(window);
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

// Every drop-down list of every window opens below its box (above it only where the screen
// has no room below), never over it with the current entry under the pointer.
TEST_F(EveryWindowInput, EveryDropDownListOpensClearOfItsBox)
{
    QStringList problems;
    int opened = 0;
    for (const QString& name : core::Windows().names()) {
        QWidget* window = open(name);
        if (!window)
            continue;
        QWidget* top = window->window();
        for (QWidget* input : inputsOf(window)) {
            auto* box = qobject_cast<QComboBox*>(input);
            if (!box || box->count() == 0 || core::IsOutOfSight(box) || !bringIntoSight(box))
                continue;
            QApplication::setActiveWindow(top);
            const QPoint arrow = box->mapTo(top, QPoint(box->width() - 5, box->height() / 2));
            QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, arrow);
            processEvents();
            QWidget* popup = QApplication::activePopupWidget();
            if (!popup)
                continue;
            ++opened;
            const QRect list(popup->mapToGlobal(QPoint(0, 0)), popup->size());
            const QRect field(box->mapToGlobal(QPoint(0, 0)), box->size());
            // The list may share the box's last line of pixels, its border.
            if (list.top() < field.bottom() && list.bottom() > field.top())
                problems.append(QStringLiteral("%1.%2: the list lies over its box")
                                    .arg(name, box->objectName()));
            while ((popup = QApplication::activePopupWidget())) {
                popup->close();
                processEvents();
            }
            if (!window->isVisible())
                break;
        }
        close(window);
    }
    EXPECT_GT(opened, 0);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EveryWindowInput, AClickOnAContactCardGivesTheBoxTheFocus)
{
    struct Card {
        const char* type;
        const char* numero;
        const char* name;
    };
    // A person (first name and name side by side) and an organisation.
    for (const Card& c : {Card{"Employé", "E001", "Tremblay"}, Card{"Client", "C001", "Acme"}}) {
        QWidget* window = contactCard(c.type, c.numero, c.name);
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->findChild<QLineEdit*>(QStringLiteral("TxtContactName(0)"))->isVisible())
            << c.type;
        const QStringList problems = unreached(QString::fromUtf8(c.type), window);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
        close(window);
    }
    for (const char* type : {" Employé", " Client"}) {
        QWidget* window = newContactCard(QString::fromUtf8(type), QStringLiteral("N042"));
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->findChild<QLineEdit*>(QStringLiteral("TxtContactName(0)"))->isVisible())
            << type;
        const QStringList problems =
            unreached(QStringLiteral("new") + QString::fromUtf8(type), window);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
        close(window);
    }
}

TEST_F(EveryWindowInput, ClosesWithTheFocusInAnyOfItsBoxes)
{
    for (const QString& name : core::Windows().names()) {
        QWidget* window = open(name);
        if (!window)
            continue;
        const qsizetype count = inputsOf(window).size();
        close(window);
        for (qsizetype i = 0; i < count; ++i) {
            window = open(name);
            ASSERT_TRUE(window) << name.toStdString();
            const QList<QWidget*> inputs = inputsOf(window);
            ASSERT_GT(inputs.size(), i) << name.toStdString();
            QWidget* input = inputs[i];
            if (bringIntoSight(input)) {
                input->setFocus(Qt::MouseFocusReason);
                processEvents();
            }
            SCOPED_TRACE((name + QLatin1Char('.') + input->objectName()).toStdString());
            close(window);
        }
    }
}

} // namespace
