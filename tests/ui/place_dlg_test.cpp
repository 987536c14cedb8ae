/*
 * Runs the place dialog against a small document and checks what it shows and what it stores. The
 * dialog gets the document, the place it was opened for and a separate place object that takes the
 * input, in most tests a copy of the first. Choosing a name or typing changes the fields, and OK
 * carries them into that object, so the document's own place keeps its properties. Ways are the
 * exception: deleting one acts on the document at once, and Cancel does not bring it back. Prompts
 * raised by the document are answered and recorded by a script instead of opening windows.
 */
#include "dialog_test_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include "model/itinerix_doc.h"
#include "tests/support/saved_point.h"
#include "tests/support/travel_text.h"
#include "model/undo/object_properties.h"
#include "model/ref_lists.h"
#include "res/resource_ids.h"
#include "tests/model/scripted_prompts.h"
#include "tests/support/chooser_scripts.h"
#include "ui/dialogs/place_dlg.h"

namespace {

using namespace ui_test;
using model_test::CScriptedPrompts;

// A document whose first sheet holds "Москва" (10) and "Тверь" (20), joined by a way.
class PlaceDlgTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // A place stores its type and level as indexes into these lists, counted from 0: Тверь has
        // type 2, "гора", and level 1, "2".
        lists.m_placeTypes = {"город", "село", "гора"};
        lists.m_placeLevels = {"1", "2"};
        travel_text::ReadTravel(doc, travel_text::Map({.id = 1}, travel_text::Place({.id = 10, .name = "Москва"}) +
                                                                  travel_text::Place({.id = 20,
                                                                                      .name = "Тверь",
                                                                                      .description = "на Волге",
                                                                                      .type = 2,
                                                                                      .level = 1,
                                                                                      .dateSeen = "1999-09-09",
                                                                                      .serverId = 77})));
        sheet = doc.GetSheets().front();
        moscow = sheet->GetPlaces()[0];
        tver = sheet->GetPlaces()[1];
        doc.ConnectPlaces(doc.GetSheets().begin(), moscow, tver);
        // Saved after the set-up changes, so that a modified document later on is the test's own
        // doing.
        test_support::SaveToScratch(doc);
        // Forgets prompts raised during set-up; a later test compares the recorded list exactly.
        prompts.dialogs.clear();
    }
    // A place inserted with this name and number as its dialog gives them.
    const CPlace* Insert(const char* name, std::int32_t id) {
        // The script runs inside InsertPlace and gives the new place its name and number. It is
        // cleared right after, or the next place prompt would rename another place.
        prompts.onPlace = [name, id](CPlace& place) {
            place.SetName(name);
            place.SetId(id);
        };
        doc.InsertPlace(doc.GetSheets().begin(), 500, 500);
        prompts.onPlace = {};
        // The new place is the sheet's last one.
        return sheet->GetPlaces().back();
    }
    // Picks an entry from the combo's drop-down list, as the user does.
    static void ChooseFromList(QComboBox& combo, int index) {
        // Return in the open list makes the combo report a user's choice. Calling setCurrentIndex
        // on the combo would change the entry without the activated signal.
        combo.showPopup();
        combo.view()->setCurrentIndex(combo.model()->index(index, 0));
        QTest::keyClick(combo.view(), Qt::Key_Return);
    }
    // Key presses of text that QTest::keyClicks cannot spell.
    static void TypeKeys(QWidget* widget, const QString& text) {
        for (const QChar ch : text) {
            // The character travels as the event's text with no key code, since Cyrillic letters
            // have none that keyClicks could look up.
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    static QStringList Entries(const QComboBox& combo) {
        QStringList entries;
        for (int i = 0; i < combo.count(); ++i) entries << combo.itemText(i);
        return entries;
    }

    // The document points to the lists and the prompts, so both are declared before it and outlive
    // it.
    CRefLists lists;
    CScriptedPrompts prompts;
    CItinerixDoc doc{&lists, &prompts};
    const CMapSheet* sheet = nullptr;
    const CPlace* moscow = nullptr;
    const CPlace* tver = nullptr;
};

TEST_F(PlaceDlgTest, OpensWithItselfFirstThenEveryPlaceOfTheDocumentAndItsWays) {
    CPlace fresh(30);
    fresh.SetPlaceLevel(9);  // outside its list
    // One object serves as both the place and the target of the input. It is not in the document,
    // so the list is its own empty name followed by the two places there.
    CPlaceDlg dialog(doc, fresh, fresh, 2);
    Open(dialog);
    EXPECT_EQ(dialog.windowTitle(), QString("Place Dialog"));
    auto* names = dialog.Item<QComboBox>(kPlaceName);
    EXPECT_EQ(Entries(*names), (QStringList{"", "Москва", "Тверь"}));
    EXPECT_EQ(names->currentIndex(), 0);
    EXPECT_EQ(dialog.focusWidget(), names);
    EXPECT_EQ(Text(dialog, kPlaceId), QString("30"));
    EXPECT_EQ(dialog.Item<QComboBox>(kPlaceType)->currentIndex(), 0);
    EXPECT_EQ(dialog.Item<QComboBox>(kPlaceLevel)->currentIndex(), -1);
    Click(dialog, kIdOk);
    // Level 9 has no entry, so the combo has no current one, and OK stores that -1 in place of the
    // 9.
    EXPECT_EQ(fresh.GetPlaceLevel(), -1);

    const std::unique_ptr<CMapObject> copy = CopyProperties(*moscow);
    // The unique_ptr owns the copy, and the reference is good only while it lives. The cast holds
    // because the copied object is a CPlace.
    CPlace& edited = static_cast<CPlace&>(*copy);
    CPlaceDlg own(doc, *moscow, edited, 2);
    Open(own);
    // Москва comes twice: entry 0 is the place being edited, and entry 1 is the same place in the
    // document's list.
    EXPECT_EQ(Entries(*own.Item<QComboBox>(kPlaceName)), (QStringList{"Москва", "Москва", "Тверь"}));
    auto* ways = own.Item<QListWidget>(kPlaceWays);
    ASSERT_EQ(ways->count(), 1);
    EXPECT_EQ(ways->item(0)->text(), QString("Москва-Тверь"));
}

TEST_F(PlaceDlgTest, ChoosingAnotherPlaceCopiesItsIdentityButNotZOrderPictureOrWays) {
    // Gives Москва a z-order and a picture of its own, so the test can see that choosing Тверь
    // does not overwrite them.
    prompts.onPlace = [](CPlace& place) {
        place.SetZOrder(3);
        place.SetPictUrl("kremlin.png");
    };
    doc.EditObject(moscow, doc.GetSheets().begin());
    ASSERT_EQ(moscow->GetPictUrl(), "kremlin.png");
    const std::unique_ptr<CMapObject> copy = CopyProperties(*moscow);
    CPlace& edited = static_cast<CPlace&>(*copy);
    CPlaceDlg dialog(doc, *moscow, edited, 2);
    Open(dialog);
    auto* names = dialog.Item<QComboBox>(kPlaceName);
    // Entry 0 is the place itself and entry 1 Москва, so 2 is Тверь. The number and server number
    // fields change at once, before OK.
    ChooseFromList(*names, 2);
    EXPECT_EQ(Text(dialog, kPlaceId), QString("20"));
    EXPECT_EQ(Text(dialog, kPlaceServerId), QString("77"));
    Click(dialog, kIdOk);
    EXPECT_EQ(edited.GetName(), "Тверь");
    EXPECT_EQ(edited.GetDescription(), "на Волге");
    EXPECT_EQ(FormatDate(edited.GetDateSeen()), "1999-09-09");
    EXPECT_EQ(edited.GetId(), 20);
    EXPECT_EQ(edited.GetServerId(), 77);
    EXPECT_EQ(edited.GetPlaceType(), 2);
    EXPECT_EQ(edited.GetPlaceLevel(), 1);
    EXPECT_EQ(edited.GetZOrder(), 3);
    EXPECT_EQ(edited.GetPictUrl(), "kremlin.png");
    EXPECT_EQ(moscow->GetWays().size(), 1u);
}

TEST_F(PlaceDlgTest, EntryZeroAgainPutsBackOnlyTheName) {
    const std::unique_ptr<CMapObject> copy = CopyProperties(*moscow);
    CPlace& edited = static_cast<CPlace&>(*copy);
    CPlaceDlg dialog(doc, *moscow, edited, 2);
    Open(dialog);
    auto* names = dialog.Item<QComboBox>(kPlaceName);
    ChooseFromList(*names, 2);
    // Going back to entry 0 does not undo the first choice: the name is Москва again, but the
    // number 20 and the description stay Тверь's.
    ChooseFromList(*names, 0);
    Type(dialog, kPreviewPath, "typed.png");
    Click(dialog, kIdOk);
    EXPECT_EQ(edited.GetName(), "Москва");
    EXPECT_EQ(edited.GetId(), 20);
    EXPECT_EQ(edited.GetDescription(), "на Волге");
    EXPECT_EQ(edited.GetPictUrl(), "") << "text typed into the path field is not stored";
}

TEST_F(PlaceDlgTest, ATypedNameIsNoChoiceEvenWhenItEqualsAnEntry) {
    // Tab leaves the field and Return confirms it; neither may turn the matching text into a
    // choice, which would bring number 20 and server number 77.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
        CPlace edited(10);
        edited.SetName("Москва");
        CPlaceDlg dialog(doc, *moscow, edited, 2);
        Open(dialog);
        // The dialog has to be the active window for its line edit to take and lose the focus as
        // it does for a user.
        QApplication::setActiveWindow(&dialog);
        auto* names = dialog.Item<QComboBox>(kPlaceName);
        // Selected first so that the typed name replaces "Москва" instead of being added to it.
        names->lineEdit()->selectAll();
        TypeKeys(names->lineEdit(), "Тверь");
        QTest::keyClick(names->lineEdit(), key);
        EXPECT_EQ(Text(dialog, kPlaceId), QString("10"));
        EXPECT_EQ(Text(dialog, kPlaceDescription), QString(""));
        // Return may already have closed the dialog through its default button; after Tab it is
        // still open.
        if (dialog.isVisible()) Click(dialog, kIdOk);
        EXPECT_EQ(edited.GetName(), "Тверь");
        EXPECT_EQ(edited.GetId(), 10) << "the typed name only";
        EXPECT_EQ(edited.GetServerId(), 0);
    }
    // Chosen from the list after all, the entry the text matched gives its identity.
    CPlace edited(10);
    CPlaceDlg dialog(doc, *moscow, edited, 2);
    Open(dialog);
    QApplication::setActiveWindow(&dialog);
    auto* names = dialog.Item<QComboBox>(kPlaceName);
    TypeKeys(names->lineEdit(), "Тверь");
    QTest::keyClick(names->lineEdit(), Qt::Key_Tab);
    // The text already equals this entry, yet picking it from the list must still count as a
    // choice.
    ChooseFromList(*names, 2);
    EXPECT_EQ(Text(dialog, kPlaceId), QString("20"));
}

