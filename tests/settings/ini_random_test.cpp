#include <gtest/gtest.h>

#include <random>

#include "settings/ini_checks.h"
#include "settings/ini_fuzz_input.h"

// The parser and writer on many generated files, some well-formed, some garbage: nothing
// crashes, the written value reads back, and nothing but the one entry changes.
TEST(IniRandom, AnyContentSurvivesReadsAndWrites) {
  std::mt19937 random(20261214);
  for (int round = 0; round < 4000; ++round) {
    const werkbank::testing::FuzzInput input = werkbank::testing::GenerateIniInput(random);
    ASSERT_EQ(werkbank::testing::CheckAssign(input.content, input.section, input.key, input.value), "")
        << "round " << round << ": " << input.content.toHex().toStdString();
  }
}
