/*
 * Dresses the time-sheet window from bilingual tables and small inline widget builders. The tables
 * tie a control name to its French text, then its English one, and named() gives a widget the
 * object name it goes by. valueBox() and heading() both run a new label through named() and
 * place(), so their positions are in twips and the parent widget owns the result. The
 * using-directive at the end opens these names to quorvane::timesheets in any source that includes
 * the header.
 */
#pragma once

// The time-sheet window's control helpers and caption table, shared by its two sources.

#include "core/ui/command_guard.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/ui/window_registry.h"
#include "core/values/bilingual_text.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"
#include "shared_windows/reports/html_report_writer.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/user_output_folder.h"
#include "time/entry/ges_temps_form_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

namespace quorvane::timesheets
{

using core::BilingualText;
using core::ColumnFormat;
using core::ColumnSpec;
using core::TwipsToPixels;

// The helpers live in a named namespace: this header is included by both window sources.
namespace ges_temps_parts
{

// The captions every control shows in each language.
struct Caption {
    // Points at a string literal of the tables below, so nothing has to be freed.
    const char* control;
    BilingualText text;
};

// The list is built at the first call and shared by both sources, since an inline function has one
// static; the reference stays good until the program ends. A list does not reject a second row for
// the same control, so check that a name is free before adding it.
inline const QList<Caption>& Captions()
{
    // On a button, & marks the Alt shortcut: "Show &Time Sheet" answers to Alt+T. Keep the
    // shortcuts of one language distinct, or Qt only moves between the buttons that share one.
    static const QList<Caption> captions = {
        {"CmdTempsJour", {"&Entrée du Temps", "&Enter Time Worked"}},
        {"CmdPrintScreen", {" PrtScr", "PrtScr"}},
        {"CmdTempsSemaine", {"Afficher Feuille de &Temps", "Show &Time Sheet"}},
        {"OptionByMonth", {"par mois", "by month"}},
        {"OptionByWeek", {"semaine", "by week"}},
        {"cmdApproveTimeSheetSummary", {"&S", "&S"}},
        {"cmdShowReleves", {"&V", "&V"}},
        {"CheckDisplayComments", {"Afficher les Commentaires", "Display Comments"}},
        {"CheckMontrerCedule", {"Afficher la Cédule", "Display Schedule"}},
        {"lblTotauxJour0", {"Temps Rég", "Reg Time"}},
        {"lblTotauxJour1", {"SurTemps", "OverTime"}},
        {"lblTotauxJour2", {"SurTemps Dû", "OverTime due"}},
        {"lblTotauxJour3", {"Frais $", "Expenses"}},
        {"Label4", {"Heures", "Hours"}},
        {"lblOvertime", {"SurTemps", "OverTime"}},
        {"Label3", {"Frais $", "Spent $"}},
        {"Label1", {"Hr -Début- Min", "Hr -Start- Min"}},
        {"Label2", {"Hr - Fin - Min", "Hr - End - Min"}},
        {"lblRealTime", {"Taux", "Rate"}},
        {"OptionRealTime0", {"1", "1"}},
        {"OptionRealTime1", {"1½", "1½"}},
        {"OptionRealTime2", {"2", "2"}},
        {"CmdHorloge", {"&Horloge", "Timer"}},
        {"CmdSave", {"Ajouter", "Add"}},
        {"lblComment", {"Description", "Description"}},
        {"CmdCancel", {"Rétablir", "Reset"}},
        {"CmdDeleteTime", {"Effacer", "Erase"}},
        {"CheckJoursMultiples", {"réutiliser", "Reuse"}},
        {"lblTotals0", {"Dimanche", "Sunday"}},
        {"lblTotals1", {"Lundi", "Monday"}},
        {"lblTotals2", {"Mardi", "Tuesday"}},
        {"lblTotals3", {"Mercredi", "Wed."}},
        {"lblTotals4", {"Jeudi", "Thursday"}},
        {"lblTotals5", {"Vendredi", "Friday"}},
        {"lblTotals6", {"Samedi", "Saturday"}},
        {"lblTotals7", {"Total", "Total"}},
        {"lblTotals8", {"Admin", "Admin"}},
        {"lblTotals9", {"Formation", "Training"}},
        {"lblTotals10", {"Congé", "Holidays"}},
        {"lblTotals11", {"Vacances", "Vacation"}},
        {"lblTotals12", {"Maladie", "Sick"}},
        {"lblTotals13", {"Absent", "Absent"}},
        {"lblTotals14", {"SansSolde", "UnPaid"}},
        {"lblTotals15", {"SurTemps", "OverTime"}},
        {"lblTotals16", {"Total Heures", "Total Hours"}},
        {"lblTotals17", {"SurTemps Dû", "OverTime Due"}},
        {"lblTotals18", {"Frais $", "Expenses"}},
        {"lblTotals19", {"repris", "reclaimed"}},
        {"CmdSigner", {"Signer", "Sign"}},
        {"CmdApprove", {"Approuver", "Approve"}},
        {"cmdAuthorize", {"Autoriser", "Authorize"}},
        {"CmdReject", {"Réviser", "Revision"}},
        {"cmdRefuse", {"Refuser", "Refuse"}},
        {"lblNoReference", {"Référence", "Reference"}},
        {"cmdSaveReference", {"Mémoriser", "Save"}},
    };
    return captions;
}

inline const QList<Caption>& Tooltips()
{
    // The label and the box of the reference carry the same text in two separate rows; a change of
    // wording has to be made in both.
    static const QList<Caption> tips = {
        {"lblNoReference",
         {" Seulement ceux qui peuvent Approuver ou Autoriser cette Feuille de Temps peuvent voir "
          "et entrer des informations ici. ",
          " Only those who can Approve or Authorize this Time Sheet can view and enter "
          "information here. "}},
        {"txtNoReference",
         {" Seulement ceux qui peuvent Approuver ou Autoriser cette Feuille de Temps peuvent voir "
          "et entrer des informations ici. ",
          " Only those who can Approve or Authorize this Time Sheet can view and enter "
          "information here. "}},
        {"TxtAmount",
         {" Si vous réclamez un montant pour des frais encourus, veuillez inscrire ce montant "
          "ici. ",
          " If you are claiming an amount for expenses incurred, please enter this amount here. "}},
        {"cmdApproveTimeSheetSummary",
         {" Affiche un sommaire de vos feuilles de temps à approuver ou autoriser. ",
          " Displays a summary of your to be approved or to be authorized time sheets. "}},
        {"cmdShowReleves",
         {" Affiche les carnets de vacances, maladie, formation et surtemps. ",
          " Displays a summary of vacation time, sick time, training time and overtime. "}},
    };
    return tips;
}

// Sunday comes first, so the index is Qt's dayOfWeek() % 7: Wednesday is 3 and gives M in French,
// W in English. Letters repeat within a language, so an initial cannot be turned back into a day.
inline const BilingualText kDayInitials[7] = {{"D", "S"}, {"L", "M"}, {"M", "T"}, {"M", "W"},
                                              {"J", "T"}, {"V", "F"}, {"S", "S"}};

inline const QColor kRed(255, 0, 0);
inline const QColor kBlue(0, 0, 192);
inline const QColor kGrey(224, 224, 224);

// Hands back the same pointer with its own type, which lets a widget be created and named in one
// expression. The pointer must not be null.
template <class W> inline W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

inline void place(QWidget* w, QWidget* parent, int left, int top, int width, int height)
{
    // The parent comes first because the geometry is read relative to it. From here the parent
    // deletes the widget. Qt hides a widget whose parent changes, so one placed in a window
    // already on screen needs a show() afterwards.
    w->setParent(parent);
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                   TwipsToPixels(height));
}

inline QLabel* valueBox(QWidget* parent, const QString& name, int left, int top, int width,
                        int height, const QColor& back, const QColor& fore = Qt::black)
{
    auto* l = named(new QLabel, name);
    place(l, parent, left, top, width, height);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    // Without this the label would let its parent's background through and `back` would not be
    // seen.
    l->setAutoFillBackground(true);
    // palette() gives read-only access, so a copy is changed and set again; the other colour roles
    // stay as they were.
    QPalette p = l->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, fore);
    l->setPalette(p);
    return l;
}

