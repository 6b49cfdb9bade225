// The activity controls that the groupings window's design shares with the activity window. They
// stand below the visible area: the Tab key reaches those that take the focus, nothing else
// shows them. Showing a grouping fills them and clearing the record empties them; no save of
// this window writes them.
#include "contacts/contacts_session.h"
#include "core/ui/field_leaving.h"
#include "core/ui/out_of_sight.h"
#include "core/values/date_refusal.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"
#include "groupings/grouping_fields.h"
#include "groupings/groupings_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableWidget>

namespace quorvane::groupings
{

namespace
{
// The activity controls keep their state on the widgets themselves, as dynamic properties: the
// saved value, the row below the window and, for the leader, a contact number. Filling a control
// stores its saved value next to the visible one, and the change handlers compare the two to
// choose the colour. Building comes first, since wiring, filling and placing all work on the
// widgets it creates. Focus and mouse events arrive through an event filter, which tidies the
// percentage, checks the date and opens the leader's card.
const char* const kSavedValue = "SavedValueTag";
// The leader's contact number, and its saved value.
const char* const kLeaderNumber = "LeaderContactNumber";
// Emptied by cmdReset_Click, but left alone by the refresh and erase buttons, which change only
// the current number.
const char* const kSavedLeader = "SavedLeaderContactNumber";

const char* const kRed = "color: rgb(255, 0, 0)";
const char* const kBlue = "color: rgb(0, 0, 255)";

// The literals hold accented letters, so they are decoded as UTF-8. The language is read once per
// call, so a control keeps the caption it was built with.
QString caption(const char* french, const char* english)
{
    return core::Session().isFrench() ? QString::fromUtf8(french) : QString::fromUtf8(english);
}

const char* const kBelowRow = "BelowRow";

// Returns the widget it was given, with its own type, so creating, placing and assigning fit in
// one expression. The widget must already have its parent, because the geometry is relative to it.
template <class W> W* placed(W* w, const char* name, int x, int row, int width)
{
    // Rows of 28 pixels from the window's bottom edge down, kept there as the window takes its
    // size.
    w->setObjectName(QString::fromLatin1(name));
    // placeActivityControls finds the widgets to move by this property; without it a control would
    // stay at its first position.
    w->setProperty(kBelowRow, row);
    core::MarkOutOfSight(w);
    // A provisional height until the first resize. Each control is 24 pixels high in a 28-pixel
    // row, which leaves a 4-pixel gap.
    w->setGeometry(x, core::TwipsToPixels(5490) + 6 + 28 * row, width, 24);
    return w;
}

void setSavedText(QLineEdit* box, const QString& value)
{
    // Stored before the text, because setText emits textChanged at once and the handler must find
    // the new saved value. The style is cleared last to drop any colour the handler gave.
    box->setProperty(kSavedValue, value);
    box->setText(value);
    box->setStyleSheet(QString());
}

void setSavedCheck(QCheckBox* box, bool value)
{
    // Kept as "1" or "0", the same strings markChecked compares with.
    box->setProperty(kSavedValue, value ? QStringLiteral("1") : QStringLiteral("0"));
    box->setChecked(value);
    box->setStyleSheet(QString());
}
} // namespace

void GroupingsForm::buildActivityControls()
{
    LblCode = placed(new QLabel(QStringLiteral("Code"), this), "LblCode", 0, 0, 40);
    TxtCode = placed(new QLineEdit(this), "TxtCode", 44, 0, 90);
    TxtCode->setMaxLength(50);
    lblEndDate =
        placed(new QLabel(caption("Date Début", "End Date"), this), "lblEndDate", 140, 0, 70);
    txtStartDate = placed(new QLineEdit(this), "txtStartDate", 214, 0, 90);
    lblPourCent = placed(new QLabel(QStringLiteral("%"), this), "lblPourCent", 310, 0, 16);
    txtPourCent = placed(new QLineEdit(this), "txtPourCent", 330, 0, 50);
    txtPourCent->setMaxLength(5);

    CheckObsolete = placed(
        new QCheckBox(caption("Cette activité est terminée", "This activity is finished"), this),
        "CheckObsolete", 0, 1, 200);
    CheckForfait =
        placed(new QCheckBox(caption("Forfait", "Fixed Price"), this), "CheckForfait", 204, 1, 90);
    CheckBillable = placed(
        new QCheckBox(caption("Cette activité est facturable", "This activity is billable"), this),
        "CheckBillable", 298, 1, 220);

    lblClientName =
        placed(new QLabel(caption("Responsable", "Leader"), this), "lblClientName", 0, 2, 80);
    txtClientName = placed(new QLineEdit(this), "txtClientName", 84, 2, 200);
    // Typing is blocked, so the name changes only through code and stays in step with the number
    // held beside it. The box still receives double-clicks.
    txtClientName->setReadOnly(true);
    txtClientName->setMaxLength(100);
    QFont underlined = txtClientName->font();
    underlined.setUnderline(true);
    txtClientName->setFont(underlined);
    txtClientName->setStyleSheet(QString::fromLatin1(kBlue));
    cmdRefreshClientName = placed(new QPushButton(caption("Rafraichir", "Refresh"), this),
                                  "cmdRefreshClientName", 290, 2, 80);
    cmdEraseClientName = placed(new QPushButton(caption("Effacer", "Erase"), this),
                                "cmdEraseClientName", 374, 2, 80);
    // Never filled in this window.
    ComboClientNames = placed(new QComboBox(this), "ComboClientNames", 460, 2, 200);

    // This button is not created here: it must exist before this method runs, and it is only named
    // and moved below the window.
    placed(CmdExportGroups, "CmdExportGroups", 0, 3, 80);
    CmdShowDetails = placed(new QPushButton(QStringLiteral("CmdShowDetails"), this),
                            "CmdShowDetails", 84, 3, 80);
    // The list shows its groupings itself; nothing presses this one.
    CmdShowDetails->hide();
    CmdCancel =
        placed(new QPushButton(caption("&Annuler", "&Cancel"), this), "CmdCancel", 168, 3, 80);
    cmdReset = placed(new QPushButton(caption("Rétablir", "Reset"), this), "cmdReset", 252, 3, 80);
}

void GroupingsForm::placeActivityControls()
{
    // Direct children only, since the move uses the window's own coordinates. In a window 400
    // pixels high, row 3 lands at 400 + 6 + 84 = 490.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QVariant row = w->property(kBelowRow);
        if (row.isValid())
            w->move(w->x(), height() + 6 + 28 * row.toInt());
    }
}