TEST_F(PlaceDlgTest, AfterDeletingAWayNoneIsSelectedSoASecondClickDeletesNothing) {
    // A second way is needed: with only one, the list would be empty after the deletion and could
    // not show whether a neighbour became selected.
    const CPlace* klin = Insert("Клин", 30);
    doc.ConnectPlaces(doc.GetSheets().begin(), moscow, klin);
    ASSERT_EQ(moscow->GetWays().size(), 2u);
    const std::unique_ptr<CMapObject> copy = CopyProperties(*moscow);
    CPlace& edited = static_cast<CPlace&>(*copy);
    CPlaceDlg dialog(doc, *moscow, edited, 2);
    Open(dialog);
    auto* ways = dialog.Item<QListWidget>(kPlaceWays);
    ways->setCurrentRow(0);
    Click(dialog, kPlaceDeleteWay);
    ASSERT_EQ(ways->count(), 1);
    EXPECT_EQ(ways->item(0)->text(), QString("Москва-Клин"));
    // If the selection moved to the remaining row, a second click on the button would delete that
    // way too.
    EXPECT_EQ(ways->currentRow(), -1);
    EXPECT_TRUE(ways->selectedItems().isEmpty());
    Click(dialog, kPlaceDeleteWay);
    EXPECT_EQ(ways->count(), 1);
    EXPECT_EQ(moscow->GetWays().size(), 1u);
}

