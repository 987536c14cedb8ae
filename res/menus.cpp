/*
 * Describes the menus, keyboard shortcuts and toolbar as constant tables and hands them out as
 * spans. A menu is a tree: a row with id 0 and a third member opens the table named there, which
 * is why inner tables are defined before the ones that use them. Menu rows, keys and buttons meet
 * in the command ids of res/resource_ids.h, so one command can be offered in several places under
 * one number. The spans view static storage and can be kept.
 */
#include "res/menus.h"

#include "res/resource_ids.h"

namespace {

// An entry with its members at their defaults, copied into the tables wherever a line divides two
// groups.
constexpr MenuEntry kSeparator{};

// The single "Recent File" row stands for the whole recent-file list, whose ids run from 57616 to
// 57619, four entries.
constexpr MenuEntry kMainFile[] = {
    {kCmdFileNew, "&New\tCtrl+N"},
    {kCmdFileOpen, "&Open...\tCtrl+O"},
    kSeparator,
    {kCmdFilePrintSetup, "P&rint Setup..."},
    kSeparator,
    {kCmdFileMruFirst, "Recent File", {}, true},
    kSeparator,
    {kCmdFileClose, "&Close"},
    {kCmdAppExit, "E&xit"},
};

constexpr MenuEntry kView[] = {
    {kCmdViewToolbar, "&Toolbar"},
    {kCmdViewStatusBar, "&Status Bar"},
};

// Repeats the rows of kView and adds the zoom commands; a change to the shared rows has to be made
// in both tables.
constexpr MenuEntry kTravelView[] = {
    {kCmdViewToolbar, "&Toolbar"},
    {kCmdViewStatusBar, "&Status Bar"},
    kSeparator,
    {kCmdZoomIn, "Увеличить\tCtrl++"},
    {kCmdZoomOut, "Уменьшить\tCtrl+-"},
    {kCmdZoomReset, "Масштаб 100%\tCtrl+0"},
};

constexpr MenuEntry kMainHelp[] = {
    {kCmdAppAbout, "&About Itinerix..."},
};

constexpr MenuEntry kMainMenu[] = {
    {0, "&File", kMainFile},
    {0, "&View", kView},
    {0, "&Help", kMainHelp},
};

// A shortcut is written twice: after the tab in the row's text, and as a key in kAccelerators.
// Changing Ctrl+S, for instance, means editing both, or the menu would name a key that does
// something else.
constexpr MenuEntry kTravelFile[] = {
    {kCmdFileNew, "&New\tCtrl+N"},
    {kCmdFileOpen, "&Open...\tCtrl+O"},
    {kCmdFileClose, "&Close"},
    {kCmdFileSave, "&Save\tCtrl+S"},
    {kCmdFileSaveAs, "Save &As..."},
    kSeparator,
    {kCmdFilePrint, "&Print...\tCtrl+P"},
    {kCmdFilePrintPreview, "Print Pre&view"},
    {kCmdFilePrintSetup, "P&rint Setup..."},
    {kCmdFileExportSheet, "Экспорт листа…"},
    {kCmdFileExportHtml, "Экспорт в HTML…"},
    kSeparator,
    {kCmdFileMruFirst, "Recent File", {}, true},
    kSeparator,
    {kCmdAppExit, "E&xit"},
};

// Each row names one key even where kAccelerators binds more: Cut shows Ctrl+X but also answers to
// Shift+Del.
constexpr MenuEntry kTravelEdit[] = {
    {kCmdEditUndo, "&Undo\tCtrl+Z", {}, true},
    {kCmdEditRedo, "&Redo\tCtrl+Y", {}, true},
    kSeparator,
    {kCmdEditCut, "Cu&t\tCtrl+X"},
    {kCmdEditCopy, "&Copy\tCtrl+C"},
    {kCmdEditPaste, "&Paste\tCtrl+V"},
    kSeparator,
    {kCmdFind, "Найти…\tCtrl+F"},
    {kCmdFindNext, "Найти далее\tF3"},
    {kCmdFindPrevious, "Найти назад\tShift+F3"},
    kSeparator,
    {kCmdEditMode, "Редактирование"},
};

constexpr MenuEntry kTravelWindow[] = {
    {kCmdWindowNew, "&New Window"},
    {kCmdWindowCascade, "&Cascade"},
    {kCmdWindowTile, "&Tile"},
    {kCmdWindowArrange, "&Arrange Icons"},
};

constexpr MenuEntry kTravelJourney[] = {
    {kCmdAuthor, "Автор"},
    {kCmdTravelDescription, "Описание"},
};

constexpr MenuEntry kTravelRoutes[] = {
    {kCmdRouteProperties, "Описание текущего"},
    {kCmdOpenRoute, "Открыть маршрут"},
    {kCmdNewRoute, "Новый маршрут"},
    {kCmdDeleteRoute, "Удалить текущий"},
    {kCmdShowRouteOnMap, "Показать на карте"},
};

// Rebuilt from the document's sheets each time "Листы" opens.
constexpr MenuEntry kGoToSheet[] = {
    {kCmdGoToSheetFirst, "Map1"},
};

// Sheet items take ids counted from kCmdGoToSheetFirst, so the third sheet is 145 + 2 = 147. The
// range up to 175 has room for 31 sheets, and kCmdGoToOtherSheet covers a longer list.
constexpr MenuEntry kTravelSheets[] = {
    {kCmdSheetProperties, "Описание текущего"},
    {0, "Перейти", kGoToSheet},
    {kCmdNewSheet, "Новый лист"},
    {kCmdDeleteSheet, "Удалить лист"},
};

constexpr MenuEntry kTravelHelp[] = {
    {kCmdAppAbout, "О программе..."},
};

constexpr MenuEntry kTravelMenu[] = {
    {0, "&File", kTravelFile},
    {0, "&Edit", kTravelEdit},
    {0, "&View", kTravelView},
    {0, "&Window", kTravelWindow},
    {0, "Путешествие", kTravelJourney},
    {0, "Маршруты", kTravelRoutes},
    {0, "Листы", kTravelSheets},
    {0, "Помощь", kTravelHelp},
};

// Paste has its own command here, not the Edit menu's kCmdEditPaste, because the place of the
// click matters.
constexpr MenuEntry kContextItems[] = {
    {kCmdInsertPlace, "Вставить Точку"},
    {kCmdInsertPicture, "Вставить Картинку"},
    {kCmdPasteHere, "Вставить из буфера"},
};

// Offered below the items above when the menu is opened on an object.
constexpr MenuEntry kContextObjectItems[] = {
    {kCmdObjectProperties, "Свойства…"},
    {kCmdObjectDelete, "Удалить"},
};

// The order counts: the popups have no captions and are told apart by position, the general items
// first and the object's items second.
constexpr MenuEntry kContextMenu[] = {
    {0, "", kContextItems},
    {0, "", kContextObjectItems},
};

constexpr MenuEntry kRouteContextItems[] = {
    {kCmdShowRouteOnMap, "Показать на карте"},
};

// A single popup still gets an outer table, so that MenuResource returns the same two-level shape
// for both context menus.
constexpr MenuEntry kRouteContextMenu[] = {
    {0, "", kRouteContextItems},
};

// Ctrl alone is no shortcut, so that every Ctrl press reaches the map view, where it
// turns a drag into a join.
constexpr AccelEntry kAccelerators[] = {
    {"Del", kCmdDeleteObjects},
    {"Ctrl+N", kCmdFileNew},
    {"Ctrl+O", kCmdFileOpen},
    {"Ctrl+S", kCmdFileSave},
    {"Ctrl+P", kCmdFilePrint},
    {"Ctrl+X", kCmdEditCut},
    {"Ctrl+C", kCmdEditCopy},
    {"Ctrl+V", kCmdEditPaste},
    {"Ctrl+Ins", kCmdEditCopy},
    {"Shift+Del", kCmdEditCut},
    {"Shift+Ins", kCmdEditPaste},
    {"Ctrl+Z", kCmdEditUndo},
    {"Alt+Backspace", kCmdEditUndo},
    {"Ctrl+Y", kCmdEditRedo},
    {"Ctrl+Shift+Z", kCmdEditRedo},
    {"F6", kCmdNextPane},
    {"Shift+F6", kCmdPrevPane},
    {"Ctrl++", kCmdZoomIn},
    {"Ctrl+=", kCmdZoomIn},
    {"Ctrl+-", kCmdZoomOut},
    {"Ctrl+0", kCmdZoomReset},
    {"Ctrl+F", kCmdFind},
    {"F3", kCmdFindNext},
    {"Shift+F3", kCmdFindPrevious},
    {"Alt+Up", kCmdSectionUp},
    {"Alt+Down", kCmdSectionDown},
};

// A row of 0 and nullptr divides groups and has neither command nor icon, so code walking the
// table must check for it before using the name. The other names follow the freedesktop icon
// naming standard.
constexpr ToolBarButton kToolBar[] = {
    {kCmdFileNew, "document-new"},
    {kCmdFileOpen, "document-open"},
    {kCmdFileSave, "document-save"},
    {0, nullptr},
    {kCmdEditCut, "edit-cut"},
    {kCmdEditCopy, "edit-copy"},
    {kCmdEditPaste, "edit-paste"},
    {0, nullptr},
    {kCmdFilePrint, "document-print"},
    {kCmdAppAbout, "help-about"},
};

}  // namespace

// Each array converts to a span that carries its length, so rows can be added to a table without
// touching this function.
std::span<const MenuEntry> MenuResource(int id) {
    switch (id) {
    case kIdrMainFrame: return kMainMenu;
    case kIdrTravelType: return kTravelMenu;
    case kIdrContextMenu: return kContextMenu;
    case kIdrRouteContextMenu: return kRouteContextMenu;
    // An empty span lets a caller loop over the result without a check, unlike DialogResource,
    // which answers an unknown id with null.
    default: return {};
    }
}

// Several keys may lead to one command, as Ctrl+C and Ctrl+Ins do, so a search by command can meet
// more than one row.
std::span<const AccelEntry> AcceleratorTable() { return kAccelerators; }

std::span<const ToolBarButton> ToolBarButtons() { return kToolBar; }