void GroupingsForm::resizeEvent(QResizeEvent* event)
{
    core::ModuleWindow::resizeEvent(event);
    placeActivityControls();
}

void GroupingsForm::wireActivityControls()
{
    for (QLineEdit* b : {TxtCode, txtStartDate, txtPourCent}) {
        b->installEventFilter(this);
        connect(b, &QLineEdit::textChanged, this, [this, b] { markChanged(b); });
    }
    // clicked is emitted for the user's action and not by setChecked, so filling or resetting a
    // box never runs markChecked.
    for (QCheckBox* c : {CheckObsolete, CheckForfait, CheckBillable})
        connect(c, &QCheckBox::clicked, this, [this, c] { markChecked(c); });
    for (QLabel* l : {lblStartDate, lblEndDate})
        l->installEventFilter(this);
    txtClientName->installEventFilter(this);
    connect(cmdRefreshClientName, &QPushButton::clicked, this,
            &GroupingsForm::cmdRefreshClientName_Click);
    connect(cmdEraseClientName, &QPushButton::clicked, this,
            &GroupingsForm::cmdEraseClientName_Click);
    // The leader has its own handler because its unchanged colour is blue, not the default. A
    // saved value never set reads as empty, so any name then shows red.
    connect(txtClientName, &QLineEdit::textChanged, this, [this] {
        const bool changed =
            txtClientName->text() != txtClientName->property(kSavedValue).toString();
        txtClientName->setStyleSheet(QString::fromLatin1(changed ? kRed : kBlue));
    });
    connect(cmdReset, &QPushButton::clicked, this, &GroupingsForm::cmdReset_Click);
}

