// make-travel MB SHAPE FILE: writes the benchmarks' generated travel of about MB megabytes,
// SHAPE "many" (sheets of about three thousand objects) or "one" (a single sheet), for
// timing whole processes: `itinerix-tool check FILE` against `pugi-parse FILE`.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "bench/travel_generator.h"

int main(int argc, char* argv[]) {
    const std::string_view shape = argc == 4 ? argv[2] : "";
    const long megabytes = argc == 4 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (megabytes <= 0 || (shape != "many" && shape != "one")) {
        std::fputs("usage: make-travel MB many|one FILE\n", stderr);
        return 2;
    }
    const std::string text = MakeTravelText(static_cast<std::size_t>(megabytes) << 20,
                                            shape == "one" ? TravelShape::kOneSheet : TravelShape::kManySheets);
    std::ofstream out(argv[3], std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return out ? 0 : 1;
}
