/*
 * Lets the user name up to three delegates, each with a start and an end date, and passes the
 * entries to FormDelegerLogic for saving. CmdRefresh_Click loads the candidates and stored
 * delegations into the controls, and cmdSave_Click collects the three slots and hands them back.
 * Each control carries its stored value in a "tag" property, which the red marking of changed
 * dates and the keys that restore a saved value both rely on. The event filter handles those keys,
 * checks a date when its box is left and copies the date picker's day on a double-click.
 */
#include "admin/delegation/form_deleger.h"

#include "admin/delegation/form_deleger_texts.h"
#include "admin/window_placement.h"
#include "core/ui/command_guard.h"
#include "core/ui/field_keys.h"
#include "core/ui/field_leaving.h"
#include "core/ui/window_host.h"
#include "core/ui/window_registry.h"
#include "core/values/date_refusal.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

namespace quorvane::admin
{

using namespace core;
namespace T = delegation;

namespace
{
// Returns the pointer it was given, with its own type, so that a widget can be created, named and
// assigned in one expression.
template <class W> W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

// A widget whose tag was never set gives an empty string.
QString tagOf(const QWidget* w)
{
    return w->property("tag").toString();
}

// The date picker's selected date, when it is loaded and shows one.
QString pickedDate(WindowHost& host)
{
    QWidget* calendar = host.FindChildWindow(QStringLiteral("FormCalendar"));
    auto* label =
        calendar ? calendar->findChild<QLabel*>(QStringLiteral("LblSelectedDate")) : nullptr;
    // A picker that is not loaded, or has no such label, gives an empty string, which the
    // double-click handler takes as nothing to copy.
    return label ? FormDelegerLogic::storedDay(label->text()) : QString();
}
} // namespace

FormDeleger::FormDeleger(WindowHost& host, QWidget* parent)
    : ModuleWindow(QStringLiteral("FormDeleger"), host, parent), store_(Session()),
      logic_(Session(), store_)
{
    setFixedSize(TwipsToPixels(5490), TwipsToPixels(3240));
    auto* grid = new QGridLayout(this);
    lblLogoff = named(new QLabel, QStringLiteral("lblLogoff"));
    lblLogoff->setWordWrap(true);
    grid->addWidget(lblLogoff, 0, 0, 1, 3);
    for (int c = 0; c < 3; ++c) {
        lblAdmin[c] = named(new QLabel, QStringLiteral("lblAdmin_%1").arg(c));
        grid->addWidget(lblAdmin[c], 1, c);
    }
    ComboDelegeID = named(new QComboBox, QStringLiteral("ComboDelegeID"));
    // This list never enters the grid, so it needs its parent set here to be deleted with the
    // window.
    ComboDelegeID->setParent(this);
    ComboDelegeID->hide();
    for (int k = 0; k < 3; ++k) {
        ComboDelege[k] = named(new QComboBox, QStringLiteral("ComboDelege_%1").arg(k));
        txtStartDate[k] = named(new QLineEdit, QStringLiteral("txtStartDate_%1").arg(k));
        txtEndDate[k] = named(new QLineEdit, QStringLiteral("txtEndDate_%1").arg(k));
        grid->addWidget(ComboDelege[k], 2 + k, 0);
        grid->addWidget(txtStartDate[k], 2 + k, 1);
        grid->addWidget(txtEndDate[k], 2 + k, 2);
        // activated is emitted for a choice by the user, not for setCurrentIndex, so code that
        // changes the row itself calls ComboDelege_Click afterwards.
        connect(ComboDelege[k], &QComboBox::activated, this,
                [this, k] { GuardCommand([this, k] { ComboDelege_Click(k); }); });
        ComboDelege[k]->installEventFilter(this);
        for (QLineEdit* box : {txtStartDate[k], txtEndDate[k]}) {
            box->setAlignment(Qt::AlignCenter);
            box->installEventFilter(this);
            // textChanged is also emitted when code sets the text, so the tag has to be up to date
            // before setText is called.
            connect(box, &QLineEdit::textChanged, this, [this, box] { markDate(box); });
        }
    }
    cmdSave = named(new QPushButton, QStringLiteral("cmdSave"));
    CmdCancel = named(new QPushButton, QStringLiteral("CmdCancel"));
    CmdRefresh = named(new QPushButton, QStringLiteral("CmdRefresh"));
    CmdRefresh->setParent(this);
    CmdRefresh->hide();
    grid->addWidget(cmdSave, 5, 1);
    grid->addWidget(CmdCancel, 5, 2);
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { GuardCommand([this] { cmdSave_Click(); }); });
    connect(CmdCancel, &QPushButton::clicked, this,
            [this] { GuardCommand([this] { CmdCancel_Click(); }); });
    connect(CmdRefresh, &QPushButton::clicked, this,
            [this] { GuardCommand([this] { CmdRefresh_Click(); }); });
}

