#include "core/values/machine_identification.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <limits>

using namespace quorvane::core;

TEST(MachineIdentification, HexByteHasTwoUpperCaseDigits)
{
    EXPECT_EQ(HexByte(0), "00");
    EXPECT_EQ(HexByte(10), "0A");
    EXPECT_EQ(HexByte(16), "10");
    EXPECT_EQ(HexByte(255), "FF");
}

TEST(MachineIdentification, MachineIdFoldsToSignedSerial)
{
    struct Case {
        const char* content;
        qint32 serial;
    };
    const Case cases[] = {
        {"0000000100000002000000040000000a\n", 0x0000000d},
        {"0000000100000002000000040000000A", 0x0000000d},
        // A fold of 2^31 or more reads as a negative number.
        {"80000000000000000000000000000000", std::numeric_limits<qint32>::min()},
        {"ffffffff000000000000000000000000", -1},
        {"", 0},
        {"0000000100000002000000040000000", 0},
        {"0000000100000002000000040000000g", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoldMachineId(QByteArray(c.content)), c.serial) << c.content;
}

TEST(MachineIdentification, ComputerNameIsShortUpperCaseAndAtMostFifteen)
{
    EXPECT_EQ(ShortComputerName("build-host.example.org"), "BUILD-HOST");
    EXPECT_EQ(ShortComputerName("fifteen-chars-x"), "FIFTEEN-CHARS-X");
    EXPECT_EQ(ShortComputerName("a-much-longer-host-name"), "A-MUCH-LONGER-H");
    EXPECT_EQ(ShortComputerName(""), "");
}

TEST(MachineIdentification, FirstAdapterSkipsLoopbackAndAddresslessAdapters)
{
    struct Case {
        QList<AdapterInfo> adapters;
        QString expected;
    };
    const Case cases[] = {
        {{{true, "00:00:00:00:00:00"}, {false, "52:54:00:ab:0c:01"}, {false, "02:42:AC:11:00:02"}},
         "525400AB0C01"},
        {{}, "000000000000"},
        {{{true, "00:00:00:00:00:00"}}, "000000000000"},
        // A tunnel has no address, a zeroed one is not an adapter's, neither is a 4-byte one.
        {{{false, ""},
          {false, "00:00:00:00:00:00"},
          {false, "0A:00:00:01"},
          {false, "AA:BB:CC:DD:EE:FF"}},
         "AABBCCDDEEFF"},
        {{{false, "garbage"}}, "000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstAdapterAddress(c.adapters), c.expected);
}

TEST(MachineIdentification, SessionMachineIdComposition)
{
    struct Case {
        MachineFacts facts;
        QString machineId;
        QString label;
    };
    const QString user40 = QString(40, QLatin1Char('u'));
    const Case cases[] = {
        {{123456, "jdoe", "POSTE-07", "525400AB0C01"},
         "[jdoe\\POSTE-07] 525400AB0C01 /123456",
         "POSTE-07 123456"},
        // Serial 0xC0000000 of the volume is negative.
        {{static_cast<qint32>(0xC0000000u), "jdoe", "POSTE-07", "525400AB0C01"},
         "[jdoe\\POSTE-07] 525400AB0C01 /-1073741824",
         "POSTE-07 -1073741824"},
        // A 40-character user name leaves eight characters of the computer name.
        {{42, user40, "ACCOUNTING-DESK", "525400AB0C01"},
         "[" + user40 + "\\ACCOUNTI",
         "ACCOUNTING-DESK 42"},
        // Every source failed.
        {{0, "N/A", "", "000000000000"}, "[N/A\\] 000000000000 /0", " 0"},
    };
    for (const Case& c : cases) {
        const MachineDescription d = ComposeMachineDescription(c.facts);
        EXPECT_EQ(d.SessionMachineID, c.machineId);
        EXPECT_LE(d.SessionMachineID.size(), 50);
        EXPECT_EQ(d.LoginMachineLabel, c.label);
        EXPECT_EQ(d.MachineNumber, c.facts.volumeSerial);
    }
    EXPECT_EQ(ComposeMachineDescription({42, user40, "ACCOUNTING-DESK", "525400AB0C01"})
                  .SessionMachineID.size(),
              50);
}

TEST(MachineIdentification, ThisComputerGivesWellFormedValues)
{
    QFile id("/etc/machine-id");
    if (id.open(QIODevice::ReadOnly)) {
        EXPECT_EQ(GetVolumeSerial("C"), FoldMachineId(id.readAll()));
    }

    const QString name = LocalComputerName();
    EXPECT_LE(name.size(), 15);
    EXPECT_EQ(name, name.toUpper());
    EXPECT_FALSE(name.contains('.'));

    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{12}$").match(GetMacAddress()).hasMatch());
    EXPECT_FALSE(WindowsUserName().isEmpty());

    const MachineDescription d = DescribeMachine(name);
    EXPECT_TRUE(d.SessionMachineID.startsWith("[" + WindowsUserName() + "\\"));
    EXPECT_EQ(d.LoginMachineLabel, name + " " + QString::number(d.MachineNumber));
}
