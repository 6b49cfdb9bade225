/*
 * Builds the follow-ups window from fixed coordinates and connects its widgets to a logic object
 * that holds the state. Two frames share one place: the list of topics, and one topic's history in
 * three slots beside a scroll bar. Handlers copy the boxes into the logic with readFilters or
 * readEditor before they call it, and showList, showHistory and showLamps copy its state back to
 * the widgets. The hidden refresh button is clicked from code by several controls. The grid's
 * model is made in Form_Load, so showList cannot run before that.
 */
#include "followups/followup_form.h"

#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "followups/followup_form_texts.h"
#include "followups/followup_rules.h"
#include "followups/mail_relay.h"
#include "shared_windows/calendar/form_calendar.h"
#include "shared_windows/reports/html_report_writer.h"
#include "shared_windows/reports/report_grid.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/reports/view_report_grid.h"
#include "shared_windows/user_output_folder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace quorvane::followups
{

namespace
{
using T = FollowUpText;

// Coordinates are in twips and relative to the parent widget, so those of controls inside a frame
// count from the frame's corner.
void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(core::TwipsToPixels(left), core::TwipsToPixels(top), core::TwipsToPixels(width),
                   core::TwipsToPixels(height));
}

// The parent owns the widget, so nothing here deletes it. The object name matters outside this
// class: the bulk referral finds frameListe and CmdShowAllFollowUps by name.
template <class W> W* make(QWidget* parent, const char* name, int l, int t, int w, int h)
{
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    place(widget, l, t, w, h);
    return widget;
}

// Gives each control of a set its own name: "lblTimer" with 3 becomes "lblTimer3". make sets the
// bare name first, so the numbered one has to be set after it.
QString indexed(const char* name, int i)
{
    return QString::fromLatin1(name) + QString::number(i);
}

// Both pairs of roles are set because labels paint with Window and WindowText, while edit boxes
// use Base and Text. A call without a text colour puts the text back to black.
void setBackground(QWidget* w, const QColor& background, const QColor& text = QColor(0, 0, 0))
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    w->setAutoFillBackground(true);
    w->setPalette(p);
}

QIcon roundIcon(const QColor& colour)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::black);
    // The margin of 2 on a square of 32 leaves room for the outline, which would be cut off at the
    // very edge.
    painter.drawEllipse(2, 2, 28, 28);
    return QIcon(pm);
}

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGrey(224, 224, 224);
} // namespace

QIcon FollowUpForm::NormalIcon()
{
    // Drawn on the first call and then kept. It cannot be a global, since a QPixmap needs the
    // application object to exist.
    static const QIcon icon = roundIcon(QColor(0, 128, 192));
    return icon;
}

QIcon FollowUpForm::AlertIcon()
{
    static const QIcon icon = roundIcon(kRed);
    return icon;
}

// The logic receives this window while it has no controls yet. build must run before
// connectControls, which uses the widgets.
FollowUpForm::FollowUpForm(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QString::fromLatin1(kWindowName), host, parent),
      logic_(core::Session(), *this)
{
    build();
    connectControls();
}

FollowUpForm::~FollowUpForm() = default;

void FollowUpForm::build()
{
    // The width of 7530 fits the two frames exactly: they start at 30 and are 7500 wide.
    setFixedSize(core::TwipsToPixels(7650 - 120), core::TwipsToPixels(5490 - 400));
    CmdRefeshFollowUps = new QPushButton(this);
    CmdRefeshFollowUps->setObjectName(QStringLiteral("CmdRefeshFollowUps"));
    CmdRefeshFollowUps->hide();
    CmdShowDetails = new QPushButton(this);
    CmdShowDetails->setObjectName(QStringLiteral("CmdShowDetails"));
    CmdShowDetails->hide();
    // The two hidden boxes carry values from outside: ShowFollowUpsOfContact fills them,
    // readFilters takes the title from the first and the add button takes the number from the
    // second.
    txtSelectedContact = new QLineEdit(this);
    txtSelectedContact->setObjectName(QStringLiteral("txtSelectedContact"));
    txtSelectedContact->hide();
    txtContactNumber = new QLineEdit(this);
    txtContactNumber->setObjectName(QStringLiteral("txtContactNumber"));
    txtContactNumber->hide();
    buildList();
    buildHistory();
    InactivityTimer = new QTimer(this);
    InactivityTimer->setObjectName(QStringLiteral("InactivityTimer"));
    // One tick a minute, but only once CheckRefresh has been clicked on; nothing starts the timer
    // here.
    InactivityTimer->setInterval(60000);
}

