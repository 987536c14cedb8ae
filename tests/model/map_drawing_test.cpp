/*
 * Checks how map objects are painted by drawing them into a small image and reading its pixels
 * back. A fixture supplies the image, filled with a paper colour, a painter set up as the view's,
 * and helpers that measure where a colour landed or whether paint strayed outside a box. Places
 * and pictures are built by reading XML text, so their boxes and attributes pass through the same
 * reader as a file's. Label tests compare line positions with Qt's own font metrics, or whole
 * images pixel by pixel, since the fonts present differ between machines. The last tests push
 * coordinates to the ends of the int range.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "tests/support/qt_app.h"
#include "tests/support/travel_text.h"
#include "model/label_cache.h"
#include "model/map_drawing.h"
#include "model/picture.h"
#include "model/place.h"
#include "model/route.h"
#include "model/way.h"
#include "model_test_support.h"

namespace {

using model_test::Read;
using travel_text::Attribute;
using travel_text::Box;

// Differs from the black, white and route colours the tests paint with, so a pixel of this colour
// counts as not drawn on. Tests that choose another paint colour must keep clear of it.
const QColor kPaper(200, 200, 200);

class MapDrawingTest : public ::testing::Test {
protected:
    // Runs once before the first test of this fixture, as fonts cannot be used before the
    // application object exists.
    static void SetUpTestSuite() { EnsureApp<QGuiApplication>(); }

    // GoogleTest builds a new fixture for each test, so every test starts on blank paper. A test
    // that paints several times must fill the image again itself.
    MapDrawingTest() : m_image(200, 200, QImage::Format_RGB32) { m_image.fill(kPaper); }

    // Paints with the view's settings: black one-pixel pen, white brush.
    template <class Paint>
    void Render(Paint paint) {
        // The painter lives only for this call, so painting has ended before the caller reads
        // pixels or refills the image. Expectations about the painter's state therefore have to
        // sit inside the paint function.
        QPainter dc(&m_image);
        dc.setPen(QPen(Qt::black, 1));
        dc.setBrush(Qt::white);
        paint(dc);
    }

    QColor At(int x, int y) const { return m_image.pixelColor(x, y); }

    // Mean x of the pixels of a colour in a row (or mean y in a column); NaN when none.
    double MeanX(int y, const QColor& colour) const {
        // Only exact matches count, so pixels blended with the paper are left out. Red at x = 102,
        // 103 and 104 gives 103.
        double sum = 0;
        int count = 0;
        for (int x = 0; x < m_image.width(); ++x) {
            if (At(x, y) == colour) {
                sum += x;
                ++count;
            }
        }
        // NaN makes any EXPECT_NEAR built on it fail, so a stroke that was never drawn cannot pass
        // as one in the right place.
        return count == 0 ? NAN : sum / count;
    }
    double MeanY(int x, const QColor& colour) const {
        double sum = 0;
        int count = 0;
        for (int y = 0; y < m_image.height(); ++y) {
            if (At(x, y) == colour) {
                sum += y;
                ++count;
            }
        }
        return count == 0 ? NAN : sum / count;
    }

    // Every pixel outside the box still shows the paper.
    bool UntouchedOutside(const QRect& box) const {
        // Says nothing about the inside of the box. QRect(10, 20, 20, 5) contains x 10 to 29 and y
        // 20 to 24, so paint at x = 30 is already a failure.
        for (int y = 0; y < m_image.height(); ++y) {
            for (int x = 0; x < m_image.width(); ++x) {
                if (!box.contains(x, y) && At(x, y) != kPaper) return false;
            }
        }
        return true;
    }

    QImage m_image;
};

// The text of a place whose box is centred on (x, y).
std::string PlaceTextAt(std::int32_t id, std::int32_t x, std::int32_t y, const std::string& attributes = {}) {
    // The box reaches 5 units each way: a centre of (100, 20) gives left 95, top 15, right 105,
    // bottom 25. The centre matters because ways are expected to run between the centres of their
    // places.
    return travel_text::Place(id, Box({x - 5, y - 5, x + 5, y + 5}) + attributes);
}
std::unique_ptr<CPlace> PlaceAt(std::int32_t id, std::int32_t x, std::int32_t y) {
    return Read<CPlace>(PlaceTextAt(id, x, y));
}
// A place or picture with this box and these further attributes.
std::unique_ptr<CPlace> PlaceIn(const CRect& rect, const std::string& attributes = {}) {
    return Read<CPlace>(travel_text::Place(1, Box(rect) + attributes));
}
std::unique_ptr<CPicture> PictureIn(const CRect& rect, const std::string& attributes = {}) {
    return Read<CPicture>(travel_text::Picture(Box(rect) + attributes));
}

TEST_F(MapDrawingTest, BoxCoversItsRectangleExactly) {
    // The right and bottom edges of a CRect are exclusive: 10 to 30 covers pixels 10 to 29, and 20
    // to 25 covers 20 to 24. QPainter::drawRect with a one-pixel pen reaches one pixel further
    // than the size it is given, which the check outside the box would catch.
    Render([](QPainter& dc) { DrawBox(dc, CRect{10, 20, 30, 25}); });
    EXPECT_EQ(At(10, 20), QColor(Qt::black));
    EXPECT_EQ(At(29, 24), QColor(Qt::black));
    EXPECT_EQ(At(29, 22), QColor(Qt::black));
    EXPECT_EQ(At(20, 22), QColor(Qt::white));
    EXPECT_TRUE(UntouchedOutside(QRect(10, 20, 20, 5)));

    // Edges the wrong way round draw the same box.
    m_image.fill(kPaper);
    Render([](QPainter& dc) { DrawBox(dc, CRect{30, 25, 10, 20}); });
    EXPECT_EQ(At(10, 20), QColor(Qt::black));
    EXPECT_TRUE(UntouchedOutside(QRect(10, 20, 20, 5)));
}

TEST_F(MapDrawingTest, PlaceIsAnOpaqueBoxWithItsNameClippedInside) {
    const auto place =
        PlaceIn({20, 20, 80, 50}, Attribute("placeName", "Верхневолжская пристань у старого моста через реку"));
    // The name is far longer than the 60-pixel box, so its text would spill over without clipping.
    // The expectations after Draw check that it leaves the pen, brush and clipping as it found
    // them, since the next object is drawn with the same painter.
    Render([&place](QPainter& dc) {
        EXPECT_EQ(place->Draw(dc), 0);
        EXPECT_EQ(dc.pen().color(), QColor(Qt::black));
        EXPECT_EQ(dc.pen().width(), 1);
        EXPECT_EQ(dc.brush().color(), QColor(Qt::white));
        EXPECT_FALSE(dc.hasClipping());
    });
    EXPECT_EQ(At(20, 20), QColor(Qt::black));
    EXPECT_EQ(At(79, 49), QColor(Qt::black));
    EXPECT_TRUE(UntouchedOutside(QRect(20, 20, 60, 30)));
}

TEST_F(MapDrawingTest, LabelLayout) {
    QFont font;
    // Sized in pixels so that the result does not depend on the resolution of the device. The
    // metrics below are taken for the same image the labels are laid out on.
    font.setPixelSize(12);
    const QFontMetricsF metrics(font, &m_image);
    const qreal lineHeight = metrics.height();

    // Centred from the top.
    const QRect wide(0, 0, 200, 100);
    auto lines = LayoutLabel(font, &m_image, wide, "Tver");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Tver");
    // The free width is split evenly: a word 26 wide in the box of 200 starts at 87. The origin is
    // the left end of the baseline, so its y is one ascent below the top of the box.
    EXPECT_NEAR(lines[0].origin.x(), (200 - metrics.horizontalAdvance("Tver")) / 2, 0.01);
    EXPECT_NEAR(lines[0].origin.y(), metrics.ascent(), 1.0);

    // Wrapped at word boundaries; a word too wide ends with an ellipsis.
    const QRect narrow(10, 10, static_cast<int>(metrics.horizontalAdvance("Old road")) + 2,
                       static_cast<int>(lineHeight * 4) + 1);
    // The box is as wide as "Old road" plus 2, as the cast to int drops the fraction, so the break
    // must fall after "road". It is over four lines high, so height plays no part and only the
    // width shortens the second word.
    lines = LayoutLabel(font, &m_image, narrow, "Old road Constantinople");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "Old road");
    EXPECT_TRUE(lines[1].text.endsWith(QChar(0x2026))) << lines[1].text.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(lines[1].text), narrow.width());
    EXPECT_GE(lines[1].origin.x(), narrow.left());

    // A last line that would show only in part is left out; the first always shows.
    const QRect oneAndAHalf(0, 0, static_cast<int>(metrics.horizontalAdvance("Tver")) + 2,
                            static_cast<int>(lineHeight * 1.5));
    // Each word needs a line of its own at this width, and the second would show only its upper
    // half in a box one and a half lines high. One line is left.
    lines = LayoutLabel(font, &m_image, oneAndAHalf, "Tver Tver Tver");
    EXPECT_EQ(lines.size(), 1u);
    const QRect tooLow(0, 0, 100, static_cast<int>(lineHeight / 2));
    EXPECT_EQ(LayoutLabel(font, &m_image, tooLow, "Tver Tver").size(), 1u);
    // A box without width yields no lines, which overrides the rule that the first line shows.
    EXPECT_TRUE(LayoutLabel(font, &m_image, QRect(0, 0, 0, 10), "Tver").empty());
}

// A label drawn from the cache looks as Qt draws its laid-out lines, also when the cache
// held it for another text, box or font before, and when it is drawn from the cache again;
// on a scaled painter (a zoom) as a label laid out afresh.
TEST_F(MapDrawingTest, CachedLabelsDrawAsTheirLinesAfterEveryChange) {
    QFont small;
    small.setPixelSize(12);
    QFont large = small;
    large.setPixelSize(15);
    // The order of the steps is part of the test: one cache is carried through them, and each step
    // alters something the cached label depended on. The last repeats the first, to show that
    // nothing from the steps between sticks to it.
    const struct {
        const char* what;
        std::string text;
        QRect box;
        const QFont& font;
        double scale = 1;
    } steps[] = {
        {"first drawing", "Тверь", QRect(20, 20, 90, 40), small},
        {"renamed", "Переславль-Залесский 12", QRect(20, 20, 90, 40), small},
        {"narrower: the word is cut", "Переславль-Залесский 12", QRect(20, 20, 60, 40), small},
        {"lower: one line", "Переславль-Залесский 12", QRect(20, 20, 60, 16), small},
        {"moved", "Переславль-Залесский 12", QRect(57, 83, 60, 16), small},
        {"larger font", "Переславль-Залесский 12", QRect(57, 83, 60, 16), large},
        {"zoomed in", "Переславль-Залесский 12", QRect(57, 83, 60, 16), large, 1.5},
        {"zoomed out", "Переславль-Залесский 12", QRect(20, 20, 90, 40), small, 0.6},
        {"back to the first", "Тверь", QRect(20, 20, 90, 40), small},
    };
    CLabelCache cache;
    // Stays blank and serves only to prove that the expected image has something on it; two blank
    // images would otherwise compare equal.
    QImage paper(m_image.size(), QImage::Format_RGB32);
    paper.fill(kPaper);
    for (const auto& step : steps) {
        // QRect::right() is the last column inside, one less than the exclusive edge a CRect
        // holds: QRect(20, 20, 90, 40) has right 109 and becomes 110.
        const CRect rect{step.box.left(), step.box.top(), step.box.right() + 1, step.box.bottom() + 1};
        QImage expected(m_image.size(), QImage::Format_RGB32);
        expected.fill(kPaper);
        {
            QPainter dc(&expected);
            dc.setFont(step.font);
            // At scale 1 the lines are drawn directly with Qt, which checks DrawLabel against an
            // independent result. Under a zoom the reference is DrawLabel itself with an empty
            // cache, so those steps show only that earlier contents of the shared cache make no
            // difference.
            if (step.scale == 1) {
                dc.setClipRect(step.box);
                for (const CLabelLine& line : LayoutLabel(step.font, &expected, step.box, step.text)) {
                    dc.drawText(line.origin, line.text);
                }
            } else {
                dc.scale(step.scale, step.scale);
                CLabelCache fresh;
                DrawLabel(dc, rect, step.text, LabelFit::Box, &fresh);
            }
        }
        ASSERT_NE(expected, paper) << step.what;
        // The first pass meets the cache as the previous step left it, the second just after this
        // same label was drawn, so a label that is stored wrongly shows up in the second.
        for (int pass = 0; pass < 2; ++pass) {
            m_image.fill(kPaper);
            Render([&](QPainter& dc) {
                dc.setFont(step.font);
                dc.scale(step.scale, step.scale);
                DrawLabel(dc, rect, step.text, LabelFit::Box, &cache);
            });
            EXPECT_EQ(m_image, expected) << step.what << ", pass " << pass;
        }
    }
}

// Labels laid out on helpers while the places are drawn, some of them shared, cut short or
// wrapped, show as each place drawn alone with a cache of its own shows them, also with
// other work done beside; the cache keeps one label for each text and box.
TEST_F(MapDrawingTest, LabelsLaidOutWhileDrawingShowAsLaidOutAlone) {
    QImage sheet(640, 480, QImage::Format_RGB32);
    QFont font;
    font.setPixelSize(11);
    std::vector<std::unique_ptr<CPlace>> places;
    const char* const names[] = {"Тверь", "Переславль-Залесский", "Old bridge over the river", "Ям", "Новгород 12"};
    // The 400 places form 20 columns 32 apart and 20 rows 24 apart, filling the 640 by 480 sheet.
    // Widths run through 22, 27, 32 and 37, so the widest overlap their right neighbours and the
    // order of drawing shows in the picture.
    for (int i = 0; i < 400; ++i) {
        const int x = (i % 20) * 32;
        const int y = (i / 20) * 24;
        const std::string name = std::string(names[i % 5]) + (i % 2 == 0 ? "" : " " + std::to_string(i % 8));
        places.push_back(PlaceIn({x, y, x + 22 + i % 4 * 5, y + 10 + i % 3 * 6}, Attribute("placeName", name)));
    }
    std::vector<const CMapObject*> objects;
    for (const auto& place : places) objects.push_back(place.get());
    // With no cache given, each place gets an empty one of its own, which makes the reference
    // image. Asking for together needs a cache, as it is used without a check.
    const auto drawn = [&](CLabelCache* labels, bool together, const std::function<void()>& aside) {
        sheet.fill(kPaper);
        QPainter dc(&sheet);
        dc.setFont(font);
        const auto draw = [&] {
            for (const CMapObject* object : objects) {
                CLabelCache own;
                object->Draw(dc, LabelFit::Box, labels ? labels : &own);
            }
        };
        if (together) {
            // The draw function is handed over rather than called here, so that DrawWhileLayingOut
            // can lay out labels while it runs.
            labels->DrawWhileLayingOut(objects, LabelFit::Box, dc.font(), dc.device(), draw, aside);
        } else {
            draw();
        }
        // Painting must end before the copy is taken. The copy is needed because the next call
        // fills the same sheet again.
        dc.end();
        return sheet.copy();
    };
    const QImage alone = drawn(nullptr, false, {});
    int asideRuns = 0;
    for (const bool withAside : {false, true}) {
        CLabelCache labels;
        std::function<void()> aside;
        if (withAside) aside = [&asideRuns] { ++asideRuns; };
        EXPECT_TRUE(drawn(&labels, true, aside) == alone) << "aside " << withAside;
        // Labels are shared by text and box size, not by position. Places with even i use 5 bare
        // names, 2 widths and 3 heights, making 30. Those with odd i use 5 names, 4 numbers (1, 3,
        // 5, 7, each tied to one width) and 3 heights, making 60. The pattern repeats after 120
        // places, so 400 places meet every combination.
        EXPECT_EQ(labels.Size(), 90u) << "aside " << withAside;
        // Draws once more from the cache just filled, this time the plain way, to show that the
        // labels kept in it are right too.
        EXPECT_TRUE(drawn(&labels, false, {}) == alone) << "aside " << withAside << ", drawn again";
    }
    // Only the second round passes a function, and it must run exactly once, however the layout
    // work was divided. The first round passes an empty one, which must be accepted.
    EXPECT_EQ(asideRuns, 1);
}

TEST_F(MapDrawingTest, WholeLabelsKeepEveryWordAndLineCentredOnTheBox) {
    QFont font;
    font.setPixelSize(12);
    const QFontMetricsF metrics(font, &m_image);
    const qreal lineHeight = metrics.height();
    // Wide enough for one "Tver" but not two, so each further word has to start a new line.
    const int tver = static_cast<int>(metrics.horizontalAdvance("Tver")) + 2;
    struct Case {
        const char* name;
        QRect box;
        const char* text;
        QStringList lines;
    };
    const Case cases[] = {
        {"a word too wide", QRect(10, 10, static_cast<int>(metrics.horizontalAdvance("Old road")) + 2, 100),
         "Old road Constantinople", {"Old road", "Constantinople"}},
        {"more lines than the box holds", QRect(0, 0, tver, static_cast<int>(lineHeight * 1.5)), "Tver Tver Tver",
         {"Tver", "Tver", "Tver"}},
        {"a box lower than a line", QRect(0, 0, tver, static_cast<int>(lineHeight / 2)), "Tver Tver", {"Tver", "Tver"}},
        {"a line break", QRect(0, 0, 200, 100), "Old\nroad", {"Old", "road"}},
    };
    for (const Case& c : cases) {
        // These boxes would make LabelFit::Box shorten words or drop lines; Whole must return the
        // text complete, and a box lower than one line changes nothing.
        const std::vector<CLabelLine> lines = LayoutLabel(font, &m_image, c.box, c.text, LabelFit::Whole);
        QStringList texts;
        for (const CLabelLine& line : lines) texts << line.text;
        EXPECT_EQ(texts, c.lines) << c.name;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The centre is worked out from the text's own width, so it also holds for a word
            // wider than its box, whose origin then lies left of the box's edge.
            const qreal middle = lines[i].origin.x() + metrics.horizontalAdvance(lines[i].text) / 2;
            EXPECT_NEAR(middle, c.box.left() + c.box.width() / 2.0, 1.0) << c.name << " line " << i;
            // Lines are stacked from the top of the box, not centred in its height. With a line
            // height of 15, the baselines lie 0, 15 and 30 below the first.
            EXPECT_NEAR(lines[i].origin.y(), c.box.top() + metrics.ascent() + lineHeight * static_cast<qreal>(i), 1.0)
                << c.name << " line " << i;
        }
    }

    // Drawn, the lines that do not fit run on below the box, unclipped.
    const auto place = PlaceIn({20, 20, 80, 36}, Attribute("placeName", "Old road Constantinople"));
    Render([&place](QPainter& dc) {
        QFont drawn;
        drawn.setPixelSize(12);
        dc.setFont(drawn);
        EXPECT_EQ(place->Draw(dc, LabelFit::Whole), 0);
        EXPECT_FALSE(dc.hasClipping());
    });
    // The box is only 16 high, so the second line has to leave paint outside it. The next check
    // bounds the spill to rows 20 to 79.
    EXPECT_FALSE(UntouchedOutside(QRect(20, 20, 60, 16)));
    EXPECT_TRUE(UntouchedOutside(QRect(0, 20, 200, 60)));  // below and beside the box, not above it
}

// The two points are the centres of the end places. For a steep line the strokes are measured
// along a row, for a flat one along a column.
struct StrokeCase {
    const char* shape;
    std::int32_t bx, by, ex, ey;
    bool sideways;  // strokes to the right (else below)
};

TEST_F(MapDrawingTest, WayStrokesFollowTheLineAtStepsOfThree) {
    const StrokeCase cases[] = {
        {"vertical", 100, 20, 100, 180, true},
        {"horizontal", 20, 100, 180, 100, false},
        {"diagonal", 20, 20, 180, 180, true},
        {"flat", 20, 90, 180, 110, false},
    };
    // The route colours are given as numbers with red in the lowest byte: 0x000000FF must come out
    // as this red and 0x00FF0000 as this blue. A swap of the two would put each stroke in the
    // other's place.
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    for (const StrokeCase& c : cases) {
        m_image.fill(kPaper);
        using namespace travel_text;
        // Two routes along the way, red in the low byte and blue.
        const Loaded loaded(Map(1, PlaceTextAt(1, c.bx, c.by) + PlaceTextAt(2, c.ex, c.ey) + Way(1, 1, 2)) +
                            Route(1, Attribute("color", 0x000000FF), Section(1)) +
                            Route(2, Attribute("color", 0x00FF0000), Section(1)));
        const CWay& way = *loaded.Sheet(0).GetWays()[0];
        ASSERT_EQ(way.GetSections().size(), 2u);
        // Drawing strokes changes pens, so the checks after Draw make sure that the black
        // one-pixel pen and the transparent background are back for the next object.
        Render([&way](QPainter& dc) {
            EXPECT_EQ(way.Draw(dc), 0);
            EXPECT_EQ(dc.pen().color(), QColor(Qt::black));
            EXPECT_EQ(dc.pen().width(), 1);
            EXPECT_EQ(dc.backgroundMode(), Qt::TransparentMode);
        });

        // Across the middle of the line, the black line and the strokes at +3 and +6.
        const int mid = 100;
        // Row or column 100 is far from the end places, whose outlines are black too and would
        // shift the mean. In every case the centre line crosses it at 100, for example (90 + 110)
        // / 2 for the flat one.
        const double lineCentre = c.sideways ? MeanX(mid, Qt::black) : MeanY(mid, Qt::black);
        const double redCentre = c.sideways ? MeanX(mid, red) : MeanY(mid, red);
        const double blueCentre = c.sideways ? MeanX(mid, blue) : MeanY(mid, blue);
        const double expected = c.sideways ? (c.bx + c.ex) / 2.0 : (c.by + c.ey) / 2.0;
        EXPECT_NEAR(lineCentre, expected, 1.0) << c.shape;
        // Measured from the line as found, not from its ideal position, so an error of up to a
        // pixel in the line does not use up the tolerance of the strokes. Red is expected near 103
        // and blue near 106.
        EXPECT_NEAR(redCentre - lineCentre, 3.0, 0.6) << c.shape;
        EXPECT_NEAR(blueCentre - lineCentre, 6.0, 0.6) << c.shape;
    }
}

TEST_F(MapDrawingTest, WayWithoutBothEndsDrawsNothing) {
    using namespace travel_text;
    const Loaded loaded(
        Map(1, PlaceTextAt(1, 50, 50) + Way(1, 1, 99, Box({10, 10, 70, 40}) + Attribute("wayName", "Nowhere"))));
    const CWay& way = *loaded.Sheet(0).GetWays()[0];
    ASSERT_NE(way.GetBegin(), nullptr);
    // There is no place 99 on the sheet, so the way keeps a null end. Its own box and name must
    // not be drawn either, yet Draw still returns 0.
    ASSERT_EQ(way.GetEnd(), nullptr);
    Render([&way](QPainter& dc) { EXPECT_EQ(way.Draw(dc), 0); });
    EXPECT_TRUE(UntouchedOutside(QRect()));  // an empty box: every pixel
}

TEST_F(MapDrawingTest, PictureStretchesItsImageOverTheBox) {
    const auto empty = PictureIn({10, 10, 30, 50});
    Render([&empty](QPainter& dc) { empty->Draw(dc); });
    EXPECT_EQ(At(10, 10), QColor(Qt::black));  // no image: an empty box
    EXPECT_EQ(At(20, 30), QColor(Qt::white));

    // Four different corners, so an image that is mirrored or has its axes swapped fails.
    // Stretched over the box of 20 by 40, each source pixel covers 10 by 20.
    QImage source(2, 2, QImage::Format_RGB32);
    source.setPixelColor(0, 0, Qt::red);
    source.setPixelColor(1, 0, Qt::green);
    source.setPixelColor(0, 1, Qt::blue);
    source.setPixelColor(1, 1, Qt::yellow);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // PNG stores colours without loss, so the pixels can be compared exactly later. The directory
    // and the file vanish when the test ends.
    ASSERT_TRUE(source.save(dir.filePath("quad.png")));
    const auto picture = PictureIn({10, 10, 30, 50}, Attribute("fileUrl", dir.filePath("quad.png").toStdString()));
    ASSERT_EQ(picture->ReloadImage(), 0u);

    // The empty box drawn above would otherwise still lie under the image and could hide a gap in
    // it.
    m_image.fill(kPaper);
    Render([&picture](QPainter& dc) { picture->Draw(dc); });
    EXPECT_EQ(At(10, 10), QColor(Qt::red));  // the image covers the outline
    EXPECT_EQ(At(29, 10), QColor(Qt::green));
    EXPECT_EQ(At(10, 49), QColor(Qt::blue));
    EXPECT_EQ(At(29, 49), QColor(Qt::yellow));
    EXPECT_TRUE(UntouchedOutside(QRect(10, 10, 20, 40)));
}

// Coordinates at the ends of the int range, as files may hold them: whatever part of an
// object reaches the image is drawn where it belongs, at any scale, and the numbers never
// overflow (the sanitized build checks that).
TEST_F(MapDrawingTest, ObjectsAtTheEdgesOfTheNumbersDrawTheirVisiblePart) {
    constexpr std::int32_t kMin = INT_MIN;
    constexpr std::int32_t kMax = INT_MAX;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Red on the left and blue on the right tell which part of a hugely stretched picture is in
    // view: only its left end may be, so the samples expect red.
    QImage halves(2, 1, QImage::Format_RGB32);
    halves.setPixelColor(0, 0, Qt::red);
    halves.setPixelColor(1, 0, Qt::blue);
    ASSERT_TRUE(halves.save(dir.filePath("halves.png")));

    const QColor red(255, 0, 0);
    const QColor paper = kPaper;
    // A default QColor is invalid. The comparison below uses that as the mark for "anything drawn"
    // instead of looking for an exact colour.
    const QColor kInk;  // any colour but the paper: a line thinner than a pixel is grey
    // The bound of 50 comes from the largest scale: 49 * 4 = 196 is still inside the 200-pixel
    // image.
    struct Sample {
        double x, y;  // sheet units from the image's corner, less than 50
        QColor colour;
    };
    struct Case {
        const char* name;
        CRect rect;
        enum { kPlace, kPicture, kWay } kind;
        QPoint corner;  // the sheet point at the image's top-left corner
        std::vector<Sample> samples;
    };
    // In the wrapped picture the right edge, 440 plus INT_MAX, comes out as -2147483209. The image
    // starts at 440 and runs right, while the box drawn from the sorted edges lies to the left of
    // 440. With the corner at 420 the boundary is at sample x 20: red at 25 and 45, the white of
    // the box at 15.
    const Case cases[] = {
        {"a place over every int", {kMin, kMin, kMax, kMax}, Case::kPlace, {0, 0}, {{10, 10, Qt::white}, {40, 40, Qt::white}}},
        {"a place from the least int", {kMin, 10, 20, 40}, Case::kPlace, {0, 0}, {{10, 25, Qt::white}, {30, 25, paper}}},
        {"a place to the largest int", {20, 10, kMax, 40}, Case::kPlace, {0, 0}, {{30, 25, Qt::white}, {10, 25, paper}}},
        {"a place seen near the least int", {kMin, kMin, kMin + 40, kMin + 40}, Case::kPlace, {kMin, kMin},
         {{10, 10, paper}}},  // beyond what can be drawn
        {"a picture of the largest width, wrapped", {440, 10, WrapAdd(440, kMax), 40}, Case::kPicture, {420, 0},
         {{25, 25, red}, {45, 25, red}, {15, 25, Qt::white}}},
        {"a way between the ends of the ints", {0, 0, 0, 0}, Case::kWay, {0, 0},
         {{25, 20, kInk}, {25, 10, paper}, {25, 30, paper}}},
    };
    for (const Case& c : cases) {
        const auto place = PlaceIn(c.rect);
        const auto picture = PictureIn(c.rect, Attribute("fileUrl", dir.filePath("halves.png").toStdString()));
        // The centres stand 5 inside the ends of the range, so that the boxes, 5 units each way,
        // end exactly at kMin and kMax without overflowing.
        auto west = PlaceAt(1, kMin + 5, 20);
        auto east = PlaceAt(2, kMax - 5, 20);
        // The way is given plain pointers to the two places, which are declared before it and so
        // outlive it.
        CWay way(1, west.get(), east.get());
        // Makes sure that the extreme edges came through the text unchanged; otherwise the case
        // would test a milder box than it names.
        ASSERT_EQ(picture->GetRect(), c.rect);
        const CMapObject* object = place.get();
        if (c.kind == Case::kPicture) {
            ASSERT_EQ(picture->ReloadImage(), 0u);
            object = picture.get();
        }
        if (c.kind == Case::kWay) object = &way;
        for (const double scale : {0.25, 1.0, 4.0}) {
            m_image.fill(kPaper);
            Render([&](QPainter& dc) {
                // Scaling is set before the shift, so a sheet point lands at (point - corner) *
                // scale: 445 with corner 420 at scale 4 falls on pixel 100, where sample x 25 is
                // looked up.
                dc.scale(scale, scale);
                // The corner becomes a QPointF before its sign is turned, because -INT_MIN does
                // not fit an int.
                dc.translate(-QPointF(c.corner));
                object->Draw(dc);
            });
            for (const Sample& sample : c.samples) {
                const QColor seen = At(static_cast<int>(sample.x * scale), static_cast<int>(sample.y * scale));
                const bool right = sample.colour.isValid() ? seen == sample.colour : seen != paper;
                EXPECT_TRUE(right) << c.name << " at " << scale << ", sample " << sample.x << "," << sample.y << ": "
                                   << seen.name().toStdString();
            }
        }
    }
}

// Needs no image or application, only the arithmetic. Edges are sorted and each is then held
// within plus or minus kDrawableLimit. A box wholly beyond the limit, as in the last case, shrinks
// to an empty one at the limit instead of keeping its 10 units.
TEST(PixelBox, EdgesAreCutWhereDrawingEnds) {
    constexpr std::int32_t kLimit = kDrawableLimit;
    const struct {
        CRect rect;
        QRect box;
    } cases[] = {
        {{10, 20, 30, 25}, QRect(10, 20, 20, 5)},
        {{30, 25, 10, 20}, QRect(10, 20, 20, 5)},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, QRect(-kLimit, -kLimit, 2 * kLimit, 2 * kLimit)},
        {{INT_MAX, 0, INT_MIN, 1}, QRect(-kLimit, 0, 2 * kLimit, 1)},
        {{INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX}, QRect(kLimit, kLimit, 0, 0)},
    };
    for (const auto& c : cases) {
        const QRect box = PixelBox(c.rect);
        EXPECT_EQ(box, c.box) << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
        // What the views do with a box still fits an int.
        EXPECT_LE(std::int64_t{box.right()} + 9 + 8 * std::int64_t{box.width()}, std::int64_t{INT_MAX});
    }
}

}  // namespace
