#pragma once

#include "agenda/schedule/local_moments.h"
#include "core/data/recordset.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <vector>

namespace quorvane::agenda
{

// One activity membership of the team, as the chart reads it.
struct MemberRecord {
    QString type;
    QString number;
    QString name;
    int colour = 0;
    QString contact; // upper case
    QString firstName;
    QString memberName; // first name and family name
    QString groups;
    QString viewers; // upper case
    bool obsolete = false;
};

// One planned or worked time row of the team.
struct TimeRecord {
    int kind = -1;        // 0 worked, 1 planned, -1 neither (a null kind)
    QString groupType;    // the activity's current type
    QString activityType; // the type stored on the time row
    QString number;
    QString contact; // upper case
    qint64 recordID = 0;
    QDateTime start;
    bool untimed = false; // the start is its day at midnight
    int colour = 0;
    QString description;
    double minutes = 0;
    double overtime = 0;
    double rate = 0;
    double amount = 0;
};

struct ChartBar {
    QDateTime start;
    QDateTime end;
    QString textTag;
    qint64 numberTag = 0;
    int colour = 0; // red in the low byte
    int inset1 = 0;
    int inset2 = 0;
    int style = 0; // 3 on summary bars
};

// The six behaviour switches of a row's chart line, in the chart's order: 1 on, 0 off, -1 the
// chart's own default (what each one does is the chart's: see GanttChart).
using LineSwitches = std::array<signed char, 6>;

struct ChartRow {
    QString caption;
    QString textTag;
    qint64 numberTag = 0;
    int parent = -1;
    QList<int> children;
    bool expanded = false;
    bool conflict = false;
    LineSwitches switches{-1, -1, -1, -1, -1, -1};
    QList<ChartBar> bars;
};

struct ChartOptions {
    bool byPerson = true;
    bool showPlanned = true;
    bool showWorked = false;
    bool includeObsolete = false;
    bool english = false;
    bool groupSort = false; // the team sorts members by their grouping list first
    QString currentUser;
};

// A future bar that overlaps another bar of its row.
struct ChartConflict {
    int row = -1;
    QDateTime start;
};

// The rows and bars of one schedule chart: the tree of memberships by person or by activity
// type, one bar per time row on each leaf, summary bars on collapsed parents. Nothing of it is
// ever written back: moved bars live until the next drawing.
class ScheduleChartModel
{
public:
    static constexpr int kDefaultColour = 16777152;        // RGB 192, 255, 255
    static constexpr int kPlannedSummaryColour = 12640511; // RGB 255, 224, 192

    static QList<MemberRecord> membersFrom(const core::Recordset& rs, bool english);

    void setMembers(QList<MemberRecord> members) { members_ = std::move(members); }
    // The time rows, in the order given: within a run of rows of one person and activity the
    // bars come in that order.
    void setTimes(const QList<TimeRecord>& times);
    // The time rows of the time query, in place of those held, each with the colour and current
    // type of its activity among `activities` (number, colour and type, matched on the number
    // without regard to case); a row whose activity is not among them is left out. Within a run
    // the bars come in the order of the rows' days, then of their record numbers.
    void readTimes(const core::Recordset& rs, const core::Recordset& activities);
    const QList<MemberRecord>& members() const { return members_; }
    int timeCount() const { return int(times_.size()); }

    // A new tree with its bars; every row starts collapsed.
    void build(const ChartOptions& options);
    // Draws every leaf's bars again from the time rows, reading the keys back from the rows.
    void refresh(const ChartOptions& options);
    // Expanding an upper row drops its summary bars; collapsing one gathers its children's.
    void expand(int row);
    void collapse(int row, const ChartOptions& options);
    // Moves a bar onto a leaf row, in that row's colour, to start at `start` when it is valid;
    // on its own row a bar only moves in time. False when nothing moved.
    bool moveBar(int fromRow, int bar, int toRow, const QDateTime& start = QDateTime());
    // The chart's own edits of a row's bars, shown until the next drawing.
    bool resizeBar(int row, int bar, const QDateTime& end);
    bool addBar(int row, const QDateTime& start, const QDateTime& end);
    bool eraseBar(int row, int bar);
    void setSwitches(int row, const LineSwitches& switches);

