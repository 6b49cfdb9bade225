/*
 * Checks that scrambling twice with the same generated table gives the text back, and that empty
 * input stays empty.
 */
#include "core/request_envelope.h"
#include "core/session_state.h"

#include <gtest/gtest.h>

using namespace quorvane::core;

TEST(Scrambler, SelfInverse)
{
    const ScrambleTable t = ScrambleTable::generate();
    const QByteArray text = QByteArray("Server=HOST;Port=5432;Database=QuorvaneDB").repeated(20);
    EXPECT_EQ(ScrambleText(ScrambleText(text, t), t), text);
    EXPECT_TRUE(ScrambleText(QByteArray(), t).isEmpty());
}
