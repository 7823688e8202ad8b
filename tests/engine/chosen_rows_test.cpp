// The engine's tests run three times under CTest: with the fastest row converters this
// processor has, then (engine.portable.* and engine.scalar.*, DOVRA_ROW_CONVERTERS set to
// "portable" or "scalar") with slower ones forced, so every path must draw every picture bit
// for bit alike.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/dib_rows.h"

namespace dovra::test {
namespace {

using engine::dib::RowConverters;

RowConverters FromEnvironment() {
  const char* chosen = std::getenv("DOVRA_ROW_CONVERTERS");
  std::string name = chosen ? chosen : "";
  if (name == "portable") return RowConverters::kPortable;
  if (name == "scalar") return RowConverters::kScalar;
  return RowConverters::kFastest;
}

class ChosenRowConverters : public ::testing::Environment {
 public:
  void SetUp() override { engine::dib::UseRowConverters(FromEnvironment()); }
  void TearDown() override { engine::dib::UseRowConverters(RowConverters::kFastest); }
};

[[maybe_unused]] const auto* const kChosenRowConverters =
    ::testing::AddGlobalTestEnvironment(new ChosenRowConverters);

}  // namespace
}  // namespace dovra::test
