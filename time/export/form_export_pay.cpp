/*
 * Builds the export window in code and hands the user's choices to logic_. A click on a calendar
 * goes to logic_ and to the read-only field below that calendar, while the first activation fills
 * both sides from the default period. The button runs the writers and then the closing messages;
 * it stays disabled through both steps, but the wait cursor covers just the first.
 */
#include "time/export/form_export_pay.h"

#include "core/ui/command_guard.h"
#include "core/ui/window_host.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "shared_windows/calendar/form_calendar.h"
#include "time/export/form_export_pay_texts.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

namespace quorvane::timesheets
{

using core::TwipsToPixels;

namespace
{

// Gives 2024-01-07 for 7 January 2024; an invalid date gives an empty string.
QString sqlDate(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Positions are design measures in twips, and 90 is added to each top: the fields at 3120 start at
// 3210 and end at 3525, inside the window's height of 3855.
void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top + 90), TwipsToPixels(width),
                   TwipsToPixels(height));
}

} // namespace

FormExportPay::FormExportPay(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QString::fromLatin1(kWindowName), host, parent), logic_(core::Session())
{
    setFixedSize(TwipsToPixels(6255), TwipsToPixels(3855));
    // The index names the label and is also its slot in lblcal, so the slots without a label stay
    // null.
    const auto label = [this](int index, int left, int top, int width) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("lblcal%1").arg(index));
        place(l, left, top, width, 240);
        lblcal[index] = l;
    };
    label(9, 60, 180, 2955);
    label(10, 3060, 180, 2955);
    label(5, 180, 2910, 930);
    label(7, 1215, 2910, 930);
    label(0, 2220, 2910, 2505);

    const auto calendar = [this](const char* name, int left) {
        auto* c = new QCalendarWidget(this);
        c->setObjectName(QString::fromLatin1(name));
        place(c, left, 420, 2955, 2370);
        return c;
    };
    CalendarStart = calendar("CalendarStart", 60);
    CalendarEnd = calendar("CalendarEnd", 3060);

    // Read-only, because the period changes through the calendars; typed text would never reach
    // logic_.
    const auto field = [this](const char* name, int left) {
        auto* f = new QLineEdit(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setReadOnly(true);
        f->setMaxLength(50);
        f->setAlignment(Qt::AlignCenter);
        f->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
        place(f, left, 3120, 930, 315);
        return f;
    };
    txtStartDate = field("txtStartDate", 180);
    txtEndDate = field("txtEndDate", 1215);

    ComboExportFormat = new QComboBox(this);
    ComboExportFormat->setObjectName(QStringLiteral("ComboExportFormat"));
    ComboExportFormat->setEditable(false);
    place(ComboExportFormat, 2220, 3120, 2505, 315);

    cmdExportPay = new QPushButton(this);
    cmdExportPay->setObjectName(QStringLiteral("cmdExportPay"));
    QFont bold = cmdExportPay->font();
    bold.setBold(true);
    cmdExportPay->setFont(bold);
    place(cmdExportPay, 4800, 3000, 1230, 450);

    // clicked comes from the mouse and not from setSelectedDate, so showPeriod can move the
    // selection without coming back here, and has to fill the text fields itself.
    connect(CalendarStart, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        logic_.setStart(d);
        txtStartDate->setText(sqlDate(d));
    });
    connect(CalendarEnd, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        logic_.setEnd(d);
        txtEndDate->setText(sqlDate(d));
    });
    connect(cmdExportPay, &QPushButton::clicked, this,
            [this] { core::GuardCommand([this] { cmdExportPay_Click(); }); });
}

void FormExportPay::Form_Language()
{
    const QString& language = core::Session().UiLanguage;
    setWindowTitle(export_pay::kCaption.in(language));
    lblcal[9]->setText(export_pay::kStartCalendar.in(language));
    lblcal[10]->setText(export_pay::kEndCalendar.in(language));
    lblcal[5]->setText(export_pay::kStartField.in(language));
    lblcal[7]->setText(export_pay::kEndField.in(language));
    lblcal[0]->setText(export_pay::kFormat.in(language));
    cmdExportPay->setText(export_pay::kExport.in(language));
}

void FormExportPay::Form_Load()
{
    // The frame around the window is what moves in the client area.
    QWidget* frame = parentWidget() ? parentWidget() : this;
    if (QMdiArea* area = host().mdiArea())
        frame->move((area->width() - frame->width()) / 2, (area->height() - frame->height()) / 2);
    // Cleared first, so that a second load does not double the entries. Their order matters:
    // cmdExportPay_Click passes the index on as the format, 0 for DesktopDatabase and 1 for
    // Payroll.
    ComboExportFormat->clear();
    ComboExportFormat->addItem(export_pay::kFormatAccess.in(core::Session().UiLanguage));
    ComboExportFormat->addItem(export_pay::kFormatPayroll.in(core::Session().UiLanguage));
    ComboExportFormat->setCurrentIndex(0);
}

void FormExportPay::Form_Activate()
{
    core::Session().CurrentWindowName = QString::fromLatin1(kCallLabel);
    if (QWidget* picker =
            host().FindChildWindow(QString::fromLatin1(shared_windows::FormCalendar::kWindowName)))
        host().CloseChildWindow(picker);
    // True at the first activation alone, so a period picked by the user survives leaving the
    // window and coming back.
    if (logic_.activate(QDate::currentDate()))
        showPeriod();
}

void FormExportPay::showPeriod()
{
    txtStartDate->setText(sqlDate(logic_.period().start));
    txtEndDate->setText(sqlDate(logic_.period().end));
    for (auto [calendar, day] : {std::pair{CalendarStart, logic_.period().start},
                                 std::pair{CalendarEnd, logic_.period().end}}) {
        calendar->setCurrentPage(day.year(), day.month());
        calendar->setSelectedDate(day);
    }
}

void FormExportPay::cmdExportPay_Click()
{
    // The window repaints while the lines are written; a second export cannot start meanwhile.
    cmdExportPay->setEnabled(false);
    // The destructor enables the button again on any way out, an exception included. It lives to
    // the end of the function, so the button is still disabled while finishExport asks its
    // questions.
    struct Enable {
        QPushButton* button;
        ~Enable() { button->setEnabled(true); }
    } enable{cmdExportPay};
    core::Session().CurrentWindowName = QString::fromLatin1(kCallLabel);
    const auto between = [] {
        // Painting goes on, but clicks and keys are held back until the writers are done.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // Read once, so that the writers and the closing messages work on the same format.
    const int format = ComboExportFormat->currentIndex();
    QStringList failed;
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // Override cursors stack, so each one set needs its own restore. The inner block ends this
        // one before finishExport; failed is declared outside because it is needed afterwards.
        struct Restore {
            ~Restore() { QGuiApplication::restoreOverrideCursor(); }
        } restore;
        failed = logic_.runWriters(format, between);
    }
    // The questions come under the normal pointer.
    logic_.finishExport(format, failed);
}

} // namespace quorvane::timesheets
