/*
 * Keeps three status bar labels in step with the keyboard's lock keys. An event filter on the
 * whole application calls Refresh when a lock key is released or the application's activation
 * state changes, so nothing polls. Refresh takes one reading and applies it to all the labels.
 */
#include "ui/shell/lock_indicators.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

#include "res/resource_ids.h"
#include "res/strings.h"

namespace {

constexpr std::array<int, 3> kIndicatorStrings{kIdsIndicatorCaps, kIdsIndicatorNum, kIdsIndicatorScroll};

QString Text(int index) { return QString::fromUtf8(ResString(kIndicatorStrings[index])); }

}  // namespace

CLockIndicators::CLockIndicators(QStatusBar& bar, Reader reader) : QObject(&bar), m_reader(std::move(reader)) {
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        auto* pane = new QLabel(&bar);
        pane->setAlignment(Qt::AlignCenter);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Wide enough for the text whether it shows or not, so the panes never move.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(Text(static_cast<int>(i))) + 12);
        bar.addPermanentWidget(pane);
        m_panes[i] = pane;
    }
    // Key events go to whichever widget has the focus, so a filter on the bar alone would miss
    // them.
    qApp->installEventFilter(this);
    Refresh();
}

void CLockIndicators::Refresh() {
    const std::optional<LockKeyState> state = m_reader();
    // Without a reading all three flags are false and the panes are hidden below.
    const std::array<bool, 3> on = state ? std::array<bool, 3>{state->caps, state->num, state->scroll}
                                         : std::array<bool, 3>{};
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        const QString text = Text(static_cast<int>(i));
        m_panes[i]->setVisible(state.has_value());
        m_panes[i]->setText(on[i] ? text : QString());
    }
}

bool CLockIndicators::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    // By the release the lock has toggled; at the press the old state could still be read.
    case QEvent::KeyRelease:
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
            Refresh();
            break;
        default:
            break;
        }
        break;
    case QEvent::ApplicationStateChange:  // another program may have changed them
        Refresh();
        break;
    default:
        break;
    }
    // The event is only observed: the base class returns false, so it still reaches its target.
    return QObject::eventFilter(watched, event);
}
