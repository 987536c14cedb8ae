// Export of a sheet: the same drawing as the view's, in PNG, SVG and PDF.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "map_test_support.h"
#include "model/place.h"
#include "model/way.h"
#include "ui/sheet/drawing_order.h"
#include "ui/sheet/sheet_export.h"

namespace {

using namespace ui_test;

// The mean difference of the channels over both images, 0 to 255; 255 when their sizes differ.
double MeanDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 255;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * x.width() * x.height());
}

// The drawing over the whole of a white image of that size.
QImage Rendered(QSvgRenderer& svg, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter dc(&image);
    svg.render(&dc, QRectF(image.rect()));
    return image;
}

class SheetExport : public ::testing::Test {
protected:
    void SetUp() override { Build(PictureText({420, 40, 560, 140}, Qt::red)); }
    // A 600 by 400 sheet with two places, the way between them and the picture, in a view.
    void Build(const std::string& picture) {
        view.reset();
        doc = ReadDoc(travel_text::Map(
            {.id = 1, .name = "Лист", .rect = CRect(0, 0, 600, 400)},
            PlaceText(1, {40, 40, 200, 80}, 0, "Сергиев Посад") + PlaceText(2, {350, 300, 520, 340}, 0, "Ростов Великий") +
                travel_text::Way({.id = 1, .begin = 1, .end = 2, .name = "по шоссе", .rect = CRect(250, 180, 330, 210)}) +
                picture));
        sheet = doc->GetSheets().front();
        view = MakeView(*doc, std::nullopt, QSize(700, 500));
    }

    QString Export(ExportFormat format, const QString& name, double scale = 1) {
        const QString path = dir.filePath(name);
        EXPECT_EQ(ExportSheet(*sheet, view->font(), format, scale, path), "");
        return path;
    }

    std::unique_ptr<CItinerixDoc> doc;
    const CMapSheet* sheet = nullptr;
    std::unique_ptr<CItinerixView> view;
    QTemporaryDir dir;
};

TEST_F(SheetExport, PngIsTheViewsDrawingPixelForPixel) {
    const QImage exported(Export(ExportFormat::Png, "sheet.png"));
    ASSERT_EQ(exported.size(), QSize(600, 400));
    const QImage shown = Render(*view).copy(0, 0, 600, 400).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(exported.convertToFormat(QImage::Format_RGB32), shown);
}

TEST_F(SheetExport, SvgAndPdfLookLikeThePng) {
    const QImage png(Export(ExportFormat::Png, "sheet.png"));

    QSvgRenderer svg(Export(ExportFormat::Svg, "sheet.svg"));
    ASSERT_TRUE(svg.isValid());
    // Its size is in millimetres at 96 pixels to the inch, as browsers read them; Qt's own
    // renderer takes 90, so the drawing is rendered over the whole image.
    EXPECT_EQ(svg.viewBox(), QRect(0, 0, 600, 400));
    EXPECT_LT(MeanDifference(Rendered(svg, png.size()), png), 4.0);

    // One page of the sheet's size: at 96 dots to the inch, the PNG's pixels.
    const QString pdf = Export(ExportFormat::Pdf, "sheet.pdf");
    ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "96", "-png", "-singlefile", pdf, dir.filePath("from-pdf")}), 0);
    const QImage fromPdf(dir.filePath("from-pdf.png"));
    EXPECT_EQ(fromPdf.size(), png.size());
    EXPECT_LT(MeanDifference(fromPdf, png), 4.0);
}

// A picture has more pixels than its box on the screen: a larger export shows them.
TEST_F(SheetExport, PicturesAreDrawnAtTheExportsResolution) {
    QImage checker(200, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) checker.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    ASSERT_TRUE(checker.save(ImageFolder().filePath("checker.png")));
    Build(travel_text::Picture({.rect = CRect(420, 40, 520, 140), .fileUrl = "checker.png"}));
    ASSERT_TRUE(sheet->GetPictures().front()->GetImage().HasImage());

    const QImage twice(Export(ExportFormat::Png, "twice.png", 2));
    ASSERT_EQ(twice.size(), QSize(1200, 800));
    // Inside the picture, neighbours at twice the size alternate as the image does.
    const QPoint inside(2 * 470, 2 * 90);
    EXPECT_NE(twice.pixel(inside), twice.pixel(inside + QPoint(1, 0)));
    EXPECT_EQ(twice.pixel(inside), twice.pixel(inside + QPoint(1, 1)));
}