    const QList<ChartRow>& rows() const { return rows_; }
    const QList<int>& topRows() const { return top_; }

    // Rows whose future bars overlap, each marked; the first of them in row order is the one a
    // notice names. None while worked time is shown.
    QList<ChartConflict> markConflicts(const QList<int>& rowsToCheck, const QDateTime& now,
                                       const ChartOptions& options);

    // Key text of a row: number, type, name, "[", contact, "]", member. "[" and "]" of an
    // activity's type or name are written as "(" and ")" so that the contact reads back.
    static QString RowKey(const MemberRecord& m);
    static QString ActivityOfKey(const QString& key);
    static QString ContactOfKey(const QString& key);
    // The amount with two decimals, the rate code ("$0=", "$2=", "$3=", "$4=") and the text.
    static QString BarText(double amount, double overtime, double rate, const QString& description);
    QString tooltip(int row, const ChartBar& bar, bool french) const;

    // "Type d'Activité - " / "Activity Type - " and "Activité - " / "Activity - ".
    static QString ActivityTypeNodePrefix(bool english);
    static QString ActivityNodePrefix(bool english);

private:
    int addRow(int parent, const QString& caption, const QString& tag, qint64 number,
               const LineSwitches& switches);
    void drawLeaf(int leaf, int typeRow, int memberRow, int activityRow, const QString& type,
                  const QString& number, const QString& contact, const ChartOptions& options);
    void copyInto(int target, const ChartBar& bar, qint64 numberTag, const ChartOptions& o,
                  bool everyBar);
    void indexTimes(bool byPerson);

    // A time row as the chart holds it: its texts by their numbers in the model's lists of
    // distinct texts, so that a year of rows is arranged and run through without comparing or
    // copying texts.
    struct Time {
        int contact = -1;
        int activityType = -1;
        int groupType = -1;
        int number = -1;
        int description = -1;
        signed char kind = -1;
        bool untimed = false;
        int colour = 0;
        qint64 recordID = 0;
        // The order within a run: the stored day (a Julian day, lowest when there is none),
        // then a sequence number.
        qint64 day = 0;
        qint64 sequence = 0;
        QDateTime start;
        double minutes = 0;
        double overtime = 0;
        double rate = 0;
        double amount = 0;
    };
    // The distinct texts of one kind, each numbered once.
    class Texts
    {
    public:
        int id(const QString& text);
        // -1 when the text is not held.
        int find(const QString& text) const { return ids_.value(text, -1); }
        const QString& at(int id) const { return texts_[size_t(id)]; }
        // Each text's place in QString order, by its number.
        std::vector<int> ranks() const;
        void clear();

    private:
        std::vector<QString> texts_;
        QHash<QString, int> ids_;
    };
    struct RunKey {
        int contact;
        int type;
        int number;
        friend bool operator==(const RunKey&, const RunKey&) = default;
        friend size_t qHash(const RunKey& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.contact, k.type, k.number);
        }
    };
    void clearTimes();

    QList<MemberRecord> members_;
    std::vector<Time> times_;
    Texts contacts_;
    Texts types_; // both the stored and the current activity types
    Texts numbers_;
    Texts descriptions_;
    // Time rows in the order of the tree's arrangement, and the first of each run.
    std::vector<int> order_;
    QHash<RunKey, int> firstOfRun_;
    bool indexedByPerson_ = true;
    bool indexed_ = false;
    QList<ChartRow> rows_;
    QList<int> top_;
    LocalMoments moments_;
};

} // namespace quorvane::agenda
