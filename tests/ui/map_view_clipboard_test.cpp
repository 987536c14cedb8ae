/*
 * Tests copy, cut and paste of map objects through the system clipboard, within one document and
 * between two. A test sets a view's selection, runs a command on the view, then checks the
 * clipboard, the sheets and the new selection. The clipboard is shared by the whole application,
 * so the fixture empties it before and after a test. Paste depends on the fragment's own format;
 * the same text offered as plain text is not accepted.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QMimeData>
#include <QtTest/QTest>

#include "model/map_drawing.h"
#include "tests/support/saved_point.h"
#include "res/resource_ids.h"
#include "tests/model/scripted_prompts.h"
#include "tests/support/message_box_script.h"
#include "map_test_support.h"

namespace {

using model_test::CScriptedPrompts;
using ui_test::LabelBox;
using ui_test::PictureText;
using ui_test::PlaceText;
using ui_test::WayText;

constexpr char kFragmentType[] = "application/x-itinerix-fragment";

// Looks only at the format on offer, so damaged data under this type counts as a fragment too.
bool ClipboardHoldsFragment() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasFormat(kFragmentType);
}

// An empty argument leaves its format off the clipboard altogether, which is how a case offers
// text only or a fragment only. The clipboard takes ownership of the data object, so it is not
// deleted here.
void SetClipboard(const QString& text, const QByteArray& fragment = {}) {
    auto* data = new QMimeData;
    if (!text.isEmpty()) data->setText(text);
    if (!fragment.isEmpty()) data->setData(kFragmentType, fragment);
    QGuiApplication::clipboard()->setMimeData(data);
}

// A source document with places A and B joined by a way and a picture, a target document
// with nothing on its sheet, a view on each; both in edit mode. Questions are recorded.
class MapClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        QGuiApplication::clipboard()->clear();
        // The boxes' centres are (130, 115) and (330, 215), so LabelBox puts the way's label at
        // (230, 165), 60 by 30.
        const CRect aBox{100, 100, 160, 130}, bBox{300, 200, 360, 230};
        ui_test::ReadTravel(source, travel_text::Map({.id = 1}, PlaceText(1, aBox, 0, "A") + PlaceText(2, bBox, 0, "B") +
                                                              WayText(1, 1, 2, 0, LabelBox(aBox, bBox)) +
                                                              PictureText({400, 50, 440, 70}, Qt::red)));
        ui_test::ReadTravel(target, travel_text::Map({.id = 1}, {}));
        for (CItinerixDoc* doc : {&source, &target}) doc->SetEditMode(true);
        const CMapSheet& sheet = SourceSheet();
        a = sheet.GetPlaces()[0];
        b = sheet.GetPlaces()[1];
        picture = sheet.GetPictures()[0];
        sourceView = ui_test::MakeView(source);
        targetView = ui_test::MakeView(target);
        // Yes to everything lets a command run on if it does ask; the tests then find the question
        // in the asked list.
        messageBoxes.otherwise = [](const MessageBoxRequest&) { return MsgResult::Yes; };
    }
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    const CMapSheet& SourceSheet() { return *source.GetSheets().front(); }
    const CMapSheet& TargetSheet() { return *target.GetSheets().front(); }

    // Declaration order matters: members are destroyed in reverse, so the views go before the
    // documents they show, and the documents before the prompts whose address they were given.
    CScriptedPrompts prompts;
    CItinerixDoc source{nullptr, &prompts};
    CItinerixDoc target{nullptr, &prompts};
    const CPlace* a = nullptr;
    const CPlace* b = nullptr;
    const CPicture* picture = nullptr;
    std::unique_ptr<CItinerixView> sourceView;
    std::unique_ptr<CItinerixView> targetView;
    test_support::CMessageBoxScript messageBoxes;
};

TEST_F(MapClipboardTest, CommandsAreEnabledByModeSelectionAndClipboard) {
    sourceView->m_selection = {a};
    sourceView->ExecuteCommand(kCmdEditCopy);
    // Kept as a copy, because the cases below replace the clipboard's content.
    const QByteArray fragment = QGuiApplication::clipboard()->mimeData()->data(kFragmentType);
    ASSERT_FALSE(fragment.isEmpty());

    enum class Clip { Empty, Text, FragmentAsText, Fragment };
    enum class Chosen { Nothing, Way, Place, Picture };
    const struct {
        bool editMode;
        Chosen chosen;
        Clip clip;
        // Copy needs a place or picture selected, cut needs edit mode as well, and paste needs
        // edit mode and the fragment format but no selection.
        bool copy, cut, paste;
    } cases[] = {
        {false, Chosen::Place, Clip::Fragment, true, false, false},  // view mode: copying only
        {false, Chosen::Nothing, Clip::Fragment, false, false, false},
        {true, Chosen::Nothing, Clip::Empty, false, false, false},
        {true, Chosen::Way, Clip::Text, false, false, false},        // a way goes only with its places
        {true, Chosen::Place, Clip::Text, true, true, false},        // another program's text
        {true, Chosen::Picture, Clip::FragmentAsText, true, true, false},
        {true, Chosen::Nothing, Clip::Fragment, false, false, true},
    };
    for (const auto& test : cases) {
        source.SetEditMode(test.editMode);
        switch (test.chosen) {
        case Chosen::Nothing: sourceView->m_selection.clear(); break;
        case Chosen::Way: sourceView->m_selection = {SourceSheet().GetWays()[0]}; break;
        case Chosen::Place: sourceView->m_selection = {a}; break;
        case Chosen::Picture: sourceView->m_selection = {picture}; break;
        }
        switch (test.clip) {
        case Clip::Empty: QGuiApplication::clipboard()->clear(); break;
        case Clip::Text: SetClipboard("Moscow"); break;
        // The very bytes that enable paste under their own type must not do so as plain text.
        case Clip::FragmentAsText: SetClipboard(QString::fromUtf8(fragment)); break;
        case Clip::Fragment: SetClipboard({}, fragment); break;
        }
        const auto where = ::testing::Message() << "edit " << test.editMode << " chosen " << int(test.chosen)
                                                << " clipboard " << int(test.clip);
        EXPECT_EQ(sourceView->IsCommandEnabled(kCmdEditCopy), test.copy) << where;
        EXPECT_EQ(sourceView->IsCommandEnabled(kCmdEditCut), test.cut) << where;
        EXPECT_EQ(sourceView->IsCommandEnabled(kCmdEditPaste), test.paste) << where;
        EXPECT_EQ(sourceView->IsCommandEnabled(kCmdPasteHere), test.paste) << where;
    }
}

TEST_F(MapClipboardTest, CopyThenPasteIntoAnotherDocumentSelectsTheNewObjects) {
    source.SetEditMode(false);  // copying needs no edit mode
    // Picture first on purpose: after pasting, the selection lists places before the picture,
    // whatever the order chosen here.
    sourceView->m_selection = {picture, a, b};
    sourceView->ExecuteCommand(kCmdEditCopy);
    ASSERT_TRUE(ClipboardHoldsFragment());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(data->text().toUtf8(), data->data(kFragmentType)) << "the same text for other programs";
    EXPECT_FALSE(source.IsModified());

    // Saving first means that the modified flag checked below can only come from the paste.
    test_support::SaveToScratch(target);
    targetView->ExecuteCommand(kCmdEditPaste);
    const CMapSheet& sheet = TargetSheet();
    ASSERT_EQ(sheet.GetPlaces().size(), 2u);
    ASSERT_EQ(sheet.GetWays().size(), 1u);
    ASSERT_EQ(sheet.GetPictures().size(), 1u);
    // The pasted way is on the sheet but not in the selection, which holds the two places and the
    // picture only.
    EXPECT_EQ(targetView->m_selection, (std::vector<const CMapObject*>{sheet.GetPlaces()[0], sheet.GetPlaces()[1],
                                                                sheet.GetPictures()[0]}));
    EXPECT_EQ(sheet.GetPlaces()[0]->GetName(), "A");
    EXPECT_EQ(sheet.GetPlaces()[0]->GetRect(), a->GetRect());
    EXPECT_EQ(sheet.GetPictures()[0]->GetFileUrl(), picture->GetFileUrl());
    EXPECT_TRUE(target.IsModified());
    // The view draws the pasted picture's image where it lies.
    const QImage shown = ui_test::Render(*targetView);
    // The middle of the picture's box, 400 to 440 by 50 to 70; the view is not scrolled, so sheet
    // and window points are the same.
    EXPECT_EQ(shown.pixelColor(420, 60), QColor(Qt::red));
    EXPECT_TRUE(messageBoxes.asked.empty());
}

TEST_F(MapClipboardTest, CutTakesWhatItCopiedWithoutAskingAndOnlyInEditMode) {
    sourceView->m_selection = {a, picture};
    source.SetEditMode(false);
    // Run directly, not through a menu, so the command itself has to refuse in view mode; the
    // clipboard emptied in SetUp must stay without a fragment.
    sourceView->ExecuteCommand(kCmdEditCut);
    EXPECT_NE(SourceSheet().GetPlaces()[0], nullptr) << "nothing is cut in view mode";
    EXPECT_FALSE(ClipboardHoldsFragment());

    source.SetEditMode(true);
    sourceView->ExecuteCommand(kCmdEditCut);
    EXPECT_TRUE(messageBoxes.asked.empty());
    // A deleted object leaves a null entry in its list, so the others keep their indexes; code
    // walking these lists has to expect nulls.
    EXPECT_EQ(SourceSheet().GetPlaces()[0], nullptr);
    EXPECT_EQ(SourceSheet().GetPictures()[0], nullptr);
    EXPECT_EQ(SourceSheet().GetWays()[0], nullptr) << "a way goes with its place, as Delete takes it";
    // B survives the cut, but the way must also leave B's own list, or B would refer to a deleted
    // way.
    EXPECT_TRUE(b->GetWays().empty());
    EXPECT_TRUE(sourceView->m_selection.empty());

    // What was cut comes back: A without its way (B was not cut) and the picture.
    sourceView->ExecuteCommand(kCmdEditPaste);
    // Three entries: the null left by the old A, B, and the new A at index 2. The pictures
    // likewise hold a null and then the new one.
    ASSERT_EQ(SourceSheet().GetPlaces().size(), 3u);
    const CPlace& back = *SourceSheet().GetPlaces()[2];
    EXPECT_EQ(back.GetName(), "A");
    EXPECT_EQ(back.GetRect(), (CRect{100, 100, 160, 130})) << "nothing lies there any more";
    EXPECT_TRUE(back.GetWays().empty());
    ASSERT_EQ(SourceSheet().GetPictures().size(), 2u);
    EXPECT_EQ(sourceView->m_selection, (std::vector<const CMapObject*>{SourceSheet().GetPlaces()[2],
                                                                SourceSheet().GetPictures()[1]}));
}

TEST_F(MapClipboardTest, PasteOfForeignOrDamagedDataChangesNothing) {
    sourceView->m_selection = {a, b};
    sourceView->ExecuteCommand(kCmdEditCopy);
    const QByteArray fragment = QGuiApplication::clipboard()->mimeData()->data(kFragmentType);
    test_support::SaveToScratch(target);
    // Three kinds of damage: a fragment cut off halfway, text that is no fragment, and a whole
    // fragment with another version number. The replacement works on a copy because replace
    // changes the array in place, and the intact bytes are needed after the loop.
    for (const QByteArray& damaged : {fragment.left(fragment.size() / 2), QByteArray("Moscow"),
                                      QByteArray(fragment).replace("version=\"1\"", "version=\"9\"")}) {
        SetClipboard({}, damaged);
        // Enabling goes by the format alone; the content is judged only when the paste runs, and a
        // refusal there is silent.
        ASSERT_TRUE(targetView->IsCommandEnabled(kCmdEditPaste)) << "our type is on the clipboard";
        targetView->ExecuteCommand(kCmdEditPaste);
    }
    SetClipboard(QString::fromUtf8(fragment));
    targetView->ExecuteCommand(kCmdEditPaste);
    EXPECT_TRUE(TargetSheet().GetPlaces().empty());
    EXPECT_FALSE(target.IsModified());
    // Still the first id, so a refused paste uses up no place numbers.
    EXPECT_EQ(target.GetNextPlaceId(), 1);
    EXPECT_TRUE(messageBoxes.asked.empty());
}

TEST_F(MapClipboardTest, TheContextMenuPastesAtItsPointInAScrolledView) {
    sourceView->m_selection = {a, b, picture};
    sourceView->ExecuteCommand(kCmdEditCopy);
    // A second, smaller view on the source document, so that the sheet is larger than the window
    // and can be scrolled.
    auto view = ui_test::MakeView(source, std::nullopt, QSize(400, 300));
    view->show();
    view->ScrollToPosition(QPoint(200, 100));
    ui_test::MenuSeen seen;
    // Must be set up before the press: the menu opens during the press, and the timer then picks
    // entry 2 from inside it.
    ui_test::ChooseFromContextMenu(seen, 2);
    // With the view scrolled by (200, 100), window point (150, 120) is sheet point (350, 220).
    QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(150, 120));
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.texts.value(2), "Вставить из буфера");
    ASSERT_EQ(SourceSheet().GetPlaces().size(), 4u);
    // The fragment's top-left corner (A's left, the picture's top) at the sheet point.
    EXPECT_EQ(SourceSheet().GetPlaces()[2]->GetRect(), (CRect{350, 270, 410, 300}));
    EXPECT_EQ(SourceSheet().GetPlaces()[3]->GetRect(), (CRect{550, 370, 610, 400}));
    EXPECT_EQ(SourceSheet().GetPictures()[1]->GetRect(), (CRect{650, 220, 690, 240}));
    EXPECT_EQ(view->m_selection.size(), 3u);
}

}  // namespace