void FormDeleger::Form_Language()
{
    setWindowTitle(T::kCaption.text());
    lblLogoff->setText(T::kHeading.text());
    lblAdmin[0]->setText(T::kHeadDelegate.text());
    lblAdmin[1]->setText(T::kHeadStart.text());
    lblAdmin[2]->setText(T::kHeadEnd.text());
    cmdSave->setText(T::kSave.text());
    CmdCancel->setText(T::kCancel.text());
}

void FormDeleger::Form_Load()
{
    Session().CurrentWindowName = QStringLiteral("Deleger");
    // The date picker stands beside the window, to double-click its day into a box.
    QWidget* calendar = host().FindChildWindow(QStringLiteral("FormCalendar"));
    // A picker that is already visible is left alone, and one that is not registered is not asked
    // for.
    if ((!calendar || !calendar->isVisible()) && Windows().has(QStringLiteral("FormCalendar")))
        host().ShowChildWindow(QStringLiteral("FormCalendar"));
    CentreInClientArea(*this, host(), 150);
}

void FormDeleger::setTag(QWidget* w, const QString& tag)
{
    w->setProperty("tag", tag);
}

void FormDeleger::markDate(QLineEdit* box)
{
    box->setStyleSheet(box->text() != tagOf(box) ? QStringLiteral("color: red;") : QString());
}

void FormDeleger::markBlack()
{
    for (int k = 0; k < 3; ++k)
        for (QWidget* w :
             {static_cast<QWidget*>(ComboDelege[k]), static_cast<QWidget*>(txtStartDate[k]),
              static_cast<QWidget*>(txtEndDate[k])})
            w->setStyleSheet(QString());
}

void FormDeleger::CmdRefresh_Click()
{
    logic_.load();
    const QList<DelegationCandidate>& c = logic_.candidates();
    ComboDelegeID->clear();
    for (int k = 0; k < 3; ++k)
        ComboDelege[k]->clear();
    if (c.isEmpty()) {
        for (int k = 0; k < 3; ++k)
            ComboDelege[k]->addItem(T::kNoCandidates.text());
    } else {
        // The blank ID pairs with the prompt in row 0 of the visible lists. The first candidate is
        // therefore row 1 in all four lists, and row 0 means no delegate.
        ComboDelegeID->addItem(QStringLiteral(" "));
        for (int k = 0; k < 3; ++k)
            ComboDelege[k]->addItem(T::kPrompt.text());
        for (const DelegationCandidate& d : c) {
            ComboDelegeID->addItem(d.userID);
            for (int k = 0; k < 3; ++k)
                ComboDelege[k]->addItem(d.displayName);
        }
    }
    for (int k = 0; k < 3; ++k) {
        const DelegationEntry& e = logic_.stored()[k];
        setTag(ComboDelege[k], logic_.storedDelegates()[k]);
        ComboDelege[k]->setCurrentIndex(e.index);
        // Must run before the dates are written: for row 0 it empties both boxes, and would
        // otherwise wipe the values just loaded.
        ComboDelege_Click(k);
        setTag(txtStartDate[k], e.start);
        setTag(txtEndDate[k], e.end);
        txtStartDate[k]->setText(e.start);
        txtEndDate[k]->setText(e.end);
    }
    // setText emits nothing when the text is unchanged, so a box already showing the newly loaded
    // date could stay red without this.
    markBlack();
}