void GroupingsForm::showBillingControls(bool bills)
{
    // The list type is spelled out because the pointers have different classes. Hidden controls
    // also leave the Tab order.
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblStartDate, txtEndDate, lblMontant, TxtMontant, lblEndDate, txtStartDate,
             lblPourCent, txtPourCent, CheckForfait, CheckObsolete, CheckBillable, CmdExportGroups,
             cmdRefreshClientName, cmdEraseClientName, lblClientName, txtClientName})
        w->setVisible(bills);
}

void GroupingsForm::showActivityFields(const ActivityFields& r)
{
    setSavedText(TxtCode, r.code);
    setSavedText(txtStartDate, r.startDate);
    setSavedText(txtPourCent, r.percent);
    setSavedCheck(CheckObsolete, r.finished);
    setSavedCheck(CheckForfait, r.fixedPrice);
    setSavedCheck(CheckBillable, r.billable);
}

void GroupingsForm::markChecked(QCheckBox* box)
{
    // With "1" saved, unticking gives "0" and turns the box red; ticking it again restores the
    // default colour.
    const bool changed = box->property(kSavedValue).toString() !=
                         (box->isChecked() ? QLatin1String("1") : QLatin1String("0"));
    box->setStyleSheet(changed ? QString::fromLatin1(kRed) : QString());
}

void GroupingsForm::cmdReset_Click()
{
    setCurrentRow(-1);
    txtClientName->setProperty(kLeaderNumber, QString());
    txtClientName->setProperty(kSavedLeader, QString());
    for (QLineEdit* b : {TxtGroupNumber, TxtGroupName, TxtCode, TxtMontant, TxtComment,
                         txtStartDate, txtEndDate, txtPourCent, txtClientName})
        b->clear();
    for (QCheckBox* c : {CheckObsolete, CheckForfait, CheckBillable})
        c->setChecked(false);
    // Must come last: clearing a filled box emits textChanged, and the handlers may colour it on
    // the way.
    resetToBlack();
}

void GroupingsForm::cmdRefreshClientName_Click()
{
    // Takes the last contact held in the contacts module's session state. The number goes into a
    // property because the box shows only the name.
    const auto& hand = core::Session().moduleState<contacts::ContactsSession>();
    txtClientName->setText(hand.LastContactName);
    txtClientName->setProperty(kLeaderNumber, hand.LastContactNumber);
}

void GroupingsForm::cmdEraseClientName_Click()
{
    txtClientName->clear();
    txtClientName->setProperty(kLeaderNumber, QString());
}

bool GroupingsForm::activityEvent(QObject* watched, QEvent* event)
{
    // Pressing one date label turns it red and clears the other, so at most one is marked.
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == lblStartDate || watched == lblEndDate)) {
        // The picker delivers no date to this window: the colour is the only effect.
        lblStartDate->setStyleSheet(watched == lblStartDate ? QString::fromLatin1(kRed)
                                                            : QString());
        lblEndDate->setStyleSheet(watched == lblEndDate ? QString::fromLatin1(kRed) : QString());
        return false;
    }
    if (watched == txtClientName && event->type() == QEvent::MouseButtonDblClick) {
        const QString number = txtClientName->property(kLeaderNumber).toString();
        if (!core::TrimBlanks(txtClientName->text()).isEmpty())
            openContactCard(number);
        // Consumes the double-click even when the name is blank, so the box does not select a
        // word.
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        if (watched == txtPourCent)
            txtPourCent->setText(PercentOnLeaving(txtPourCent->text()));
        if (watched == txtStartDate && core::LeavesField(event))
            leaveDate(txtStartDate);
    }
    // The event goes on to the widget, which still needs its own focus handling.
    return false;
}

bool GroupingsForm::leaveDate(QLineEdit* box)
{
    // Today's date is passed in as the reference for reading what was typed. The same rule serves
    // the start date here.
    const DateOnLeaving d = EndDateOnLeaving(box->text(), QDate::currentDate());
    if (d.valid) {
        box->setText(d.text);
        return true;
    }
    // Refused as typed, with the forms it reads, and the box keeps the focus to be corrected.
    core::RefuseField(box,
                      core::DateRefusal(core::BilingualMessage(QStringLiteral("Date invalide."),
                                                               QStringLiteral("Invalid date.")),
                                        box->text(), core::Session().isFrench()));
    return false;
}

} // namespace quorvane::groupings
