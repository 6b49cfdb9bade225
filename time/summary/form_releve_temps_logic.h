#pragma once

#include "core/data/recordset.h"
#include "core/ui/column_spec.h"
#include "time/summary/time_bank_store.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::timesheets
{

// How an adjustment ended.
enum class AdjustOutcome { ReadOnly, NotAllowed, NoDate, NoHours, Saved, Failed };

// The rules of FormReleveTemps: one person's statement of the chosen bank with its totals and
// balance, and the dated adjustments. Who may adjust is the opener's decision, held here as a
// right and checked again when an adjustment is approved.
class FormReleveTempsLogic
{
public:
    explicit FormReleveTempsLogic(core::SessionState& session);

    void setEmployee(const QString& contactNumber, const QString& fullName);
    const QString& contactNumber() const { return contact_; }
    const QString& fullName() const { return name_; }
    void setMayAdjust(bool may) { mayAdjust_ = may; }
    bool mayAdjust() const { return mayAdjust_; }
    // The right when the opener says nothing: those who may see others' sheets or manage users.
    static bool DefaultMayAdjust(const core::SessionState& session);

    void setBank(TimeBank bank) { bank_ = bank; }
    TimeBank bank() const { return bank_; }

    // Reads the statement of the chosen bank; false when the read failed (the rows then stay
    // empty and the totals 0).
    bool ShowTimeSummary();
    const core::Recordset& rows() const { return rows_; }
    qint64 BankCreditMinutes() const { return credit_; }
    qint64 BankTakenMinutes() const { return taken_; }
    qint64 balance() const { return BankBalance(bank_, credit_, taken_); }

    // The grid's seven columns for the chosen bank: the bank columns show and sort on the
    // bank's own credit and taken columns.
    QList<core::ColumnSpec> columnSpecs() const;
    QString creditFooter() const;
    QString takenFooter() const;
    QString balanceFooter() const;
    bool balanceIsExcess() const { return balance() < 0; }
    QString adjustCaption() const;
    static QString bankCaption(TimeBank bank);
    QString reportTitle() const;

    // What a date box holds once left: "" for an empty box, the normalised date, or nullopt
    // for a text that is no date.
    static std::optional<QString> DateOnLeaving(const QString& typed);
    // An hours box once left: the typed hours read as minutes and written as hours.
    static QString HoursOnLeaving(const QString& typed);
    AdjustOutcome CmdSaveAdjust(const QString& dateText, const QString& hoursText);

private:
    core::SessionState& session_;
    QString contact_;
    QString name_;
    bool mayAdjust_ = false;
    TimeBank bank_ = TimeBank::Vacation;
    core::Recordset rows_;
    qint64 credit_ = 0;
    qint64 taken_ = 0;
};

} // namespace quorvane::timesheets
