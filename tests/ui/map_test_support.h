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
#include "model/model_access.h"
#include "tests/support/qt_app.h"
#include "ui/map/itinerix_view.h"
#include "ui/shell/ui_prompts.h"

namespace ui_test {

// A document with one sheet per name, in order, nothing on them, unmodified as if just
// opened; its dialogs are the real ones.
inline std::unique_ptr<CItinerixDoc> MakeDoc(std::initializer_list<const char*> sheetNames, const char* title = "Trip") {
    static CUiPrompts prompts;
    auto doc = std::make_unique<CItinerixDoc>(nullptr, &prompts);
    doc->SetTitle(title);
    std::int32_t id = 1;
    for (const char* name : sheetNames) {
        auto sheet = std::make_unique<CMapSheet>(doc.get(), 0, id++);
        CModelAccess::MapName(*sheet) = name;
        doc->AppendSheet(std::move(sheet));
    }
    test_support::SaveToScratch(*doc);
    return doc;
}

inline CItinerixDoc::SheetEntry SheetAt(CItinerixDoc& doc, int index) {
    return std::next(doc.GetSheets().begin(), index);
}

inline const CPlace& AddPlace(const CMapSheet& sheet, CRect rect, std::int32_t zOrder = 0) {
    auto place = std::make_unique<CPlace>(static_cast<std::int32_t>(sheet.GetPlaces().size() + 1));
    CModelAccess::Rect(*place) = rect;
    CModelAccess::ZOrder(*place) = zOrder;
    CModelAccess::Places(sheet).push_back(std::move(place));
    return *CModelAccess::Places(sheet).back();
}

// A picture showing an image of one colour, loaded from a file as pictures load theirs.
inline const CPicture& AddPicture(const CMapSheet& sheet, CRect rect, QColor colour, std::int32_t zOrder = 0) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(colour.name().mid(1) + ".png");
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path);
    auto picture = std::make_unique<CPicture>();
    CModelAccess::Rect(*picture) = rect;
    CModelAccess::ZOrder(*picture) = zOrder;
    CModelAccess::FileUrl(*picture) = path.toStdString();
    picture->ReloadImage();
    CModelAccess::Pictures(sheet).push_back(std::move(picture));
    return *CModelAccess::Pictures(sheet).back();
}

// A way between two places, attached to both as joining attaches it.
inline const CWay& Join(const CMapSheet& sheet, const CPlace& begin, const CPlace& end, std::int32_t zOrder = 0) {
    auto way = std::make_unique<CWay>(static_cast<std::int32_t>(sheet.GetWays().size() + 1), CModelAccess::Mutable(&begin), CModelAccess::Mutable(&end));
    CModelAccess::ZOrder(*way) = zOrder;
    CModelAccess::Ways(begin).push_back(CModelAccess::Mutable(way.get()));
    CModelAccess::Ways(end).push_back(CModelAccess::Mutable(way.get()));
    CModelAccess::Ways(sheet).push_back(std::move(way));
    return *CModelAccess::Ways(sheet).back();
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