void FollowUpForm::buildList()
{
    frameListe = make<QFrame>(this, "frameListe", 30, 0, 7500, 5145);
    QWidget* f = frameListe;
    CheckCurrentContactOnly = make<QCheckBox>(f, "CheckCurrentContactOnly", 120, 180, 5235, 285);
    CheckCurrentContactOnly->hide();
    CheckEmail = make<QCheckBox>(f, "CheckEmail", 5400, 180, 195, 285);
    CmdEmailAddress = make<QToolButton>(f, "CmdEmailAddress", 5640, 225, 360, 195);
    CmdEmailAddress->setText(QStringLiteral("@"));
    CheckShowDetails = make<QCheckBox>(f, "CheckShowDetails", 6135, 180, 1275, 285);
    CmdShowAllFollowUps = make<QPushButton>(f, "CmdShowAllFollowUps", 60, 495, 3015, 480);
    CmdAddFollowUp = make<QPushButton>(f, "CmdAddFollowUp", 3135, 495, 2925, 480);
    cmdListFollowUps = make<QPushButton>(f, "cmdListFollowUps", 6120, 495, 1290, 480);
    CheckIncludeFini = make<QCheckBox>(f, "CheckIncludeFini", 120, 1020, 2895, 285);
    txtSearchWords = make<QLineEdit>(f, "txtSearchWords", 3150, 1005, 2115, 285);
    lblSelectMode = make<QLabel>(f, "lblSelectMode", 5370, 1050, 1905, 180);
    setBackground(lblSelectMode, QColor(192, 192, 192));
    OptionAllWords = make<QRadioButton>(f, "OptionAllWords", 5400, 1020, 615, 255);
    OptionAnyWord = make<QRadioButton>(f, "OptionAnyWord", 6120, 1020, 1335, 255);
    // Any word is the starting choice. Both buttons stay hidden until the search box holds more
    // than one word.
    OptionAnyWord->setChecked(true);
    OptionAllWords->hide();
    OptionAnyWord->hide();
    FollowUpGrid = make<QTableView>(f, "FollowUpGrid", 60, 1320, 7380, 3465);
    FollowUpGrid->hide();
    CheckRefresh = make<QCheckBox>(f, "CheckRefresh", 120, 4830, 1940, 270);
    // The lamps stand 150 apart and are 120 wide, which leaves gaps of 30. The fifth starts at
    // 2670 and ends at 2790, just before the alert text at 2820.
    for (int i = 0; i < 5; ++i) {
        lblTimer[size_t(i)] = make<QLabel>(f, "lblTimer", 2070 + 150 * i, 4875, 120, 180);
        lblTimer[size_t(i)]->setObjectName(indexed("lblTimer", i));
        lblTimer[size_t(i)]->setFrameShape(QFrame::Box);
        setBackground(lblTimer[size_t(i)], QColor(255, 255, 255));
        lblTimer[size_t(i)]->hide();
    }
    lblAlertMe = make<QLabel>(f, "lblAlertMe", 2820, 4860, 2520, 210);
    // The label takes the window's own background, so only its red text stands out.
    setBackground(lblAlertMe, palette().color(QPalette::Window), kRed);
    lblAlertMe->hide();
    CheckInclureFutur = make<QCheckBox>(f, "CheckInclureFutur", 5400, 4830, 2070, 270);
}

void FollowUpForm::buildHistory()
{
    FrameHistorique = make<QFrame>(this, "FrameHistorique", 30, 0, 7500, 5145);
    FrameHistorique->hide();
    QWidget* f = FrameHistorique;
    // The tops are listed because the rows are not evenly spaced: the borders are 1650 apart, then
    // 1635, while the values keep 1635 throughout.
    const int slotTop[3] = {150, 1800, 3435};
    const int valueTop[3] = {450, 2085, 3720};
    const int labelTop[3] = {210, 1860, 3510};
    for (int i = 0; i < 3; ++i) {
        const size_t s = size_t(i);
        lblBorder[s] = make<QFrame>(f, "lblBorder", 60, slotTop[i], 7095, 1620);
        lblBorder[s]->setObjectName(indexed("lblBorder", i));
        lblBorder[s]->setFrameShape(QFrame::Box);
        lblLabelRefere[s] = make<QLabel>(f, "lblLabelRefere", 120, labelTop[i], 1620, 210);
        lblLabelRefere[s]->setObjectName(indexed("lblLabelRefere", i));
        lblRefere[s] = make<QLabel>(f, "lblRefere", 120, valueTop[i], 1635, 270);
        lblRefere[s]->setObjectName(indexed("lblRefere", i));
        LblFollowUpDate[s] = make<QLabel>(f, "LblFollowUpDate", 1860, labelTop[i], 885, 210);
        LblFollowUpDate[s]->setObjectName(indexed("LblFollowUpDate", i));
        LblFollowUpJour[s] = make<QLabel>(f, "LblFollowUpJour", 1800, valueTop[i], 990, 270);
        LblFollowUpJour[s]->setObjectName(indexed("LblFollowUpJour", i));
        LblStat[s] = make<QLabel>(f, "LblStat", 2880, labelTop[i], 780, 210);
        LblStat[s]->setObjectName(indexed("LblStat", i));
        LblStatVal[s] = make<QLabel>(f, "LblStatVal", 2820, valueTop[i], 855, 270);
        LblStatVal[s]->setObjectName(indexed("LblStatVal", i));
        LblDate[s] = make<QLabel>(f, "LblDate", 3720, valueTop[i], 3360, 270);
        LblDate[s]->setObjectName(indexed("LblDate", i));
        for (QLabel* l : {lblRefere[s], LblFollowUpJour[s], LblStatVal[s], LblDate[s]}) {
            l->setFrameShape(QFrame::Box);
            setBackground(l, kGrey);
        }
        const int talkTop[3] = {750, 2385, 4020};
        TxtTalk[s] = make<QPlainTextEdit>(f, "TxtTalk", 120, talkTop[i], 6960, 990);
        TxtTalk[s]->setObjectName(indexed("TxtTalk", i));
        // Slots 1 and 2 only display entries. Slot 0 stays open for typing, and showSlots locks it
        // when an entry is shown there.
        if (i > 0) {
            TxtTalk[s]->setReadOnly(true);
            setBackground(TxtTalk[s], kGrey);
        }
    }
    // These editor controls lie over the labels of slot 0. setEditorVisible shows one set and
    // hides the other, so the two are not seen together.
    ComboReferredTo = make<QComboBox>(f, "ComboReferredTo", 120, 420, 1650, 315);
    ComboReferredTo->setEditable(true);
    CheckRappel = make<QCheckBox>(f, "CheckRappel", 1800, 180, 1035, 210);
    txtFollowUpJour0 = make<QLineEdit>(f, "txtFollowUpJour0", 1800, 420, 990, 315);
    txtStatus = make<QLineEdit>(f, "txtStatus", 2820, 420, 870, 315);
    lblSubjectName = make<QLabel>(f, "lblSubjectName", 3750, 210, 2280, 210);
    txtSubjectName = make<QLineEdit>(f, "txtSubjectName", 3720, 420, 2340, 315);
    lblSubjectName->hide();
    txtSubjectName->hide();
    cmdFiche = make<QPushButton>(f, "cmdFiche", 3720, 240, 990, 480);
    CmdChercher = make<QPushButton>(f, "CmdChercher", 4740, 240, 1335, 480);
    cmdSave = make<QPushButton>(f, "cmdSave", 6120, 240, 990, 480);
    cmdReport = make<QPushButton>(f, "cmdReport", 7200, 150, 270, 285);
    VScroll = make<QScrollBar>(f, "VScroll", 7200, 480, 240, 4605);
    VScroll->setOrientation(Qt::Vertical);
    // Nothing to scroll until showHistory sets the range from the number of entries; a step and a
    // page both move by one.
    VScroll->setRange(0, 0);
    VScroll->setSingleStep(1);
    VScroll->setPageStep(1);
    // Made last in the frame, so it is drawn above its neighbours: it reaches from 720 to 1950,
    // over the text of slot 0 and the top of slot 1.
    ListCodes = make<QListWidget>(f, "ListCodes", 2820, 720, 915, 1230);
    ListCodes->addItems(rules::TicketStatusCodes());
    ListCodes->hide();
    // eventFilter shows the code list when the mouse enters txtStatus and hides it when the mouse
    // enters one of the other four. A widget left out of this list would do neither.
    for (QWidget* w : {static_cast<QWidget*>(txtStatus), static_cast<QWidget*>(TxtTalk[0]),
                       static_cast<QWidget*>(txtFollowUpJour0), static_cast<QWidget*>(cmdFiche),
                       static_cast<QWidget*>(CheckRappel)})
        w->installEventFilter(this);
}

