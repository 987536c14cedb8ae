#pragma once

#include <span>
#include <string_view>

// The shapes of the resource tables in res/: plain data, turned into widgets by the
// builders of this library. Texts are UTF-8.

// Dialog results and the identifiers of the two standard buttons.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
// The identifier of controls nobody refers to (labels, frames).
inline constexpr int kIdStatic = -1;

// One entry of a menu: a command item (id and text), a separator (id 0, no text, no
// popup) or a popup (text and items). A popup's own command id is that of its first
// item: its update handler decides whether the popup entry is enabled, and may rebuild it.
// "\t" in a text separates the item's name from the shortcut shown beside it.
struct MenuEntry {
    int id = 0;
    const char* text = nullptr;
    std::span<const MenuEntry> popup = {};
    bool grayed = false;
};

// One keyboard accelerator: a key in QKeySequence's portable text ("Ctrl+N", "Shift+Del").
struct AccelEntry {
    const char* key;
    int id;
};

// One toolbar button; id 0 is a separator. The icon is named as in the desktop's icon theme.
struct ToolBarButton {
    int id;
    const char* iconName;
};

// One string resource. Command prompts read "status bar prompt\ntool tip".
struct StringEntry {
    int id;
    const char* text;
};

// The text of the string resource id, or an empty view when the table lacks it.
std::string_view FindString(std::span<const StringEntry> table, int id);

enum class ControlKind {
    Static,        // left-aligned text, words wrapped
    GroupBox,      // a titled frame; always lies below the other controls
    PushButton,
    DefPushButton, // the dialog's default button
    Edit,          // single line; with kMultiLine a multi-line editor in which Enter starts a new line
    ComboBox,      // drop-down with an edit field
    DropList,      // drop-down list without an edit field
    ListBox,
    DatePicker,    // local date, short date format
    Icon,          // the application's icon
    BlackFrame,    // a one-pixel black frame, transparent inside
};

// Control styles, combined with |.
enum ControlStyle : unsigned {
    kStyleNone = 0,
    kReadOnly = 1u << 0,
    kDisabled = 1u << 1,
    kHidden = 1u << 2,
    kMultiLine = 1u << 3,      // Edit
    kVScroll = 1u << 4,        // a vertical scroll bar that is always shown (multi-line edit)
    kDigitsOnly = 1u << 5,     // Edit: typed characters other than digits are refused
    kSunkenEdge = 1u << 6,     // a thin sunken edge around the control
    kCalendarPopup = 1u << 7,  // DatePicker: a drop-down calendar instead of up-down arrows
};

// A control of a template; the rectangle is in dialog units.
struct ControlTemplate {
    ControlKind kind;
    int id;
    const char* text;
    int x, y, cx, cy;
    unsigned styles = kStyleNone;
};

// A dialog or form template. Controls are created in this order, which is also the tab order.
struct DialogTemplate {
    int id;
    const char* caption;
    const char* fontName;  // as the template names it; shown in the desktop's UI family
    int pointSize;
    int cx, cy;
    std::span<const ControlTemplate> controls;
};
