#pragma once

#include "core/data/sql_statement.h"

#include <QString>
#include <array>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::personnel
{

inline constexpr int kSkillCount = 17;
inline constexpr int kSkillTextLength = 67;

// The ratings of the 17 skills (index 1 to 17; 0 unused): the person's own, the superior's and
// the personnel office's, one character each, empty when not rated.
struct SkillRatings {
    std::array<QString, kSkillCount + 1> own;
    std::array<QString, kSkillCount + 1> superior;
    std::array<QString, kSkillCount + 1> office;
};

// The ratings of a Competences text: skill i takes character i, 20 + i and 40 + i (counted
// from 1); what the text lacks is empty.
SkillRatings UnpackSkills(const QString& text);

// The 67-character layout: the 17 own ratings, three blanks, the 17 superior's, three blanks,
// the 17 office's, ten blanks; an empty rating is a blank and a longer one gives its first
// character.
QString PackSkills(const SkillRatings& ratings);

// The write of the packed text into the contact's row of the team, with the audit columns; the
// text keeps its blanks.
core::SqlStatement SkillsUpdateStatement(const core::SessionState& session,
                                         const QString& contactNumber, const QString& packed,
                                         const QString& stamp);

} // namespace quorvane::personnel
