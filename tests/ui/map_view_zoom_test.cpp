// A zoomed map view: its gestures, scrolling and marks on the sheet under the pointer,
// its steps and limits, and printing and export untouched by it.
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QWheelEvent>

#include "framework/rect_tracker.h"
#include "map_test_support.h"
#include "model/map_drawing.h"
#include "model/route.h"
#include "model/way.h"
#include "res/resource_ids.h"
#include "tests/model/scripted_prompts.h"
#include "tests/support/chooser_scripts.h"

namespace {

using namespace ui_test;

// A 1000 x 800 sheet with places A and B side by side, in edit mode.
class MapZoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        ReadTravel(doc, Travel());
        doc.SetEditMode(true);
        sheet = doc.GetSheets().front();
        a = sheet->GetPlaces()[0];
        b = sheet->GetPlaces()[1];
    }
    // The travel's text: one sheet whose first two places are A and B.
    virtual std::string Travel() const { return travel_text::Map({.id = 1}, PlaceText(1, kA) + PlaceText(2, kB)); }

    // A view at the zoom, scrolled by scroll window pixels.
    std::unique_ptr<CItinerixView> View(int zoom, QPoint scroll = {}) {
        auto view = MakeView(doc, std::nullopt, QSize(700, 600));
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->SetZoom(zoom, QPoint());
        QApplication::processEvents();  // the scroll bars come and go
        view->ScrollToPosition(scroll);
        EXPECT_EQ(view->GetScrollPosition(), scroll);
        return view;
    }

    static void Wheel(CItinerixView& view, QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &event);
    }

    static constexpr CRect kA{200, 200, 260, 240};
    static constexpr CRect kB{300, 200, 340, 240};

    model_test::CScriptedPrompts prompts;
    CItinerixDoc doc{nullptr, &prompts};
    const CMapSheet* sheet = nullptr;
    const CPlace* a = nullptr;
    const CPlace* b = nullptr;
};

// A zoom and a scroll position of a 700 x 600 view that shows places A and B.
struct ZoomCase {
    int zoom;
    QPoint scroll;
    // The window point of a sheet point; exact for multiples of 4.
    QPoint At(int x, int y) const { return QPoint(x, y) * zoom / 100 - scroll; }
};
constexpr ZoomCase kZoomCases[] = {{25, {0, 0}}, {100, {100, 50}}, {400, {700, 700}}};

TEST_F(MapZoomTest, GesturesTakeTheSheetPointUnderThePointer) {
    for (const ZoomCase& c : kZoomCases) {
        SCOPED_TRACE(c.zoom);
        const auto at = [&c](int x, int y) { return c.At(x, y); };
        const auto by = [&c](int x, int y) { return QPoint(x, y) * c.zoom / 100; };
        auto view = View(c.zoom, c.scroll);

        // Press and Ctrl+click.
        Click(*view, at(228, 220));
        EXPECT_EQ(view->m_selection, std::vector<const CMapObject*>{a});
        Click(*view, at(320, 220), Qt::ControlModifier);
        EXPECT_EQ(view->m_selection, (std::vector<const CMapObject*>{a, b}));

        // A click on empty space clears the selection, whose handles would take the next press.
        Click(*view, at(100, 100));
        EXPECT_TRUE(view->m_selection.empty());
        // The rubber band, from just outside A's top-left corner to past its bottom-right one.
        Press(*view, at(196, 196));
        Move(*view, at(264, 244));
        Release(*view, at(264, 244));
        EXPECT_EQ(view->m_selection, std::vector<const CMapObject*>{a});

        // The bottom-right handle, 8 pixels square at every zoom, black on the screen.
        const QRect window(at(200, 200), at(260, 240) - QPoint(1, 1));
        const QRect handle = CRectTracker(window).HandleRect(CRectTracker::kHitBottomRight);
        const QImage image = Render(*view);
        EXPECT_EQ(handle.size(), QSize(8, 8));
        EXPECT_EQ(image.pixelColor(handle.topLeft()), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(handle.bottomRight()), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(handle.bottomRight() + QPoint(1, 1)), QColor(Qt::white));

        // Resizing by that handle.
        Press(*view, handle.center());
        Move(*view, handle.center() + by(20, 12));
        Release(*view, handle.center() + by(20, 12));
        EXPECT_EQ(a->GetRect(), (CRect{200, 200, 280, 252}));
        doc.Undo();

        // Moving.
        Press(*view, at(228, 220));
        Move(*view, at(248, 230));
        Move(*view, at(268, 240));
        EXPECT_EQ(view->GetEditing().m_dragRect, QRect(at(240, 220), at(300, 260) - QPoint(1, 1)))
            << "the outline on the sheet where the place goes";
        Release(*view, at(268, 240));
        EXPECT_EQ(a->GetRect(), (CRect{240, 220, 300, 260}));
        doc.Undo();

        // Joining: Ctrl during the drag, released over B.
        ui_test::CtrlDrag(*view, at(228, 220), at(232, 220), at(320, 220));
        ASSERT_EQ(sheet->GetWays().size(), 1u);
        EXPECT_EQ(sheet->GetWays()[0]->GetBegin(), a);
        EXPECT_EQ(sheet->GetWays()[0]->GetEnd(), b);
        EXPECT_EQ(a->GetRect(), kA);
        doc.Undo();  // the next zoom joins again, from a sheet without ways
    }
}

