// The benchmark again in a second process, with the C library's `rep movsb` turned off.
//
// Which way memcpy copies is fixed when a process starts (GLIBC_TUNABLES is read by the
// loader), so the other strategy needs a process of its own: the benchmark starts itself
// again with glibc.cpu.x86_rep_movsb_threshold set past any copy, and the second process hands
// its medians back through a pipe, so that both tables can be printed together.
#pragma once

#include <map>
#include <string>

namespace dovra::bench {

// True in the second process.
bool IsSecondRun();

// Whether this run already copies without rep movsb, or was told its strategy: then there is
// no second run to make.
bool StrategyFixedByCaller();

// Starts this program again with `argv` and rep movsb turned off, its own report going to
// stdout when `console` and to stderr otherwise, and waits for it. Its medians, by benchmark
// name; empty when it could not run or failed.
std::map<std::string, double> RunWithoutRepMovsb(char** argv, bool console, std::string* label);

// In the second process: hands the medians and this run's copy strategy back to the first.
void SendMedians(const std::map<std::string, double>& medians, const std::string& label);

}  // namespace dovra::bench
