// A travel full of photographs: 500 pictures showing 50 distinct 12-megapixel JPEGs, on
// sheets of 50 pictures, against the same travel with the pictures' file names blanked.
// Prints the time to the first repaint of a 1920x1080 view, the time until its pictures
// are decoded, the peak memory, and the repaints while scrolling across a sheet.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

#include "bench/bench_app.h"
#include "framework/frames.h"
#include "image/image_cache.h"
#include "model/itinerix_doc.h"
#include "model/model_access.h"
#include "ui/map/itinerix_view.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFiles = 50;
constexpr int kPictures = 500;
constexpr int kPerSheet = 50;

double MsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

long PeakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Gradients with a few shapes: as costly to decode as a photograph of the same size.
void WritePhotos(const QDir& folder) {
    for (int i = 0; i < kFiles; ++i) {
        const QString path = folder.filePath(QStringLiteral("photo%1.jpg").arg(i));
        if (QFileInfo::exists(path)) continue;
        QImage image(4000, 3000, QImage::Format_RGB32);
        QPainter dc(&image);
        QLinearGradient sky(0, 0, 4000, 3000);
        sky.setColorAt(0, QColor::fromHsv(i * 7 % 360, 120, 230));
        sky.setColorAt(1, QColor::fromHsv((i * 7 + 120) % 360, 200, 90));
        dc.fillRect(image.rect(), sky);
        for (int k = 0; k < 40; ++k) dc.fillRect(QRect(k * 97 % 3800, k * 61 % 2800, 200, 150), QColor::fromHsv(k * 9, 255, 200));
        dc.end();
        image.save(path, "JPG", 85);
    }
}

// The travel's text: sheets of kPerSheet pictures of 160 x 120 in rows of ten.
std::string TravelText(bool withFiles) {
    CItinerixDoc doc(nullptr, nullptr);
    for (int s = 0; s < kPictures / kPerSheet; ++s) {
        auto sheet = std::make_unique<CMapSheet>(&doc, 0, s + 1);
        CModelAccess::Rect(*sheet) = {0, 0, 2000, 1000};
        for (int i = 0; i < kPerSheet; ++i) {
            auto picture = std::make_unique<CPicture>(s * kPerSheet + i + 1);
            const int x = i % 10 * 190 + 10, y = i / 10 * 190 + 10;
            CModelAccess::Rect(*picture) = {x, y, x + 160, y + 120};
            if (withFiles) CModelAccess::FileUrl(*picture) = QStringLiteral("photo%1.jpg").arg((s * kPerSheet + i) % kFiles).toStdString();
            CModelAccess::Pictures(*sheet).push_back(std::move(picture));
        }
        doc.AppendSheet(std::move(sheet));
    }
    return doc.BuildFileText();
}

struct CRun {
    double firstPaintMs = 0;
    double decodedMs = 0;
    double scrollRepaintMs = 0;  // the slowest while scrolling, after decoding
};

CRun OpenAndShow(const QString& path) {
    CRun run;
    const auto start = Clock::now();
    CItinerixDoc doc(nullptr, nullptr);
    if (!doc.OnOpenDocument(path.toStdString())) std::abort();
    CMDIChildWnd frame;
    auto* view = new CItinerixView();
    view->SetDocument(&doc);
    frame.SetView(view);
    frame.resize(1920, 1080);
    frame.InitialUpdateFrame();
    view->viewport()->grab();
    run.firstPaintMs = MsSince(start);
    CImageCache::Instance().WaitForDecodes();
    view->viewport()->grab();
    run.decodedMs = MsSince(start);
    for (int step = 0; step <= 10; ++step) {
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum() * step / 10);
        CImageCache::Instance().WaitForDecodes();
        const auto repaint = Clock::now();
        view->viewport()->grab();
        run.scrollRepaintMs = std::max(run.scrollRepaintMs, MsSince(repaint));
    }
    return run;
}

}  // namespace

int main() {
    BenchApp();
    QTemporaryDir folder;
    const QDir dir(folder.path());
    std::printf("writing %d photographs of 4000x3000 ...\n", kFiles);
    std::fflush(stdout);
    WritePhotos(dir);
    for (const bool withFiles : {false, true}) {
        std::ofstream(dir.filePath(withFiles ? "photos.trv" : "blank.trv").toStdString(), std::ios::binary)
            << TravelText(withFiles);
    }
    const CRun blank = OpenAndShow(dir.filePath("blank.trv"));
    CImageCache::Instance().Clear();
    const CRun photos = OpenAndShow(dir.filePath("photos.trv"));
    std::printf("%-26s %14s %14s %20s\n", "travel", "first paint", "all decoded", "slowest scroll paint");
    std::printf("%-26s %11.1f ms %11.1f ms %17.1f ms\n", "file names blanked", blank.firstPaintMs, blank.decodedMs,
                blank.scrollRepaintMs);
    std::printf("%-26s %11.1f ms %11.1f ms %17.1f ms\n", "500 pictures of 50 photos", photos.firstPaintMs,
                photos.decodedMs, photos.scrollRepaintMs);
    std::printf("first paint %.2fx, scrolling %.2fx the blanked travel; peak memory %ld MB; decoded images %lld MB\n",
                photos.firstPaintMs / blank.firstPaintMs, photos.scrollRepaintMs / blank.scrollRepaintMs, PeakMb(),
                static_cast<long long>(CImageCache::Instance().UsedBytes() >> 20));
    return 0;
}
