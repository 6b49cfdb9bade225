/*
 * Checks how a user's rights text is stored and read, and how it decides which main menu entries
 * appear. The text has 150 characters: flags of 0 or 1 come first, and later positions hold small
 * bit masks, each kept as one character above the blank. The first tests cover the encoding and
 * decoding by themselves. The MenuRights tests put such a text into the shared session, let
 * ApplyMenuPermissions() work on a real MDIForm1, and read back the entries and the rights flags
 * it leaves in the session.
 */
#include "core/frame/mdi_form1.h"
#include "core/frame/menu_permissions.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace quorvane::core;

namespace
{
// A rights text from its first nine positions, written as the Part lists them: five flags, then
// the accounting, procurement and profile masks.
QString rights(const char* flags, int accounting = 0, int procurement = 0, int profile = 0)
{
    // Padded first so that the mask positions exist. A mask of 0 writes a blank, the same as the
    // padding, so left-out arguments mean no rights; an accounting mask of 15 writes the character
    // with code 47.
    QString p = PadPermissions(QString::fromLatin1(flags));
    p = WithRightsChar(p, kAccountingPosition, accounting);
    p = WithRightsChar(p, kProcurementPosition, procurement);
    return WithRightsChar(p, kProfilePosition, profile);
}
} // namespace

TEST(RightsChar, StoresTheMaskAboveTheBlank)
{
    EXPECT_EQ(RightsChar(0), QChar(u' '));
    EXPECT_EQ(RightsChar(1), QChar(u'!'));
    // The code is the mask plus 32, so the highest mask, 127, gives 159. A negative mask is stored
    // as a blank, the same as 0.
    EXPECT_EQ(RightsChar(127).unicode(), 159);
    EXPECT_EQ(RightsChar(-1), QChar(u' '));
    // Read back as a contact type because that field keeps all seven bits; accounting would lose
    // everything above 15.
    for (int mask = 0; mask <= 127; ++mask)
        EXPECT_EQ(ReadRightsChar(RightsChar(mask), RightsField::ContactType), mask) << mask;
}

