/*
 * Turns member records and time entries into the chart's rows and bars. Loading fills times_ with
 * entries whose texts are replaced by small numbers; indexTimes orders them into runs of one
 * contact, type and activity; build lays out a three-level tree, and drawLeaf walks a run to give
 * a leaf its bars, with copies on collapsed parents. Entries must be loaded before build or
 * refresh, since a leaf with no run gets no bars. Rows refer to each other by index into rows_, so
 * an index holds only until the next build.
 */
#include "agenda/schedule/schedule_chart_model.h"

#include "activities/activity_fields.h"
#include "agenda/agenda_rules.h"
#include "agenda/schedule/local_moments.h"
#include "core/data/row_reader.h"
#include "core/values/value_routines.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace quorvane::agenda
{

namespace
{

// The stored "yyyy-mm-dd" and "yyyy-mm-dd hh:nn:ss" forms read by hand from their bytes: a year
// of a team's entries holds some 100,000 of them, and the general date parser costs more than
// the read.
int Digits(std::string_view text, size_t from, size_t count)
{
    // No bounds are tested here: the caller must know that text reaches from + count. Digits alone
    // give 0 or more, so -1 cannot be mistaken for a value.
    int n = 0;
    for (size_t i = from; i < from + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

QDate StoredDate(std::string_view text)
{
    // Only the first ten bytes are looked at, so the same routine takes the day out of a full
    // stored moment.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return QDate();
    const int y = Digits(text, 0, 4), m = Digits(text, 5, 2), d = Digits(text, 8, 2);
    // The -1 of Digits falls below these lower bounds too. The month must be known to lie in 1 to
    // 12 before it indexes kDays.
    if (y < 1 || m < 1 || m > 12 || d < 1)
        return QDate();
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > kDays[m - 1] + (m == 2 && leap ? 1 : 0))
        return QDate();
    // The Julian day of a Gregorian date, in whole numbers (years from 1 on).
    const int a = (14 - m) / 12;
    // The year is counted from March, which puts the leap day at its end; January and February
    // become months 10 and 11 of the year before. For 2000-01-01, a = 1, yy = 6799 and mm = 10,
    // and the sum is 1 + 306 + 2481635 + 1699 - 67 + 16 - 32045 = 2451545.
    const qint64 yy = qint64(y) + 4800 - a;
    const int mm = m + 12 * a - 3;
    return QDate::fromJulianDay(d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 -
                                32045);
}

// The time of a stored moment in seconds of its day; 0 when it has none (a bare day), -1 when
// what follows the day is no time.
int StoredTime(std::string_view text)
{
    if (text.size() == 10)
        return 0;
    // Whatever follows the nineteenth byte, such as a fraction of a second, is ignored.
    // "2024-03-05 08:30:00" gives 8 * 3600 + 30 * 60 = 30600.
    if (text.size() < 19 || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return -1;
    const int h = Digits(text, 11, 2), n = Digits(text, 14, 2), sec = Digits(text, 17, 2);
    if (h < 0 || n < 0 || sec < 0 || !QTime::isValid(h, n, sec))
        return -1;
    return h * 3600 + n * 60 + sec;
}

// A number column's value, read as ParseNumber reads it; numbers as the engine stored them are
// taken as they are, without the general conversion.
double NumberOf(const core::FieldValue& v)
{
    switch (v.kind()) {
    case core::FieldValue::Kind::Integer:
        return double(v.integer());
    case core::FieldValue::Kind::Real:
        return v.real();
    case core::FieldValue::Kind::Null:
        return 0.0;
    default:
        return core::ParseNumber(v);
    }
}

// A text cell's stored bytes, without making a string; an empty view for a null. A value of
// another kind in a text column gives its text, kept in `other`.
std::string_view CellBytes(const core::Recordset& rs, int row, int column, std::string& other)
{
    // The view returned may point into `other`, so it must be used up before the same string is
    // passed in again. Callers that need two cells at once keep a string for each, as readTimes
    // does with otherStart and otherDay.
    const char* data = nullptr;
    size_t size = 0;
    if (column < 0)
        return {};
    if (rs.textBytesAt(row, column, data, size))
        return {data, size};
    other = core::NullToEmpty(rs.value(row, column)).toText().toUtf8().toStdString();
    return other;
}

// One text column of a recordset, read from its stored bytes; each cell is handed out as the
// number of its text in a list of distinct texts, and the few distinct values of a column are
// made into strings once (up to a bound, past which each is made on its own).
template <typename Texts> class TextColumn
{
public:
    TextColumn(const core::Recordset& rs, int column, Texts& texts, bool upper = false)
        : rs_(rs), column_(column), texts_(texts), upper_(upper)
    {
    }
    int at(int row)
    {
        const std::string_view b = CellBytes(rs_, row, column_, other_);
        // Comparing with the last cell first spares a stretch of equal cells both the hashing and
        // the slot.
        if (last_ >= 0 && lastBytes_ == b)
            return last_;
        // The texts seen lately, each in the slot of its length and last bytes: a column of a
        // year of rows holds few distinct values, often alternating row by row.
        Slot& slot = slots_[slotOf(b)];
        // Two texts can fall into one slot; the newcomer then takes it over, and the earlier text
        // gets its old number again from texts_ when it returns. The raw bytes are compared, so
        // with upper_ set "ab" and "AB" are looked up separately but end at the same number.
        if (slot.id < 0 || slot.bytes != b) {
            QString text = QString::fromUtf8(b.data(), qsizetype(b.size()));
            if (upper_)
                text = text.toUpper();
            slot.id = texts_.id(text);
            slot.bytes.assign(b);
        }
        last_ = slot.id;
        // The view must rest on the slot's copy, not on b, whose bytes may lie in other_ and
        // change at the next call. Since slots are written only in this method, which ends by
        // setting the view again, it never outlives the bytes it names.
        lastBytes_ = slot.bytes;
        return last_;
    }

private:
    struct Slot {
        std::string bytes;
        int id = -1;
    };
    static size_t slotOf(std::string_view b)
    {
        // Starting from 0 keeps the unused bytes defined for texts shorter than eight bytes. The
        // shift below leaves the top 8 bits of the product, a number from 0 to 255, which is
        // exactly the range of slots_.
        std::uint64_t tail = 0;
        const size_t n = std::min<size_t>(8, b.size());
        if (n > 0)
            std::memcpy(&tail, b.data() + b.size() - n, n);
        return size_t(((tail ^ b.size()) * 0x9E3779B97F4A7C15ULL) >> 56);
    }
    const core::Recordset& rs_;
    int column_;
    Texts& texts_;
    bool upper_;
    std::string other_;
    std::array<Slot, 256> slots_;
    // The last text found, its bytes held by its slot.
    int last_ = -1;
    std::string_view lastBytes_;
};

QString keyText(QString t)
{
    // ContactOfKey looks for the first '[' in a row's key, so brackets inside a type or a name
    // must not survive into it.
    t.replace(QLatin1Char('['), QLatin1Char('('));
    t.replace(QLatin1Char(']'), QLatin1Char(')'));
    return t;
}

int colourOr(qint64 c)
{
    // A colour of 0 counts as none given. A leaf's colour also becomes its number tag, where 0
    // marks a parent row, so it must not stay 0.
    return c == 0 ? ScheduleChartModel::kDefaultColour : int(c);
}

// The chart's own reading of a viewer list: empty shows the member to everybody, else the
// user must be named in it as a whole word.
bool chartViewerNames(const QString& viewers, const QString& user)
{
    if (viewers.isEmpty())
        return true;
    return ViewerListNames(core::FieldValue(viewers), user);
}

// The line switches of each level of the two trees.
constexpr LineSwitches kPersonMemberSwitches{1, 0, 0, 0, 0, 0};
// The six values stand in the order of GanttChart::LineSwitch, from the bold caption to erasing.
constexpr LineSwitches kPersonTypeSwitches{-1, 0, 0, 0, 0, 0};
constexpr LineSwitches kPersonActivitySwitches{-1, 1, 1, 1, 0, 0};
constexpr LineSwitches kTypeTypeSwitches{-1, -1, -1, -1, -1, -1};
constexpr LineSwitches kTypeActivitySwitches{-1, 1, 1, 1, 0, 0};
// The people under an activity let bars be moved and carried but not resized, unlike the activity
// rows of the person tree.
constexpr LineSwitches kTypeMemberSwitches{-1, 0, 1, 1, 0, 0};

} // namespace

// refresh strips this prefix from a type row's caption to get the type back, so the wording must
// be the same when the row is built and when it is refreshed.
QString ScheduleChartModel::ActivityTypeNodePrefix(bool english)
{
    return english ? QStringLiteral("Activity Type - ") : QStringLiteral("Type d'Activité - ");
}

QString ScheduleChartModel::ActivityNodePrefix(bool english)
{
    return english ? QStringLiteral("Activity - ") : QStringLiteral("Activité - ");
}

QList<MemberRecord> ScheduleChartModel::membersFrom(const core::Recordset& rs, bool english)
{
    QList<MemberRecord> out;
    out.reserve(rs.rowCount());
    for (int i = 0; i < rs.rowCount(); ++i) {
        const core::RowReader r(rs, i);
        MemberRecord m;
        m.type = r.trimmed(QStringLiteral("GroupType"));
        m.number = r.trimmed(QStringLiteral("GroupNumber"));
        m.name = r.trimmed(QStringLiteral("GroupName"));
        if (english && activities::IsStandardActivity(m.number))
            m.name = activities::StandardActivityName(m.number, QStringLiteral("ENGLISH"));
        m.colour = colourOr(r.integer(QStringLiteral("GroupColor")));
        // readTimes puts the contacts of entries in capitals as well. The two are matched as exact
        // texts, so dropping this on one side would leave rows without bars.
        m.contact = r.trimmed(QStringLiteral("ContactNumber")).toUpper();
        m.firstName = r.trimmed(QStringLiteral("eFirstName"));
        m.memberName = r.trimmed(QStringLiteral("eContactName"));
        if (!m.firstName.isEmpty())
            m.memberName = (m.firstName + QLatin1Char(' ') + m.memberName).trimmed();
        m.groups = r.text(QStringLiteral("Groups"));
        m.viewers = r.trimmed(QStringLiteral("TimeSheetViewers")).toUpper();
        m.obsolete = r.flag(QStringLiteral("ActivityObsolete"));
        out.append(m);
    }
    return out;
}

// Numbers run from 0 without gaps, in the order the texts are first seen. A number is therefore an
// index into texts_ but says nothing about alphabetical order, which is what ranks is for.
int ScheduleChartModel::Texts::id(const QString& text)
{
    const auto it = ids_.constFind(text);
    if (it != ids_.constEnd())
        return it.value();
    const int id = int(texts_.size());
    texts_.push_back(text);
    ids_.insert(text, id);
    return id;
}

// Gives, for each text's number, its place in text order, so that sorting compares whole numbers
// and not strings. With "b", "a", "c" numbered 0, 1, 2, byText becomes 1, 0, 2 and the ranks are
// 1, 0, 2: "b" comes second, "a" first. Texts are distinct, so no two share a rank.
std::vector<int> ScheduleChartModel::Texts::ranks() const
{
    std::vector<int> byText(texts_.size());
    for (size_t i = 0; i < byText.size(); ++i)
        byText[i] = int(i);
    std::sort(byText.begin(), byText.end(),
              [&](int a, int b) { return texts_[size_t(a)] < texts_[size_t(b)]; });
    std::vector<int> rank(texts_.size());
    for (size_t i = 0; i < byText.size(); ++i)
        rank[size_t(byText[i])] = int(i);
    return rank;
}

void ScheduleChartModel::Texts::clear()
{
    texts_.clear();
    ids_.clear();
}

// The entries hold numbers into the text lists, and order_ and firstOfRun_ hold places of entries,
// so all of them have to go together. Clearing indexed_ makes the next drawLeaf build the index
// anew.
void ScheduleChartModel::clearTimes()
{
    times_.clear();
    contacts_.clear();
    types_.clear();
    numbers_.clear();
    descriptions_.clear();
    order_.clear();
    firstOfRun_.clear();
    indexed_ = false;
}

// Takes the records as given: no activity is looked up and no text changes case. A contact must
// therefore be spelled exactly as in the member records, or drawLeaf will not find its entries.
void ScheduleChartModel::setTimes(const QList<TimeRecord>& times)
{
    clearTimes();
    times_.reserve(size_t(times.size()));
    for (const TimeRecord& r : times) {
        Time t;
        t.kind = static_cast<signed char>(r.kind);
        t.groupType = types_.id(r.groupType);
        t.activityType = types_.id(r.activityType);
        t.number = numbers_.id(r.number);
        t.contact = contacts_.id(r.contact);
        t.recordID = r.recordID;
        t.start = r.start;
        t.untimed = r.untimed;
        t.colour = r.colour;
        t.description = descriptions_.id(r.description);
        t.minutes = r.minutes;
        t.overtime = r.overtime;
        t.rate = r.rate;
        t.amount = r.amount;
        // Runs keep the order given.
        t.sequence = qint64(times_.size());
        times_.push_back(std::move(t));
    }
}

void ScheduleChartModel::readTimes(const core::Recordset& rs, const core::Recordset& activities)
{
    // A year of a team's time: the columns are found once, not at every row, texts are read
    // from the stored bytes, and the few distinct values of a column are made once.
    clearTimes();
    const auto col = [&](const char* name) { return rs.columnIndex(QString::fromLatin1(name)); };
    const int cKind = col("ScheduledTime"), cType = col("ActivityType"),
              cNumber = col("ActivityNumber"), cContact = col("ContactNumber"),
              cID = col("RecordID"), cStart = col("ActivityDateTime"), cDay = col("ActivityDate"),
              cText = col("Description"), cMinutes = col("ActivityMinutes"),
              cOvertime = col("Overtime"), cRate = col("OvertimeRate"), cAmount = col("Amount");
    // The team's activities by their case-blind numbers, as the engines compare them; each
    // distinct number of the rows is matched once.
    struct Activity {
        int groupType = -1;
        int colour = 0;
    };
    QHash<QString, Activity> activityByKey;
    {
        const int aNumber = activities.columnIndex(QStringLiteral("GroupNumber")),
                  aColour = activities.columnIndex(QStringLiteral("GroupColor")),
                  aType = activities.columnIndex(QStringLiteral("GroupType"));
        for (int a = 0; a < activities.rowCount(); ++a) {
            // A null number can match no entry, as in a join, so it must not enter the map, where
            // it would pass for an empty text.
            const core::FieldValue number = activities.value(a, aNumber);
            if (number.isNull())
                continue;
            Activity act;
            act.groupType = types_.id(core::NullToEmpty(activities.value(a, aType)).toText());
            act.colour = colourOr(qint64(NumberOf(activities.value(a, aColour))));
            // Of two activities whose numbers differ only in case, the later row replaces the
            // earlier. The map must not change after this loop, because activityOfNumber keeps
            // pointers to its values.
            activityByKey.insert(number.toText().toCaseFolded(), act);
        }
    }
    std::vector<const Activity*> activityOfNumber;
    const auto activityOf = [&](int number) -> const Activity* {
        if (size_t(number) >= activityOfNumber.size())
            activityOfNumber.resize(size_t(number) + 1, nullptr);
        const Activity*& found = activityOfNumber[size_t(number)];
        if (!found) {
            // A number that matches no activity is remembered as kNone, so a miss is also looked
            // up only once; a plain null would mean "not asked yet". Its groupType of -1 is what
            // turns it into a null result below, as found types are numbered from 0.
            const auto it = activityByKey.constFind(numbers_.at(number).toCaseFolded());
            static const Activity kNone;
            found = it == activityByKey.constEnd() ? &kNone : &it.value();
        }
        return found->groupType < 0 ? nullptr : found;
    };
    TextColumn types(rs, cType, types_), numbers(rs, cNumber, numbers_),
        contacts(rs, cContact, contacts_, true), texts(rs, cText, descriptions_);
    std::string otherStart, otherDay;
    // A column that is absent reads as 0. The direct read is tried first, and the cell is made
    // into a value only when that fails.
    const auto number = [&](int row, int c) {
        double d = 0;
        if (c < 0)
            return 0.0;
        return rs.numberAt(row, c, d) ? d : NumberOf(rs.value(row, c));
    };
    const int count = rs.rowCount();
    // Room is made for every row at once; kept rows are written from the front, and the unused
    // tail is cut off after the loop.
    times_.resize(size_t(count));
    size_t kept = 0;
    for (int i = 0; i < count; ++i) {
        // A row of a missing activity or of a grouping stays out, as a join would leave it.
        const int activityNumber = numbers.at(i);
        const Activity* activity = activityOf(activityNumber);
        // A null number reads as empty text, which could match an activity whose number really is
        // empty. The cell is asked for null only in that case, so ordinary rows do not pay for it.
        if (!activity || (numbers_.at(activityNumber).isEmpty() && rs.value(i, cNumber).isNull()))
            continue;
        Time& t = times_[kept++];
        double stored = 0;
        if (cKind >= 0 && rs.numberAt(i, cKind, stored)) {
            t.kind = stored != 0 ? 1 : 0;
        } else {
            const core::FieldValue kind = cKind < 0 ? core::FieldValue::null() : rs.value(i, cKind);
            // -1 stands for a null kind, which drawLeaf shows neither as worked nor as planned; 0
            // is worked and any other number is planned.
            t.kind = kind.isNull() ? -1 : (NumberOf(kind) != 0 ? 1 : 0);
        }
        t.groupType = activity->groupType;
        t.activityType = types.at(i);
        t.number = activityNumber;
        t.contact = contacts.at(i);
        t.recordID = qint64(number(i, cID));
        const std::string_view startText = CellBytes(rs, i, cStart, otherStart);
        const QDate day = StoredDate(CellBytes(rs, i, cDay, otherDay));
        // A start with no time, or one that reads as none, is its day at midnight.
        const int seconds = StoredTime(startText);
        t.start = moments_.at(StoredDate(startText), seconds < 0 ? 0 : seconds);
        if (!t.start.isValid() && day.isValid())
            t.start = moments_.at(day, 0);
        // Midnight on the entry's own day is read as "no time given". Such a bar is placed by
        // drawLeaf, after the previous bar or at 08:00, so an entry meant for exactly midnight is
        // moved as well.
        t.untimed = t.start.isValid() && day.isValid() && t.start.date() == day &&
                    t.start.time() == QTime(0, 0);
        t.colour = activity->colour;
        t.description = texts.at(i);
        t.minutes = number(i, cMinutes);
        t.overtime = number(i, cOvertime);
        t.rate = number(i, cRate);
        t.amount = number(i, cAmount);
        // Within a run, as the engine hands over the rows of one activity when it reads them
        // through its index by activity: by day (rows without one first), then as they were
        // added.
        t.day = day.isValid() ? day.toJulianDay() : std::numeric_limits<qint64>::min();
        t.sequence = t.recordID;
    }
    times_.resize(kept);
}

void ScheduleChartModel::indexTimes(bool byPerson)
{
    // drawLeaf calls this for each leaf, so the usual call must end here. Only newly loaded
    // entries or a switch between the two arrangements cause a new sort.
    if (indexed_ && indexedByPerson_ == byPerson)
        return;
    // The runs by their three numbered texts, each row counted into its run.
    QHash<RunKey, int> runOf;
    std::vector<RunKey> runs;
    std::vector<int> runOfRow(times_.size());
    std::vector<int> sizes;
    for (size_t i = 0; i < times_.size(); ++i) {
        const Time& t = times_[i];
        const RunKey key{t.contact, t.activityType, t.number};
        auto it = runOf.find(key);
        if (it == runOf.end()) {
            it = runOf.insert(key, int(runs.size()));
            runs.push_back(key);
            sizes.push_back(0);
        }
        runOfRow[i] = it.value();
        ++sizes[size_t(it.value())];
    }
    // The runs in the text order of the arrangement's three keys.
    const std::vector<int> contactRank = contacts_.ranks(), typeRank = types_.ranks(),
                           numberRank = numbers_.ranks();
    const auto keys = [&](const RunKey& k) {
        const int c = contactRank[size_t(k.contact)], t = typeRank[size_t(k.type)],
                  n = numberRank[size_t(k.number)];
        return byPerson ? std::make_tuple(c, t, n) : std::make_tuple(t, n, c);
    };
    std::vector<int> runOrder(runs.size());
    for (size_t r = 0; r < runOrder.size(); ++r)
        runOrder[r] = int(r);
    std::sort(runOrder.begin(), runOrder.end(),
              [&](int a, int b) { return keys(runs[size_t(a)]) < keys(runs[size_t(b)]); });
    // Each run's first place is the total size of the runs before it. With sizes 2 and 1 for runs
    // 0 and 1, and run 1 first in order, start[1] = 0 and start[0] = 1, so run 0 fills places 1
    // and 2.
    std::vector<int> start(runs.size());
    int at = 0;
    firstOfRun_.clear();
    for (int r : runOrder) {
        start[size_t(r)] = at;
        firstOfRun_.insert(runs[size_t(r)], at);
        at += sizes[size_t(r)];
    }
    order_.resize(times_.size());
    // A copy is advanced as entries are placed, because start is needed unchanged for sorting
    // inside the runs below.
    std::vector<int> next = start;
    for (size_t i = 0; i < times_.size(); ++i)
        order_[size_t(next[size_t(runOfRow[i])]++)] = int(i);
    // Within a run: by day, then by sequence; the rows mostly come that way already.
    const auto before = [&](int a, int b) {
        const Time& x = times_[size_t(a)];
        const Time& y = times_[size_t(b)];
        // The place in times_ breaks the last tie, so entries with equal day and sequence come out
        // in the same order each time, although std::sort is not stable.
        return std::tie(x.day, x.sequence, a) < std::tie(y.day, y.sequence, b);
    };
    for (size_t r = 0; r < runs.size(); ++r) {
        const auto first = order_.begin() + start[r];
        const auto last = first + sizes[r];
        if (!std::is_sorted(first, last, before))
            std::sort(first, last, before);
    }
    indexedByPerson_ = byPerson;
    indexed_ = true;
}

// Packs what a row stands for into one text that ActivityOfKey, ContactOfKey and tooltip take
// apart again; a change of layout has to be made in all of them. Number "A1", type "Trip", name
// "Visit [x]" and contact "C7" give "A1 Trip Visit (x)[C7]" followed by the member's name.
QString ScheduleChartModel::RowKey(const MemberRecord& m)
{
    return m.number + QLatin1Char(' ') + keyText(m.type) + QLatin1Char(' ') + keyText(m.name) +
           QLatin1Char('[') + m.contact + QLatin1Char(']') + m.memberName;
}

QString ScheduleChartModel::ActivityOfKey(const QString& key)
{
    const qsizetype blank = key.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : key.left(blank);
}

QString ScheduleChartModel::ContactOfKey(const QString& key)
{
    // A key without '[' is returned whole, as a bare contact, and one without the closing bracket
    // gives all that follows the opening one.
    const qsizetype open = key.indexOf(QLatin1Char('['));
    if (open < 0)
        return key;
    const qsizetype close = key.indexOf(QLatin1Char(']'), open + 1);
    return close < 0 ? key.mid(open + 1) : key.mid(open + 1, close - open - 1);
}

QString ScheduleChartModel::BarText(double amount, double overtime, double rate,
                                    const QString& description)
{
    QString code = QStringLiteral("$0=");
    // The code tells the overtime rate only when there is overtime and the rate is exactly 1, 1.5
    // or 2; anything else stays "$0=". An amount of 12.5 with overtime at 1.5 gives "12.50$3=" and
    // the description, with the locale's decimal sign. tooltip relies on the '=' to find the
    // description.
    if (overtime != 0) {
        if (rate == 1)
            code = QStringLiteral("$2=");
        else if (rate == 1.5)
            code = QStringLiteral("$3=");
        else if (rate == 2)
            code = QStringLiteral("$4=");
    }
    // Made at the first call and kept, so a later change of the default locale does not reach the
    // bar texts.
    static const QLocale locale;
    return locale.toString(amount, 'f', 2) + code + description;
}

// Appends a row and returns its index, which is safe to keep where a reference is not, since the
// next append may move the rows. The number tag tells the levels apart: a leaf has its bar colour
// there, and parents have 0 or -1. expand, collapse and moveBar test it for that.
int ScheduleChartModel::addRow(int parent, const QString& caption, const QString& tag,
                               qint64 number, const LineSwitches& switches)
{
    ChartRow r;
    r.switches = switches;
    r.caption = caption;
    r.textTag = tag;
    r.numberTag = number;
    r.parent = parent;
    rows_.append(r);
    const int index = int(rows_.size()) - 1;
    if (parent < 0)
        top_.append(index);
    else
        rows_[parent].children.append(index);
    return index;
}

void ScheduleChartModel::build(const ChartOptions& o)
{
    // Every row index handed out earlier becomes meaningless here, and so does the expanded state,
    // which lives in the rows.
    rows_.clear();
    top_.clear();
    QList<int> order(members_.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    // The fixed empty string holds the place of the groups when they do not count: both arms of
    // the conditional need the same tuple type, and a value equal for all records leaves the order
    // to the other keys.
    const auto keys = [&](const MemberRecord& m) {
        if (o.byPerson)
            return o.groupSort ? std::make_tuple(m.groups, m.memberName, m.type, m.number)
                               : std::make_tuple(QString(), m.memberName, m.type, m.number);
        return o.groupSort ? std::make_tuple(m.type, m.number, m.groups, m.memberName)
                           : std::make_tuple(m.type, m.number, QString(), m.memberName);
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return keys(members_[a]) < keys(members_[b]); });
    QString lastMember, lastType, lastActivity;
    int memberRow = -1, typeRow = -1, activityRow = -1;
    const QString user = o.currentUser;
    for (int i : order) {
        const MemberRecord& m = members_[i];
        if (!o.includeObsolete && m.obsolete)
            continue;
        if (m.firstName.isEmpty())
            continue;
        if (!chartViewerNames(m.viewers, user))
            continue;
        const QString key = RowKey(m);
        if (o.byPerson) {
            // Rows are made where a value differs from the record before, which works only because
            // the records are sorted. The test for a negative row is needed as well: an empty
            // value would equal the cleared "last" text and no row would be made.
            if (m.contact != lastMember || memberRow < 0) {
                memberRow = addRow(-1, m.memberName, key, -1, kPersonMemberSwitches);
                lastMember = m.contact;
                // A new parent forgets the levels below it; otherwise a second person with the
                // same type would have entries put under the first person's row.
                lastType.clear();
                typeRow = -1;
            }
            if (m.type != lastType || typeRow < 0) {
                typeRow = addRow(memberRow, m.type, key, 0, kPersonTypeSwitches);
                lastType = m.type;
                lastActivity.clear();
                activityRow = -1;
            }
            if (m.number != lastActivity || activityRow < 0) {
                activityRow = addRow(typeRow, m.name, key, m.colour, kPersonActivitySwitches);
                lastActivity = m.number;
            }
            // The parents must exist by now, because drawLeaf also copies each bar onto those that
            // are collapsed.
            drawLeaf(activityRow, typeRow, memberRow, activityRow, m.type, m.number, m.contact, o);
        } else {
            if (m.type != lastType || typeRow < 0) {
                typeRow = addRow(-1, ActivityTypeNodePrefix(o.english) + m.type, m.type, 0,
                                 kTypeTypeSwitches);
                lastType = m.type;
                lastActivity.clear();
                activityRow = -1;
            }
            if (m.number != lastActivity || activityRow < 0) {
                activityRow = addRow(typeRow, ActivityNodePrefix(o.english) + m.name, key, -1,
                                     kTypeActivitySwitches);
                lastActivity = m.number;
                // The same person may appear under several activities, so each activity starts its
                // list of people afresh.
                lastMember.clear();
                memberRow = -1;
            }
            if (m.contact.toUpper() != lastMember || memberRow < 0) {
                memberRow = addRow(activityRow, m.memberName, key, m.colour, kTypeMemberSwitches);
                lastMember = m.contact.toUpper();
            }
            drawLeaf(memberRow, typeRow, memberRow, activityRow, m.type, m.number, m.contact, o);
        }
    }
}

// Draws the bars of all leaves again while rows, captions and expanded states stay. It recovers
// type, activity and contact from captions and keys, so the options must name the same arrangement
// and language that the rows were built with.
void ScheduleChartModel::refresh(const ChartOptions& o)
{
    const QString prefix = ActivityTypeNodePrefix(o.english);
    const auto typeOf = [&](const ChartRow& r) {
        return r.caption.startsWith(prefix) ? r.caption.mid(prefix.size(), 99) : r.caption;
    };
    for (int top : top_) {
        // Parents are emptied before their leaves are drawn: drawLeaf clears only the leaf itself
        // and adds summary bars to the parents, so clearing later would lose them and not clearing
        // would double them.
        rows_[top].bars.clear();
        for (int mid : rows_[top].children) {
            rows_[mid].bars.clear();
            for (int leaf : rows_[mid].children) {
                if (o.byPerson) {
                    drawLeaf(leaf, mid, top, leaf, typeOf(rows_[mid]),
                             ActivityOfKey(rows_[leaf].textTag),
                             ContactOfKey(rows_[top].textTag).left(999), o);
                } else {
                    drawLeaf(leaf, top, leaf, mid, typeOf(rows_[top]),
                             ActivityOfKey(rows_[mid].textTag),
                             ContactOfKey(rows_[leaf].textTag).left(999), o);
                }
            }
        }
    }
}

void ScheduleChartModel::drawLeaf(int leaf, int typeRow, int memberRow, int activityRow,
                                  const QString& type, const QString& number,
                                  const QString& contact, const ChartOptions& o)
{
    rows_[leaf].bars.clear();
    indexTimes(o.byPerson);
    // A text that no entry holds has no number, and then there can be no run for this leaf.
    const int c = contacts_.find(contact), ty = types_.find(type), n = numbers_.find(number);
    if (c < 0 || ty < 0 || n < 0)
        return;
    const auto found = firstOfRun_.constFind(RunKey{c, ty, n});
    if (found == firstOfRun_.constEnd())
        return;
    QDateTime previousEnd;
    bool textMade = false;
    double lastAmount = 0, lastOvertime = 0, lastRate = 0;
    int lastDescription = -1;
    QString lastText;
    for (size_t i = size_t(found.value()); i < order_.size(); ++i) {
        const Time& t = times_[size_t(order_[i])];
        // The walk has no stored length to go by: it ends at the first entry with another contact,
        // number or group type, or at the end of order_. groupType is the type of the activity
        // itself, while the run was found by the type written in the entry.
        if (t.contact != c || t.number != n || t.groupType != ty)
            break;
        const bool drawn = (t.kind == 0 && o.showWorked) || (t.kind == 1 && o.showPlanned);
        if (!drawn)
            continue;
        ChartBar b;
        b.start = t.start;
        if (t.untimed) {
            // Entries without a time are laid end to end from 08:00. Two of them on one day, of 90
            // and 60 minutes, become 08:00 to 09:30 and 09:30 to 10:30. Only drawn bars move
            // previousEnd, so hiding planned or worked time can shift the ones that remain.
            b.start = previousEnd.isValid() && previousEnd.date() == t.start.date()
                          ? previousEnd
                          : moments_.at(t.start.date(), 8 * 3600);
        }
        // Minutes may have a fraction, so the length is rounded to whole seconds: 7.5 minutes are
        // 450.
        b.end = moments_.plus(b.start, qint64(std::llround(t.minutes * 60.0)));
        previousEnd = b.end;
        // Runs of bars share their text: it is made again only when it changes.
        if (!textMade || t.amount != lastAmount || t.overtime != lastOvertime ||
            t.rate != lastRate || t.description != lastDescription) {
            lastText = BarText(t.amount, t.overtime, t.rate, descriptions_.at(t.description));
            lastAmount = t.amount;
            lastOvertime = t.overtime;
            lastRate = t.rate;
            lastDescription = t.description;
            textMade = true;
        }
        b.textTag = lastText;
        b.colour = t.colour;
        const bool planned = t.kind == 1;
        // The sign carries the kind: a planned bar has its record's number, a worked one the
        // negative of it. copyInto reads the kind back from this sign.
        b.numberTag = planned ? t.recordID : -t.recordID;
        if (o.byPerson) {
            b.inset1 = planned ? 6 : 0;
            b.inset2 = planned ? 0 : 6;
        } else {
            // Here a bar is narrowed only when the other kind is shown too, while the person tree
            // keeps the insets in every case.
            b.inset1 = planned && o.showWorked ? 6 : 0;
            b.inset2 = !planned && o.showPlanned ? 6 : 0;
        }
        rows_[leaf].bars.append(b);
        const qint64 summaryTag = planned ? -1 : -t.recordID;
        if (o.byPerson) {
            // Activities whose type begins with '!' stay off the summary rows; collapse leaves
            // them out by the same mark, and the two must agree or bars would come and go with a
            // click.
            if (types_.at(t.groupType).startsWith(QLatin1Char('!')))
                continue;
            // Type and person rows are each tested, since either can be collapsed while the other
            // is open. An expanded parent gets no copy because its children show the bars
            // themselves.
            for (int parent : {typeRow, memberRow})
                if (parent >= 0 && !rows_[parent].expanded)
                    copyInto(parent, b, summaryTag, o, true);
        } else if (activityRow >= 0 && !rows_[activityRow].expanded) {
            copyInto(activityRow, b, summaryTag, o, true);
        }
    }
}

void ScheduleChartModel::copyInto(int target, const ChartBar& bar, qint64 numberTag,
                                  const ChartOptions& o, bool everyBar)
{
    // A tag of -1 fits neither look, so a bar without an entry of its own is copied only when
    // everyBar is set.
    const bool plannedLook = bar.numberTag >= 0 && o.showPlanned;
    const bool workedLook = bar.numberTag < -1 && o.showWorked;
    if (!plannedLook && !workedLook && !everyBar)
        return;
    ChartBar c;
    c.start = bar.start;
    c.end = bar.end;
    c.textTag = bar.textTag;
    c.numberTag = numberTag;
    c.style = 3;
    // The look follows the tag of the source bar, not the tag given to the copy. A planned bar
    // whose copy is tagged -1 thus keeps the planned colour. With everyBar set, a source tagged -1
    // takes the worked look.
    const bool planned = plannedLook || (!workedLook && bar.numberTag >= 0);
    c.colour = planned ? kPlannedSummaryColour : kDefaultColour;
    c.inset1 = planned ? 6 : 0;
    c.inset2 = planned ? 0 : 6;
    rows_[target].bars.append(c);
}

void ScheduleChartModel::expand(int row)
{
    if (row < 0 || row >= rows_.size())
        return;
    // The flag is also what stops drawLeaf from putting summary bars here at the next refresh.
    // Only parents lose their bars, since those are copies; the bars of a leaf are its own.
    rows_[row].expanded = true;
    if (rows_[row].numberTag <= 0)
        rows_[row].bars.clear();
}

void ScheduleChartModel::collapse(int row, const ChartOptions& o)
{
    if (row < 0 || row >= rows_.size())
        return;
    ChartRow& r = rows_[row];
    // Summary bars are added below without clearing the row first, so this counts on expand having
    // emptied it. Collapsing twice in a row would add the copies twice.
    r.expanded = false;
    if (r.numberTag > 0)
        return;
    if (o.byPerson) {
        r.conflict = false;
        if (r.numberTag == 0 && !r.caption.startsWith(QLatin1Char('!'))) {
            for (int child : rows_[row].children)
                for (const ChartBar& b : QList<ChartBar>(rows_[child].bars))
                    copyInto(row, b, b.numberTag, o, false);
        }
        // A person row gathers from the activities two levels down and not from its type rows,
        // which are empty while they are expanded. For a type row this loop finds nothing, as its
        // children are leaves.
        for (int type : QList<int>(rows_[row].children)) {
            if (rows_[type].caption.startsWith(QLatin1Char('!')))
                continue;
            for (int activity : QList<int>(rows_[type].children))
                for (const ChartBar& b : QList<ChartBar>(rows_[activity].bars))
                    copyInto(row, b, b.numberTag, o, false);
        }
    } else if (r.numberTag == -1) {
        // The lists are copied before the loop so that appending to a row of the same rows_ cannot
        // disturb what is being walked. The copies get the tag -1 and so open no entry.
        for (int person : QList<int>(rows_[row].children))
            for (const ChartBar& b : QList<ChartBar>(rows_[person].bars))
                copyInto(row, b, -1, o, true);
    }
}

bool ScheduleChartModel::moveBar(int fromRow, int bar, int toRow, const QDateTime& start)
{
    if (fromRow < 0 || fromRow >= rows_.size() || toRow < 0 || toRow >= rows_.size())
        return false;
    if (bar < 0 || bar >= rows_[fromRow].bars.size())
        return false;
    // Another row can take the bar only if it is a leaf: bars on parents are copies, and a
    // parent's tag is no colour. All checks come before the bar is taken out, so a refused move
    // changes nothing.
    if (toRow != fromRow && rows_[toRow].numberTag <= 0)
        return false;
    // Taking the bar out shifts the later ones down by one, and it is put back last, so bar
    // indexes kept from before are stale after a successful move, even within one row.
    ChartBar b = rows_[fromRow].bars.takeAt(bar);
    if (toRow != fromRow)
        b.colour = int(rows_[toRow].numberTag);
    if (start.isValid()) {
        // The length is measured before start is overwritten, and the end is set from it. With an
        // invalid start the bar keeps its times and only changes rows.
        const qint64 length = b.start.secsTo(b.end);
        b.start = start;
        b.end = start.addSecs(length);
    }
    rows_[toRow].bars.append(b);
    return true;
}

bool ScheduleChartModel::resizeBar(int row, int bar, const QDateTime& end)
{
    if (row < 0 || row >= rows_.size() || bar < 0 || bar >= rows_[row].bars.size())
        return false;
    ChartBar& b = rows_[row].bars[bar];
    // The end must lie after the start, so a bar cannot become empty or run backwards. An
    // unchanged end also returns false, which tells the caller that nothing happened.
    if (!end.isValid() || !(b.start < end) || end == b.end)
        return false;
    b.end = end;
    return true;
}

bool ScheduleChartModel::addBar(int row, const QDateTime& start, const QDateTime& end)
{
    if (row < 0 || row >= rows_.size() || !start.isValid() || !end.isValid() || !(start < end))
        return false;
    ChartBar b;
    b.start = start;
    b.end = end;
    // A bar of the chart's own opens no entry.
    b.numberTag = -1;
    b.colour = rows_[row].numberTag > 0 ? int(rows_[row].numberTag) : kDefaultColour;
    rows_[row].bars.append(b);
    return true;
}

bool ScheduleChartModel::eraseBar(int row, int bar)
{
    if (row < 0 || row >= rows_.size() || bar < 0 || bar >= rows_[row].bars.size())
        return false;
    // Bars after this one move down by one index.
    rows_[row].bars.removeAt(bar);
    return true;
}

void ScheduleChartModel::setSwitches(int row, const LineSwitches& switches)
{
    if (row >= 0 && row < rows_.size())
        rows_[row].switches = switches;
}

// Finds the first overlap of each row given and sets the row's conflict flag. Flags are only set,
// never cleared here, and the row indexes are used unchecked. Nothing is looked for while worked
// time is shown.
QList<ChartConflict> ScheduleChartModel::markConflicts(const QList<int>& rowsToCheck,
                                                       const QDateTime& now, const ChartOptions& o)
{
    QList<ChartConflict> out;
    if (o.showWorked)
        return out;
    // The bars' moments as seconds, sorted by start: a collapsed person row of a year holds
    // thousands of bars.
    struct Span {
        qint64 start; // lowest for an invalid start, which sorts first as an invalid date-time does
        qint64 end;
        bool endValid;
        int bar;
    };
    constexpr qint64 kNoStart = std::numeric_limits<qint64>::min();
    const qint64 nowSecs = moments_.epochSecs(now);
    std::vector<Span> spans;
    const auto before = [](const Span& a, const Span& b) {
        // The bar index breaks ties, so no two spans compare equal, and merging and sorting give
        // the same order.
        return a.start < b.start || (a.start == b.start && a.bar < b.bar);
    };
    for (int row : rowsToCheck) {
        const QList<ChartBar>& bars = rows_[row].bars;
        spans.clear();
        spans.reserve(size_t(bars.size()));
        for (int i = 0; i < bars.size(); ++i) {
            const ChartBar& b = bars[i];
            const bool ev = b.end.isValid();
            spans.push_back(Span{b.start.isValid() ? moments_.epochSecs(b.start) : kNoStart,
                                 ev ? moments_.epochSecs(b.end) : 0, ev, i});
        }
        // A leaf's bars come mostly in order, and a collapsed row's are its children's one after
        // the other: the runs already in order are merged rather than sorted again.
        std::vector<size_t> runs{0};
        for (size_t i = 1; i < spans.size(); ++i)
            if (before(spans[i], spans[i - 1]))
                runs.push_back(i);
        // Many short runs would need merge after merge, so a full sort takes over there.
        if (runs.size() > 16) {
            std::sort(spans.begin(), spans.end(), before);
        } else {
            runs.push_back(spans.size());
            // runs holds the start of each ordered stretch and, last, the end of all. With 10
            // spans and starts 0, 4, 7 it is {0, 4, 7, 10}: the first pass merges 0 to 7 and
            // carries the odd stretch over, giving {0, 7, 10}, and the second leaves {0, 10}. A
            // row without bars gives {0, 0} and skips the loop.
            while (runs.size() > 2) {
                std::vector<size_t> merged;
                for (size_t r = 0; r + 2 < runs.size(); r += 2) {
                    std::inplace_merge(spans.begin() + qsizetype(runs[r]),
                                       spans.begin() + qsizetype(runs[r + 1]),
                                       spans.begin() + qsizetype(runs[r + 2]), before);
                    merged.push_back(runs[r]);
                }
                // An even size means an odd number of stretches, so the last one had no partner
                // and must be carried into the next pass.
                if (runs.size() % 2 == 0)
                    merged.push_back(runs[runs.size() - 2]);
                merged.push_back(spans.size());
                runs = std::move(merged);
            }
        }
        bool reachValid = false;
        qint64 reach = 0;
        for (const Span& sp : spans) {
            // A bar that starts exactly when another ends does not overlap it, and overlaps whose
            // later bar began before now are passed over. One conflict is enough for a row.
            if (reachValid && sp.start != kNoStart && sp.start < reach && sp.start >= nowSecs) {
                rows_[row].conflict = true;
                out.append(ChartConflict{row, bars[sp.bar].start});
                break;
            }
            // The latest end so far is kept, not just the previous bar's. At 10:00, with bars from
            // 08:00 to 12:00, 09:00 to 09:30 and 11:00 to 11:30, the second is past and leaves the
            // reach at 12:00, so the third is still found to overlap.
            if (!reachValid || (sp.endValid && sp.end > reach)) {
                reach = sp.end;
                reachValid = sp.endValid;
            }
        }
    }
    return out;
}

// Rebuilds the wording from the bar's text and the row's key, so it depends on the layouts that
// BarText and RowKey write. The row index is not checked and must be valid.
QString ScheduleChartModel::tooltip(int row, const ChartBar& bar, bool french) const
{
    const ChartRow& r = rows_[row];
    QString text = bar.textTag;
    const qsizetype bang = text.indexOf(QLatin1Char('!'));
    if (bang >= 0)
        text = text.left(bang);
    // The part up to the first '=' is the amount and rate code. "10.00$0=Visit!late" loses "!late"
    // above and leaves "Visit" here.
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    const QString description = eq < 0 ? text : text.mid(eq + 1);
    const qsizetype blank = r.textTag.indexOf(QLatin1Char(' '));
    // Past the activity's number, the type runs to the next blank and the name from there to '['.
    // A key without these marks, such as that of a type row, leaves the parts empty instead of
    // failing.
    const QString rest = blank < 0 ? QString() : r.textTag.mid(blank + 1);
    const qsizetype next = rest.indexOf(QLatin1Char(' '));
    const QString type = next < 0 ? QString() : rest.left(next);
    const QString afterType = next < 0 ? QString() : rest.mid(next + 1);
    const qsizetype open = afterType.indexOf(QLatin1Char('['));
    const QString name = open < 0 ? QString() : afterType.left(open);
    qint64 minutes = bar.start.secsTo(bar.end) / 60;
    // Whole days are split off first: 1530 minutes are 1 day and 90 minutes, shown as "1j"
    // followed by the hours text for 90.
    const qint64 days = minutes / 1440;
    minutes -= days * 1440;
    QString length = core::MinutesToHours(core::FieldValue(double(minutes)));
    if (days > 0)
        length = QString::number(days) + QLatin1Char('j') + length;
    return QLatin1Char(' ') + type + QStringLiteral(" - ") + name + QStringLiteral(" - ") +
           description +
           (french ? QStringLiteral(" - Débutant le ") : QStringLiteral(" - Starting on ")) +
           bar.start.toString(QStringLiteral("yyyy-MM-dd")) +
           (french ? QStringLiteral(" à ") : QStringLiteral(" at ")) +
           bar.start.toString(QStringLiteral("HH:mm")) +
           (french ? QStringLiteral(" pour ") : QStringLiteral(" for ")) + length +
           QLatin1Char(' ');
}

} // namespace quorvane::agenda
