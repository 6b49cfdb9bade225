/*
 * Draws the docked month calendar and turns clicks and month choices into calls on
 * FormCalendarLogic, which answers through the CalendarScreen overrides. The selected date is held
 * twice, in the logic and in the hidden LblSelectedDate, and each handler ends with syncLabel() to
 * bring the label up to date. The free functions find the picker by window name and work it
 * through its child object names. Those that show it put CurrentWindowName back, because
 * pushDate() picks the route by that name.
 */
#include "shared_windows/calendar/form_calendar.h"

#include "core/ui/command_guard.h"
#include "core/ui/window_host.h"
#include "core/ui/window_scroller.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "shared_windows/calendar/date_routes.h"
#include "shared_windows/calendar/form_calendar_texts.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvane::shared_windows
{

namespace
{
// 2325 by 2325 twips; day panels 315 by 270 twips.
constexpr int kSideTwips = 2325;
// Seven columns take 7 x 315 = 2205 of the 2325 twips, leaving 120 for margins and rounding. Six
// rows take 6 x 270 = 1620, leaving 705 for the month list and the day letters.
constexpr int kPanelWidthTwips = 315;
constexpr int kPanelHeightTwips = 270;

} // namespace

// The logic receives this object as its screen, so the child widgets are built before Form_Load()
// runs: drawPanels() and selectMonthItem() use their pointers without a null check.
FormCalendar::FormCalendar(core::WindowHost& host, QWidget* parent)
    : QWidget(parent), host_(host), logic_(*this)
{
    setObjectName(QString::fromLatin1(kWindowName));
    setWindowTitle(QString());
    setFixedSize(core::TwipsToPixels(kSideTwips), core::TwipsToPixels(kSideTwips));

    // This label and the button below stay hidden but are the way in for PickedDate() and
    // MoveDatePickerTo(), which look them up by object name. Renaming either one silently
    // disconnects those functions.
    LblSelectedDate = new QLabel(this);
    LblSelectedDate->setObjectName(QStringLiteral("LblSelectedDate"));
    LblSelectedDate->hide();
    cmdSetCurrentDate = new QPushButton(this);
    cmdSetCurrentDate->setObjectName(QStringLiteral("cmdSetCurrentDate"));
    cmdSetCurrentDate->hide();
    connect(cmdSetCurrentDate, &QPushButton::clicked, this, &FormCalendar::cmdSetCurrentDate_Click);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    cmbMonth = new QComboBox(this);
    cmbMonth->setObjectName(QStringLiteral("cmbMonth"));
    cmbMonth->setEditable(false);
    layout->addWidget(cmbMonth);
    // activated is emitted for a user's choice and not for setCurrentIndex(), so selectMonthItem()
    // does not call back into the logic.
    connect(cmbMonth, &QComboBox::activated, this, [this](int index) {
        core::GuardCommand([&] {
            logic_.cmbMonth_Click(index);
            syncLabel();
        });
    });

    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    const QString language = core::Session().UiLanguage;
    for (int c = 0; c < 7; ++c) {
        auto* letter = new QLabel(form_calendar_texts::kDayLetters[size_t(c)].in(language), this);
        letter->setObjectName(QStringLiteral("lblDayID%1").arg(c));
        letter->setAlignment(Qt::AlignCenter);
        letter->installEventFilter(this);
        lblDayID[size_t(c)] = letter;
        grid->addWidget(letter, 0, c);
    }
    for (int i = 0; i < 42; ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("pnlDay%1").arg(i));
        panel->setFixedSize(core::TwipsToPixels(kPanelWidthTwips),
                            core::TwipsToPixels(kPanelHeightTwips));
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
        // Needed for the Window colour set in drawPanels() to be painted; a label otherwise leaves
        // its background unfilled.
        panel->setAutoFillBackground(true);
        panel->installEventFilter(this);
        pnlDay[size_t(i)] = panel;
        // Row 0 holds the day letters. Panel 16, for example, goes to row 1 + 16 / 7 = 3, column
        // 16 % 7 = 2.
        grid->addWidget(panel, 1 + i / 7, i % 7);
    }
    layout->addLayout(grid);

    logic_.Form_Load();
    cmbMonth->addItems(logic_.monthItems());
    // Filling an empty combo box selects its first item, so the selection is cleared until the
    // logic chooses a month.
    cmbMonth->setCurrentIndex(-1);
    syncLabel();
}

