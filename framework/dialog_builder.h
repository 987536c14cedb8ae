#pragma once

#include <unordered_map>

#include <QFont>
#include <QRect>
#include <QWidget>

#include "framework/resource_types.h"

// Dialog units of a font, which scale a template with the font it is shown in: x * baseX / 4 and
// y * baseY / 8 pixels, rounded to the nearest, where baseX is the font's average
// character width and baseY its height.
class CDialogUnits {
public:
    CDialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}
    // The average width is that of the 52 letters A-Z a-z, halved and rounded up.
    explicit CDialogUnits(const QFont& font);

    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }
    int X(int units) const;
    int Y(int units) const;
    // Both corners converted, so that controls that touch in units touch in pixels.
    QRect Map(int x, int y, int cx, int cy) const;

private:
    int m_baseX;
    int m_baseY;
};

// The font a template asks for: the desktop's interface family, at the template's size.
QFont DialogFont(const DialogTemplate& tmpl);

// The controls of a built template by identifier; labels without one are not listed.
class CControls {
public:
    void Add(int id, QWidget* control) { m_controls[id] = control; }
    // Null when the template has no such control.
    QWidget* Get(int id) const;
    template <class T>
    T* Get(int id) const {
        return qobject_cast<T*>(Get(id));
    }

private:
    std::unordered_map<int, QWidget*> m_controls;
};

// Creates the controls of tmpl as children of parent in template order (the tab order),
// gives parent the template's font and resizes it to the template's size.
// Widgets: QLabel (Static, Icon), QGroupBox, QPushButton, QLineEdit or QPlainTextEdit
// (Edit), QComboBox (ComboBox editable, DropList not), QListWidget, QDateEdit, QFrame.
CControls BuildDialogControls(const DialogTemplate& tmpl, QWidget& parent);
