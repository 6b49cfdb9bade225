// When a delegation is in force.
#include "admin/delegation_slot.h"

#include <gtest/gtest.h>

using quorvane::admin::DelegationSlot;

namespace
{

// The day is fixed so the results do not depend on when the test runs.
const QDate kToday(2026, 6, 15);

// The name becomes part of the test's name in GoogleTest, so it has to be unique and made of
// letters, digits or underscores.
struct SlotCase {
    const char* name;
    DelegationSlot slot;
    bool inForce;
};

class InForce : public ::testing::TestWithParam<SlotCase>
{
};

TEST_P(InForce, ByTheDaysAndTheDelegate)
{
    EXPECT_EQ(GetParam().slot.inForceFor(QStringLiteral("ANNE"), kToday), GetParam().inForce);
}

// Both ends count: with today at 15 June, a slot ending on the 15th holds and one ending on the
// 14th does not. A missing first day leaves the start open, but a missing last day refuses the
// slot. The delegate is compared without outer blanks yet with its letter case.
INSTANTIATE_TEST_SUITE_P(
    Slots, InForce,
    ::testing::Values(
        SlotCase{"InsideTheRange", {"ANNE", kToday.addDays(-3), kToday.addDays(3)}, true},
        SlotCase{"LastDayIsToday", {"ANNE", kToday.addDays(-3), kToday}, true},
        SlotCase{"FirstDayIsToday", {"ANNE", kToday, kToday}, true},
        SlotCase{"FirstDayTomorrow", {"ANNE", kToday.addDays(1), kToday.addDays(5)}, false},
        SlotCase{"Ended", {"ANNE", kToday.addDays(-9), kToday.addDays(-1)}, false},
        SlotCase{"FirstAfterLast", {"ANNE", kToday.addDays(2), kToday.addDays(-2)}, false},
        SlotCase{"NoFirstDay", {"ANNE", QDate(), kToday.addDays(2)}, true},
        SlotCase{"NoLastDay", {"ANNE", kToday.addDays(-2), QDate()}, false},
        SlotCase{"NoDays", {"ANNE", QDate(), QDate()}, false},
        SlotCase{"DelegateTrimmed", {" ANNE ", kToday, kToday}, true},
        SlotCase{"AnotherDelegate", {"BOB", kToday, kToday}, false},
        SlotCase{"OtherLetterCase", {"anne", kToday, kToday}, false}),
    [](const auto& info) { return info.param.name; });

} // namespace
