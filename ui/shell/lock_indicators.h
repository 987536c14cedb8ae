#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QObject>

#include "ui/shell/lock_keys.h"

class QLabel;
class QStatusBar;

// The CAP, NUM and SCRL panes at the right of the status bar. A pane shows its text while
// its lock is on and stays blank while it is off; where the states cannot be read, there
// are no panes, so that blank never claims "off" without knowing.
// Refreshed after a lock key and whenever the program becomes active again.
class CLockIndicators : public QObject {
public:
    using Reader = std::function<std::optional<LockKeyState>()>;

    explicit CLockIndicators(QStatusBar& bar, Reader reader = QueryLockKeys);

    void Refresh();
    // 0 CAP, 1 NUM, 2 SCRL.
    QLabel* Pane(int index) const { return m_panes[index]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Reader m_reader;
    std::array<QLabel*, 3> m_panes{};
};