TEST(RightsChar, ReaderDropsTheBitsAFieldDoesNotDefine)
{
    struct Case {
        int code;
        RightsField field;
        int mask;
    };
    // Accounting and profile keep the four bits up to 15, procurement five, up to 31. The code 32
    // + 48 + 8 therefore reads as 8 for a profile, while 32 + 16 + 8 reads as 24 for procurement.
    // Codes below the blank give 0 and never a negative mask.
    const Case cases[] = {
        {32 + 15, RightsField::Accounting, 15},
        {32 + 16 + 4, RightsField::Accounting, 4},
        {32 + 32 + 2, RightsField::Profile, 2},
        {32 + 48 + 8, RightsField::Profile, 8},
        {32 + 16 + 8, RightsField::Procurement, 24},
        {32 + 32 + 16, RightsField::Procurement, 16},
        {32 + 96, RightsField::ContactType, 96},
        {31, RightsField::ContactType, 0},
        {0, RightsField::Accounting, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadRightsChar(QChar(char16_t(c.code)), c.field), c.mask) << c.code;
}

TEST(RightsString, PaddingAndFixedProfiles)
{
    // The length is always brought to 150: a shorter text is filled with blanks and a longer one
    // is cut.
    EXPECT_EQ(PadPermissions(QString()), QString(150, QLatin1Char(' ')));
    EXPECT_EQ(PadPermissions(QString(160, QLatin1Char('1'))), QString(150, QLatin1Char('1')));
    EXPECT_EQ(BasicProfile(), QStringLiteral("11000") + QString(145, QLatin1Char(' ')));
    EXPECT_EQ(NewTeamAdministratorRights(),
              QStringLiteral("11111") + QString(145, QLatin1Char(' ')));
    // Positions count from 1, so position 2 of "01" is the 1, and a position past the end reads as
    // a blank.
    EXPECT_EQ(PermissionAt(QStringLiteral("01"), 2), QLatin1Char('1'));
    EXPECT_EQ(PermissionAt(QStringLiteral("01"), 3), QLatin1Char(' '));
    // Writing pads the short text by itself. Mask 7 becomes code 39, the apostrophe, and position
    // 16 is index 15 of the string.
    const QString p = WithRightsChar(QStringLiteral("11"), 16, 7);
    EXPECT_EQ(p.size(), 150);
    EXPECT_EQ(p.at(15), QChar(u'\''));
}

TEST(RightsString, DecodingTheFlags)
{
    // The 1 at position 4 gives time management; the other rights come from the profile mask, and
    // branches from the type name passed last. Paying when approved and when authorised are
    // separate bits, so one must not switch on the other.
    DecodedRights r = DecodeRights(
        rights("11011", 0, 0, kProfileBillsTime | kProfileAllBranches | kProfilePayWhenApproved),
        QString(), QStringLiteral("Succursales"));
    EXPECT_TRUE(r.hasTimeManagementRight);
    EXPECT_TRUE(r.canBillTime);
    EXPECT_TRUE(r.canViewAllBranches);
    EXPECT_TRUE(r.payExpensesWhenApproved);
    EXPECT_FALSE(r.payExpensesWhenAuthorized);
    EXPECT_TRUE(r.branches);
    r = DecodeRights(rights("10000", 0, 0, kProfilePayWhenAuthorized), QString(), QString());
    EXPECT_TRUE(r.payExpensesWhenAuthorized);
    EXPECT_FALSE(r.hasTimeManagementRight);
}

namespace
{

// The session is shared by the whole process, so it is reset before and after each test. The frame
// is a member and is therefore built before SetUp() runs. It is never shown, which does not matter
// here because a QAction keeps its own visible and enabled state.
class MenuRights : public ::testing::Test
{
protected:
    void SetUp() override { quorvane::core::ResetSession(); }
    void TearDown() override { quorvane::core::ResetSession(); }

    void apply(const QString& p, const QString& categories = QString(),
               const QString& branchType = QString())
    {
        SessionState& s = Session();
        s.UserPermissions = p;
        s.UserActivityCategories = categories;
        s.BranchContactType = branchType;
        // Reads the values just set and also writes the derived flags, such as
        // HasTimeManagementRight, back into the same session.
        ApplyMenuPermissions(main, s);
    }
    bool visible(const char* name) const
    {
        return main.menuEntry(QLatin1String(name))->isVisible();
    }
    bool enabled(const char* name) const
    {
        return main.menuEntry(QLatin1String(name))->isEnabled();
    }

    MDIForm1 main;
};

} // namespace

TEST_F(MenuRights, BasicProfileHasNoContactEntry)
{
    apply(BasicProfile());
    EXPECT_FALSE(visible("menuFiches"));
    EXPECT_TRUE(visible("menuAdministration"));
    EXPECT_TRUE(visible("menuGesTemps"));
    EXPECT_FALSE(visible("menuActivites"));
    EXPECT_FALSE(visible("menuExportPayroll"));
    // Two small departures from the basic profile bring the contact entry back: a first flag of 0,
    // or one contact right at position 20. Only the plain basic profile hides it.
    for (const QString& other :
         {rights("01000"), WithRightsChar(BasicProfile(), 20, kContactView)}) {
        apply(other);
        EXPECT_TRUE(visible("menuFiches"));
    }
}

TEST_F(MenuRights, TimeManagementTakesThePlaceOfTheTimeSheetEntry)
{
    apply(rights("01010"));
    EXPECT_TRUE(Session().HasTimeManagementRight);
    for (const char* e : {"menuActivites", "menuLine3", "menuDeleger", "menuSetRole"})
        EXPECT_TRUE(visible(e)) << e;
    EXPECT_FALSE(visible("menuGesTemps"));
    // Applied to the same frame, so the entries shown for time management must be hidden again and
    // not just left alone. Without the flags at positions 2 and 4 neither form of the time entry
    // remains.
    apply(rights("01000"));
    EXPECT_FALSE(Session().HasTimeManagementRight);
    EXPECT_TRUE(visible("menuGesTemps"));
    for (const char* e : {"menuActivites", "menuLine3", "menuDeleger", "menuSetRole"})
        EXPECT_FALSE(visible(e)) << e;
    apply(rights("00000"));
    EXPECT_FALSE(visible("menuGesTemps"));
}

TEST_F(MenuRights, ActivitiesNeedTheFlagAndSomeCategory)
{
    apply(rights("00100"));
    EXPECT_TRUE(visible("menuRegroupements"));
    // The flag is still set here, and the category marker alone takes the entry away.
    apply(rights("00100"), QStringLiteral("_NONE_"));
    EXPECT_FALSE(visible("menuRegroupements"));
    apply(rights("00000"));
    EXPECT_FALSE(visible("menuRegroupements"));
}

TEST_F(MenuRights, UserAdministrationAndPayrollExport)
{
    apply(rights("00001"));
    EXPECT_TRUE(visible("menuAdminUsagers"));
    EXPECT_TRUE(visible("menuGroupings"));
    EXPECT_TRUE(visible("menuExportPayroll"));
    apply(rights("10000"));
    EXPECT_FALSE(visible("menuAdminUsagers"));
    EXPECT_FALSE(visible("menuGroupings"));
    EXPECT_FALSE(visible("menuExportPayroll"));
}

TEST_F(MenuRights, ProcurementEntries)
{
    struct Case {
        int mask;
        bool paymentRequests, shipping, po, inventory, separator;
    };
    const Case cases[] = {
        {kProcurementChangeItems, false, false, false, true, false},
        {kProcurementAddItems, false, false, false, true, false},
        {kProcurementPurchaseOrders, false, false, true, true, true},
        {kProcurementReceiving, false, true, false, false, true},
        {kProcurementPaymentRequests, true, false, false, false, true},
        {0, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // The accounting mask is never 0 here, since a blank there hides the accounting menu. The
        // separator follows HasProcurementRight: rights over items alone show the inventory but
        // count for neither.
        apply(rights("00000", kAccountingGLAccounts, c.mask));
        EXPECT_EQ(visible("menuPaymentRequests"), c.paymentRequests) << c.mask;
        EXPECT_EQ(visible("menuShipping"), c.shipping) << c.mask;
        EXPECT_EQ(visible("menuPO"), c.po) << c.mask;
        EXPECT_EQ(visible("menuInventory"), c.inventory) << c.mask;
        EXPECT_EQ(visible("menuLine1"), c.separator) << c.mask;
        EXPECT_EQ(Session().HasProcurementRight, c.separator) << c.mask;
    }
}

TEST_F(MenuRights, AccountingEntriesAreEnabledOneByOne)
{
    // One accounting right shows all four entries but enables just its own, so visibility and
    // enabling are checked apart.
    apply(rights("00000", kAccountingInvoices));
    EXPECT_TRUE(visible("menuAccounting"));
    EXPECT_TRUE(Session().HasAccountingRight);
    for (const char* e : {"menuCheques", "menuFactures", "menuGLaccounts", "menuEcritures"})
        EXPECT_TRUE(visible(e)) << e;
    EXPECT_TRUE(enabled("menuFactures"));
    EXPECT_FALSE(enabled("menuCheques"));
    EXPECT_FALSE(enabled("menuGLaccounts"));
    EXPECT_FALSE(enabled("menuEcritures"));

    // A blank accounting character hides the menu whatever the procurement rights.
    apply(rights("00000", 0, kProcurementPurchaseOrders | kProcurementPaymentRequests));
    EXPECT_FALSE(visible("menuAccounting"));
    EXPECT_FALSE(Session().HasAccountingRight);
    EXPECT_TRUE(visible("menuPO"));
}

TEST_F(MenuRights, BranchEntryNeedsTheRightAndABranchType)
{
    // The profile bit sets CanViewAllBranches by itself, but the entry and its separator also wait
    // for a branch contact type.
    apply(rights("00000", 0, 0, kProfileAllBranches));
    EXPECT_TRUE(Session().CanViewAllBranches);
    EXPECT_FALSE(visible("menuSuccursale"));
    EXPECT_FALSE(visible("menuLine2"));
    apply(rights("00000", 0, 0, kProfileAllBranches), QString(), QStringLiteral("Succursales"));
    EXPECT_TRUE(visible("menuSuccursale"));
    EXPECT_TRUE(visible("menuLine2"));
}

TEST_F(MenuRights, SameValuesGiveTheSameMenuAndOtherEntriesAreLeftAlone)
{
    // Both entries are set by hand to states that the rights must leave as they are, one shown and
    // one hidden.
    main.menuEntry(QStringLiteral("menuMsec"))->setVisible(true);
    main.menuEntry(QStringLiteral("menuCedule"))->setVisible(false);
    const QString p = rights("01111", 15, 31, 15);
    apply(p, QString(), QStringLiteral("B"));
    QList<bool> first;
    for (QAction* a : main.findChildren<QAction*>())
        first.append(a->isVisible() && a->isEnabled());
    // Works on the menu the first call left behind, so a result that depended on the earlier state
    // would make the lists differ.
    apply(p, QString(), QStringLiteral("B"));
    QList<bool> second;
    for (QAction* a : main.findChildren<QAction*>())
        second.append(a->isVisible() && a->isEnabled());
    EXPECT_EQ(first, second);
    EXPECT_TRUE(visible("menuMsec"));
    EXPECT_FALSE(visible("menuCedule"));
    EXPECT_TRUE(visible("menuLogin"));
}