void FormDeleger::ComboDelege_Click(int slot)
{
    // Row 0 is the prompt and -1 is no selection; dates without a delegate are cleared.
    if (ComboDelege[slot]->currentIndex() <= 0) {
        txtStartDate[slot]->clear();
        txtEndDate[slot]->clear();
    }
}

void FormDeleger::cmdSave_Click()
{
    std::array<DelegationEntry, 3> entries;
    // With no candidates, row 0 holds a notice and not a person, so the index is fixed at 0.
    for (int k = 0; k < 3; ++k)
        entries[k] = {logic_.candidates().isEmpty() ? 0 : ComboDelege[k]->currentIndex(),
                      txtStartDate[k]->text(), txtEndDate[k]->text()};
    const DelegationSave outcome = logic_.save(entries);
    if (outcome != DelegationSave::Saved) {
        // A refused slot keeps what was typed; the emptied slots show empty.
        for (int k = 0; k < 3; ++k)
            if (entries[k].index == 0) {
                txtStartDate[k]->clear();
                txtEndDate[k]->clear();
            }
        return;
    }
    for (int k = 0; k < 3; ++k) {
        for (auto [box, text] : {std::pair{txtStartDate[k], entries[k].start},
                                 std::pair{txtEndDate[k], entries[k].end}}) {
            // In the opposite order markDate would compare the new text with the old tag and turn
            // the box red.
            setTag(box, text);
            box->setText(text);
        }
    }
    markBlack();
}

void FormDeleger::CmdCancel_Click()
{
    PlaySoundFile(QString::fromLatin1(kSoundDefault));
    host().CloseChildWindow(this);
}

// Blank input is allowed and reduced to an empty box, a readable date is rewritten in the form
// storedDay returns, and anything else is refused through RefuseField.
void FormDeleger::dateLeft(QLineEdit* box)
{
    const QString t = box->text().trimmed();
    if (t.isEmpty()) {
        box->setText(t);
        return;
    }
    const QString day = FormDelegerLogic::storedDay(t);
    if (day.isEmpty()) {
        RefuseField(box, DateRefusal(Session().MsgInvalidDate, t, Session().isFrench()));
        return;
    }
    box->setText(day);
}

bool FormDeleger::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    auto* list = qobject_cast<QComboBox*>(watched);
    if (event->type() == QEvent::KeyPress) {
        const auto putBack = [this, box, list] {
            if (box) {
                box->setText(tagOf(box));
            } else if (list) {
                // A combo box outside the array gives 3, the end position, which the test below
                // keeps from being used as a slot.
                const int k = int(std::find(ComboDelege.begin(), ComboDelege.end(), list) -
                                  ComboDelege.begin());
                // The tag holds the stored delegate and not a row, so entryOf has to turn it into
                // one.
                list->setCurrentIndex(logic_.entryOf(tagOf(list)));
                if (k < 3)
                    ComboDelege_Click(k);
            }
        };
        if (core::SavedValueKeys(static_cast<QWidget*>(watched), event, putBack))
            return true;
    }
    if (box && event->type() == QEvent::FocusOut && !checkingDate_) {
        // The message box of a refused date takes the focus too: no second check for it.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup menu does not count as leaving the box,
        // so a half-typed date is not checked then.
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) {
            checkingDate_ = true;
            GuardCommand([this, box] { dateLeft(box); });
            checkingDate_ = false;
        }
    }
    if (box && event->type() == QEvent::MouseButtonDblClick) {
        GuardCommand([this, box] {
            const QString day = pickedDate(host());
            if (!day.isEmpty())
                box->setText(day);
        });
        // Consuming the event keeps the line edit from also selecting the word under the pointer.
        return true;
    }
    return ModuleWindow::eventFilter(watched, event);
}

} // namespace quorvane::admin