bool FormCalendar::event(QEvent* event)
{
    // Docked in the client area: no title bar nor buttons, top right corner, and every
    // activation of its frame moves it back to the selected date.
    if (event->type() == QEvent::ParentChange) {
        // The frame exists only once the calendar has been put into a subwindow, hence the wait
        // for a parent change. The unique connection keeps a repeated change to the same frame
        // from running Form_Activate() twice per activation.
        if (QMdiSubWindow* sub = core::SubWindowOf(this)) {
            sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
            connect(sub, &QMdiSubWindow::aboutToActivate, this, &FormCalendar::Form_Activate,
                    Qt::UniqueConnection);
        }
    } else if (event->type() == QEvent::Show && !placed_) {
        // Places the frame on the first show only; later shows leave it where it is. The size is
        // adjusted before the move because the position depends on it: a 1000 pixel viewport and a
        // 160 pixel frame give x = 840.
        placed_ = true;
        if (QMdiSubWindow* sub = core::SubWindowOf(this)) {
            sub->adjustSize();
            if (QMdiArea* area = host_.mdiArea())
                sub->move(area->viewport()->width() - sub->width(), 0);
        }
    }
    return QWidget::event(event);
}

void FormCalendar::Form_Activate()
{
    core::GuardCommand([&] {
        // MoveDatePickerTo() may have written the label directly, so its text is taken into the
        // logic before the logic acts on it.
        logic_.LblSelectedDate = LblSelectedDate->text();
        logic_.Form_Activate();
        syncLabel();
    });
}

void FormCalendar::cmdSetCurrentDate_Click()
{
    core::GuardCommand([&] {
        logic_.LblSelectedDate = LblSelectedDate->text();
        logic_.cmdSetCurrentDate_Click();
        syncLabel();
    });
}

