// The row converters the engine's tests run with: the fastest this processor has, unless
// DOVRA_ROW_CONVERTERS is "portable" or "scalar".
#pragma once

#include "engine/dib_rows.h"

namespace dovra::test {

engine::dib::RowConverters ChosenRowConverters();

}  // namespace dovra::test
