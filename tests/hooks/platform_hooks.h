// Hooks for the tests and the fuzzers: counts of live objects and failure injection. The
// player carries none of them (platform_hooks.cpp says how they reach the platform).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace dovra::testing {

// Global memory blocks allocated and not yet freed.
int LiveGlobalBlocks();
// GDI objects (palettes, brushes) created and not yet deleted; stock objects are not counted.
int LiveGdiObjects();

// Makes every GlobalAlloc fail after `n` more successful ones; -1 makes none fail.
void FailGlobalAllocAfter(int n);

// Calls `observer` with the count asked for at every _lread; an empty one stops it.
void SetReadObserver(std::function<void(unsigned)> observer);

// Texts of the message boxes that are up now, oldest first.
std::vector<std::string> OpenMessageBoxTexts();

}  // namespace dovra::testing
