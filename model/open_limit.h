#pragma once

#include <cstdint>

// How large a file opening reads: a file past it is refused before it is read, so that a
// huge file chosen by mistake (a disk image, a video) neither fills the memory nor stalls.
inline constexpr std::uint64_t kDefaultOpenSizeLimit = std::uint64_t{1} << 30;

// The limit from the program's settings ("Open/limit MB", in megabytes, fractions
// allowed), or the default when it is not set or is not a positive number.
std::uint64_t OpenSizeLimitSetting();
