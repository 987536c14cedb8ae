// Reading a whole file: in parts at once, as large travels are read, and in one go, the
// bytes come out the same and complete, whatever the parts' boundaries.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <QTemporaryDir>

#include "model/read_buffer.h"
#include "res/text/messages.h"

namespace {

TEST(ReadWholeFile, InPartsGivesEveryByteInOrder) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("large.trv").toStdString();
    // Past two parts, and not a whole number of them: the last part is short.
    std::string bytes((std::size_t{9} << 20) + 12345, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + (i * 7 + i / 4096) % 26);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    for (const std::size_t helpers : {0, 1, 3}) {
        CBuffer read;
        std::size_t size = 0;
        CDocMessage error;
        ASSERT_TRUE(ReadWholeFile(path, read, size, error, UINT64_MAX, helpers)) << FormatMessage(error);
        ASSERT_EQ(size, bytes.size()) << helpers;
        EXPECT_EQ(std::string_view(read.get(), size), bytes) << helpers;
    }
}

}  // namespace
