/*
 * Keeps the program's string resources in one constant table and answers lookups by id. The
 * document type string packs several fields into one entry, so reading one of them goes through
 * the ordinary lookup first and then cuts the result at its newlines. Nothing here is changed at
 * run time, so the span handed out stays valid as long as the program runs.
 */
#include "res/strings.h"

#include "res/resource_ids.h"

namespace {

// The recent-file rows hold a prompt without a newline, so they bring no tool tip. Their ids are
// entered one by one, so a longer range needs a row for each id added.
constexpr StringEntry kStrings[] = {
    {kIdsAppTitle, "Itinerix"},
    {kIdsTravelType, "\nTravel\nTravel\nTravel file(*.trv)\n.trv\nItinerix.Document\nItinerix.Document"},
    {kIdsStartupFile, "default.trv"},
    {kIdsRefListsFile, "data.ini"},
    {kIdsFrameworkAppTitle, "Itinerix"},
    {kIdsIdleMessage, "Ready"},
    {kIdsIndicatorCaps, "CAP"},
    {kIdsIndicatorNum, "NUM"},
    {kIdsIndicatorScroll, "SCRL"},

    {kCmdFileNew, "Create a new travel\nNew"},
    {kCmdFileOpen, "Open an existing travel\nOpen"},
    {kCmdFileClose, "Close the active travel\nClose"},
    {kCmdFileSave, "Save the active travel\nSave"},
    {kCmdFileSaveAs, "Save the active travel under a new name\nSave As"},
    {kCmdFilePrintSetup, "Change the printer and printing options\nPrint Setup"},
    {kCmdFilePrint, "Print the active sheet\nPrint"},
    {kCmdFilePrintDirect, "Print the active sheet with the current options\nQuick Print"},
    {kCmdFilePrintPreview, "Show the printed page on screen\nPrint Preview"},
    {kCmdFileMruFirst, "Open this travel"},
    {kCmdFileMruFirst + 1, "Open this travel"},
    {kCmdFileMruFirst + 2, "Open this travel"},
    {kCmdFileMruLast, "Open this travel"},
    {kCmdEditCopy, "Copy the selection to the clipboard\nCopy"},
    {kCmdEditCut, "Cut the selection to the clipboard\nCut"},
    {kCmdEditPaste, "Insert the clipboard's contents\nPaste"},
    {kCmdEditUndo, "Undo the last action\nUndo"},
    {kCmdEditRedo, "Redo the action last undone\nRedo"},
    {kCmdWindowNew, "Open another window on the active travel\nNew Window"},
    {kCmdWindowArrange, "Line up the minimised windows\nArrange Icons"},
    {kCmdWindowCascade, "Arrange the windows so that they overlap\nCascade Windows"},
    {kCmdWindowTile, "Arrange the windows side by side\nTile Windows"},
    {kCmdAppAbout, "Show the program's name and version\nAbout"},
    {kCmdAppExit, "Quit the program\nExit"},
    {kCmdViewToolbar, "Show or hide the toolbar\nToggle Toolbar"},
    {kCmdViewStatusBar, "Show or hide the status bar\nToggle Status Bar"},
};

}  // namespace

std::span<const StringEntry> StringTable() { return kStrings; }

std::string_view ResString(int id) { return FindString(kStrings, id); }

// Drops one field per step, with its newline, then cuts at the next one. The string begins with a
// newline, so field 0 is empty, field 3 is "Travel file(*.trv)" and field 4 ".trv". A field past
// the last (7 or more) gives an empty view.
std::string_view TravelTypeString(int field) {
    std::string_view text = ResString(kIdsTravelType);
    for (int i = 0; i < field; ++i) {
        const auto newline = text.find('\n');
        if (newline == std::string_view::npos) return {};
        text.remove_prefix(newline + 1);
    }
    // The last field has no newline after it; find then returns npos and substr takes the rest.
    return text.substr(0, text.find('\n'));
}
