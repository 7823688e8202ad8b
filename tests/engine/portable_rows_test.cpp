// The engine's tests run twice under CTest: once with the fastest row converters this
// processor has, once (engine.portable.*, with DOVRA_PORTABLE_ROWS set) with the portable
// ones forced, so both paths must draw every picture bit for bit alike.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/dib_rows.h"

namespace dovra::test {
namespace {

class PortableRows : public ::testing::Environment {
 public:
  void SetUp() override { dovra::engine::dib::UsePortableRows(std::getenv("DOVRA_PORTABLE_ROWS")); }
  void TearDown() override { dovra::engine::dib::UsePortableRows(false); }
};

[[maybe_unused]] const auto* const kPortableRows =
    ::testing::AddGlobalTestEnvironment(new PortableRows);

}  // namespace
}  // namespace dovra::test