bool FormCalendar::eventFilter(QObject* watched, QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(watched);
    // A double-click on a day letter counts as one on the background. Returning true stops the
    // event here; passed on, it could reach the calendar through the label and run the command a
    // second time.
    if (label && event->type() == QEvent::MouseButtonDblClick &&
        std::find(lblDayID.begin(), lblDayID.end(), label) != lblDayID.end()) {
        mouseDoubleClickEvent(static_cast<QMouseEvent*>(event));
        return true;
    }
    if (label && event->type() == QEvent::MouseButtonPress) {
        const auto it = std::find(pnlDay.begin(), pnlDay.end(), label);
        if (it != pnlDay.end()) {
            // The position in pnlDay, 0 to 41, is the panel number the logic works with.
            const int panel = int(it - pnlDay.begin());
            core::GuardCommand([&] {
                logic_.pnlDay_Click(panel);
                syncLabel();
            });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FormCalendar::mouseDoubleClickEvent(QMouseEvent*)
{
    core::GuardCommand([&] {
        logic_.Background_DblClick();
        syncLabel();
    });
}

void FormCalendar::syncLabel()
{
    LblSelectedDate->setText(logic_.LblSelectedDate);
}

void FormCalendar::selectMonthItem(int index)
{
    cmbMonth->setCurrentIndex(index);
}

void FormCalendar::drawPanels(const DayPanels& panels)
{
    // The panel count must not exceed the 42 labels, as pnlDay is indexed without a check.
    for (size_t i = 0; i < panels.size(); ++i) {
        QLabel* p = pnlDay[i];
        p->setVisible(panels[i].visible);
        p->setText(panels[i].caption);
        QPalette pal = p->palette();
        pal.setColor(QPalette::WindowText,
                     panels[i].selected ? QColor(Qt::red) : QColor(Qt::black));
        // Both backgrounds derive from the calendar's own palette, not the panel's, which earlier
        // draws have altered. Repeated redraws therefore give the same tint.
        pal.setColor(QPalette::Window, panels[i].selected
                                           ? palette().color(QPalette::Highlight).lighter(170)
                                           : palette().color(QPalette::Button));
        p->setPalette(pal);
        p->setFrameShadow(panels[i].selected ? QFrame::Sunken : QFrame::Raised);
    }
}

void FormCalendar::playActionSound()
{
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
}

void FormCalendar::pushDate(const QString& date)
{
    // The result of push() is dropped: with no route for the current window, the date simply stays
    // selected in the picker.
    DatePickerRoutes().push(host_, core::Session().CurrentWindowName, date);
}

void ShowDatePickerIfHidden(core::WindowHost& host)
{
    QWidget* picker = host.FindChildWindow(QString::fromLatin1(FormCalendar::kWindowName));
    // A picker that is loaded but was hidden by HideDatePicker() fails this test too, and is shown
    // again.
    if (picker && picker->isVisible())
        return;
    const QString current = core::Session().CurrentWindowName;
    ShowDatePicker(host);
    core::Session().CurrentWindowName = current;
}

FormCalendar* ShowDatePicker(core::WindowHost& host)
{
    // The name and the active subwindow are both read before the picker is shown, since showing it
    // can change either.
    const QString current = core::Session().CurrentWindowName;
    QMdiArea* area = host.mdiArea();
    const QPointer<QMdiSubWindow> working = area ? area->activeSubWindow() : nullptr;
    auto* picker = qobject_cast<FormCalendar*>(
        host.ShowChildWindow(QString::fromLatin1(FormCalendar::kWindowName)));
    core::Session().CurrentWindowName = current;
    // The window being worked in goes back in front and active once its activation is over, as
    // a click on it would put it: the picker sits in the top right corner, over the title-bar
    // buttons of a window that reaches it.
    QMdiSubWindow* own = picker ? core::SubWindowOf(picker) : nullptr;
    // Nothing to restore when no window was active, when the picker itself was, or when it could
    // not be shown.
    if (working && own && working != own) {
        // The zero delay runs this after control returns to the event loop. The window may be
        // closed or hidden by then, so the guarded pointers and its visibility are checked again.
        QTimer::singleShot(0, area, [area = QPointer<QMdiArea>(area), working] {
            if (!area || !working || !working->isVisible())
                return;
            area->setActiveSubWindow(working);
            working->raise();
        });
    }
    return picker;
}

void HideDatePicker(core::WindowHost& host)
{
    QWidget* picker = host.FindChildWindow(QString::fromLatin1(FormCalendar::kWindowName));
    if (!picker)
        return;
    // Hides the frame rather than the calendar alone, which would leave an empty subwindow on
    // screen.
    if (QMdiSubWindow* sub = core::SubWindowOf(picker))
        sub->hide();
    else
        picker->hide();
}

QString PickedDate(core::WindowHost& host)
{
    QWidget* picker = host.FindChildWindow(QString::fromLatin1(FormCalendar::kWindowName));
    auto* label = picker ? picker->findChild<QLabel*>(QStringLiteral("LblSelectedDate")) : nullptr;
    return label ? label->text() : QString();
}

void MoveDatePickerTo(core::WindowHost& host, const QString& date)
{
    QWidget* picker = host.FindChildWindow(QString::fromLatin1(FormCalendar::kWindowName));
    if (!picker)
        return;
    // The text must be set before the click: click() runs cmdSetCurrentDate_Click() at once, and
    // that reads the date from the label. It works on a hidden button as long as the button is
    // enabled.
    if (auto* label = picker->findChild<QLabel*>(QStringLiteral("LblSelectedDate")))
        label->setText(date);
    if (auto* button = picker->findChild<QPushButton*>(QStringLiteral("cmdSetCurrentDate")))
        button->click();
}

} // namespace quorvane::shared_windows
