// Reading a whole file: in parts at once, as travels from half a megabyte are read, and in
// one go, the bytes come out the same and complete, whatever the parts' boundaries.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <QTemporaryDir>

#include "model/read_buffer.h"
#include "res/text/messages.h"

namespace {

TEST(ReadWholeFile, InPartsGivesEveryByteInOrder) {
    QTemporaryDir folder;
    // Past two parts of whole huge pages, and not a whole number of them: the last part is
    // short; the smallest file read in parts; one shared among the threads, with a short
    // last part.
    for (const std::size_t length : {(std::size_t{9} << 20) + 12345, std::size_t{512} << 10, (std::size_t{1} << 20) + 7}) {
        const std::string path = folder.filePath(QString::number(length) + ".trv").toStdString();
        std::string bytes(length, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + (i * 7 + i / 4096) % 26);
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        for (const std::size_t helpers : {0, 1, 3, 14}) {
            CBuffer read;
            std::size_t size = 0;
            CDocMessage error;
            ASSERT_TRUE(ReadWholeFile(path, read, size, error, UINT64_MAX, helpers)) << FormatMessage(error);
            ASSERT_EQ(size, bytes.size()) << length << " " << helpers;
            EXPECT_EQ(std::string_view(read.get(), size), bytes) << length << " " << helpers;
        }
    }
}

}  // namespace
