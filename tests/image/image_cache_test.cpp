// Pictures decode only what is shown: opening reads headers, drawing decodes at the drawn
// size, one file is decoded once for all its pictures, and the budget lets the least
// recently drawn go.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "image/image.h"
#include "image/image_cache.h"
#include "tests/support/qt_app.h"

namespace {

class ImageCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp<QGuiApplication>();
        CImageCache::Instance().Clear();
        CImageCache::Instance().SetBudget(CImageCache::kDefaultBudget);
    }
    void TearDown() override {
        CImageCache::Instance().Clear();
        CImageCache::Instance().SetBudget(CImageCache::kDefaultBudget);
    }

    // A photograph-like file of the given size, of one colour.
    QString Photo(const char* name, QSize size, QColor colour) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(image.save(path, "JPG"));
        return path;
    }
    // Draws the image into a target of the given size, as a page or an export does.
    static QImage DrawnInto(const CImage& image, QSize target) {
        QImage page(target, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter dc(&page);
        image.DrawStretched(dc, 0, 0, target.width(), target.height(), 0, 0, image.GetWidth(), image.GetHeight());
        return page;
    }

    QTemporaryDir m_dir;
};

TEST_F(ImageCacheTest, LoadingReadsTheSizeAndDecodesNothing) {
    CImage image;
    ASSERT_EQ(image.Load(Photo("big.jpg", {1600, 1200}, Qt::red).toStdString()), 0u);
    EXPECT_EQ(image.GetWidth(), 1600);
    EXPECT_EQ(image.GetHeight(), 1200);
    EXPECT_EQ(CImageCache::Instance().UsedBytes(), 0);
}

TEST_F(ImageCacheTest, DrawingDecodesAtTheDrawnSizeOnceForEveryPictureOfTheFile) {
    const QString path = Photo("big.jpg", {1600, 1200}, Qt::red);
    CImage first, second;
    ASSERT_EQ(first.Load(path.toStdString()), 0u);
    ASSERT_EQ(second.Load(path.toStdString()), 0u);

    const QImage page = DrawnInto(first, {200, 150});
    EXPECT_NEAR(page.pixelColor(100, 75).red(), 255, 8);
    const QImage decoded = CImageCache::Instance().Find(path, {1600, 1200}, {200, 150});
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.size(), QSize(200, 150)) << "an eighth of the file, the size drawn";
    const std::int64_t once = CImageCache::Instance().UsedBytes();
    EXPECT_EQ(once, decoded.sizeInBytes());

    DrawnInto(second, {200, 150});
    EXPECT_EQ(CImageCache::Instance().UsedBytes(), once) << "the second picture of the file decodes nothing";
    // Drawn larger, the file is decoded again at the larger size, in place of the smaller.
    DrawnInto(second, {900, 700});
    EXPECT_EQ(CImageCache::Instance().Find(path, {1600, 1200}, {900, 700}).size(), QSize(1000, 750));
}

TEST_F(ImageCacheTest, TheScreensRequestsDecodeInTheBackgroundAndTellTheListeners) {
    const QString path = Photo("big.jpg", {800, 600}, Qt::blue);
    CImageCache& cache = CImageCache::Instance();
    int told = 0;
    const int listener = cache.AddListener([&told] { ++told; });
    cache.Request(path, {800, 600}, {100, 75});
    cache.Request(path, {800, 600}, {100, 75});  // already under way
    cache.WaitForDecodes();
    cache.RemoveListener(listener);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(cache.Find(path, {800, 600}, {100, 75}).size(), QSize(100, 75));
}

// The screen copies pixels: an image kept larger than it is drawn comes at the drawn size,
// made in the background with the decoding or once on the first draw at a new size, kept
// for a few sizes at once and counted against the budget.
TEST_F(ImageCacheTest, TheScreenGetsTheImageAtTheDrawnSizeMadeOnce) {
    const QString path = Photo("big.jpg", {800, 600}, Qt::blue);
    CImageCache& cache = CImageCache::Instance();
    cache.Request(path, {800, 600}, {160, 120});
    cache.WaitForDecodes();
    const QImage kept = cache.Find(path, {800, 600}, {160, 120});
    EXPECT_EQ(kept.size(), QSize(200, 150));  // with room for a slightly larger drawing
    const std::int64_t withCopy = cache.UsedBytes();
    EXPECT_EQ(withCopy, std::int64_t{200} * 150 * 4 + std::int64_t{160} * 120 * 4);
    const QImage exact = cache.FindExact(path, {800, 600}, {160, 120});
    EXPECT_EQ(exact.size(), QSize(160, 120));
    EXPECT_EQ(cache.UsedBytes(), withCopy) << "made with the decoding, not again";
    EXPECT_EQ(cache.FindExact(path, {800, 600}, {160, 120}).cacheKey(), exact.cacheKey());

    // Four other sizes: the first copy goes, the kept image stays; a larger size takes it.
    for (int width : {150, 140, 130, 120}) {
        ASSERT_EQ(cache.FindExact(path, {800, 600}, {width, width * 3 / 4}).size(), QSize(width, width * 3 / 4));
    }
    EXPECT_EQ(cache.UsedBytes(), std::int64_t{200} * 150 * 4 + std::int64_t{4} * (150 * 112 + 140 * 105 + 130 * 97 + 120 * 90));
    EXPECT_EQ(cache.FindExact(path, {800, 600}, {200, 150}).cacheKey(), cache.Find(path, {800, 600}, {200, 150}).cacheKey());
    EXPECT_NEAR(cache.FindExact(path, {800, 600}, {150, 112}).pixelColor(75, 56).blue(), 255, 8);
}

TEST_F(ImageCacheTest, TheBudgetLetsTheLeastRecentlyDrawnGo) {
    CImageCache& cache = CImageCache::Instance();
    CImage a, b, c;
    ASSERT_EQ(a.Load(Photo("a.jpg", {400, 300}, Qt::red).toStdString()), 0u);
    ASSERT_EQ(b.Load(Photo("b.jpg", {400, 300}, Qt::green).toStdString()), 0u);
    ASSERT_EQ(c.Load(Photo("c.jpg", {400, 300}, Qt::blue).toStdString()), 0u);
    const std::int64_t one = std::int64_t{400} * 300 * 4;
    cache.SetBudget(one * 2);
    DrawnInto(a, {400, 300});
    DrawnInto(b, {400, 300});
    DrawnInto(a, {400, 300});  // a is drawn again, so b is now the oldest
    DrawnInto(c, {400, 300});
    EXPECT_LE(cache.UsedBytes(), one * 2);
    EXPECT_FALSE(cache.Find(m_dir.filePath("a.jpg"), {400, 300}, {400, 300}).isNull());
    EXPECT_TRUE(cache.Find(m_dir.filePath("b.jpg"), {400, 300}, {400, 300}).isNull());
    EXPECT_FALSE(cache.Find(m_dir.filePath("c.jpg"), {400, 300}, {400, 300}).isNull());
    // What went is decoded again when it is drawn again.
    EXPECT_NEAR(DrawnInto(b, {40, 30}).pixelColor(20, 15).green(), 255, 8);
}

}  // namespace
