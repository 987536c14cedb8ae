// PNG export of a sheet at 4 image pixels per sheet pixel: the editor's export against the
// same drawing saved by QImage::save at Qt's default level, as the export used to be. On the
// generated one-sheet travel of 10 MB (4000x3200 pixels) and the bundled sample travel
// (4400x3040). Prints medians of rounds after a warm-up, the two ways taking turns and the
// order swapping every round: the whole export (drawing and file), the encoding of one drawn
// image alone, and the files' sizes.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "bench/bench_app.h"
#include "bench/growth.h"
#include "bench/travel_generator.h"
#include "core/parallel_tasks.h"
#include "image/png_writer.h"
#include "model/itinerix_doc.h"
#include "model/map_sheet.h"
#include "ui/sheet/sheet_export.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kScale = 4;
constexpr int kRounds = 9;

double Timed(const std::function<void()>& run) {
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Medians of the two ways, run in turns after one warm-up of each.
std::pair<double, double> Alternately(const std::function<void()>& qt, const std::function<void()>& ours) {
    std::vector<double> times[2];
    const std::function<void()>* ways[2] = {&qt, &ours};
    for (int round = -1; round < kRounds; ++round) {
        for (const int way : {round & 1, 1 - (round & 1)}) {
            const double ms = Timed(*ways[way]);
            if (round >= 0) times[way].push_back(ms);
        }
    }
    return {Median(times[0]), Median(times[1])};
}

void Measure(const char* name, const std::string& travelPath, const QDir& out) {
    CItinerixDoc doc(nullptr, nullptr);
    if (!doc.OnOpenDocument(travelPath)) std::abort();
    const CMapSheet& sheet = *doc.GetSheets().front();
    const QFont font = QGuiApplication::font();
    const QString qtPath = out.filePath("qt.png"), ourPath = out.filePath("ours.png");

    const auto [qtExport, ourExport] = Alternately(
        [&] {
            if (!RenderSheet(sheet, font, kScale).save(qtPath, "PNG")) std::abort();
        },
        [&] {
            if (!ExportSheet(sheet, font, ExportFormat::Png, kScale, ourPath).empty()) std::abort();
        });

    const QImage drawn = RenderSheet(sheet, font, kScale);
    const auto [qtEncode, ourEncode] = Alternately(
        [&] {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            if (!drawn.save(&buffer, "PNG")) std::abort();
        },
        [&] {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            if (!WritePng(drawn, buffer)) std::abort();
        });

    const double qtSize = static_cast<double>(QFileInfo(qtPath).size());
    const double ourSize = static_cast<double>(QFileInfo(ourPath).size());
    std::printf("%-28s %5dx%-5d %9.1f %9.1f %6.2fx %9.1f %9.1f %6.2fx %10.0f %10.0f %6.3fx\n", name, drawn.width(),
                drawn.height(), qtExport, ourExport, ourExport / qtExport, qtEncode, ourEncode, ourEncode / qtEncode,
                qtSize, ourSize, ourSize / qtSize);
    std::fflush(stdout);
}

}  // namespace

int main() {
    BenchApp();
    QTemporaryDir folder;
    const QDir out(folder.path());
    std::printf("medians of %d rounds after a warm-up, the two ways taking turns; times in ms, sizes in bytes; "
                "%zu CPUs usable\n",
                kRounds, UsableCpus());
    std::printf("%-28s %11s %9s %9s %7s %9s %9s %7s %10s %10s %7s\n", "travel", "pixels", "export Qt", "ours",
                "ratio", "encode Qt", "ours", "ratio", "file Qt", "ours", "ratio");
    const std::string dense = out.filePath("dense10.trv").toStdString();
    std::ofstream(dense, std::ios::binary) << MakeTravelText(std::size_t{10} << 20, TravelShape::kOneSheet);
    Measure("generated 10 MB, one sheet", dense, out);
    // The sample's pictures are found beside it, in the current directory, as opening does.
    QDir::setCurrent(QStringLiteral(ITX_EXAMPLES_DIR));
    Measure("bundled sample", "default.trv", out);
    return 0;
}