TEST_F(MapZoomTest, TheDrawingAndTheScrollRangeFollowTheZoom) {
    for (const ZoomCase& c : kZoomCases) {
        SCOPED_TRACE(c.zoom);
        auto view = View(c.zoom, c.scroll);
        const QSize viewport = view->viewport()->size();
        EXPECT_EQ(view->horizontalScrollBar()->maximum(), std::max(0, 1000 * c.zoom / 100 - viewport.width()));
        EXPECT_EQ(view->verticalScrollBar()->maximum(), std::max(0, 800 * c.zoom / 100 - viewport.height()));
        // A's edge and white inside, and the sheet's white beside it, lie where the zoom puts them.
        const QImage image = Render(*view);
        const auto at = [&c](int x, int y) { return c.At(x, y); };
        EXPECT_NE(image.pixelColor(at(200, 220)), QColor(Qt::white)) << "A's left edge";
        EXPECT_EQ(image.pixelColor(at(230, 220)), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(at(260, 220) + QPoint(2, 0)), QColor(Qt::white));
    }
}

// The non-white pixels strictly inside a window rectangle.
int InkInside(const QImage& image, const QRect& rect) {
    int ink = 0;
    for (int y = rect.top() + 2; y < rect.bottom() - 1; ++y) {
        for (int x = rect.left() + 2; x < rect.right() - 1; ++x) ink += image.pixelColor(x, y) != QColor(Qt::white);
    }
    return ink;
}

// A with a long name, B further right, a way between them without a label box to show,
// on a red route.
class MapZoomLabelsTest : public MapZoomTest {
protected:
    std::string Travel() const override {
        return travel_text::Map({.id = 1}, PlaceText(1, {200, 200, 400, 280}, 0, "WWWW WWWW WWWW") +
                                               PlaceText(2, {600, 220, 640, 260}) + WayText(1, 1, 2)) +
               travel_text::Route({.id = 1, .colour = 0x0000FFu}, travel_text::Section({.startId = 1, .endId = 2, .wayId = 1}));
    }
};

TEST_F(MapZoomLabelsTest, LabelsTooSmallToReadAreLeftOutAndWaysKeepTheirRoutesColour) {
    QFont font;
    font.setPixelSize(12);
    const struct {
        int zoom;
        bool label;
        QColor line;
    } cases[] = {{50, true, Qt::black}, {25, false, Qt::red}, {10, false, Qt::red}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        auto view = View(c.zoom);
        view->setFont(font);
        const auto at = [&c](int x, int y) { return QPoint(x, y) * c.zoom / 100; };
        const QImage image = Render(*view);
        EXPECT_EQ(InkInside(image, QRect(at(200, 200), at(400, 280))) > 0, c.label);
        EXPECT_EQ(image.pixelColor(at(500, 240)), c.line) << "the way's line between the centres";
    }
}

TEST_F(MapZoomTest, StepsRunFromTenToEightHundredPercent) {
    auto view = View(100);
    const auto steps = [&view](int command, int count) {
        std::vector<int> seen;
        for (int i = 0; i < count; ++i) {
            view->ExecuteCommand(command);
            seen.push_back(view->GetZoom());
        }
        return seen;
    };
    EXPECT_EQ(steps(kCmdZoomIn, 7), (std::vector<int>{150, 200, 300, 400, 600, 800, 800}));
    EXPECT_EQ(steps(kCmdZoomOut, 11), (std::vector<int>{600, 400, 300, 200, 150, 100, 75, 50, 25, 10, 10}));
    EXPECT_EQ(steps(kCmdZoomReset, 1), std::vector<int>{100});
    // The wheel stops at the same limits.
    for (int i = 0; i < 12; ++i) Wheel(*view, QPoint(50, 50), 120, Qt::ControlModifier);
    EXPECT_EQ(view->GetZoom(), 800);
    for (int i = 0; i < 12; ++i) Wheel(*view, QPoint(50, 50), -120, Qt::ControlModifier);
    EXPECT_EQ(view->GetZoom(), 10);
}

// A, B and a place of 4 units: 4 pixels wide at 100 %.
class MapZoomSmallTest : public MapZoomTest {
protected:
    std::string Travel() const override {
        return travel_text::Map({.id = 1}, PlaceText(1, kA) + PlaceText(2, kB) + PlaceText(3, {448, 318, 452, 322}));
    }
};

