// Hooks for the tests: counts of live objects and failure injection. Nothing a user sees.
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

// Makes the drawing engine use its portable row converters even where the processor has
// faster ones; false goes back to the fastest the processor runs.
void ForcePortableRows(bool forced);

// Texts of the message boxes that are up now, oldest first.
std::vector<std::string> OpenMessageBoxTexts();

}  // namespace dovra::testing
