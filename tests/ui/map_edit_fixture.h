#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QtTest/QTest>

#include "model/map_drawing.h"
#include "tests/support/saved_point.h"
#include "tests/support/travel_text.h"
#include "tests/model/scripted_prompts.h"
#include "tests/support/message_box_script.h"
#include "ui/map/itinerix_view.h"

#include "map_test_support.h"

namespace ui_test {

// A document of one sheet holding what a test reads into it (Load), in edit mode;
// dialogs and questions answered by script.
class MapEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        messageBoxes.otherwise = [this](const MessageBoxRequest&) { return answer; };
    }
    // The sheet's objects read as opening reads them, once per test; a new sheet's size
    // unless given.
    void Load(const std::string& objects = {}, std::optional<CRect> sheetRect = std::nullopt) {
        ReadTravel(doc, travel_text::Map({.id = 1, .name = "S", .rect = sheetRect}, objects));
        doc.SetEditMode(true);
        sheet = doc.GetSheets().front();
    }
    const CPlace& PlaceAt(std::size_t i) const { return *sheet->GetPlaces()[i]; }
    const CWay& WayAt(std::size_t i) const { return *sheet->GetWays()[i]; }
    const CPicture& PictureAt(std::size_t i) const { return *sheet->GetPictures()[i]; }
    // Takes back every step, as the user undoing to the start does.
    void UndoAll() {
        while (doc.GetHistory().canUndo()) doc.Undo();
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

// "A" (1) and "B" (2) side by side, joined by a way (1) without a label box.
class MapPairTest : public MapEditTest {
protected:
    static constexpr CRect kA{100, 100, 160, 130};
    static constexpr CRect kB{400, 100, 460, 130};
    void SetUp() override {
        MapEditTest::SetUp();
        LoadPair();
    }
    // The pair with the way's label box there and more objects after them.
    void LoadPair(CRect wayLabel = {}, const std::string& more = {}) {
        Load(PlaceText(1, kA, 0, "A") + PlaceText(2, kB, 0, "B") + WayText(1, 1, 2, 0, wayLabel) + more);
        a = &PlaceAt(0);
        b = &PlaceAt(1);
        way = &WayAt(0);
    }

    const CPlace* a = nullptr;
    const CPlace* b = nullptr;
    const CWay* way = nullptr;
};

}  // namespace ui_test
