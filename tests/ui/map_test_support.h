#pragma once

#include <memory>
#include <string>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "image/image_cache.h"
#include "model/itinerix_doc.h"
#include "tests/support/saved_point.h"
#include "model/map_sheet.h"
#include "model/place.h"
#include "tests/support/travel_text.h"
#include "tests/support/qt_app.h"
#include "ui/map/itinerix_view.h"
#include "ui/shell/ui_prompts.h"

namespace ui_test {

// Where the pictures of ColourImage find their images.
inline const QTemporaryDir& ImageFolder() {
    static QTemporaryDir folder;
    return folder;
}

// The file name of a 4 by 4 image of one colour in ImageFolder(), written there first.
inline std::string ColourImage(QColor colour) {
    const QString name = colour.name().mid(1) + ".png";
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    image.save(ImageFolder().filePath(name));
    return name.toStdString();
}

// Reads the travel's text into the document as opening reads it, the pictures' images
// looked up in ImageFolder().
inline void ReadTravel(CItinerixDoc& doc, const std::string& travel) {
    travel_text::ReadTravel(doc, travel);
    doc.LoadImages(ImageFolder().path().toStdString());
}

// A document read from the travel's text and saved, unmodified as if just opened; its
// dialogs are the real ones unless prompts are given.
inline std::unique_ptr<CItinerixDoc> ReadDoc(const std::string& travel, const char* title = "Trip",
                                             CDocPrompts* prompts = nullptr) {
    static CUiPrompts real;
    auto doc = std::make_unique<CItinerixDoc>(nullptr, prompts != nullptr ? prompts : &real);
    doc->SetTitle(title);
    ReadTravel(*doc, travel);
    test_support::SaveToScratch(*doc);
    return doc;
}

// One sheet per name, in order, nothing on them.
inline std::unique_ptr<CItinerixDoc> MakeDoc(std::initializer_list<const char*> sheetNames, const char* title = "Trip") {
    std::string sheets;
    std::int64_t id = 1;
    for (const char* name : sheetNames) sheets += travel_text::Map({.id = id++, .name = name}, {});
    return ReadDoc(sheets, title);
}

// One sheet "S" holding these objects.
inline std::unique_ptr<CItinerixDoc> SheetDoc(const std::string& objects) {
    return ReadDoc(travel_text::Map({.id = 1, .name = "S"}, objects));
}

inline CItinerixDoc::SheetEntry SheetAt(CItinerixDoc& doc, int index) {
    return std::next(doc.GetSheets().begin(), index);
}

// The objects tests lay out most: boxes by their rectangle and stacking value, pictures
// showing an image of one colour, ways between place numbers with their label box.
inline std::string PlaceText(std::int64_t id, CRect rect, std::int32_t zOrder = 0, const std::string& name = {}) {
    return travel_text::Place({.id = id, .rect = rect, .name = name, .zOrder = zOrder});
}
inline std::string PictureText(CRect rect, QColor colour, std::int32_t zOrder = 0) {
    return travel_text::Picture({.rect = rect, .zOrder = zOrder, .fileUrl = ColourImage(colour)});
}
inline std::string WayText(std::int64_t id, std::int64_t begin, std::int64_t end, std::int32_t zOrder = 0,
                           CRect label = {}) {
    return travel_text::Way({.id = id, .begin = begin, .end = end, .rect = label, .zOrder = zOrder});
}
// The label box a way between places with these boxes is given when it is made or its
// places move: 60 by 30 with its top-left corner midway between their centres.
inline CRect LabelBox(const CRect& begin, const CRect& end) {
    const std::int32_t left = Midpoint(CentreX(begin), CentreX(end));
    const std::int32_t top = Midpoint(CentreY(begin), CentreY(end));
    return {left, top, left + 60, top + 30};
}

// A view on the document, sized to show `size` pixels of the sheet without scroll bars,
// after its first update.
inline std::unique_ptr<CItinerixView> MakeView(CItinerixDoc& doc, std::optional<CItinerixDoc::SheetEntry> entry = {},
                                              QSize size = QSize(1100, 900)) {
    EnsureApp();
    auto view = std::make_unique<CItinerixView>(entry);
    view->SetDocument(&doc);
    view->resize(size);
    view->OnInitialUpdate();
    return view;
}

// The view as the screen shows it once its pictures are decoded.
// A QTest mouse move would drop the modifiers: Ctrl held during a drag is sent as it is.
inline void Move(CItinerixView& view, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(QEvent::MouseMove, point, view.viewport()->mapToGlobal(point), Qt::NoButton, Qt::LeftButton,
                      modifiers);
    QApplication::sendEvent(view.viewport(), &event);
}
inline void Press(CItinerixView& view, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mousePress(view.viewport(), Qt::LeftButton, modifiers, point);
}
inline void Release(CItinerixView& view, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, modifiers, point);
}
inline void Click(CItinerixView& view, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Press(view, point, modifiers);
    Release(view, point, modifiers);
}
// A drag that turns into a join: Ctrl goes down after the first step and up after the release.
inline void CtrlDrag(CItinerixView& view, QPoint from, QPoint firstStep, QPoint to) {
    Press(view, from);
    Move(view, firstStep);
    QTest::keyPress(&view, Qt::Key_Control);
    Move(view, to, Qt::ControlModifier);
    Release(view, to, Qt::ControlModifier);
    QTest::keyRelease(&view, Qt::Key_Control);
}
inline void Drag(CItinerixView& view, QPoint from, QPoint to) {
    Press(view, from);
    Move(view, (from + to) / 2);
    Move(view, to);
    Release(view, to);
}
inline void DoubleClick(CItinerixView& view, QPoint point) {
    Click(view, point);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, point);
}

// The view as it shows once the pictures it asked for are decoded.
inline QImage Render(CItinerixView& view) {
    (void)view.viewport()->grab();
    CImageCache::Instance().WaitForDecodes();
    return view.viewport()->grab().toImage();
}

// What the context menu offered, and the command chosen from it.
struct MenuSeen {
    bool shown = false;
    QStringList texts;
};
// Waits for the menu while the view's press shows it; a menu that never comes is no wait.
inline void ChooseFromContextMenu(MenuSeen& seen, int index, int attempts = 20) {
    QTimer::singleShot(5, [&seen, index, attempts] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            if (attempts > 0) ChooseFromContextMenu(seen, index, attempts - 1);
            return;
        }
        seen.shown = true;
        for (QAction* action : menu->actions()) seen.texts << action->text();
        if (index >= 0) menu->actions().at(index)->trigger();
        menu->close();
    });
}

}  // namespace ui_test
