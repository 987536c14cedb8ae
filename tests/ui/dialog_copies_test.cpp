// Every property dialog as the document shows it: it edits a copy, so a refused OK and
// then Cancel leave the object, the history and the modified mark as they were, and OK
// gives the object the copy's values as one step.
#include "dialog_test_support.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <tuple>

#include "model/itinerix_doc.h"
#include "model/undo/object_properties.h"
#include "res/resource_ids.h"
#include "tests/support/chooser_scripts.h"
#include "ui/shell/ui_prompts.h"

namespace {

using namespace ui_test;

constexpr const char* kNotAnInteger = "Please enter an integer.";
constexpr const char* kLoadFailed = "Load image failed:\n80004005 - Error";

// One sheet with two places joined by a way and two pictures, one of whose files is gone
// since the travel was opened, and one route along the way.
class DialogCopiesTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        shown = Image("shown.png");
        const QString gone = Image("gone.png");
        // The raw string is closed and reopened around each picture's fileUrl, because the paths
        // in the temporary folder are known only at run time.
        const std::string text = R"(<TRAVEL dateSeen="2003-08-01"> <DESCRIPTION></DESCRIPTION>
<MAP mapName="Лист" W="1000" X="0" H="800" Y="0" mapId="1"> <DESCRIPTION>карта</DESCRIPTION>
<PLACE  pictUrl="" W="60" X="10" H="30" Y="10" placeName="Москва" placeId="1" z_order="0"> <DESCRIPTION>столица</DESCRIPTION></PLACE>
<PLACE  pictUrl="" W="60" X="300" H="30" Y="10" placeName="Тверь" placeId="2" z_order="0"> <DESCRIPTION></DESCRIPTION></PLACE>
<WAY  wayId="1" W="60" X="150" H="30" Y="10" endPlaceId="2" beginPlaceId="1" z_order="0" wayLong="170.000000" wayName="М-10"> <DESCRIPTION>трасса</DESCRIPTION></WAY>
<PICTURE  pictName="Кремль" fileUrl=")" + shown.toStdString() + R"(" W="20" X="10" H="20" Y="100" z_order="1"> <DESCRIPTION></DESCRIPTION></PICTURE>
<PICTURE  pictName="Вокзал" fileUrl=")" + gone.toStdString() + R"(" W="20" X="50" H="20" Y="100" z_order="2"> <DESCRIPTION></DESCRIPTION></PICTURE>
</MAP>
<ROUTE dateStart="2003-07-05" routeName="Туда" dateFinish="2003-07-08" routeId="1" color="255"> <DESCRIPTION>на север</DESCRIPTION>
<SECTION  wayId="1" dateStart="2003-07-05" startId="1" dateFinish="2003-07-06" endId="2"> <DESCRIPTION></DESCRIPTION></SECTION>
</ROUTE>
</TRAVEL>)";
        ASSERT_EQ(doc.ReadXml({}, text), 0);
        doc.LinkAfterLoad();
        // Must come before the file is removed: the second picture then holds an image in memory
        // whose file can no longer be read, which is the state the "picture whose file is gone"
        // case needs.
        doc.LoadImages(folder.path().toStdString());  // where the travel would lie
        ASSERT_TRUE(QFile::remove(gone));
        const CMapSheet& sheet = *doc.GetSheets().front();
        ASSERT_TRUE(sheet.GetPictures()[1]->GetImage().HasImage());
        // The file dialog answers with shown.png, which still exists, so clicking kPreviewChoose
        // gives the picture a file that loads.
        files.otherwise = [this](const FileDialogRequest&) { return FileDialogResult{shown, 2}; };
    }
    QString Image(const QString& name) {
        QImage image(16, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = folder.filePath(name);
        image.save(path);
        return path;
    }

    // Runs open, playing the user in the dialog it shows with `play`.
    static void WithDialog(const std::function<void()>& open, const std::function<void(CDialog&)>& play) {
        // open blocks in the dialog's own event loop, so the user's part has to run from a timer
        // that fires inside that loop. play must end by closing the dialog, or open does not
        // return.
        bool played = false;
        QTimer poller;
        poller.setInterval(5);
        QObject::connect(&poller, &QTimer::timeout, [&] {
            // With no modal widget, or one that is not a CDialog, the cast gives null and the
            // timer tries again 5 ms later.
            auto* dialog = dynamic_cast<CDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || played) return;
            // Set before play runs, because a tick handled while play is still working would
            // otherwise play the dialog a second time.
            played = true;
            play(*dialog);
        });
        poller.start();
        open();
        // Fails when open returned without a dialog having been seen, so that the checks inside
        // play cannot be skipped unnoticed.
        EXPECT_TRUE(played);
    }

    QTemporaryDir folder;
    QString shown;
    CUiPrompts prompts;
    // Takes the address of prompts, so it is declared after it and destroyed before it.
    CItinerixDoc doc{nullptr, &prompts};
    test_support::CFileDialogScript files;
};