// A control connected by `clicked` answers the user and click(), but not setChecked. One connected
// by `toggled` answers setChecked too, which ShowFollowUpsOfContact needs for the one-contact box
// and which showingSlots_ has to hold off for the due box.
void FollowUpForm::connectControls()
{
    connect(CmdRefeshFollowUps, &QPushButton::clicked, this, &FollowUpForm::refreshClicked);
    connect(CmdShowAllFollowUps, &QPushButton::clicked, this, [this] {
        // No sound before Form_Activate has run, so a click made by code while the window opens
        // stays silent.
        if (logic_.WindowActivated)
            core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
        CmdRefeshFollowUps->click();
    });
    connect(CmdChercher, &QPushButton::clicked, CmdRefeshFollowUps, &QPushButton::click);
    connect(CheckInclureFutur, &QCheckBox::clicked, this, [this] {
        if (logic_.WindowActivated)
            core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
        CmdRefeshFollowUps->click();
    });
    connect(OptionAllWords, &QRadioButton::clicked, CmdRefeshFollowUps, &QPushButton::click);
    connect(OptionAnyWord, &QRadioButton::clicked, CmdRefeshFollowUps, &QPushButton::click);
    connect(CheckIncludeFini, &QCheckBox::clicked, this, [this](bool checked) {
        core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
        CmdRefeshFollowUps->click();
        if (!checked)
            txtSearchWords->clear();
    });
    connect(CheckCurrentContactOnly, &QCheckBox::toggled, this, [this](bool checked) {
        // ListLoading marks a change of the box made by code, which must not act like the user's
        // click.
        if (logic_.ListLoading)
            return;
        // The logic works on copies of the boxes, so they are copied before it is told of the
        // click.
        readFilters();
        logic_.contactOnlyClicked(checked);
        CheckInclureFutur->setVisible(!checked);
        CheckCurrentContactOnly->setToolTip(
            Tr(checked ? T::ContactOnlyTipChecked : T::ContactOnlyTipUnchecked));
    });
    connect(CheckShowDetails, &QCheckBox::clicked, this, [this] {
        // gridReset has to follow: it shows or hides the text column and sets the row height to
        // one line or three.
        FollowUpGrid->setWordWrap(CheckShowDetails->isChecked());
        gridReset();
    });
    connect(txtSearchWords, &QLineEdit::textChanged, this, [this](const QString& text) {
        // "tax refund" brings up the two choices, while "tax " is trimmed to a single word and
        // keeps the label.
        const bool several = text.trimmed().contains(QLatin1Char(' '));
        lblSelectMode->setVisible(!several);
        OptionAllWords->setVisible(several);
        OptionAnyWord->setVisible(several);
    });
    connect(CmdShowDetails, &QPushButton::clicked, this, [this] {
        const QModelIndex current = FollowUpGrid->currentIndex();
        // A row of -1 tells the logic that the grid has no current row.
        logic_.openTopic(current.isValid() ? current.row() : -1);
    });
    connect(CmdAddFollowUp, &QPushButton::clicked, this, [this] {
        // Read at each click, because another window may have put a different contact in the
        // hidden box since the last one.
        logic_.contactNumber = txtContactNumber->text();
        logic_.newTopic();
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        readEditor();
        logic_.save();
    });
    connect(CheckRappel, &QCheckBox::toggled, this, [this](bool checked) {
        // showHistory sets this box from the logic; without the test that would go back to the
        // logic as a click of the user.
        if (showingSlots_)
            return;
        logic_.dueCheckClicked(checked);
        showDueBox();
    });
    connect(TxtTalk[0], &QPlainTextEdit::textChanged, this, [this] {
        // An old entry shown in slot 0 must not become the draft, or scrolling down would
        // overwrite what the user has typed.
        if (showingSlots_ || TxtTalk[0]->isReadOnly())
            return;
        QString text = TxtTalk[0]->toPlainText();
        if (text.size() > rules::kTextWidth) {
            // The editor takes 500 characters.
            text = text.left(rules::kTextWidth);
            // Signals are blocked so that this handler does not call itself. setPlainText puts the
            // cursor at the start, hence the move to the end. The cut is made at the end of the
            // text, wherever the extra characters went in.
            const QSignalBlocker block(TxtTalk[0]);
            TxtTalk[0]->setPlainText(text);
            TxtTalk[0]->moveCursor(QTextCursor::End);
        }
        logic_.draftChanged(text);
        CmdChercher->setText(logic_.chercherCaption());
    });
    connect(VScroll, &QScrollBar::valueChanged, this, [this](int p) {
        // Must come before scrollTo: readEditor copies the boxes only while the position is still
        // 0, so after the move the typed code, date and referral would not reach the logic.
        readEditor();
        logic_.scrollTo(p);
        showSlots();
    });
    connect(ListCodes, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { txtStatus->setText(item->text()); });
    connect(cmdListFollowUps, &QPushButton::clicked, this, &FollowUpForm::listReport);
    connect(cmdReport, &QPushButton::clicked, this, &FollowUpForm::topicReport);
    connect(cmdFiche, &QPushButton::clicked, this, &FollowUpForm::openContactCard);
    connect(CheckEmail, &QCheckBox::clicked, this,
            [this](bool checked) { logic_.emailCheckClicked(checked); });
    connect(CmdEmailAddress, &QToolButton::clicked, this, [this] {
        logic_.emailAddressClicked();
        CheckEmail->setFocus();
    });
    connect(CheckRefresh, &QCheckBox::clicked, this, [this](bool checked) {
        logic_.refreshBoxClicked(checked);
        for (QLabel* l : lblTimer)
            l->setVisible(checked);
        // start() begins a full minute, so the first tick does not come right after the click.
        if (checked)
            InactivityTimer->start();
        else
            InactivityTimer->stop();
    });
    connect(InactivityTimer, &QTimer::timeout, this, [this] {
        // The filters are read at each tick, so a box changed since the last refresh is known to
        // the logic.
        readFilters();
        logic_.tick();
    });
    connect(ComboReferredTo, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        ComboReferredTo->setToolTip(Tr(T::ReferredToTip) + text + QStringLiteral(". "));
    });
}

