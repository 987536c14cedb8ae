#pragma once

class QPrinter;

// The printer every print command of the run shares, as the platform's application
// object keeps it: print setup changes it, print and print preview use it. One logical
// unit is one screen pixel, so a sheet prints at the size it has on screen.
QPrinter& AppPrinter();
// The page and printer options dialog on AppPrinter; false when cancelled.
bool PrintSetup();
