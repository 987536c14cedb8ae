#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QTemporaryDir>

#include "model/program_data.h"

namespace {

struct FindCase {
    const char* name;
    bool beside;
    bool installed;
    const char* found;  // relative to the root, or empty
};
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class ProgramDataFind : public ::testing::TestWithParam<FindCase> {};

// The sample travel is found as the reference lists are: beside the executable first, then
// in ../share/itinerix, where both an installed program and the build tree keep it.
TEST_P(ProgramDataFind, TakesTheFileBesideTheExecutableThenTheSharedOne) {
    const FindCase& c = GetParam();
    QTemporaryDir root;
    const std::filesystem::path top(root.path().toStdString());
    std::filesystem::create_directories(top / "bin");
    std::filesystem::create_directories(top / "share" / "itinerix");
    if (c.beside) std::ofstream(top / "bin" / "default.trv") << "beside";
    if (c.installed) std::ofstream(top / "share" / "itinerix" / "default.trv") << "installed";
    // A folder of that name is no file.
    std::filesystem::create_directories(top / "bin" / "data.ini");

    const std::filesystem::path expected = *c.found ? top / c.found : std::filesystem::path();
    EXPECT_EQ(FindProgramData(top / "bin", "default.trv"), expected);
    EXPECT_EQ(FindProgramData(top / "bin", "data.ini"), std::filesystem::path());
}

INSTANTIATE_TEST_SUITE_P(ProgramData, ProgramDataFind,
                         ::testing::Values(FindCase{"Beside", true, false, "bin/default.trv"},
                                           FindCase{"Installed", false, true, "share/itinerix/default.trv"},
                                           FindCase{"BothBesideFirst", true, true, "bin/default.trv"},
                                           FindCase{"Neither", false, false, ""}),
                         [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

// Not "../share/itinerix" of the current directory.
TEST(ProgramData, NothingIsFoundWithoutAnExecutableFolder) {
    QTemporaryDir root;
    const std::filesystem::path top(root.path().toStdString());
    std::filesystem::create_directories(top / "share" / "itinerix");
    std::ofstream(top / "share" / "itinerix" / "default.trv") << "installed";
    const std::filesystem::path current = std::filesystem::current_path();
    std::filesystem::current_path(top / "share");
    const std::filesystem::path found = FindProgramData({}, "default.trv");
    std::filesystem::current_path(current);
    EXPECT_EQ(found, std::filesystem::path());
}

}  // namespace