// The grid's headings are not set here: their captions belong to the column specs of setUpGrid.
// CheckCurrentContactOnly is absent too, because its text is the title given to
// ShowFollowUpsOfContact.
void FollowUpForm::Form_Language()
{
    for (auto [w, id] : std::initializer_list<std::pair<QAbstractButton*, T>>{
             {CheckShowDetails, T::ShowDetails},
             {CmdShowAllFollowUps, T::ShowAll},
             {CmdAddFollowUp, T::AddTopic},
             {cmdListFollowUps, T::ListReport},
             {CheckIncludeFini, T::IncludeClosed},
             {OptionAllWords, T::AllWords},
             {OptionAnyWord, T::AnyWord},
             {CheckRefresh, T::Refresh},
             {CheckInclureFutur, T::ExcludeFuture},
             {CheckRappel, T::DueCheck},
             {cmdFiche, T::Contact},
             {CmdChercher, T::MyFollowUps},
             {cmdSave, T::Refer},
             {cmdReport, T::TopicReport}})
        w->setText(Tr(id));
    lblSelectMode->setText(Tr(T::SelectMode));
    lblAlertMe->setText(Tr(T::AlertMe));
    lblSubjectName->setText(Tr(T::SubjectLabel));
    for (int i = 0; i < 3; ++i) {
        lblLabelRefere[size_t(i)]->setText(Tr(T::ReferredLabel));
        LblFollowUpDate[size_t(i)]->setText(Tr(i == 0 ? T::DueLabel0 : T::DueLabel));
        LblStat[size_t(i)]->setText(Tr(T::CodeLabel));
        LblDate[size_t(i)]->setText(QStringLiteral("Date"));
    }
    cmdFiche->setToolTip(Tr(T::FicheTip));
    CmdChercher->setToolTip(Tr(T::ChercherTip));
    txtSubjectName->setToolTip(Tr(T::SubjectTip));
    txtStatus->setToolTip(Tr(T::StatusTip));
    txtFollowUpJour0->setToolTip(Tr(T::DueTip));
    ComboReferredTo->setToolTip(Tr(T::ReferralTip));
    CmdEmailAddress->setToolTip(Tr(T::EmailAddressTip));
    CheckEmail->setToolTip(Tr(T::EmailTip));
    cmdSave->setToolTip(Tr(T::SaveTip));
    cmdReport->setToolTip(Tr(T::ReportTip));
    cmdListFollowUps->setToolTip(Tr(T::ReportTip));
}

void FollowUpForm::Form_Load()
{
    // Puts the window in the lower right corner. The outer size of 7650 by 5490 counts here, since
    // it is the surrounding frame that moves. In a smaller area the difference would be negative,
    // and max keeps the top left corner in view.
    if (QMdiArea* area = host().mdiArea()) {
        const QSize client = area->viewport()->size();
        if (QWidget* frame = parentWidget())
            frame->move(std::max(0, client.width() - core::TwipsToPixels(7650)),
                        std::max(0, client.height() - core::TwipsToPixels(5490)));
    }
    logic_.WindowActivated = false;
    // A mouse press still pending would open a topic as soon as the grid got a current row.
    logic_.GridClicked = false;
    setWindowTitle(Tr(T::CaptionFor) + core::Session().UserFullName);
    txtContactNumber->clear();
    // Read-only stops the keyboard but not setText, so in ticket mode a code can still be picked
    // from ListCodes.
    if (logic_.ticketMode()) {
        txtStatus->setReadOnly(true);
        setBackground(txtStatus, kGrey);
        txtStatus->setToolTip(Tr(T::TicketStatusTip));
    }
    setUpGrid();
    // The list starts with the earliest due date at the top, until a heading is clicked.
    logic_.filters.sortField = QStringLiteral("FollowUpDate");
    logic_.filters.descending = false;
}

void FollowUpForm::Form_Activate()
{
    // The session is shared with other windows, so this name has to be set at each activation and
    // given up in Form_Unload.
    core::Session().CurrentWindowName = QStringLiteral("FollowUps");
    shared_windows::ShowDatePickerIfHidden(host());
    logic_.WindowActivated = true;
}

