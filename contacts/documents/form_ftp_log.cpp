/*
 * Shows the transfer log of one contact as a grid, lets the person fetch a logged version again by
 * clicking its row, and writes the grid to an HTML report. showLogOf puts the contact number into
 * a hidden field and presses a hidden button, whose handler reloads everything. A row opens only
 * through a mouse press: the event filter arms a flag, the change of current row queues the
 * opening, and fetchRow then asks, receives, logs, reloads and opens. fetching_ blocks further row
 * and heading clicks meanwhile, which matters because events are processed during a fetch.
 */
#include "contacts/documents/form_ftp_log.h"

#include "contacts/documents/document_texts.h"
#include "contacts/documents/document_transfer.h"
#include "contacts/documents/form_ftp_log_texts.h"
#include "core/data/server_call.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "shared_windows/calendar/form_calendar.h"
#include "shared_windows/reports/html_report_writer.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/reports/view_report_grid.h"
#include "shared_windows/user_output_folder.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace quorvane::contacts
{

namespace
{

// A twip is 1/1440 inch, so at 96 dots per inch 15 twips make a pixel and the window measures 506
// by 344.
constexpr int kWidthTwips = 7590;
constexpr int kHeightTwips = 5160;
const QColor kAscending(255, 0, 0);
const QColor kDescending(0, 0, 255);

// Read at each call and not stored, so cell texts built after a language change use the new
// language.
QString language()
{
    return core::Session().UiLanguage;
}

} // namespace

FormFTPlog::FormFTPlog(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QString::fromLatin1(kWindowName), host, parent), log_(core::Session())
{
    setWindowTitle(QStringLiteral("-"));
    auto* top = new QVBoxLayout(this);
    gridFTPlog = new QTableView(this);
    gridFTPlog->setObjectName(QStringLiteral("gridFTPlog"));
    gridFTPlog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridFTPlog->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The person cannot select rows. setMarker alone switches selection on, to mark the row being
    // fetched.
    gridFTPlog->setSelectionMode(QAbstractItemView::NoSelection);
    // The row of a fetch is drawn black on light yellow.
    gridFTPlog->setStyleSheet(QStringLiteral(
        "QTableView::item:selected { background: rgb(255, 255, 192); color: black; }"));
    // The viewport is watched because a table view receives its mouse presses there and not on the
    // view itself.
    gridFTPlog->viewport()->installEventFilter(this);
    gridFTPlog->hide();
    model_ = new core::RecordsetModel(core::Session(), this);
    model_->setSortHeaderColours(kAscending, kDescending);
    top->addWidget(gridFTPlog, 1);

    auto* bottom = new QHBoxLayout;
    TransferStatusBar = new QProgressBar(this);
    TransferStatusBar->setObjectName(QStringLiteral("TransferStatusBar"));
    TransferStatusBar->setRange(0, 100);
    TransferStatusBar->setMinimumWidth(core::TwipsToPixels(1755));
    TransferStatusBar->hide();
    cmdReport = new QPushButton(this);
    cmdReport->setObjectName(QStringLiteral("cmdReport"));
    bottom->addWidget(TransferStatusBar);
    bottom->addStretch(1);
    bottom->addWidget(cmdReport);
    bottom->addStretch(1);
    top->addLayout(bottom);

    // Never shown: the field holds the contact number for reloads and for logging, and the button
    // lets other code trigger a reload through click().
    txtContactNumber = new QLineEdit(this);
    txtContactNumber->setObjectName(QStringLiteral("txtContactNumber"));
    txtContactNumber->hide();
    cmdRefresh = new QPushButton(this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdRefresh->hide();
    connect(cmdRefresh, &QPushButton::clicked, this, &FormFTPlog::CmdRefresh_Click);
    connect(cmdReport, &QPushButton::clicked, this, &FormFTPlog::cmdReport_Click);

    resize(core::TwipsToPixels(kWidthTwips), core::TwipsToPixels(kHeightTwips));
    // Only the width may change.
    setFixedHeight(core::TwipsToPixels(kHeightTwips));
}

void FormFTPlog::Form_Load()
{
    RowClickArmed = false;
    if (QMdiArea* area = host().mdiArea()) {
        // Inside an MDI area the subwindow around this widget has to move, not the widget itself.
        QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
        const QSize client = area->viewport()->size();
        // Bottom right corner: a 506 by 344 frame in a 1000 by 700 area goes to 494, 356. A frame
        // larger than the area stays at 0, so its top left corner remains in view.
        frame->move(std::max(0, client.width() - frame->width()),
                    std::max(0, client.height() - frame->height()));
    }
}

void FormFTPlog::Form_Activate()
{
    core::Session().CurrentWindowName = QStringLiteral("FTPlog");
    shared_windows::ShowDatePickerIfHidden(host());
}

bool FormFTPlog::Form_Unload()
{
    core::Session().CurrentWindowName = QStringLiteral("None");
    return true;
}

void FormFTPlog::Form_Language()
{
    cmdReport->setText(FormFTPlogTexts::kReport.text());
    gridFTPlog->setToolTip(FormFTPlogTexts::kGridTip.text());
    model_->retranslate();
}

void FormFTPlog::showLogOf(const QString& contactNumber)
{
    txtContactNumber->setText(contactNumber);
    // click() runs the connected handler before it returns, so the log is loaded when showLogOf
    // ends. It works on a hidden button, but would do nothing on a disabled one.
    cmdRefresh->click();
}

void FormFTPlog::gridFTPlogReset()
{
    const auto centred = Qt::AlignCenter;
    // The cellText functions change only what is displayed. fetchRow reads the raw values by
    // column name, so captions and formats can change without affecting a fetch.
    QList<core::ColumnSpec> specs{
        {.column = QStringLiteral("FollowUpDate"),
         .caption = FormFTPlogTexts::kDateTime,
         .widthTwips = 1590,
         .alignment = centred,
         .cellText =
             [](const core::RowReader& r) {
                 return ftp_log::DateTimeText(r.text(QStringLiteral("FollowUpDate")));
             }},
        {.column = QStringLiteral("ReferredToName"),
         .caption = FormFTPlogTexts::kDoneBy,
         .widthTwips = 1650,
         .alignment = centred},
        {.column = QStringLiteral("Status"),
         .caption = FormFTPlogTexts::kOperation,
         .widthTwips = 1050,
         .alignment = centred,
         .cellText =
             [](const core::RowReader& r) {
                 return ftp_log::OperationText(r.text(QStringLiteral("Status")),
                                               r.text(QStringLiteral("ContactType")), language());
             }},
        {.column = QStringLiteral("IncludedFileName"),
         .caption = FormFTPlogTexts::kFileName,
         .widthTwips = 2400},
        {.column = QStringLiteral("LastUpdatedDate"), .visible = false},
    };
    model_->setColumnSpecs(specs);
}

void FormFTPlog::CmdRefresh_Click()
{
    // Qt stacks override cursors, so this pair can nest inside the one in fetchRow. Each set needs
    // its own restore, or the wait cursor stays.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    setMarker(-1);
    const QString number = txtContactNumber->text();
    setWindowTitle(ftp_log::Caption(core::Session().CurrentTeam, number, language()));
    if (windowTitle().isEmpty())
        setWindowTitle(QStringLiteral("-"));
    gridFTPlogReset();
    // A reload forgets the headings clicked before and returns to the starting order.
    sort_ = ftp_log::SortState{};
    model_->setDefaultSort(ftp_log::SortKeys(sort_).text());
    // A query that failed gives no recordset, and an empty one is then shown, so rows of the
    // previous contact do not remain under the new title.
    std::optional<core::Recordset> rs = log_.rows(number);
    // The query's order stands (newest first); the mark shows the date as the descending sort.
    model_->setRecordset(rs ? std::move(*rs) : core::Recordset());
    model_->applyTo(*gridFTPlog);
    // Qt's own sorting is off, so a heading click reaches only gridFTPlog_HeaderSort. The sections
    // must still be clickable, or sectionClicked is not emitted.
    gridFTPlog->setSortingEnabled(false);
    gridFTPlog->horizontalHeader()->setSectionsClickable(true);
    // Connected on the first load because the view has no selection model before applyTo gives it
    // a model. Connecting again on each reload would make one click run the handlers several
    // times.
    if (!wired_) {
        wired_ = true;
        connect(gridFTPlog->horizontalHeader(), &QHeaderView::sectionClicked, this,
                &FormFTPlog::gridFTPlog_HeaderSort);
        connect(gridFTPlog->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) {
                    currentRow_ = current.row();
                    if (RowClickArmed && !fetching_)
                        QTimer::singleShot(0, this, &FormFTPlog::gridFTPlog_RowOpen);
                });
    }
    for (int c = 0; c < model_->columnCount(); ++c)
        gridFTPlog->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
    gridFTPlog->show();
    // Lowered last, so an opening queued by row changes during the reload finds the flag down and
    // does nothing.
    RowClickArmed = false;
    QGuiApplication::restoreOverrideCursor();
}

void FormFTPlog::gridFTPlog_HeaderSort(int column)
{
    // A sort during a fetch would move the rows under the marker.
    if (fetching_)
        return;
    if (column >= 0 && column < model_->columnCount())
        sort_ = ftp_log::HeadingClicked(sort_, model_->columnSpec(column).column);
    model_->setSort(ftp_log::SortKeys(sort_));
    setMarker(-1);
    RowClickArmed = false;
}

bool FormFTPlog::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the press before the view does, so the flag is up when the view changes its
    // current row. The event is passed on, as the view still has to handle it.
    if (watched == gridFTPlog->viewport() && event->type() == QEvent::MouseButtonPress &&
        !fetching_)
        RowClickArmed = true;
    return core::ModuleWindow::eventFilter(watched, event);
}