// Unlike valueBox(), sets no frame and no fill, so the parent's background shows behind the text.
inline QLabel* heading(QWidget* parent, const QString& name, int left, int top, int width,
                       int height)
{
    auto* l = named(new QLabel, name);
    place(l, parent, left, top, width, height);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

inline void setTextColour(QPushButton* b, const QColor& c)
{
    QPalette p = b->palette();
    // Set without a colour group, the colour holds for the disabled state too: a disabled button
    // keeps it and does not turn grey.
    p.setColor(QPalette::ButtonText, c);
    b->setPalette(p);
}

inline QStringList numberItems(int last)
{
    // The blank entry stands for no choice and equals the " " that EditorInput starts with. It
    // shifts the numbers by one: numberItems(23) gives 25 items, with "00" at index 1 and "23" at
    // index 24.
    QStringList items{QStringLiteral(" ")};
    for (int i = 0; i <= last; ++i)
        items << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return items;
}

inline void selectItem(QComboBox* box, const QString& item)
{
    // findText matches the whole text by default, so "7" does not find "07". An item not found
    // falls back to index 0, which is the blank in a list made by numberItems().
    const int i = box->findText(item);
    box->setCurrentIndex(i < 0 ? 0 : i);
}

// Takes minutes, not hours; the FieldValue is the form MinutesToHours expects.
inline QString hoursText(double minutes)
{
    return core::MinutesToHours(core::FieldValue(minutes));
}

// A heading click on a grid of this window: ascending first, the same heading again turns the
// order; RecordID breaks ties. Returns whether the new order is descending.
inline bool sortByHeading(core::RecordsetModel& model, const QString& column)
{
    const core::GridSort& now = model.currentSort();
    // Worked out before setSort() replaces the order that `now` refers to. A first click on a
    // column gives false, a second true, a third false again, because the order is then already
    // descending; a click on another column starts at false.
    const bool descending =
        now.firstColumn().compare(column, Qt::CaseInsensitive) == 0 && !now.firstDescending();
    model.setSort(core::GridSort({core::GridSort::Key{column, descending},
                                  core::GridSort::Key{QStringLiteral("RecordID")}}));
    return descending;
}

inline void styleGrid(QTableView* grid)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    // Replaces any style sheet set on the grid before, so further rules for a grid have to be
    // joined with this one.
    grid->setStyleSheet(QStringLiteral(
        "QTableView { selection-background-color: #FFFFC0; selection-color: black; }"));
}

} // namespace ges_temps_parts

using namespace ges_temps_parts;

} // namespace quorvane::timesheets