TEST_F(MapZoomSmallTest, CtrlWheelKeepsTheSheetPointUnderThePointer) {
    const CPlace& small = *sheet->GetPlaces()[2];
    auto view = View(100, {300, 200});
    const QPoint pointer(150, 120);  // over the sheet point (450, 320)
    const struct {
        int delta;
        int zoom;
    } turns[] = {{120, 150}, {120, 200}, {240, 400}, {60, 400}, {60, 600}, {-120, 400}, {-360, 150}, {-120, 100}};
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.zoom);
        Wheel(*view, pointer, turn.delta, Qt::ControlModifier);
        EXPECT_EQ(view->GetZoom(), turn.zoom);
        const double sheetX = (pointer.x() + 0.5 + view->GetScrollPosition().x()) * 100.0 / turn.zoom;
        const double sheetY = (pointer.y() + 0.5 + view->GetScrollPosition().y()) * 100.0 / turn.zoom;
        EXPECT_NEAR(sheetX, 450.5, 100.0 / turn.zoom);
        EXPECT_NEAR(sheetY, 320.5, 100.0 / turn.zoom);
        Click(*view, pointer);
        EXPECT_EQ(view->m_selection, std::vector<const CMapObject*>{&small});
    }
    // Without Ctrl the wheel scrolls and the zoom stays.
    const QPoint scroll = view->GetScrollPosition();
    Wheel(*view, pointer, -120, Qt::NoModifier);
    EXPECT_EQ(view->GetZoom(), 100);
    EXPECT_GT(view->GetScrollPosition().y(), scroll.y());
}

// Near the sheet's edge the point under the pointer would need a scroll position beyond
// the range: the range grows to hold it, and shrinks back once the user scrolls inside.
TEST_F(MapZoomTest, CtrlWheelKeepsThePointUnderThePointerAtTheSheetsEdge) {
    auto view = View(100);
    view->ScrollToPosition(QPoint(1 << 20, 1 << 20));  // the sheet's far corner in the window's
    const QPoint pointer(view->viewport()->width() - 20, view->viewport()->height() - 20);
    const QPointF under = QPointF(pointer + view->GetScrollPosition()) + QPointF(0.5, 0.5);
    for (const int delta : {120, 120, -120, -120, -120, -120, -120}) {
        Wheel(*view, pointer, delta, Qt::ControlModifier);
        SCOPED_TRACE(view->GetZoom());
        const double zoom = view->GetZoom() / 100.0;
        const QPointF now = (QPointF(pointer + view->GetScrollPosition()) + QPointF(0.5, 0.5)) / zoom;
        EXPECT_NEAR(now.x(), under.x(), 1 / zoom);
        EXPECT_NEAR(now.y(), under.y(), 1 / zoom);
    }
    ASSERT_EQ(view->GetZoom(), 25);
    EXPECT_LT(view->horizontalScrollBar()->minimum(), 0) << "the range holds the view beyond the sheet";
    // Scrolled back to the sheet, the range is the sheet's again.
    view->ScrollToPosition(QPoint(0, 0));
    for (const QScrollBar* bar : {view->horizontalScrollBar(), view->verticalScrollBar()}) {
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 0);
    }
}

// Qt stamps each PDF with the time it was made; the rest is the drawing.
QByteArray WithoutCreationDate(QByteArray pdf) {
    return QString::fromLatin1(pdf).remove(QRegularExpression(QStringLiteral("/CreationDate \\([^)]*\\)"))).toLatin1();
}

TEST_F(MapZoomTest, PrintingAndExportDrawTheSheetAtItsOwnSize) {
    QTemporaryDir folder;
    const auto output = [&](int zoom) {
        auto view = View(zoom);
        QPrinter printer;
        const QString pdf = folder.filePath(QStringLiteral("print%1.pdf").arg(zoom));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        view->Print(printer);
        const QString png = folder.filePath(QStringLiteral("export%1.png").arg(zoom));
        {
            test_support::CFileDialogScript files;
            files.answers.push_back(FileDialogResult{png, 1});
            view->ExecuteCommand(kCmdFileExportSheet);
        }
        QFile printed(pdf), exported(png);
        EXPECT_TRUE(printed.open(QIODevice::ReadOnly));
        EXPECT_TRUE(exported.open(QIODevice::ReadOnly));
        return std::pair(WithoutCreationDate(printed.readAll()), exported.readAll());
    };
    const auto natural = output(100);
    EXPECT_FALSE(natural.first.isEmpty());
    EXPECT_EQ(QImage::fromData(natural.second).size(), QSize(1000, 800));
    for (const int zoom : {25, 400}) {
        SCOPED_TRACE(zoom);
        const auto zoomed = output(zoom);
        EXPECT_EQ(zoomed.first, natural.first);
        EXPECT_EQ(zoomed.second, natural.second);
    }
}

}  // namespace
