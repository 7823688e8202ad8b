// What the figures were taken on, printed above each table: the processor, how the C library
// copies memory in this run, and which row converters PaintPage used.
//
// The same build runs at very different speeds depending on these. The C library copies with
// `rep movsb` from about 2 KB up on processors that announce fast string copies, and some
// processors run it many times slower than a vector loop; GLIBC_TUNABLES turns that off, or
// hides AVX-512 from the C library to stand in for a processor without it.
#pragma once

#include <string>

#include "engine/dib_rows.h"

namespace dovra::bench {

// "AMD EPYC; AVX2, AVX-512 (F BW VL VBMI), fast short rep movsb", from /proc/cpuinfo, plus what
// GLIBC_TUNABLES hides from the C library.
std::string ProcessorLabel();

// How this bench was compiled, "Built: RelWithDebInfo (-O2 -g -DNDEBUG), GCC 12.2.0": the
// figures hold for code built so, and the packages are built with -O2.
std::string BuildLabel();

// How memcpy copies in this process, as the C library's loader reports it: "rep movsb from
// 2112 bytes to 1048576", or "no rep movsb"; with the GLIBC_TUNABLES setting that made it so.
std::string CopyStrategyLabel();

// The row converters PaintPage runs: the fastest this processor has, unless
// DOVRA_ROW_CONVERTERS holds them to "portable" or "scalar".
engine::dib::RowConverters PaintConverters();
std::string PaintConvertersLabel();

}  // namespace dovra::bench
