/*
 * Tests how images are found, loaded and drawn, and the filter text that lists the readable
 * formats. The fixture writes one tiny picture into a temporary folder, and the tests add or
 * replace files beside it. CFolderListings answers whether a file exists and CImageHeaders loads
 * images; both keep what they first saw, so tests change the disk midway and compare an old object
 * with a new one. Bare names depend on the process's current directory, which a guard switches and
 * puts back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTemporaryDir>

#include "image/file_lookup.h"
#include "image/image.h"
#include "image/image_headers.h"
#include "tests/support/fifo_guard.h"

namespace {

// Each test gets a folder of its own, removed with the fixture, so files changed by one test
// cannot reach the next.
class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body.
        ASSERT_TRUE(m_dir.isValid());
        // Four different colours make a flipped or swapped axis visible, and PNG keeps them exact
        // for the comparisons after drawing.
        QImage source(2, 2, QImage::Format_RGB32);
        source.setPixelColor(0, 0, Qt::red);
        source.setPixelColor(1, 0, Qt::green);
        source.setPixelColor(0, 1, Qt::blue);
        source.setPixelColor(1, 1, Qt::yellow);
        ASSERT_TRUE(source.save(m_dir.filePath("quad.png"), "PNG"));
    }

    std::string PathOf(const char* name) const { return m_dir.filePath(name).toStdString(); }

    QTemporaryDir m_dir;
};

// Changes the process's current directory for the lifetime of the guard.
class CurrentDirGuard {
public:
    // The initializer saves the old directory before the body changes it.
    explicit CurrentDirGuard(const QString& dir) : m_old(QDir::currentPath()) { QDir::setCurrent(dir); }
    ~CurrentDirGuard() { QDir::setCurrent(m_old); }

private:
    QString m_old;
};

TEST_F(ImageTest, LoadGivesTheImageAtItsOwnSize) {
    CImage image;
    EXPECT_FALSE(image.HasImage());
    EXPECT_EQ(image.Load(PathOf("quad.png")), 0u);
    ASSERT_TRUE(image.HasImage());
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_EQ(image.GetHeight(), 2);
    image.Release();
    EXPECT_FALSE(image.HasImage());
    // The size drops to 0 on release and does not keep the old value.
    EXPECT_EQ(image.GetWidth(), 0);
}

TEST_F(ImageTest, EveryFailureIsTheGenericCode) {
    QFile text(m_dir.filePath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not an image");
    text.close();

    // No such file, a file whose contents belie its suffix, and an empty path.
    for (const std::string& path : {PathOf("missing.png"), PathOf("notes.png"), std::string()}) {
        CImage image;
        EXPECT_EQ(image.Load(path), 0x80004005u) << path;
        EXPECT_FALSE(image.HasImage()) << path;
    }
}

TEST_F(ImageTest, OnlyRegularFilesAreReadAndAFifoNeverBlocks) {
    const std::string fifo = PathOf("pipe.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO to read normally waits for a writer, /dev/zero never ends, and a folder has
    // no image data.
    for (const std::string& path : {fifo, std::string("/dev/zero"), m_dir.path().toStdString()}) {
        CImage image;
        // Starts at the success code, so kFail below can only come from Load.
        std::uint32_t result = 0;
        EXPECT_TRUE(test_support::FinishesWithin(std::chrono::seconds(10), fifo, [&] { result = image.Load(path); }))
            << path;
        EXPECT_EQ(result, CImage::kFail) << path;
        EXPECT_FALSE(image.HasImage()) << path;
    }
}

TEST_F(ImageTest, AnImageThatWouldDecodeBeyondTheLimitIsRefused) {
    // A few bytes of header that claim 60000 by 60000 pixels.
    QFile huge(m_dir.filePath("huge.pbm"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // That is 3.6 billion pixels, 450 million bytes even at one bit each, in a file of about 4 KB;
    // the refusal has to come from the claimed size.
    huge.write("P4\n60000 60000\n");
    huge.write(QByteArray(4096, '\0'));
    huge.close();
    QImage small(64, 64, QImage::Format_Mono);
    small.fill(0);
    ASSERT_TRUE(small.save(m_dir.filePath("small.pbm"), "PBM"));

    CImage image;
    EXPECT_EQ(image.Load(PathOf("huge.pbm")), CImage::kFail);
    EXPECT_FALSE(image.HasImage());
    // The same format loads when small, and into the same object, so a refusal leaves the image
    // usable.
    EXPECT_EQ(image.Load(PathOf("small.pbm")), 0u);
    EXPECT_EQ(image.GetWidth(), 64);
}

TEST_F(ImageTest, OnlyTheFileNamedIsLoaded) {
    // "quad.png" lies beside the name; the name itself is not there.
    CImage image;
    // Qt's QImageReader tries known suffixes when a file name does not exist, so "quad" could open
    // quad.png; Load must refuse instead.
    EXPECT_EQ(image.Load(PathOf("quad")), CImage::kFail);
    EXPECT_FALSE(image.HasImage());
}

TEST_F(ImageTest, FolderListingsFindWhatALookFinds) {
    QFile(m_dir.filePath("quad.png")).copy(m_dir.filePath("sub quad.png"));
    const std::vector<std::string> paths = {PathOf("quad.png"), PathOf("sub quad.png"), PathOf("quad"),
                                            PathOf("missing.png"), PathOf("nowhere/quad.png"),
                                            PathOf("quad.png/x"), "quad.png", ""};
    // Matched to paths by index. The false ones are a name without its suffix, a missing file, a
    // missing folder, a file used as a folder, a bare name not in the current directory, and an
    // empty path.
    const std::vector<bool> there = {true, true, false, false, false, false, false, false};
    CFolderListings listings;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::error_code error;
        // The file system itself confirms the expected value first, so the listing is held to what
        // a direct look finds; the error argument keeps this call from throwing on file system
        // errors.
        EXPECT_EQ(std::filesystem::exists(paths[i], error), there[i]) << paths[i];
        EXPECT_EQ(listings.Contains(paths[i]), there[i]) << paths[i];
    }

    CurrentDirGuard here(m_dir.path());
    // Created after the directory change, so nothing listed earlier can answer for the bare name.
    CFolderListings listingsHere;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const bool expected = paths[i] == "quad.png" || there[i];  // now in the current directory
        EXPECT_EQ(listingsHere.Contains(paths[i]), expected) << paths[i];
    }
}

TEST_F(ImageTest, AFileAddedAfterItsFolderWasListedIsSeenByANewLookup) {
    {
        CFolderListings listings;
        EXPECT_FALSE(listings.Contains(PathOf("late.png")));
        ASSERT_TRUE(QFile(m_dir.filePath("quad.png")).copy(m_dir.filePath("late.png")));
        // The first call listed the folder, and this object goes on answering from that listing.
        EXPECT_FALSE(listings.Contains(PathOf("late.png")));
    }
    EXPECT_TRUE(CFolderListings().Contains(PathOf("late.png")));
    CImage image;
    EXPECT_EQ(image.Load(PathOf("late.png")), 0u);
    EXPECT_TRUE(image.HasImage());
}

// One lookup reads a file once, its failure too; what changes on disk meanwhile is seen
// by the next lookup.
TEST_F(ImageTest, ALookupReadsEachFileOnce) {
    const std::string quad = PathOf("quad.png");
    const std::string late = PathOf("late.png");
    CImageHeaders headers;
    CImage first, missing;
    EXPECT_EQ(headers.Load(quad, first), 0u);
    EXPECT_EQ(headers.Load(late, missing), CImage::kFail);
    ASSERT_TRUE(QFile::remove(m_dir.filePath("quad.png")));
    // The pixels are never set because only the size matters: 3 by 5 tells the new file from the
    // old 2 by 2.
    ASSERT_TRUE(QImage(3, 5, QImage::Format_RGB32).save(m_dir.filePath("quad.png"), "PNG"));
    // Creates the file whose absence headers has already recorded.
    ASSERT_TRUE(QFile(m_dir.filePath("quad.png")).copy(m_dir.filePath("late.png")));

    CImage again, stillMissing;
    EXPECT_EQ(headers.Load(quad, again), 0u);
    // Equal to the first result although the file has been replaced on disk.
    EXPECT_EQ(again, first);
    EXPECT_EQ(again.GetWidth(), 2);
    EXPECT_EQ(headers.Load(late, stillMissing), CImage::kFail);
    EXPECT_FALSE(stillMissing.HasImage());

    CImageHeaders next;
    CImage changed, found;
    EXPECT_EQ(next.Load(quad, changed), 0u);
    EXPECT_EQ(changed.GetWidth(), 3);
    EXPECT_EQ(changed.GetHeight(), 5);
    EXPECT_EQ(next.Load(late, found), 0u);
    EXPECT_TRUE(found.HasImage());
}

TEST_F(ImageTest, ABareNameIsLookedUpInTheCurrentDirectory) {
    CImage image;
    // Failing here shows that the success below comes from the directory change alone.
    EXPECT_EQ(image.Load("quad.png"), CImage::kFail);
    // Goes out of scope before the fixture does, so the process has left the folder when it is
    // deleted.
    CurrentDirGuard here(m_dir.path());
    EXPECT_EQ(image.Load("quad.png"), 0u);
    EXPECT_TRUE(image.HasImage());
}

TEST_F(ImageTest, DrawStretchedFillsTheDestination) {
    CImage image;
    ASSERT_EQ(image.Load(PathOf("quad.png")), 0u);
    QImage target(40, 40, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter dc(&target);
        image.DrawStretched(dc, 10, 10, 20, 10, 0, 0, 2, 2);
    }
    // Each source pixel covers 10 by 5 target pixels, x 10 to 29 and y 10 to 19 in all. The
    // corners are sampled because they lie farthest from the seams, where smoothing could mix
    // colours.
    EXPECT_EQ(target.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(29, 10), QColor(Qt::green));
    EXPECT_EQ(target.pixelColor(10, 19), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(29, 19), QColor(Qt::yellow));
    // The first column and row past the rectangle, then the pixel just before its corner, must
    // stay untouched.
    EXPECT_EQ(target.pixelColor(30, 15), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(20, 20), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(9, 9), QColor(Qt::white));
}

TEST(ImageFilter, OneEntryPerReadableFormatButTheExcludedOnes) {
    // Old contents show whether the text is replaced or merely appended to.
    std::string filter = "stale";
    ASSERT_EQ(CImage::BuildFilter(filter), 0);
    ASSERT_GE(filter.size(), 2u);
    EXPECT_EQ(filter.substr(filter.size() - 2), "||");
    EXPECT_NE(filter.find("PNG (*.png)|*.png|"), std::string::npos);
    EXPECT_EQ(filter.find("stale"), std::string::npos);

    // Pairs of "<description> (<pattern>)" and "<pattern>", closed by one empty field.
    QStringList fields = QString::fromStdString(filter).split('|');
    ASSERT_GE(fields.size(), 3);
    // Splitting "a|*.a||" gives a, *.a and two empty fields: the closing one and the end of the
    // text after the last bar.
    EXPECT_TRUE(fields.takeLast().isEmpty());
    EXPECT_TRUE(fields.takeLast().isEmpty());
    // An even count keeps fields[i + 1] in range below.
    ASSERT_EQ(fields.size() % 2, 0);
    for (int i = 0; i < fields.size(); i += 2) {
        const QString& pattern = fields[i + 1];
        EXPECT_TRUE(pattern.startsWith("*.")) << pattern.toStdString();
        EXPECT_TRUE(fields[i].endsWith(" (" + pattern + ")")) << fields[i].toStdString();
        // contains also catches an excluded suffix inside a joint pattern such as "*.bmp;*.ico".
        for (const char* excluded : {"*.ico", "*.emf", "*.wmf"}) EXPECT_FALSE(pattern.contains(excluded));
    }
    // The common formats lead, so that the stored index 2 opens on JPEG.
    const QStringList leading = {"BMP (*.bmp)", "JPEG (*.jpg;*.jpeg)", "GIF (*.gif)", "TIFF (*.tif;*.tiff)",
                                 "PNG (*.png)"};
    // Five leading pairs take ten fields, and the loop reads every second one, up to index 8.
    ASSERT_GE(fields.size(), 10);
    for (int i = 0; i < leading.size(); ++i) EXPECT_EQ(fields[2 * i], leading[i]);
    // The parenthesis limits the match to descriptions, so the bare pattern field of the same pair
    // is not counted.
    EXPECT_EQ(fields.filter("(*.jpg").size(), 1) << "jpg and jpeg share one entry";
}

}  // namespace