TEST_F(PlaceDlgTest, ADeletedWayStaysDeletedAfterCancelAndEditOpensTheWaysDialog) {
    const std::unique_ptr<CMapObject> copy = CopyProperties(*moscow);
    CPlace& edited = static_cast<CPlace&>(*copy);
    CPlaceDlg dialog(doc, *moscow, edited, 2);
    Open(dialog);
    auto* ways = dialog.Item<QListWidget>(kPlaceWays);
    // Both buttons are tried with no row selected. The record must still be empty then, so the one
    // Way prompt found later comes from the click made after selecting.
    Click(dialog, kPlaceEditWay);
    Click(dialog, kPlaceDeleteWay);
    EXPECT_TRUE(prompts.dialogs.empty()) << "nothing selected, nothing happens";
    ways->setCurrentRow(0);
    Click(dialog, kPlaceEditWay);
    EXPECT_EQ(prompts.dialogs, std::vector<CScriptedPrompts::Dialog>{CScriptedPrompts::Dialog::Way});
    Click(dialog, kPlaceDeleteWay);
    EXPECT_EQ(ways->count(), 0);
    Click(dialog, kIdCancel);
    // A deleted way leaves a null pointer in the sheet's list, so the size stays 1 and code that
    // walks the list has to expect null entries. The two places, in contrast, drop the way from
    // their own lists.
    EXPECT_EQ(sheet->GetWays().size(), 1u) << "the slot stays";
    EXPECT_EQ(sheet->GetWays()[0], nullptr);
    EXPECT_TRUE(moscow->GetWays().empty());
    EXPECT_TRUE(tver->GetWays().empty());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(PlaceDlgTest, AChosenPictureShowsWithItsExtensionAndIsStoredWithItsFolder) {
    QTemporaryDir folder;
    const QString path = folder.filePath("kremlin.png");
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(path);
    test_support::CFileDialogScript files;
    files.answers.push_back(FileDialogResult{path, 2});
    const std::unique_ptr<CMapObject> copy = CopyProperties(*moscow);
    CPlace& edited = static_cast<CPlace&>(*copy);
    CPlaceDlg dialog(doc, *moscow, edited, 2);
    Open(dialog);
    Click(dialog, kPreviewChoose);
    // The field shows only the file name, with its extension, unlike the picture dialog, which
    // drops the extension after a choice. OK stores the full path, not the shown text.
    EXPECT_EQ(Text(dialog, kPreviewPath), QString("kremlin.png"));
    Click(dialog, kIdOk);
    EXPECT_EQ(edited.GetPictUrl(), path.toStdString());
}

TEST_F(PlaceDlgTest, ABadZOrderStopsOkWithTheMessage) {
    const std::unique_ptr<CMapObject> copy = CopyProperties(*moscow);
    CPlace& edited = static_cast<CPlace&>(*copy);
    CPlaceDlg dialog(doc, *moscow, edited, 2);
    Open(dialog);
    Type(dialog, kPlaceDescription, "столица");
    Type(dialog, kPlaceZOrder, "высоко");
    Click(dialog, kIdOk);
    ExpectRefusedAt(dialog, kPlaceZOrder, "Please enter an integer.");
    // The description is stored although OK was refused, so the target object may hold part of the
    // input while the dialog stays open.
    EXPECT_EQ(edited.GetDescription(), "столица");
}

}  // namespace
