// How much of the process is in memory right now, for checks that it does not grow.
#pragma once

#include <cstdint>

namespace veltrane::ui::testing {

// Resident set size in bytes, from /proc/self/statm; 0 where it cannot be read.
std::int64_t ResidentBytes();

// Hands the allocator's free pages back to the system (glibc's malloc_trim),
// so that what stays resident is what the process holds, not what the
// allocator happens to keep for reuse after large texts came and went.
void ReturnFreeMemoryToSystem();

}  // namespace veltrane::ui::testing
