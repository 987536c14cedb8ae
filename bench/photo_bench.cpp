// A travel full of photographs: 500 pictures showing 50 distinct 12-megapixel JPEGs, on
// sheets of 50 pictures, against the same travel with the pictures' file names blanked.
// Prints the time to the first repaint of a 1920x1080 view, the time until its pictures
// are decoded, the peak memory, and the repaints while scrolling across a sheet.
//
// One opening of each travel warms the process up first (fonts, plug-ins, the file cache);
// then the two take turns, the order swapping every round, each opening with an empty
// image cache as a fresh open has. Medians of the rounds are shown, and their ratios.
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
#include "bench/travel_elements.h"
#include "core/parallel_tasks.h"
#include "framework/frames.h"
#include "image/image_cache.h"
#include "model/itinerix_doc.h"
#include "ui/map/itinerix_view.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFiles = 50;
constexpr int kPictures = 500;
constexpr int kPerSheet = 50;
constexpr int kRounds = 9;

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

// The travel's file: sheets of kPerSheet pictures of 160 x 120 in rows of ten.
std::string TravelText(bool withFiles) {
    using namespace travel_elements;
    std::string sheets;
    std::string pictures;
    for (int s = 0; s < kPictures / kPerSheet; ++s) {
        pictures.clear();
        for (int i = 0; i < kPerSheet; ++i) {
            const int x = i % 10 * 190 + 10, y = i / 10 * 190 + 10;
            const std::string file = "photo" + std::to_string((s * kPerSheet + i) % kFiles) + ".jpg";
            AppendPicture(pictures, {.rect = {x, y, x + 160, y + 120}, .fileUrl = withFiles ? file : ""});
        }
        AppendSheet(sheets, {.id = s + 1, .rect = CRect{0, 0, 2000, 1000}}, pictures);
    }
    return ReadTravel(std::move(sheets))->BuildFileText();
}

struct CRun {
    double firstPaintMs = 0;
    double decodedMs = 0;
    double scrollRepaintMs = 0;  // the median of the steps while scrolling, after decoding
    double slowestScrollMs = 0;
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
    std::vector<double> steps;
    for (int step = 0; step <= 10; ++step) {
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum() * step / 10);
        CImageCache::Instance().WaitForDecodes();
        const auto repaint = Clock::now();
        view->viewport()->grab();
        steps.push_back(MsSince(repaint));
    }
    std::sort(steps.begin(), steps.end());
    run.scrollRepaintMs = steps[steps.size() / 2];
    run.slowestScrollMs = steps.back();
    return run;
}

double Median(const std::vector<CRun>& runs, double CRun::*field) {
    std::vector<double> values;
    for (const CRun& run : runs) values.push_back(run.*field);
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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
    std::vector<CRun> runs[2];  // blanked, photographs
    const QString paths[2] = {dir.filePath("blank.trv"), dir.filePath("photos.trv")};
    for (int round = -1; round < kRounds; ++round) {
        for (const int member : {round & 1, 1 - (round & 1)}) {
            CImageCache::Instance().Clear();
            const CRun run = OpenAndShow(paths[member]);
            if (round >= 0) runs[member].push_back(run);
        }
    }
    std::printf("median of %d alternating rounds after a warm-up; %zu CPUs usable by the process\n", kRounds, UsableCpus());
    std::printf("%-26s %14s %14s %20s %20s\n", "travel", "first paint", "all decoded", "median scroll paint",
                "slowest scroll paint");
    const char* names[2] = {"file names blanked", "500 pictures of 50 photos"};
    double medians[2][4];
    for (int member = 0; member < 2; ++member) {
        const std::vector<CRun>& of = runs[member];
        medians[member][0] = Median(of, &CRun::firstPaintMs);
        medians[member][1] = Median(of, &CRun::decodedMs);
        medians[member][2] = Median(of, &CRun::scrollRepaintMs);
        medians[member][3] = Median(of, &CRun::slowestScrollMs);
        std::printf("%-26s %11.1f ms %11.1f ms %17.2f ms %17.2f ms\n", names[member], medians[member][0],
                    medians[member][1], medians[member][2], medians[member][3]);
    }
    std::printf("against the blanked travel: first paint %.2fx, median scroll paint %.2fx, slowest %.2fx\n",
                medians[1][0] / medians[0][0], medians[1][2] / medians[0][2], medians[1][3] / medians[0][3]);
    std::printf("peak memory %ld MB; decoded images %lld MB\n", PeakMb(),
                static_cast<long long>(CImageCache::Instance().UsedBytes() >> 20));
    return 0;
}
