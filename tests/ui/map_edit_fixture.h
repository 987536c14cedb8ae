#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include <QtTest/QTest>

#include "model/map_drawing.h"
#include "tests/support/saved_point.h"
#include "model/model_access.h"
#include "tests/model/scripted_prompts.h"
#include "tests/support/message_box_script.h"
#include "ui/map/itinerix_view.h"

#include "map_test_support.h"

namespace ui_test {

// Places "A" (1), "B" (2), "C" (3) and whatever a test adds, on the one sheet of a new
// document in edit mode; dialogs and questions answered by script.
class MapEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        doc.OnNewDocument();
        doc.SetEditMode(true);
        sheet = doc.GetSheets().front();
        messageBoxes.otherwise = [this](const MessageBoxRequest&) { return answer; };
    }

    std::unique_ptr<CItinerixView> View(QSize size = QSize(1100, 900)) {
        auto view = ui_test::MakeView(doc, std::nullopt, size);
        test_support::SaveToScratch(doc);
        return view;
    }
    // The window shown with its top-left corner there on the screen.
    static void ShowAt(QWidget& window, QPoint at) {
        window.move(at);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Two windows on the sheet, shown side by side on the screen: 300 and 600 wide.
    std::pair<std::unique_ptr<CItinerixView>, std::unique_ptr<CItinerixView>> SideBySide() {
        auto first = View(QSize(300, 300));
        auto second = View(QSize(600, 300));
        ShowAt(*first, QPoint(0, 0));
        ShowAt(*second, QPoint(400, 0));
        return {std::move(first), std::move(second)};
    }
    const CPlace& Place(CRect rect, const char* name, std::int32_t zOrder = 0) {
        const CPlace& place = AddPlace(*sheet, rect, zOrder);
        CModelAccess::Name(place) = name;
        return place;
    }
    // Every place and picture deleted, and the ways with them.
    void ClearSheet() {
        std::vector<const CMapObject*> all;
        for (const CMapObject* place : sheet->GetPlaces()) all.push_back(place);
        for (const CMapObject* picture : sheet->GetPictures()) all.push_back(picture);
        doc.DeleteObjects(doc.GetSheets().begin(), all);
    }
    // The window point at the middle of a sheet rectangle.
    static QPoint Centre(const CItinerixView& view, const CRect& rect) {
        return PixelBox(rect).center() - view.GetScrollPosition();
    }

    model_test::CScriptedPrompts prompts;
    CItinerixDoc doc{nullptr, &prompts};
    const CMapSheet* sheet = nullptr;
    test_support::CMessageBoxScript messageBoxes;
    MsgResult answer = MsgResult::Yes;  // to every question
};

// "A" and "B" side by side, joined by a way.
class MapPairTest : public MapEditTest {
protected:
    void SetUp() override {
        MapEditTest::SetUp();
        a = &Place({100, 100, 160, 130}, "A");
        b = &Place({400, 100, 460, 130}, "B");
        way = &Join(*sheet, *a, *b);
    }

    const CPlace* a = nullptr;
    const CPlace* b = nullptr;
    const CWay* way = nullptr;
};

}  // namespace ui_test