// A sheet of many objects is drawn in runs on several threads: the file is still one
// drawing, its labels in the order they are drawn, none lost or twice, and it looks like the PNG.
TEST_F(SheetExport, ALargeSvgIsOneDrawingInTheOrderOfTheSheet) {
    std::string places;
    for (int i = 0; i < 1200; ++i) {
        const int x = i % 25 * 60, y = i / 25 * 25;
        places += PlaceText(i + 1, {x, y, x + 56, y + 22}, i % 7, i % 4 == 0 ? "p" + std::to_string(i) : "");
    }
    places += PlaceText(1201, {2000, 2000, 2100, 2100}, 0, "beyond");  // beyond the sheet: left out
    view.reset();
    doc = ReadDoc(travel_text::Map({.id = 1, .rect = CRect(0, 0, 1500, 1200)}, places));
    sheet = doc->GetSheets().front();
    view = MakeView(*doc, std::nullopt, QSize(700, 500));

    QStringList drawn;
    QFile file(Export(ExportFormat::Svg, "large.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int drawings = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("svg")) ++drawings;
        if (xml.name() == QLatin1String("text")) drawn << xml.readElementText();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(drawings, 1);
    QStringList expected;
    for (const CMapObject* object : DrawingOrder(*sheet, QRect(0, 0, 1500, 1200))) {
        if (!object->GetName().empty()) expected << QString::fromStdString(object->GetName());
    }
    ASSERT_EQ(expected.size(), 300);  // every fourth place is named; the one beyond the sheet is not drawn
    EXPECT_EQ(drawn.join(' ').toStdString(), expected.join(' ').toStdString());

    const QImage png(Export(ExportFormat::Png, "large.png"));
    QSvgRenderer svg(file.fileName());
    EXPECT_LT(MeanDifference(Rendered(svg, png.size()), png), 4.0);
}

// An SVG writes a group for each change of the painter's state: labels, clipped or not,
// and the pen put back after a way's line add none that stay empty, and places drawn one
// after another share a group however many they are.
TEST_F(SheetExport, SvgGroupsFollowTheDrawingsStateNotItsObjects) {
    const auto groups = [this](int places, const QString& name) {
        std::string objects;
        for (int i = 0; i < places; ++i) {
            const int x = i % 10 * 60, y = i / 10 * 30;
            objects += PlaceText(i + 1, {x, y, x + 50, y + 20}, 0, "Переславль-Залесский " + std::to_string(i));
        }
        objects += travel_text::Way({.id = 1, .begin = 1, .end = 2, .name = "по старой дороге вдоль реки",
                                     .rect = CRect(20, 5, 60, 15)});
        view.reset();
        doc = ReadDoc(travel_text::Map({.id = 1, .rect = CRect(0, 0, 600, 400)}, objects));
        sheet = doc->GetSheets().front();
        view = MakeView(*doc, std::nullopt, QSize(700, 500));
        QFile file(Export(ExportFormat::Svg, name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        int count = 0;
        int empty = 0;
        bool open = false;  // a group is open with nothing in it yet
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                open = xml.name() == QLatin1String("g");
                if (open) ++count;
            } else if (xml.isEndElement() && xml.name() == QLatin1String("g") && open) {
                ++empty;
                open = false;
            }
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_EQ(empty, 0) << places << " places";
        return count;
    };
    EXPECT_EQ(groups(4, "few.svg"), groups(60, "many.svg"));
}

TEST_F(SheetExport, AnUnwritableFileIsSaidForEachFormat) {
    for (const ExportFormat format : {ExportFormat::Png, ExportFormat::Svg, ExportFormat::Pdf}) {
        const std::string error = ExportSheet(*sheet, view->font(), format, 1, dir.filePath("absent/sheet"));
        EXPECT_NE(error.find("cannot write"), std::string::npos) << static_cast<int>(format) << ": " << error;
    }
    EXPECT_NE(ExportSheet(*sheet, view->font(), ExportFormat::Png, 0, dir.filePath("zero.png")), "");
}

}  // namespace
