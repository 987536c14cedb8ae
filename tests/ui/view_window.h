#pragma once

#include <memory>

#include <QSize>

#include "framework/frames.h"
#include "model/itinerix_doc.h"
#include "tests/support/qt_app.h"

namespace ui_test {

// A child window holding one view on a document, after the window's initial update. The
// window goes first when the test ends, as windows go before their document.
template <class View>
struct CViewWindow {
    template <class Entry>
    CViewWindow(CItinerixDoc& doc, Entry entry, QSize size) {
        EnsureApp();
        frame = std::make_unique<CMDIChildWnd>();
        frame->setAttribute(Qt::WA_DeleteOnClose, false);
        view = new View(entry);
        view->SetDocument(&doc);
        frame->SetView(view);
        frame->resize(size);
        frame->InitialUpdateFrame();
    }
    // Closes the window as the user does: the view and what it holds are destroyed.
    void Close() { frame.reset(); }

    std::unique_ptr<CMDIChildWnd> frame;
    View* view;
};

}  // namespace ui_test
