// The agenda window's controls and their places.
#include "agenda/agenda/form_agenda_cedule.h"
#include "core/values/twips.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quorvane::agenda
{

namespace
{
// Gives a new widget its object name and returns the same pointer with its concrete type, so
// making, naming and assigning fit in one expression. The name is read as Latin-1, so it has to
// stay plain ASCII.
template <class T> T* named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Limits the length only, to two characters. "75" or "ab" still fits, so the range of hours and
// minutes has to be checked by whoever reads the field. The limit also cuts text set from code.
QLineEdit* timeBox(const char* name)
{
    auto* e = named(new QLineEdit, name);
    e->setMaxLength(2);
    e->setFixedWidth(30);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

// Read-only stops typing but not setText, so the date still changes from code. loadCurrentRow, for
// one, writes it as yyyy-MM-dd.
QLineEdit* lockedDate(const char* name)
{
    auto* e = named(new QLineEdit, name);
    e->setReadOnly(true);
    e->setFixedWidth(84);
    e->setStyleSheet(QStringLiteral("QLineEdit { background: #E0E0E0; }"));
    return e;
}

// Both tables share this: a click selects a whole row, one row at a time, and no cell can be
// edited in place.
void styleGrid(QTableWidget* grid)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(18);
    // The marked row: light yellow with black text.
    grid->setStyleSheet(QStringLiteral(
        "QTableWidget { selection-background-color: #FFFFC0; selection-color: black; }"));
}
} // namespace

// Makes and places the controls but connects no signal; the only hooks set here are event filters.
// Most captions stay empty because they depend on the language. Widgets made without a parent pass
// to the window when their layout is attached to root.
void FormAgendaCedule::build()
{
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);

    // Left: display boxes, person choice, the list.
    auto* left = new QVBoxLayout;
    // The window starts with the agenda box checked and the schedule box clear. cmdReset_Click
    // reads the same pair and takes it as the agenda form.
    CheckShowAgenda = named(new QCheckBox, "CheckShowAgenda");
    CheckShowAgenda->setChecked(true);
    CheckShowCedule = named(new QCheckBox, "CheckShowCedule");
    ComboEmployeeName = named(new QComboBox, "ComboEmployeeName");
    ComboEmployeeName->setEditable(false);
    ComboEmployeeName->setVisible(false);
    cmdShowContactCard = named(new QPushButton, "cmdShowContactCard");
    cmdShowContactCard->setVisible(false);
    ComboEmployeeNumber = named(new QComboBox, "ComboEmployeeNumber");
    ComboEmployeeNumber->setVisible(false);
    ComboActivityCategories = named(new QComboBox, "ComboActivityCategories");
    ComboActivityCategories->setVisible(false);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(CheckShowAgenda);
    boxes->addWidget(CheckShowCedule);
    left->addLayout(boxes);
    auto* person = new QHBoxLayout;
    person->addWidget(ComboEmployeeName, 1);
    person->addWidget(cmdShowContactCard);
    left->addLayout(person);
    gridAgenda = named(new QTableWidget(0, 3), "gridAgenda");
    styleGrid(gridAgenda);
    gridAgenda->setVisible(false);
    gridAgenda->setMinimumWidth(core::TwipsToPixels(3600));
    // The list starts hidden and this label stands above it in the same column, so the label holds
    // the place until the list is shown. A widget hidden explicitly stays hidden when its window
    // is shown.
    LabelWait = named(new QLabel, "LabelWait");
    LabelWait->setAlignment(Qt::AlignCenter);
    LabelWait->setStyleSheet(QStringLiteral("QLabel { background: #FFFFC0; }"));
    left->addWidget(LabelWait);
    left->addWidget(gridAgenda, 1);
    root->addLayout(left, 1);

    // Right: the editor.
    auto* right = new QGridLayout;
    // The editor is a grid of eight columns. Each block below fills the current row and then
    // advances the counter, so a new row can go in between without renumbering the others.
    int row = 0;
    // The array index and the number in the name differ: lblcal[0] is named "lblcal(9)" and
    // lblcal[1] is "lblcal(10)". A lookup by object name has to use the latter.
    lblcal[0] = named(new QLabel, "lblcal(9)");
    lblcal[1] = named(new QLabel, "lblcal(10)");
    CalendarStart = named(new QCalendarWidget, "CalendarStart");
    CalendarEnd = named(new QCalendarWidget, "CalendarEnd");
    for (QCalendarWidget* c : {CalendarStart, CalendarEnd}) {
        c->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        c->setGridVisible(false);
        c->setMaximumSize(230, 170);
    }
    right->addWidget(lblcal[0], row, 0, 1, 4);
    right->addWidget(lblcal[1], row, 4, 1, 4);
    ++row;
    right->addWidget(CalendarStart, row, 0, 1, 4);
    right->addWidget(CalendarEnd, row, 4, 1, 4);
    ++row;

    CheckAboutContactOnly = named(new QCheckBox, "CheckAboutContactOnly");
    CheckAboutContactOnly->setVisible(false);
    txtAboutContactName = named(new QLineEdit, "txtAboutContactName");
    txtAboutContactName->setReadOnly(true);
    txtAboutContactName->setStyleSheet(
        QStringLiteral("QLineEdit { color: blue; text-decoration: underline; }"));
    txtAboutContactName->setVisible(false);
    // The "tag" property keeps the contact's name while the field is blank, and
    // cmdSetUnsetContactName_Click puts it back from there.
    txtAboutContactName->setProperty("tag", QString());
    // A QLineEdit has no signal for a mouse click, so a click on this link-like field can be
    // noticed only in eventFilter.
    txtAboutContactName->installEventFilter(this);
    // The caption is also the button's state. cmdSetUnsetContactName_Click compares it with "X" to
    // choose between erasing and restoring, so it must not be translated or reworded.
    cmdSetUnsetContactName = named(new QPushButton(QStringLiteral("X")), "cmdSetUnsetContactName");
    cmdSetUnsetContactName->setFixedWidth(24);
    cmdSetUnsetContactName->setVisible(false);
    right->addWidget(txtAboutContactName, row, 0, 1, 5);
    right->addWidget(cmdSetUnsetContactName, row, 5);
    right->addWidget(CheckAboutContactOnly, row, 6, 1, 2);
    ++row;

    lblStartDate = named(new QLabel, "lblStartDate");
    lblEndDate = named(new QLabel, "lblEndDate");
    lblHour = named(new QLabel, "lblHour");
    txtStartDate = lockedDate("txtStartDate");
    txtEndDate = lockedDate("txtEndDate");
    txtStartHour = timeBox("txtStartHour");
    txtStartMinutes = timeBox("txtStartMinutes");
    txtEndHour = timeBox("txtEndHour");
    txtEndMinutes = timeBox("txtEndMinutes");
    for (QLineEdit* e : {txtStartHour, txtStartMinutes, txtEndHour, txtEndMinutes})
        e->installEventFilter(this);
    right->addWidget(lblStartDate, row, 0);
    right->addWidget(txtStartDate, row, 1);
    right->addWidget(txtStartHour, row, 2);
    right->addWidget(txtStartMinutes, row, 3);
    right->addWidget(lblEndDate, row, 4);
    right->addWidget(txtEndDate, row, 5);
    right->addWidget(txtEndHour, row, 6);
    right->addWidget(txtEndMinutes, row, 7);
    ++row;

    CheckOvertime = named(new QCheckBox, "CheckOvertime");
    CheckOvertime->setToolTip(QStringLiteral("SurTemps"));
    lblRealTime = named(new QLabel, "lblRealTime(0)");
    // The half sign takes two bytes in UTF-8, which is why these texts go through fromUtf8; read
    // as Latin-1 they would show a stray character.
    const char* const rates[] = {"1", "1\u00bd", "2"};
    auto* rateBox = new QHBoxLayout;
    rateBox->addWidget(CheckOvertime);
    rateBox->addWidget(lblRealTime);
    // The index carries the rate: 0 is 1, 1 is 1.5 and 2 is 2. loadCurrentRow and cmdSave_Click
    // rely on that order, so the texts and both methods have to change together.
    for (int i = 0; i < 3; ++i) {
        OptionRealTime[size_t(i)] = new QRadioButton(QString::fromUtf8(rates[i]));
        OptionRealTime[size_t(i)]->setObjectName(QStringLiteral("OptionRealTime(%1)").arg(i));
        rateBox->addWidget(OptionRealTime[size_t(i)]);
    }
    // Radio buttons under one parent exclude each other, and with one checked from the start there
    // is a rate to read at any time.
    OptionRealTime[0]->setChecked(true);
    rateBox->addStretch(1);
    right->addLayout(rateBox, row, 0, 1, 4);
    CheckReUse = named(new QCheckBox, "CheckReUse");
    lblReUse = named(new QLabel, "lblReUse");
    ComboNoTimes = named(new QComboBox, "ComboNoTimes");
    // Both repeat boxes accept typed text, and cmdSave_Click passes on their text, not an index.
    // The count may therefore be something that is not a number.
    ComboNoTimes->setEditable(true);
    ComboReUse = named(new QComboBox, "ComboReUse");
    ComboReUse->setEditable(true);
    lblComment = named(new QLabel, "lblComment");
    lblComment->installEventFilter(this);
    auto* reuse = new QHBoxLayout;
    reuse->addWidget(CheckReUse);
    reuse->addWidget(lblReUse);
    reuse->addWidget(ComboNoTimes);
    reuse->addWidget(ComboReUse);
    reuse->addWidget(lblComment);
    reuse->addStretch(1);
    right->addLayout(reuse, row, 4, 1, 4);
    ++row;

    txtComment = named(new QPlainTextEdit, "txtComment");
    txtComment->setMaximumHeight(60);
    right->addWidget(txtComment, row, 0, 1, 8);
    ++row;

    // The note and its save button share one frame, so showing or hiding the frame acts on both.
    FrameYellowSticker = named(new QFrame, "FrameYellowSticker");
    auto* sticker = new QVBoxLayout(FrameYellowSticker);
    sticker->setContentsMargins(0, 0, 0, 0);
    txtYellowSticker = named(new QPlainTextEdit, "txtYellowSticker");
    QFont stickerFont(QStringLiteral("Arial"));
    stickerFont.setPointSizeF(11.25);
    stickerFont.setBold(true);
    txtYellowSticker->setFont(stickerFont);
    // The sheet sets the background only. txtYellowSticker_Change sets the text colour through the
    // palette, and a colour given here would override it.
    txtYellowSticker->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #FFFFC0; }"));
    cmdSaveYellowSticker = named(new QPushButton, "cmdSaveYellowSticker");
    sticker->addWidget(txtYellowSticker, 1);
    sticker->addWidget(cmdSaveYellowSticker);
    GridTaches = named(new QTableWidget(0, ActivityPicker::kColumns), "GridTaches");
    styleGrid(GridTaches);
    GridTaches->setVisible(false);
    // The note and the activity picker occupy the same cells, so only one of them should be shown
    // at a time. The picker starts hidden. Their row takes the spare height when the window grows.
    right->addWidget(FrameYellowSticker, row, 0, 1, 8);
    right->addWidget(GridTaches, row, 0, 1, 8);
    right->setRowStretch(row, 1);
    ++row;

    cmdErase = named(new QPushButton, "cmdErase");
    cmdReset = named(new QPushButton, "cmdReset");
    cmdSave = named(new QPushButton, "cmdSave");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdErase);
    buttons->addWidget(cmdReset);
    buttons->addWidget(cmdSave, 1);
    right->addLayout(buttons, row, 0, 1, 8);
    root->addLayout(right, 2);

    // The hidden inputs and commands.
    txtContactNumber = named(new QLineEdit(this), "txtContactNumber");
    // These inputs and commands are in no layout that would give them a parent, so they get the
    // window directly. Without it they would be separate top-level widgets that the window does
    // not delete.
    txtAboutContactNumber = named(new QLineEdit(this), "txtAboutContactNumber");
    txtRecordID = named(new QLineEdit(this), "txtRecordID");
    txtActivityNumber = named(new QLineEdit(this), "txtActivityNumber");
    cmdFindAgendaRow = named(new QPushButton(this), "cmdFindAgendaRow");
    CmdChercher = named(new QPushButton(this), "CmdChercher");
    cmdFindTacheRow = named(new QPushButton(this), "cmdFindTacheRow");
    // Unless hidden explicitly, children appear with their window, and these would lie over its
    // top left corner. A hidden button still answers click() as long as it is enabled.
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtContactNumber, txtAboutContactNumber, txtRecordID, txtActivityNumber,
             cmdFindAgendaRow, CmdChercher, cmdFindTacheRow})
        w->setVisible(false);

    // In a table, mouse events go to the viewport and not to the table widget, so the filter has
    // to sit there.
    gridAgenda->viewport()->installEventFilter(this);
    GridTaches->viewport()->installEventFilter(this);
    // A twip is 1/1440 inch, so 12600 of them are 8.75 inches. The 120 is added after the
    // conversion and is therefore in pixels.
    resize(core::TwipsToPixels(12600), core::TwipsToPixels(5970) + 120);
}

} // namespace quorvane::agenda
