#pragma once

#include <QString>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::contacts
{

class ContactStore;

// The rules of the new-contact dialog: the proposal of the next number of a type and the
// checks of the number typed. Nothing is reserved: the database's unique key settles a number
// that two users take at once.
class NewContactFormLogic
{
public:
    NewContactFormLogic(core::SessionState& session, ContactStore& store);

    void Form_Load();
    // The next number of the type (its display name); nullopt when the request failed, which
    // leaves the number box as it is.
    std::optional<QString> CmdNoSuivant_Click(const QString& typeName);
    // The trimmed number when it may be taken (the dialog then closes); nullopt when it is
    // refused, after the refusal's message.
    std::optional<QString> cmdAccept_Click(const QString& typed, const QString& typeName);

private:
    core::SessionState& s_;
    ContactStore& store_;
};

} // namespace quorvane::contacts