bool FollowUpForm::Form_Unload()
{
    core::Session().CurrentWindowName = QStringLiteral("None");
    return true;
}

void FollowUpForm::setUpGrid()
{
    model_ = new core::RecordsetModel(core::Session(), this);
    QList<core::ColumnSpec> specs;
    // Every column of the query gets a spec and starts hidden; `set` then gives the displayed ones
    // a caption and a width. A heading click sorts only columns on the query's whitelist.
    for (const QString& c : FollowUpListQuery::Columns()) {
        core::ColumnSpec spec;
        spec.column = c;
        spec.visible = false;
        spec.sortable = FollowUpListQuery::SortWhitelist().contains(c);
        specs << spec;
    }
    // The result points into specs, so specs must not grow while it is in use. The calls below use
    // it directly, so each name given here has to be one of FollowUpListQuery::Columns(); any
    // other name gives null.
    const auto set = [&](const char* name, T caption, int width, Qt::Alignment align) {
        for (core::ColumnSpec& s : specs) {
            if (s.column == QLatin1String(name)) {
                s.caption = FollowUpTexts(caption);
                s.widthTwips = width;
                s.alignment = align;
                s.visible = true;
                return &s;
            }
        }
        return static_cast<core::ColumnSpec*>(nullptr);
    };
    core::ColumnSpec* due = set("FollowUpDate", T::ColDue, 990, Qt::AlignCenter);
    due->cellText = [this](const core::RowReader& r) { return logic_.dueDateCell(r); };
    due->cellStyle = [this](const core::RowReader& r) {
        core::CellStyle st;
        st.foreground = logic_.isDueCellRed(r) ? QColor(255, 0, 0) : QColor(0, 0, 0);
        return st;
    };
    core::ColumnSpec* last = set("LastUpdatedDate", T::ColLast, 1080, Qt::AlignCenter);
    last->cellText = [](const core::RowReader& r) {
        // A value that does not read as a date is shown as it was stored instead of leaving the
        // cell blank.
        const QDateTime dt = r.dateTime(QStringLiteral("LastUpdatedDate"));
        return dt.isValid() ? dt.toString(QStringLiteral("MM-dd HH:mm"))
                            : r.text(QStringLiteral("LastUpdatedDate"));
    };
    set("ReferredToName", T::ColReferred, 1500, Qt::AlignCenter)->cellText =
        [this](const core::RowReader& r) { return logic_.referralCell(r); };
    set("Status", T::ColCode, 855, Qt::AlignCenter);
    set("FollowUpSubject", T::ColSubject, 2400, Qt::AlignLeft | Qt::AlignVCenter)->cellText =
        [this](const core::RowReader& r) { return logic_.subjectCell(r); };
    core::ColumnSpec* text =
        set("FollowUpText", T::ColText, 6000, Qt::AlignLeft | Qt::AlignVCenter);
    // Hidden again although it has a caption and a width: gridReset shows it while
    // CheckShowDetails is checked.
    text->visible = false;
    text->cellStyle = [](const core::RowReader&) {
        core::CellStyle st;
        st.background = kGrey;
        return st;
    };
    model_->setColumnSpecs(specs);
    model_->setRowStyle([this](const core::RowReader& r) {
        core::CellStyle st;
        st.foreground = logic_.isDueAndUnread(r) ? QColor(255, 0, 0) : QColor(0, 0, 0);
        return st;
    });
    model_->setSortHeaderColours(kRed, kBlue);
    FollowUpGrid->setModel(model_);
    FollowUpGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FollowUpGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FollowUpGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette p = FollowUpGrid->palette();
    p.setColor(QPalette::Highlight, QColor(255, 255, 192));
    p.setColor(QPalette::HighlightedText, QColor(0, 0, 0));
    FollowUpGrid->setPalette(p);
    // Mouse presses in a table view arrive at its viewport, not at the view, so the filter has to
    // sit there.
    FollowUpGrid->viewport()->installEventFilter(this);
    connect(FollowUpGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FollowUpForm::headingClicked);
    // The current row also moves by keyboard and by code; only a move after a mouse press opens a
    // topic, and clearing the flag first makes one press open one topic at most. The connection
    // must follow setModel, which gives the view a new selection model.
    connect(FollowUpGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!logic_.GridClicked || !current.isValid())
                    return;
                logic_.GridClicked = false;
                CmdShowDetails->click();
            });
    gridReset();
}

void FollowUpForm::gridReset()
{
    const int text = model_->columnOf(QStringLiteral("FollowUpText"));
    // Visibility is set in the model first, because applyTo then carries the model's columns over
    // to the view.
    model_->setColumnVisible(text, CheckShowDetails->isChecked());
    model_->retranslate();
    model_->applyTo(*FollowUpGrid);
    // The heading click sorts by the list's own rule.
    FollowUpGrid->setSortingEnabled(false);
    // Sections must stay clickable, or the header would not raise sectionClicked and
    // headingClicked would not run.
    FollowUpGrid->horizontalHeader()->setSectionsClickable(true);
    FollowUpGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // With a font 16 pixels high a row takes 22 pixels, or 54 with details: three lines plus 6.
    FollowUpGrid->verticalHeader()->setDefaultSectionSize(
        FollowUpGrid->fontMetrics().height() * (CheckShowDetails->isChecked() ? 3 : 1) + 6);
}

void FollowUpForm::readFilters()
{
    logic_.filters.excludeFuture = CheckInclureFutur->isChecked();
    logic_.filters.includeClosed = CheckIncludeFini->isChecked();
    logic_.filters.searchWords = txtSearchWords->text();
    logic_.filters.allWords = OptionAllWords->isChecked();
    // isHidden asks about the box itself. isVisible would also be false whenever the history hides
    // the whole list frame around it.
    logic_.contactOnlyVisible = !CheckCurrentContactOnly->isHidden();
    logic_.contactOnlyChecked = CheckCurrentContactOnly->isChecked();
    logic_.contactOnlyCaption = txtSelectedContact->text();
    // The contact's number travels in the property "tag", since the box displays only a title.
    logic_.contactOnlyNumber = CheckCurrentContactOnly->property("tag").toString();
}

