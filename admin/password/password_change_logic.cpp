/*
 * Decides whether the signed-in user may change his password and whether the new one is
 * acceptable, then has the store write it. validate must succeed first, as saveNewPassword refuses
 * while validated_ is false. Current and new passwords go through the same preparation, and the
 * checks look at the prepared text, not at what was typed.
 */
#include "admin/password/password_change_logic.h"

#include "admin/admin_usager_form_texts.h"
#include "admin/employe_store.h"
#include "core/values/messages.h"
#include "core/values/password_protection.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

namespace quorvane::admin
{

using namespace core;

namespace
{
// The login trims what is typed; a password the login could never match would lock the user
// out, so the new one is prepared the same way.
QString asLoginTakesIt(const QString& typed)
{
    // Trimming removes white space at both ends only; blanks inside the text are left by this
    // step.
    return PreparePassword(typed.trimmed());
}

// True for a blank, an apostrophe or a double quote anywhere in the text: "ab cd" is refused.
bool hasForbiddenCharacter(const QString& p)
{
    return p.contains(QLatin1Char(' ')) || p.contains(QLatin1Char('\'')) ||
           p.contains(QLatin1Char('"'));
}
} // namespace

bool PasswordChangeLogic::validate(const QString& current, const QDate& today)
{
    // Each try overwrites the last result, so a failed one withdraws an earlier success. The store
    // also requires the user to be active and not expired, so the message below covers those cases
    // too.
    validated_ = store_.currentPasswordMatches(asLoginTakesIt(current), today);
    if (!validated_)
        ShowMessage(session_.tr(QStringLiteral("Ce mot de passe n'est pas valide."),
                                QStringLiteral("The entered password is invalid.")),
                    MsgIcon::Critical);
    return validated_;
}

bool PasswordChangeLogic::saveNewPassword(const QString& typed, const QString& copy)
{
    // Tested ahead of everything else, so this user ID gets the notice even after validate has
    // succeeded.
    if (session_.CurrentUserID == QLatin1String("READONLY")) {
        ShowReadOnlyNotice();
        return false;
    }
    // The second frame is reachable only after the current password was proved.
    if (!validated_)
        return false;
    // Both entries are prepared before they are compared, so "abc" and "abc " count as the same
    // password.
    const QString a = asLoginTakesIt(typed);
    const QString b = asLoginTakesIt(copy);
    if (a != b) {
        ShowMessage(session_.tr(QStringLiteral("Ces mots de passe sont differents. Veuillez "
                                               "corriger cette erreur puis essayez à nouveau."),
                                QStringLiteral("The entered passwords are different. Please "
                                               "correct this error then try again.")),
                    MsgIcon::Critical);
        return false;
    }
    // The two are known to be equal from here on, so testing one is enough.
    if (a.isEmpty()) {
        ShowMessage(session_.tr(QStringLiteral("Veuillez entrer un mot de passe, puis essayez à "
                                               "nouveau."),
                                QStringLiteral("Please enter a password, then try again.")),
                    MsgIcon::Critical);
        return false;
    }
    if (hasForbiddenCharacter(a)) {
        ShowMessage(session_.tr(QStringLiteral("Un mot de passe ne peut pas inclure un espace ou "
                                               "un apostrophe. Veuillez corriger cette erreur, "
                                               "puis essayez à nouveau."),
                                QStringLiteral("A password may not include blanks or special "
                                               "characters. Please correct this error then try "
                                               "again.")),
                    MsgIcon::Warning);
        return false;
    }
    // The store receives the prepared text, the same form that validate will compare next time.
    if (!store_.changeOwnPassword(a)) {
        // Every try failed: the old password still holds, and the user is told so.
        ShowMessage(AdminUsagerText(AdminText::MsgSaveFailed), MsgIcon::Critical);
        return false;
    }
    ShowMessage(session_.tr(QStringLiteral("Votre mot de passe a été modifié."),
                            QStringLiteral("Your password has been changed.")),
                MsgIcon::Information);
    // True is reached only after the store reported success, and the form closes on it.
    return true;
}

} // namespace quorvane::admin
