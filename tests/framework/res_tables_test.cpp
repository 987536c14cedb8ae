/*
 * Checks the resource tables for slips that a new entry could bring in: accelerator texts must
 * parse to distinct single keys, string lookups must give fixed texts, and dialog controls must
 * fit their dialog. The tests only read the tables and share no state, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <set>

#include <QKeySequence>
#include <QRect>

#include "res/dialogs.h"
#include "res/menus.h"
#include "res/resource_ids.h"
#include "res/strings.h"

namespace {

TEST(ResTables, EveryAcceleratorIsOneDistinctKey) {
    std::set<int> keys;
    for (const AccelEntry& entry : AcceleratorTable()) {
        const QKeySequence key = QKeySequence::fromString(entry.key, QKeySequence::PortableText);
        // Must hold before key[0] is read: an empty sequence has no first key, and "Ctrl+K,
        // Ctrl+C" would count 2.
        ASSERT_EQ(key.count(), 1) << entry.key;
        // insert reports false for a key already present.
        EXPECT_TRUE(keys.insert(key[0].toCombined()).second) << entry.key;
    }
    EXPECT_EQ(QKeySequence::fromString("Shift+Del", QKeySequence::PortableText), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
}

TEST(ResTables, TravelTypeFields) {
    EXPECT_EQ(TravelTypeString(kTypeWindowTitle), "");
    EXPECT_EQ(TravelTypeString(kTypeDocName), "Travel");
    EXPECT_EQ(TravelTypeString(kTypeFilterName), "Travel file(*.trv)");
    EXPECT_EQ(TravelTypeString(kTypeFilterExt), ".trv");
    EXPECT_EQ(TravelTypeString(kTypeRegFileTypeName), "Itinerix.Document");
    EXPECT_EQ(TravelTypeString(7), "");
    EXPECT_EQ(ResString(kIdsRefListsFile), "data.ini");
    EXPECT_EQ(ResString(kIdsStartupFile), "default.trv");
    EXPECT_EQ(ResString(100), "");
}

TEST(ResTables, DialogControlsLieInsideTheirDialogAndHaveDistinctIds) {
    for (int id : {kIddAbout, kIddAuthor, kIddTravel, kIddMap}) {
        const DialogTemplate* tmpl = DialogResource(id);
        ASSERT_NE(tmpl, nullptr) << id;
        const QRect dialog(0, 0, tmpl->cx, tmpl->cy);
        std::set<int> ids;
        for (const ControlTemplate& control : tmpl->controls) {
            // Touching the edge passes: in a dialog 100 wide, x 90 with cx 10 fits, cx 11 does
            // not.
            EXPECT_TRUE(dialog.contains(QRect(control.x, control.y, control.cx, control.cy))) << id << " " << control.id;
            // Controls with kIdStatic may share that id.
            if (control.id != kIdStatic) {
                EXPECT_TRUE(ids.insert(control.id).second) << id << " " << control.id;
            }
        }
        EXPECT_TRUE(ids.count(kIdOk)) << id;
    }
    EXPECT_EQ(DialogResource(999), nullptr);
}

}  // namespace