void FollowUpForm::readEditor()
{
    if (!FrameHistorique->isVisible() && !logic_.historyShown)
        return;
    // Only position 0 shows the editor boxes. Further down they are hidden, and the copy in the
    // logic is the one that counts. The message text is not read here: the text box hands over
    // each change as it is typed.
    if (logic_.scrollPosition == 0) {
        logic_.editor.subjectName = txtSubjectName->text();
        logic_.editor.dueChecked = CheckRappel->isChecked();
        logic_.editor.dueText = txtFollowUpJour0->text();
        logic_.editor.status = txtStatus->text();
        logic_.editor.referral = ComboReferredTo->currentText();
    }
}

void FollowUpForm::refreshClicked()
{
    // Override cursors are stacked, so each one set needs its own restore or the wait cursor would
    // remain.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    readFilters();
    logic_.refresh();
    QApplication::restoreOverrideCursor();
}

void FollowUpForm::showList()
{
    FrameHistorique->hide();
    setWindowTitle(logic_.caption);
    // Only an empty box is filled here; showHistory clears it and fills it again for each topic.
    if (ComboReferredTo->count() == 0 && !logic_.editor.referralChoices.isEmpty()) {
        ComboReferredTo->addItems(logic_.editor.referralChoices);
    }
    {
        const QSignalBlocker block(CheckEmail);
        CheckEmail->setChecked(logic_.emailChecked);
    }
    model_->setRecordset(logic_.rows());
    frameListe->show();
    const int column = model_->columnOf(logic_.filters.sortField);
    QList<core::GridSort::Key> keys{{model_->columnSpec(column).column, logic_.filters.descending}};
    // One name can have many topics. Within a name they stand by due date, earliest first, even
    // when the names run backwards.
    if (logic_.filters.sortField == QLatin1String("ReferredToName"))
        keys.append({QStringLiteral("FollowUpDate"), false});
    model_->setSort(core::GridSort(keys));
    gridReset();
    FollowUpGrid->clearSelection();
    // With no current row, a click on any row is a change. Otherwise a second click on the topic
    // opened last would raise no currentChanged and open nothing.
    FollowUpGrid->setCurrentIndex(QModelIndex());
    FollowUpGrid->show();
}

void FollowUpForm::showAlert(bool alert)
{
    lblAlertMe->setVisible(alert);
    // The icon changes on the top-level window around the MDI area, so the alert can be seen while
    // this window is covered.
    if (QMdiArea* area = host().mdiArea())
        area->window()->setWindowIcon(alert ? AlertIcon() : NormalIcon());
}

void FollowUpForm::showLamps()
{
    // Lamps with an index below lampsLit count as lit: a value of 3 lights lamps 0, 1 and 2.
    for (int i = 0; i < 5; ++i)
        setBackground(lblTimer[size_t(i)], FollowUpFormLogic::LampColour(i, i < logic_.lampsLit));
    // With no lamp lit the count begins again, and start() on a running timer gives it a full
    // minute. The test keeps a stopped timer stopped.
    if (logic_.lampsLit == 0 && InactivityTimer->isActive())
        InactivityTimer->start();
    if (!logic_.contactOnlyChecked && CheckCurrentContactOnly->isChecked()) {
        // The red lamp cleared the one-contact box: its click behaviour does not run.
        logic_.ListLoading = true;
        const QSignalBlocker block(CheckCurrentContactOnly);
        CheckCurrentContactOnly->setChecked(false);
        logic_.ListLoading = false;
    }
}

void FollowUpForm::showHistory()
{
    frameListe->hide();
    FrameHistorique->show();
    setWindowTitle(logic_.caption);
    // Holds off the handlers of the boxes filled below, which would otherwise send a half-filled
    // editor back to the logic. It is cleared before showSlots, which sets and clears it itself.
    showingSlots_ = true;
    ComboReferredTo->clear();
    ComboReferredTo->addItems(logic_.editor.referralChoices);
    // A referral that is not among the choices gives index -1; its text then goes into the
    // editable line.
    ComboReferredTo->setCurrentIndex(ComboReferredTo->findText(logic_.editor.referral));
    if (ComboReferredTo->currentIndex() < 0)
        ComboReferredTo->setEditText(logic_.editor.referral);
    ComboReferredTo->setToolTip(Tr(T::ReferredToTip) + logic_.editor.referral +
                                QStringLiteral(". "));
    txtSubjectName->setText(logic_.editor.subjectName);
    txtSubjectName->setReadOnly(!logic_.editor.subjectEditable);
    txtStatus->setText(logic_.editor.status);
    CheckRappel->setChecked(logic_.editor.dueChecked);
    txtFollowUpJour0->setText(logic_.editor.dueText);
    txtContactNumber->setText(logic_.contactNumber);
    // This can hide the box but never bring it back, because a box already hidden makes the
    // condition false.
    CheckCurrentContactOnly->setVisible(logic_.contactOnlyVisible &&
                                        !CheckCurrentContactOnly->isHidden());
    showingSlots_ = false;
    showDueBox();
    // Both calls below can raise valueChanged, whose handler would read the boxes and scroll the
    // logic. showSlots is called directly instead. With 4 entries the bar has five positions, 0 to
    // 4.
    const QSignalBlocker block(VScroll);
    VScroll->setRange(0, logic_.history.EntryCount());
    VScroll->setValue(logic_.scrollPosition);
    showSlots();
}