void FormFTPlog::gridFTPlog_RowOpen()
{
    // Checked again because this runs from the event loop, after the press was handled. A reload,
    // a sort or a fetch may have come in between.
    if (!RowClickArmed || fetching_)
        return;
    RowClickArmed = false;
    // The stored row can be out of date: -1 when there is no current row, or past the end after a
    // shorter log was loaded.
    if (currentRow_ < 0 || currentRow_ >= model_->rowCount())
        return;
    fetchRow(currentRow_);
}

void FormFTPlog::setMarker(int row)
{
    gridFTPlog->clearSelection();
    if (row < 0) {
        gridFTPlog->setSelectionMode(QAbstractItemView::NoSelection);
        return;
    }
    // The mode has to change before selectRow, which selects nothing under NoSelection.
    gridFTPlog->setSelectionMode(QAbstractItemView::SingleSelection);
    gridFTPlog->selectRow(row);
}

void FormFTPlog::fetchRow(int row)
{
    core::SessionState& s = core::Session();
    setMarker(row);
    // All values are read before the transfer, because the reload after logging replaces the rows.
    // FollowUpText and FileSize are not grid columns: they come from the record.
    const core::RowReader r = model_->row(row);
    const QString when = r.text(QStringLiteral("LastUpdatedDate"));
    const QString status = r.text(QStringLiteral("Status"));
    const QString doneBy = r.text(QStringLiteral("ReferredToName"));
    DocumentVersion version;
    version.storedName = r.text(QStringLiteral("FollowUpText"));
    version.includedFileName = r.text(QStringLiteral("IncludedFileName"));
    version.size = r.integer(QStringLiteral("FileSize"));
    const QString question = ftp_log::FetchQuestion(
        status, doneBy, QDateTime::fromString(when, QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        language());
    if (core::ShowMessage(question, core::MsgIcon::Information, core::MsgButtons::YesNo) !=
        core::MsgAnswer::Yes) {
        setMarker(-1);
        return;
    }
    // Row actions wait until this fetch has ended.
    fetching_ = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the wait cursor and, further down, the progress bar appear before the transfer occupies
    // this thread. It can also deliver clicks, so fetching_ has to be set first.
    QCoreApplication::processEvents();
    const QString workFolder = WorkFolder(s.CurrentTeam);
    TransferStatusBar->setValue(0);
    TransferStatusBar->show();
    QCoreApplication::processEvents();
    bool received = false;
    ReceivedArchive archive;
    if (workFolder.isEmpty()) {
        core::ShowMessage(DocumentTexts::kWorkFolderFailed.text(), core::MsgIcon::Warning);
    } else {
        archive = ReceiveVersion(s, StoreRoot::read(s.DocFtpRootURL), version, workFolder,
                                 [this](double p) { TransferStatusBar->setValue(int(p)); });
        received = archive.ok;
    }
    if (received) {
        DocumentVersion fetched = version;
        // Logs the name under which the archive was really received: the full remote path for FTP,
        // the unchanged stored name for a share.
        fetched.storedName = archive.storedName;
        log_.logFetch(txtContactNumber->text(), fetched);
        // Reloads the grid so that the new log row shows, which also clears the marker.
        cmdRefresh->click();
        QCoreApplication::processEvents();
    }
    // Bar and wait cursor are put away before the file is opened, since UnzipAndOpen may show a
    // message that waits for an answer.
    TransferStatusBar->hide();
    QGuiApplication::restoreOverrideCursor();
    if (received)
        UnzipAndOpen(archive.archivePath, workFolder);
    // Lowered only after opening has ended, so clicks made while a message was up do not start a
    // second fetch.
    fetching_ = false;
    RowClickArmed = false;
}

void FormFTPlog::cmdReport_Click()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString title = ftp_log::ReportTitle(windowTitle());
    const QString folder =
        shared_windows::UserOutputFolder(shared_windows::report_folders::kUploadDownloads);
    QString path = shared_windows::ReportFilePath(folder, title);
    // The writing calls below take no file argument and rely on the report opened here, so they
    // run only when opening succeeded, in this order, with CloseHtmlReport last.
    const bool opened = shared_windows::OpenHtmlReport(path, title, QString());
    if (opened) {
        shared_windows::WriteGridHtml(shared_windows::ReportGridOf(*gridFTPlog));
        shared_windows::WriteHtml(QStringLiteral("</tr></table>"));
        shared_windows::CloseHtmlReport();
    }
    QGuiApplication::restoreOverrideCursor();
    // Emptied on failure, so the path of an earlier report is not taken for this one.
    lastReportPath_ = opened ? path : QString();
    if (opened)
        shared_windows::ShowHtmlReport(host(), path, title);
}

} // namespace quorvane::contacts
