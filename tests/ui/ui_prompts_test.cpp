/*
 * Runs the real prompts of CUiPrompts, whose calls return only once their modal dialog is closed.
 * A timer started before each call therefore does the user's part: it fires inside the dialog's
 * own event loop, finds the active modal widget, acts on it and rejects it. Without that timer the
 * call would wait for input forever.
 */
#include "dialog_test_support.h"

#include <QListWidget>
#include <QTimer>

#include <functional>

#include "model/itinerix_doc.h"
#include "model/route.h"
#include "tests/support/travel_text.h"
#include "ui/shell/ui_prompts.h"

namespace {

using namespace ui_test;

TEST_F(DialogTest, ThePromptsShowThePlaceWayAndPictureDialogs) {
    CUiPrompts prompts;
    CItinerixDoc doc(nullptr, &prompts);
    doc.OnNewDocument();
    const CMapSheet& sheet = *doc.GetSheets().front();
    CPlace a(1);
    CPlace b(2);
    CWay way(1, &a, &b);
    CPicture picture(1);
    const struct {
        const char* caption;
        std::function<bool()> show;
    } cases[] = {
        {"Place Dialog", [&] { return prompts.EditPlace(doc, sheet, a, a, 0, 0, 2); }},
        {"WAY Dialog", [&] { return prompts.EditWay(doc, way, way); }},
        {"Dialog", [&] { return prompts.EditPicture(doc, picture, 2); }},
    };
    for (const auto& c : cases) {
        QString seen;
        // Declared after the caption it writes to and local to one round, so it is destroyed first
        // and cannot fire into the next case's dialog.
        QTimer poller;
        poller.setInterval(5);
        QObject::connect(&poller, &QTimer::timeout, [&seen] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                seen = modal->windowTitle();
                // Rejecting ends the modal loop, which is why each prompt is expected to return
                // false.
                static_cast<QDialog*>(modal)->reject();
            }
        });
        poller.start();
        EXPECT_FALSE(c.show()) << c.caption;
        EXPECT_EQ(seen, QString(c.caption));
    }
}

TEST_F(DialogTest, TheWayDialogOpensRoutesThroughTheShellsOpener) {
    CUiPrompts prompts;
    CItinerixDoc doc(nullptr, &prompts);
    using namespace travel_text;
    ReadTravel(doc, Map({.id = 1}, Place({.id = 1}) + Place({.id = 2}) + Way({.id = 1, .begin = 1, .end = 2})) +
                      Route({.id = 1}, Section({.startId = 1, .endId = 2, .wayId = 1})));
    const CWay& way = *doc.GetSheets().front()->GetWays()[0];
    CWay edited;
    std::vector<const CRoute*> opened;
    prompts.SetRouteOpener([&](CItinerixDoc& of, const CRoute& r) {
        EXPECT_EQ(&of, &doc);
        opened.push_back(&r);
    });
    QTimer poller;
    poller.setInterval(5);
    QObject::connect(&poller, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            auto* routes = modal->findChild<QListWidget*>();
            // The double click comes before the reject, while the dialog and its list are still in
            // use; the emit runs directly connected slots before it returns.
            if (routes != nullptr && routes->count() > 0) emit routes->itemDoubleClicked(routes->item(0));
            static_cast<QDialog*>(modal)->reject();
        }
    });
    poller.start();
    prompts.EditWay(doc, way, edited);
    // Compares addresses: the opener must have been called exactly once, with the document's own
    // route and not a copy.
    EXPECT_EQ(opened, std::vector<const CRoute*>{doc.GetRoutes().front()});
}

}  // namespace