void FollowUpForm::showDueBox()
{
    const bool checked = logic_.editor.dueChecked;
    txtFollowUpJour0->setReadOnly(!checked);
    QPalette p = txtFollowUpJour0->palette();
    p.setColor(QPalette::Text, checked ? kRed : QColor(0, 0, 0));
    txtFollowUpJour0->setPalette(p);
    // The text is set again because the logic may have changed the date when the box was checked
    // or cleared.
    txtFollowUpJour0->setText(logic_.editor.dueText);
    txtFollowUpJour0->setToolTip(Tr(checked ? T::DueTip : T::ClosedTip));
}

// Swaps the controls and the labels that share slot 0. TxtTalk[0] is in neither set, as one box
// serves for typing and for display, and cmdFiche is left to showSlots because it depends on the
// contact.
void FollowUpForm::setEditorVisible(bool visible)
{
    for (QWidget* w :
         {static_cast<QWidget*>(txtStatus), static_cast<QWidget*>(CheckRappel),
          static_cast<QWidget*>(ComboReferredTo), static_cast<QWidget*>(txtFollowUpJour0),
          static_cast<QWidget*>(cmdSave), static_cast<QWidget*>(CmdChercher)})
        w->setVisible(visible);
    for (QWidget* w : {static_cast<QWidget*>(LblDate[0]), static_cast<QWidget*>(LblFollowUpDate[0]),
                       static_cast<QWidget*>(LblFollowUpJour[0]),
                       static_cast<QWidget*>(LblStatVal[0]), static_cast<QWidget*>(lblRefere[0])})
        w->setVisible(!visible);
}

void FollowUpForm::showSlot(int slot, int entry)
{
    const size_t s = size_t(slot);
    const HistoryEntry& e = logic_.history.entry(entry);
    const bool french = core::Session().isFrench();
    TxtTalk[s]->setPlainText(e.Text);
    LblDate[s]->setText(Tr(T::WrittenBy) + e.Author + Tr(T::WrittenOn) + e.WrittenAt);
    lblRefere[s]->setText(e.ReferredTo);
    LblStatVal[s]->setText(e.Status);
    // The dates are compared as text, which follows the calendar as long as they begin with year,
    // month and day, the form the bulk referral writes. left(10) keeps just that part.
    LblFollowUpJour[s]->setText(e.DueDate.left(10) >= QLatin1String(rules::kClosedFrom)
                                    ? rules::ClosedWord(french)
                                    : e.DueDate);
}

void FollowUpForm::showSlots()
{
    showingSlots_ = true;
    const int p = logic_.scrollPosition;
    const int n = logic_.history.EntryCount();
    // The scroll position and the number of entries decide what each slot holds; the same rule is
    // asked again below for slots 1 and 2.
    const SlotContent first = TopicHistory::Slot(0, p, n);
    if (first.kind == SlotContent::Kind::Editor) {
        setEditorVisible(true);
        TxtTalk[0]->setReadOnly(false);
        // Typed text is red on white. Saved entries are black on grey, because the other branch
        // gives no text colour.
        setBackground(TxtTalk[0], QColor(255, 255, 255), kRed);
        // The draft lives in the logic, so text typed earlier comes back after scrolling away and
        // returning.
        TxtTalk[0]->setPlainText(logic_.DraftText);
        lblLabelRefere[0]->show();
        LblStat[0]->show();
        // A new topic started without the one-contact box belongs to no contact. The number is
        // cleared in the logic and in the hidden box together, or the next click on the add button
        // would bring the old one back.
        if (logic_.NewTopicMode && !logic_.contactOnlyChecked) {
            logic_.contactNumber.clear();
            txtContactNumber->clear();
            CheckCurrentContactOnly->hide();
        }
        const bool hasContact = !logic_.contactNumber.trimmed().isEmpty();
        cmdFiche->setVisible(hasContact);
        const bool newTopic = n == 0;
        txtSubjectName->setVisible(newTopic);
        lblSubjectName->setVisible(newTopic);
        // With a new topic the subject box takes the upper row and ends at 735, so the buttons
        // move down to 780. They are 480 high and end at 1260, above the text box at 1290.
        const int buttonTop = newTopic ? 780 : 240;
        place(cmdFiche, 3720, buttonTop, 990, 480);
        place(cmdSave, 6120, buttonTop, 990, 480);
        if (hasContact && !newTopic)
            place(CmdChercher, 4740, buttonTop, 1335, 480);
        else
            place(CmdChercher, 3720, buttonTop, 2355, 480);
        // The bottom edge stays at 1740 either way: 1290 plus 450, or 750 plus 990.
        if (newTopic)
            place(TxtTalk[0], 120, 1290, 6960, 450);
        else
            place(TxtTalk[0], 120, 750, 6960, 990);
        CmdChercher->setText(logic_.chercherCaption());
    } else {
        setEditorVisible(false);
        cmdFiche->hide();
        txtSubjectName->hide();
        lblSubjectName->hide();
        // The box may still have the lower, shorter place of a new topic, so its full size is set
        // again.
        place(TxtTalk[0], 120, 750, 6960, 990);
        TxtTalk[0]->setReadOnly(true);
        setBackground(TxtTalk[0], kGrey);
        showSlot(0, first.entry);
        ListCodes->hide();
    }
    for (int slot = 1; slot <= 2; ++slot) {
        const SlotContent c = TopicHistory::Slot(slot, p, n);
        // A slot without an entry disappears whole, its border included.
        const bool shown = c.kind == SlotContent::Kind::Entry;
        const size_t s = size_t(slot);
        for (QWidget* w :
             {static_cast<QWidget*>(TxtTalk[s]), static_cast<QWidget*>(LblDate[s]),
              static_cast<QWidget*>(lblRefere[s]), static_cast<QWidget*>(LblStatVal[s]),
              static_cast<QWidget*>(LblFollowUpJour[s]), static_cast<QWidget*>(lblLabelRefere[s]),
              static_cast<QWidget*>(LblStat[s]), static_cast<QWidget*>(LblFollowUpDate[s]),
              static_cast<QWidget*>(lblBorder[s])})
            w->setVisible(shown);
        if (shown)
            showSlot(slot, c.entry);
    }
    showingSlots_ = false;
}

