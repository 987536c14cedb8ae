#pragma once

class CScrollView;
class QPrinter;

// The print commands of scrolling views: one page holding the view's drawing from the
// top-left corner of its total size, one logical unit per screen pixel, so that a sheet
// prints at the size it has on screen.

// The printer every print command uses; print setup changes it for the rest of the run.
QPrinter& AppPrinter();
// The printer and page options dialog; false when cancelled.
bool PrintSetup();
// With the print dialog first unless direct; false when cancelled or nothing was printed.
bool PrintView(CScrollView& view, bool direct);
void PrintPreview(CScrollView& view);