// Tells whether an object still holds the values it had when this was made.
using Keeper = std::function<std::function<bool()>()>;

// Works in two stages: making the Keeper only remembers which object to watch, and calling it
// takes the copy. The returned check shares ownership of that copy but refers to the object
// itself, which must outlive it.
Keeper KeepObject(const CMapObject& object) {
    return [&object] {
        std::shared_ptr<CMapObject> before = CopyProperties(object);
        return [&object, before] { return SameProperties(object, *before); };
    };
}

// Compares the route's name, description and two dates; its colour and sections are not looked at.
// make_tuple stores values, not references, so a later edit of the route cannot change the
// remembered ones.
Keeper KeepRoute(const CRoute& route) {
    const auto fields = [&route] {
        return std::make_tuple(route.GetName(), route.GetDescription(), route.GetDateStart(), route.GetDateFinish());
    };
    // before is filled when the Keeper is called, not when KeepRoute is, so each round compares
    // with the state it started from.
    return [fields] { return [fields, before = fields()] { return fields() == before; }; };
}

// Takes each dialog through two rounds. The first is cancelled; the second is mended, accepted and
// undone. As both leave the document unmodified, the next round can start from it and test
// IsModified again.
TEST_F(DialogCopiesTest, ARefusedOkThenCancelChangesNothingAndOkIsOneStep) {
    const CMapSheet& sheet = *doc.GetSheets().front();
    const auto entry = doc.GetSheets().begin();
    const CPlace* moscow = sheet.GetPlaces()[0];
    const CWay* way = sheet.GetWays()[0];
    const CPicture* kremlin = sheet.GetPictures()[0];
    const CPicture* station = sheet.GetPictures()[1];
    const CRoute* route = doc.GetRoutes().front();
    const auto retype = [](int control, const char* text) {
        return [control, text](CDialog& dialog) { Type(dialog, control, text); };
    };
    const struct {
        const char* dialog;
        std::function<void()> open;
        Keeper keep;
        int typedInto;  // exchanged before the value that is refused
        int refusedAt;  // 0: nothing refuses, the route's fields all parse
        const char* refusal;
        // Null when no OK is refused, as for the route, and the refused click with its checks is
        // then skipped. The picture whose file is gone has a message but refusedAt 0: what stops
        // it is the image that fails to load, not a typed value.
        const char* message;
        std::function<void(CDialog&)> mend;  // what makes OK pass
    } cases[] = {
        {"place", [&] { doc.EditObject(moscow, entry); }, KeepObject(*moscow), kPlaceDescription, kPlaceZOrder, "x12",
         kNotAnInteger, retype(kPlaceZOrder, "12")},
        {"way", [&] { doc.EditObject(way, entry); }, KeepObject(*way), kWayDescription, kWayZOrder, "x12",
         kNotAnInteger, retype(kWayZOrder, "12")},
        {"picture", [&] { doc.EditObject(kremlin, entry); }, KeepObject(*kremlin), kPictName, kPictZOrder, "x12",
         kNotAnInteger, retype(kPictZOrder, "12")},
        {"picture whose file is gone", [&] { doc.EditObject(station, entry); }, KeepObject(*station), kPictName, 0,
         "", kLoadFailed, [](CDialog& dialog) { Click(dialog, kPreviewChoose); }},
        {"sheet", [&] { doc.EditSheet(entry); }, KeepObject(sheet), kMapName, kMapWidth, "x12", kNotAnInteger,
         retype(kMapWidth, "1200")},
        {"route", [&] { doc.EditRoute(route); }, KeepRoute(*route), kRouteName, 0, "", nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        for (const bool mended : {false, true}) {
            const int steps = doc.GetHistory().index();
            // Taken before the dialog opens, so it holds the values that Cancel and Undo have to
            // bring back.
            const std::function<bool()> unchanged = c.keep();
            messageBoxes.asked.clear();
            WithDialog(c.open, [&](CDialog& dialog) {
                Type(dialog, c.typedInto, "новое");
                if (c.refusedAt != 0) Type(dialog, c.refusedAt, c.refusal);
                if (c.message != nullptr) {
                    Click(dialog, kIdOk);
                    ASSERT_EQ(messageBoxes.asked.size(), 1u);
                    EXPECT_EQ(messageBoxes.asked[0].text, QString(c.message));
                    EXPECT_TRUE(dialog.isVisible()) << "the refused OK keeps the dialog open";
                    EXPECT_EQ(Text(dialog, c.typedInto), QString("новое")) << "with the user's input";
                    if (c.refusedAt != 0) {
                        EXPECT_EQ(Text(dialog, c.refusedAt), QString(c.refusal));
                    }
                    // typedInto is exchanged before the value that is refused, so by now the new
                    // text has already left the control. The object in the document still being
                    // unchanged shows that it went into the copy.
                    EXPECT_TRUE(unchanged()) << "the dialog holds a copy";
                }
                if (!mended) {
                    Click(dialog, kIdCancel);
                    return;
                }
                // The route's mend is an empty function, and calling an empty std::function
                // throws.
                if (c.mend) c.mend(dialog);
                Click(dialog, kIdOk);
                EXPECT_FALSE(dialog.isVisible());
            });
            if (!mended) {
                EXPECT_TRUE(unchanged()) << "Cancel leaves the object as it was";
                EXPECT_EQ(doc.GetHistory().index(), steps);
                EXPECT_FALSE(doc.IsModified());
                continue;
            }
            EXPECT_FALSE(unchanged());
            // Exactly one more step, however many fields were exchanged: with an index of 0 before
            // the dialog, OK must leave 1, not one step per changed field.
            EXPECT_EQ(doc.GetHistory().index(), steps + 1);
            EXPECT_TRUE(doc.IsModified());
            doc.Undo();
            EXPECT_TRUE(unchanged()) << "one step takes it all back";
            EXPECT_FALSE(doc.IsModified());
        }
    }
    // By now this picture has been through a refused OK, a Cancel, an OK that loaded shown.png and
    // an undo, and its own file has been gone all along. An image can only be here if the one
    // loaded in SetUp was kept.
    EXPECT_TRUE(station->GetImage().HasImage()) << "the image stays until an OK that loads another";
}

// Way 1 joins the two places and the route's one section runs along it, so Москва has one way to
// list, and the way has two ends and one route. The values are collected while the dialog is open
// and compared after it has closed.
TEST_F(DialogCopiesTest, ThePlaceAndWayDialogsListTheLinksOfTheObjectInTheDocument) {
    const CMapSheet& sheet = *doc.GetSheets().front();
    const auto entry = doc.GetSheets().begin();
    QStringList ways;
    WithDialog([&] { doc.EditObject(sheet.GetPlaces()[0], entry); }, [&](CDialog& dialog) {
        auto* list = dialog.Item<QListWidget>(kPlaceWays);
        for (int i = 0; i < list->count(); ++i) ways << list->item(i)->text();
        Click(dialog, kIdCancel);
    });
    EXPECT_EQ(ways, QStringList{"М-10"});
    QStringList joined;
    QString route;
    WithDialog([&] { doc.EditObject(sheet.GetWays()[0], entry); }, [&](CDialog& dialog) {
        joined << Text(dialog, kWayBegin) << Text(dialog, kWayEnd);
        auto* routes = dialog.Item<QListWidget>(kWayRoutes);
        // Left empty unless there is exactly one row, so a missing or a surplus route fails the
        // comparison below as well.
        if (routes->count() == 1) route = routes->item(0)->text();
        Click(dialog, kIdCancel);
    });
    EXPECT_EQ(joined, (QStringList{"Москва", "Тверь"}));
    EXPECT_EQ(route, QString("Туда"));
}

}  // namespace
