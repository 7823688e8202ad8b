// The engine's tests run three times under CTest: with the fastest row converters this
// processor has, then (engine.portable.* and engine.scalar.*, DOVRA_ROW_CONVERTERS set to
// "portable" or "scalar") with slower ones forced, so every path must draw every picture bit
// for bit alike.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "chosen_rows.h"

namespace dovra::test {

using engine::dib::RowConverters;

RowConverters ChosenRowConverters() {
  const char* chosen = std::getenv("DOVRA_ROW_CONVERTERS");
  std::string name = chosen ? chosen : "";
  if (name == "portable") return RowConverters::kPortable;
  if (name == "scalar") return RowConverters::kScalar;
  return RowConverters::kFastest;
}

namespace {

class RowConvertersEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { engine::dib::UseRowConverters(ChosenRowConverters()); }
  void TearDown() override { engine::dib::UseRowConverters(RowConverters::kFastest); }
};

[[maybe_unused]] const auto* const kRowConvertersEnvironment =
    ::testing::AddGlobalTestEnvironment(new RowConvertersEnvironment);

}  // namespace
}  // namespace dovra::test