void FollowUpForm::headingClicked(int column)
{
    if (column < 0 || column >= model_->columnCount())
        return;
    const core::ColumnSpec& spec = model_->columnSpec(column);
    if (!spec.sortable)
        return;
    // The logic settles the direction of the sort, so filters.descending must be read after this
    // call.
    logic_.headingClicked(spec.column);
    QList<core::GridSort::Key> keys{{spec.column, logic_.filters.descending}};
    // The same keys as in showList, so a refresh keeps the order that the click gave.
    if (spec.column == QLatin1String("ReferredToName"))
        keys.append({QStringLiteral("FollowUpDate"), false});
    model_->setSort(core::GridSort(keys));
    gridReset();
    FollowUpGrid->clearSelection();
    logic_.GridClicked = false;
}

bool FollowUpForm::eventFilter(QObject* watched, QEvent* event)
{
    if (FollowUpGrid && watched == FollowUpGrid->viewport() &&
        event->type() == QEvent::MouseButtonPress) {
        // The click arms the opening before the current cell moves.
        logic_.GridClicked = true;
    }
    if (event->type() == QEvent::Enter) {
        if (watched == txtStatus) {
            if (logic_.ticketMode())
                ListCodes->show();
        } else if (watched == TxtTalk[0] || watched == txtFollowUpJour0 || watched == cmdFiche ||
                   watched == CheckRappel) {
            // The list is not closed when the mouse leaves txtStatus, because the mouse has to
            // leave that box to reach the list. Entering a neighbour closes it.
            ListCodes->hide();
        }
    }
    // Nothing is swallowed here: the event goes on to the base class after the flag or the list
    // has been changed.
    return core::ModuleWindow::eventFilter(watched, event);
}

std::optional<QString> FollowUpForm::askText(const QString& title, const QString& prompt,
                                             const QString& current)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(this, title, prompt, QLineEdit::Normal, current, &ok);
    // Cancel gives no value, while OK on an empty line gives an empty string, so a caller can tell
    // the two apart.
    if (!ok)
        return std::nullopt;
    return text;
}

void FollowUpForm::sendNotices(const QStringList& urls)
{
    MailRelay::SendInBackground(urls, this, [this](int failed) { logic_.noticesDone(failed); });
}

void FollowUpForm::listReport()
{
    const QString title = logic_.listReportTitle();
    const QString folder =
        shared_windows::UserOutputFolder(shared_windows::report_folders::kFollowUps);
    QString path = shared_windows::ReportFilePath(folder, title);
    if (!shared_windows::OpenHtmlReport(path, title, QString()))
        return;
    // The report is taken from the grid on the screen, not from a new query.
    const shared_windows::ReportGrid grid = shared_windows::ReportGridOf(*FollowUpGrid);
    shared_windows::WriteGridHtml(grid);
    shared_windows::WriteHtml(QStringLiteral("</tr></table>"));
    shared_windows::CloseHtmlReport();
    if (!path.isEmpty())
        shared_windows::ShowHtmlReport(host(), path, title);
}

void FollowUpForm::topicReport()
{
    // Boxes changed since the last read must reach the logic first, as the title, the subtitle and
    // the lines all come from there.
    readEditor();
    const QString title = logic_.topicReportTitle();
    const QString subtitle = logic_.topicReportSubtitle();
    const QString folder =
        shared_windows::UserOutputFolder(shared_windows::report_folders::kFollowUps);
    QString path = shared_windows::ReportFilePath(folder, title, QStringLiteral(" - ") + subtitle);
    if (!shared_windows::OpenHtmlReport(path, title, subtitle))
        return;
    for (const QString& line : logic_.topicReportLines())
        shared_windows::WriteHtml(line);
    shared_windows::CloseHtmlReport();
    if (!path.isEmpty())
        shared_windows::ShowHtmlReport(host(), path, title);
}

void FollowUpForm::openContactCard()
{
    QWidget* card = host().ShowChildWindow(QStringLiteral("ContactsForm"));
    if (!card)
        return;
    // Lets the card deal with the events of its opening before its number is set. User input is
    // held back, so no click can come in between.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (auto* number = card->findChild<QLineEdit*>(QStringLiteral("TxtContactNumber")))
        number->setText(logic_.contactNumber);
    if (auto* show = card->findChild<QAbstractButton*>(QStringLiteral("CmdShowDetails")))
        show->click();
    // This window is asked for once more at the end, after the card has its number and has been
    // told to show its details.
    host().ShowChildWindow(QString::fromLatin1(kWindowName));
}

void ShowFollowUpsOfContact(core::WindowHost& host, const QString& contactNumber,
                            const QString& contactName, const QString& title)
{
    auto* form = qobject_cast<FollowUpForm*>(
        host.ShowChildWindow(QString::fromLatin1(FollowUpForm::kWindowName)));
    // The cast gives null when no window came back or when it is of another type; nothing has been
    // changed then.
    if (!form)
        return;
    form->txtSelectedContact->setText(title);
    // Title, number and name have to be in place before the box is checked below, since checking
    // it runs its handler at once and readFilters takes them from these widgets. The box must be
    // shown as well, because readFilters also notes whether it is hidden.
    form->CheckCurrentContactOnly->show();
    form->CheckCurrentContactOnly->setText(title);
    form->CheckCurrentContactOnly->setProperty("tag", contactNumber);
    form->txtContactNumber->setText(contactNumber);
    form->txtContactNumber->setProperty("tag", contactName);
    form->logic().contactNumber = contactNumber;
    form->logic().contactName = contactName;
    // A box that is already checked raises no toggled signal, so the list for the new contact has
    // to be asked for directly. Otherwise checking the box sets the handler going.
    if (form->CheckCurrentContactOnly->isChecked())
        form->CmdRefeshFollowUps->click();
    else
        form->CheckCurrentContactOnly->setChecked(true);
}

} // namespace quorvane::followups
