/*
 * Checks how CRefLists fills its five lists of names from a data.ini file, and where it looks for
 * that file. The fixture writes bytes to a temporary file and loads them by path, which covers
 * parsing, encodings and failed reads. The remaining tests go through the search instead: one puts
 * a file beside the running test program, the others build a small bin and share tree for each
 * case.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "model/ref_lists.h"

namespace {

using Strings = std::vector<std::string>;

class RefListsTest : public ::testing::Test {
protected:
    // The name is the same on each call, so a second call in one test replaces the first file. The
    // stream closes as the function returns, so the caller can load the path at once.
    std::string Write(std::string_view bytes) {
        const std::string path = m_dir.filePath("data.ini").toStdString();
        std::ofstream file(path, std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    QTemporaryDir m_dir;
    // Fresh for each test, but kept between loads within one test, which lets a test see what a
    // second load replaces.
    CRefLists m_lists;
};

// Elements of different lists may be mixed. An element without an id is still taken, and the id
// sets no position: the place level with id 3 becomes the first entry.
TEST_F(RefListsTest, EachListTakesItsElementsInFileOrderWhereverTheyStand) {
    const std::string path = Write(
        "<waytype id=\"1\">Шоссе</waytype>\r\n<waytype id=\"2\">Грунтовка</waytype>"
        "<metric id=\"1\">км</metric><waytype>Тропа</waytype>\r\n"
        "<placetype id=\"1\"> Город </placetype><placelevel id=\"3\">Столица</placelevel>"
        "<waylevel id=\"1\">Главная</waylevel><placetype id=\"2\"></placetype>");
    EXPECT_EQ(m_lists.LoadRefListsFrom(path), 0);
    EXPECT_EQ(m_lists.m_wayTypes, (Strings{"Шоссе", "Грунтовка", "Тропа"}));
    EXPECT_EQ(m_lists.m_metrics, Strings{"км"});
    // Spaces around a name are kept, and the element without text still takes an entry of its own.
    EXPECT_EQ(m_lists.m_placeTypes, (Strings{" Город ", "open tag is not closed"}));
    EXPECT_EQ(m_lists.m_placeLevels, Strings{"Столица"});
    EXPECT_EQ(m_lists.m_wayLevels, Strings{"Главная"});
}

// The unquoted id stops the place types there, so the well-formed third one is not taken either.
// The metrics after it are still read and the load still returns 0.
TEST_F(RefListsTest, MalformedElementEndsOnlyItsOwnList) {
    const std::string path = Write(
        "<placetype>Город</placetype><placetype id=1>Село</placetype><placetype>Хутор</placetype>"
        "<metric>км</metric>");
    EXPECT_EQ(m_lists.LoadRefListsFrom(path), 0);
    EXPECT_EQ(m_lists.m_placeTypes, Strings{"Город"});
    EXPECT_EQ(m_lists.m_metrics, Strings{"км"});
}

TEST_F(RefListsTest, Windows1251FilesAreConvertedAndUtf8FilesKept) {
    // "Город" and "км" in Windows-1251.
    EXPECT_EQ(m_lists.LoadRefListsFrom(Write("<placetype>\xC3\xEE\xF0\xEE\xE4</placetype><metric>\xEA\xEC</metric>")), 0);
    EXPECT_EQ(m_lists.m_placeTypes, Strings{"Город"});
    EXPECT_EQ(m_lists.m_metrics, Strings{"км"});
    EXPECT_EQ(m_lists.LoadRefListsFrom(Write("<placetype>Город</placetype>")), 0);
    EXPECT_EQ(m_lists.m_placeTypes, Strings{"Город"});
    EXPECT_TRUE(m_lists.m_metrics.empty()) << "a file that was read replaces every list";
}

TEST_F(RefListsTest, MissingOrEmptyFileLeavesTheListsAlone) {
    m_lists.m_metrics = {"км"};
    // A missing file gives -1 and an empty one 0, yet both leave the earlier metrics in place, so
    // 0 alone does not mean that the lists were replaced.
    EXPECT_EQ(m_lists.LoadRefListsFrom(m_dir.filePath("absent.ini").toStdString()), -1);
    EXPECT_EQ(m_lists.LoadRefListsFrom(Write("")), 0);
    EXPECT_EQ(m_lists.m_metrics, Strings{"км"});
}

TEST(RefLists, LoadedFromBesideTheExecutable) {
    const std::filesystem::path beside = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data.ini";
    // Stops before anything is written, because the test creates and later deletes this very file
    // and would destroy one that was already there.
    ASSERT_FALSE(std::filesystem::exists(beside)) << "the test needs the executable's folder to itself";
    CRefLists absent;
    EXPECT_EQ(absent.LoadRefLists(), -1);
    EXPECT_TRUE(absent.m_metrics.empty());
    {
        // The inner block closes the stream, so the text is on disk before the lists are loaded.
        std::ofstream file(beside, std::ios::binary);
        file << "<metric id=\"1\">верста</metric>";
    }
    CRefLists present;
    const std::int32_t result = present.LoadRefLists();
    // Removed before the results are checked, as a file left behind would trip the assertion at
    // the start of the next run.
    std::filesystem::remove(beside);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(present.m_metrics, Strings{"верста"});
}

struct NearCase {
    const char* name;
    bool beside;
    bool installed;
    Strings metrics;
};
// GoogleTest finds this by argument lookup and prints the case name in place of the raw bytes of
// the struct.
void PrintTo(const NearCase& c, std::ostream* os) { *os << c.name; }

class RefListsNear : public ::testing::TestWithParam<NearCase> {};

// An installed program keeps its data in share/itinerix beside bin; a file beside the
// executable still comes first.
TEST_P(RefListsNear, TakesTheFileBesideTheFolderThenTheInstalledOne) {
    const NearCase& c = GetParam();
    QTemporaryDir root;
    const std::filesystem::path bin = std::filesystem::path(root.path().toStdString()) / "bin";
    const std::filesystem::path share = bin / ".." / "share" / "itinerix";
    // The share path runs through bin/.., which the system can resolve only once bin exists, so
    // bin is created first.
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(share);
    // The unnamed streams close at the end of their statements, before the load below.
    if (c.beside) std::ofstream(bin / "data.ini") << "<metric id=\"1\">верста</metric>";
    if (c.installed) std::ofstream(share / "data.ini") << "<metric id=\"1\">км</metric>";
    CRefLists lists;
    // The condition groups as (beside or installed) ? 0 : -1, so only the case with neither file
    // expects a failure.
    EXPECT_EQ(lists.LoadRefListsNear(bin), c.beside || c.installed ? 0 : -1);
    EXPECT_EQ(lists.m_metrics, c.metrics);
}

// Different metrics in the two files show which one was read. The last argument names each test
// after its case, so those names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(RefLists, RefListsNear,
                         ::testing::Values(NearCase{"Beside", true, false, {"верста"}},
                                           NearCase{"Installed", false, true, {"км"}},
                                           NearCase{"BothBesideFirst", true, true, {"верста"}},
                                           NearCase{"Neither", false, false, {}}),
                         [](const ::testing::TestParamInfo<NearCase>& info) { return std::string(info.param.name); });

}  // namespace
