#include "personnel/sections/skill_ratings.h"

#include "core/data/update.h"
#include "core/values/session_state.h"

namespace quorvane::personnel
{

SkillRatings UnpackSkills(const QString& text)
{
    SkillRatings r;
    const auto at = [&text](int position) {
        return position <= text.size() ? QString(text.at(position - 1)) : QString();
    };
    for (int i = 1; i <= kSkillCount; ++i) {
        r.own[size_t(i)] = at(i);
        r.superior[size_t(i)] = at(20 + i);
        r.office[size_t(i)] = at(40 + i);
    }
    return r;
}

QString PackSkills(const SkillRatings& ratings)
{
    QString out;
    out.reserve(kSkillTextLength);
    const auto block = [&out](const std::array<QString, kSkillCount + 1>& values, int blanks) {
        for (int i = 1; i <= kSkillCount; ++i)
            out.append(values[size_t(i)].isEmpty() ? QChar(QLatin1Char(' '))
                                                   : values[size_t(i)].at(0));
        out.append(QString(blanks, QLatin1Char(' ')));
    };
    block(ratings.own, 3);
    block(ratings.superior, 3);
    block(ratings.office, 10);
    return out;
}

core::SqlStatement SkillsUpdateStatement(const core::SessionState& session,
                                         const QString& contactNumber, const QString& packed,
                                         const QString& stamp)
{
    return core::Update(QStringLiteral("Contacts"), session.CurrentTeam)
        .setAsTyped(QStringLiteral("Competences"), packed)
        .set(QStringLiteral("MachineID"), session.SessionMachineID)
        .set(QStringLiteral("LastUpdatedBy"), session.CurrentUserID)
        .set(QStringLiteral("LastUpdatedDate"), stamp)
        .where(QStringLiteral("ContactNumber"), contactNumber)
        .statement();
}

} // namespace quorvane::personnel
