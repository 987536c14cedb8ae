// Ten thousand random operations with map views attached: after every one the links hold,
// no view holds what is gone and the find lists exactly what matches; saving, reopening and
// saving again changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include <QFocusEvent>

#include "res/resource_ids.h"
#include "map_test_support.h"
#include "tests/support/message_box_script.h"
#include "tests/support/random_editing.h"
#include "view_window.h"

namespace {

using namespace ui_test;

// Ways stored on one sheet between places of another, two places of one number, and ways
// and sections that name places and ways that are not there.
constexpr const char* kTangledTravel =
    "<TRAVEL dateSeen=\"2003-07-05\" dateBegin=\"2003-07-05\" dateEnd=\"2003-07-19\"> "
    "<MAP mapId=\"1\" mapName=\"North\"><PLACE placeId=\"1\" X=\"10\" Y=\"10\" W=\"60\" H=\"30\"></PLACE>"
    "<PLACE placeId=\"2\" X=\"200\" Y=\"10\" W=\"60\" H=\"30\"></PLACE>"
    "<PLACE placeId=\"2\" X=\"400\" Y=\"10\" W=\"60\" H=\"30\"></PLACE>"
    "<WAY wayId=\"5\" beginPlaceId=\"3\" endPlaceId=\"1\"></WAY></MAP>"
    "<MAP mapId=\"2\" mapName=\"South\"><PLACE placeId=\"3\" X=\"10\" Y=\"300\" W=\"60\" H=\"30\"></PLACE>"
    "<WAY wayId=\"6\" beginPlaceId=\"1\" endPlaceId=\"3\"></WAY>"
    "<WAY wayId=\"7\" beginPlaceId=\"3\" endPlaceId=\"99\"></WAY></MAP>"
    "<ROUTE routeId=\"1\"><SECTION startId=\"1\" endId=\"3\" wayId=\"6\"></SECTION>"
    "<SECTION startId=\"3\" endId=\"1\" wayId=\"42\"></SECTION></ROUTE></TRAVEL>";

std::string SampleText() {
    CItinerixDoc sample(nullptr, nullptr);
    EXPECT_TRUE(sample.OnOpenDocument(std::string(ITX_EXAMPLES_DIR) + "/default.trv"));
    return sample.BuildFileText();
}

// A drag in a view from one random point to another, with Ctrl held now and then: a
// press cycle, a move, a resize by a handle, a join or a rubber band, whatever lies there.
// Now and then something cuts it short halfway: a right press (the context menu shows and
// is dismissed), Delete (answered either way) or the loss of the keyboard focus.
std::string DragRandomly(CItinerixView& view, const std::function<std::uint32_t(std::uint32_t)>& pick) {
    const auto point = [&pick] {
        return QPoint(static_cast<int>(pick(600)), static_cast<int>(pick(400)));
    };
    const QPoint from = point();
    const QPoint to = pick(3) == 0 ? from + QPoint(static_cast<int>(pick(9)) - 4, 0) : point();
    const Qt::KeyboardModifiers modifiers = pick(4) == 0 ? Qt::ControlModifier : Qt::NoModifier;
    std::string name = modifiers == Qt::NoModifier ? "drag" : "ctrl drag";
    ui_test::Press(view, from, modifiers);
    ui_test::Move(view, (from + to) / 2, modifiers);
    switch (pick(6)) {
        case 0: {
            ui_test::MenuSeen seen;
            ui_test::ChooseFromContextMenu(seen, -1);
            QTest::mousePress(view.viewport(), Qt::RightButton, modifiers, (from + to) / 2);
            QTest::mouseRelease(view.viewport(), Qt::RightButton, modifiers, (from + to) / 2);
            name += " cut short by a right press";
            break;
        }
        case 1:
            view.ExecuteCommand(kCmdDeleteObjects);
            name += " cut short by Delete";
            break;
        case 2: {
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(&view, &out);
            name += " cut short by focus loss";
            break;
        }
        default:
            break;
    }
    ui_test::Move(view, to, modifiers);
    ui_test::Release(view, to, modifiers);
    return name;
}

// Random operations, undo and redo among them, and drags in the views; after every step the
// links hold and no view holds what is gone. With `unwind`, everything is then undone, giving
// back the bytes of the start, and redone up to where the history stood, giving back those
// of the end, checking each step.
void PlayRandomly(const std::string& text, unsigned seed, int operations, bool unwind = false) {
    model_test::CScriptedPrompts prompts;
    CItinerixDoc doc(nullptr, &prompts);
    doc.ReadXml({}, text);
    doc.LinkAfterLoad();
    doc.SetEditMode(true);
    ASSERT_FALSE(doc.GetSheets().empty());
    const std::string start = doc.BuildFileText();
    CViewWindow<CItinerixView> first(doc, std::optional(doc.GetSheets().begin()), QSize(600, 400));
    CViewWindow<CItinerixView> last(doc, std::optional(std::prev(doc.GetSheets().end())), QSize(600, 400));

    std::mt19937 random(seed);
    const auto pick = [&random](std::uint32_t bound) {
        return bound == 0 ? 0u : static_cast<std::uint32_t>(random() % bound);
    };
    random_editing::CRandomEditor editor(doc, prompts, pick);
    // Delete's question in the views, answered either way, until the play ends.
    test_support::CMessageBoxScript answering;
    answering.otherwise = [&pick](const MessageBoxRequest&) { return pick(2) ? MsgResult::Yes : MsgResult::No; };
    const auto check = [&](const std::string& step, int i) {
        std::string broken = random_editing::BrokenHold(doc, {first.view, last.view});
        if (broken.empty()) broken = random_editing::WrongAnswers(doc);
        for (const CItinerixView* view : {first.view, last.view}) {
            if (broken.empty() && view->GetEditing().m_action != CMapEditing::Action::Idle) broken = "a gesture outlives its release";
        }
        return broken.empty() ? ::testing::AssertionSuccess()
                              : ::testing::AssertionFailure()
                                    << broken << " after step " << i << " (" << step << "), seed " << seed;
    };
    for (int i = 0; i < operations; ++i) {
        // Views select what they may, so that deletions have selections to drop.
        for (CItinerixView* view : {first.view, last.view}) {
            if (const CMapSheet* sheet = view->GetSheet(); sheet && !sheet->GetPlaces().empty() && sheet->GetPlaces().back()) {
                view->m_selection = {sheet->GetPlaces().back()};
            }
        }
        const std::string operation =
            unwind && pick(6) == 0 ? DragRandomly(pick(2) ? *first.view : *last.view, pick) : editor.Step();
        ASSERT_TRUE(check(operation, i));
        ASSERT_EQ(editor.Failure(), "") << "after step " << i << ", seed " << seed;
    }
    std::string again;
    EXPECT_EQ(random_editing::SavedTwice(doc, again), again) << "seed " << seed;
    if (!unwind) return;

    // The last steps may have been undone: the end is where the history stands.
    const std::string end = doc.BuildFileText();
    const int endIndex = doc.GetHistory().index();
    for (int i = 0; doc.GetHistory().canUndo(); ++i) {
        doc.Undo();
        ASSERT_TRUE(check("undoing all", i));
    }
    EXPECT_EQ(doc.BuildFileText(), start) << "seed " << seed;
    EXPECT_FALSE(doc.IsModified()) << "seed " << seed;
    for (int i = 0; doc.GetHistory().index() < endIndex; ++i) {
        doc.Redo();
        ASSERT_TRUE(check("redoing all", i));
    }
    EXPECT_EQ(doc.BuildFileText(), end) << "seed " << seed;
}

// A seed of one's own to try: ITX_UNDO_SEED=n.
unsigned SeedOr(unsigned fallback) {
    const QByteArray given = qgetenv("ITX_UNDO_SEED");
    return given.isEmpty() ? fallback : given.toUInt();
}

TEST(RandomEditing, TheSampleTravel) { PlayRandomly(SampleText(), 1, 5000); }

TEST(RandomEditing, ATravelOfCrossSheetWaysDuplicateNumbersAndMissingReferences) {
    PlayRandomly(kTangledTravel, 2, 5000);
}

}  // namespace

namespace {

TEST(RandomEditing, EverythingUndoneGivesBackTheStartAndRedoneTheEnd) {
    for (unsigned seed : {SeedOr(11), 12u, 13u}) {
        PlayRandomly(SampleText(), seed, 1500, true);
        PlayRandomly(kTangledTravel, seed + 100, 1500, true);
    }
}

}  // namespace
