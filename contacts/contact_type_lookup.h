#pragma once

#include <QString>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::contacts
{

// The card finds a type's slot in the session's contact-type table by its display name, but
// each step compares a little differently; these are the forms it uses.
class ContactTypeLookup
{
public:
    explicit ContactTypeLookup(const core::SessionState& session) : s_(session) {}

    // First slot 10..150 whose display name equals the text exactly; 150 (no type) otherwise.
    int slotOfDisplayName(const QString& display) const;
    // The French name (the stored key) of the highest slot whose display name equals the text
    // without regard to case; empty when none does. The save builds new numbers with it.
    QString keyForSave(const QString& display) const;
    // The French name of the first slot whose display name equals the text without regard to
    // case; empty when none does (the personnel file's type key).
    QString firstKeyIgnoringCase(const QString& display) const;
    // The display name of the first slot whose French name equals the stored type without
    // regard to case; empty when none does.
    QString displayOfStoredType(const QString& stored) const;
    // The numbering prefix of the first slot whose display name equals the text exactly, or
    // "ZZ" when none does.
    QString prefixOf(const QString& display) const;

private:
    const core::SessionState& s_;
};

// The next contact number after the highest one of a type: its trailing digits grow by one
// with their width kept (at most 27 digits of padding), a number without trailing digits gets
// "1"; without any stored number, the type's prefix followed by "001".
QString NextContactNumber(const QString* highest, const QString& prefix);
// Of several stored numbers, the one whose trailing digits are the largest by value (the first
// one on a tie); texts without trailing digits count as below every number.
QString HighestByValue(const QStringList& numbers);

} // namespace quorvane::contacts
