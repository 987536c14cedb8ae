#pragma once

class QPrinter;

// The printer every print command of the run shares, so that the choices of print setup
// hold for the rest of the run: print setup changes it, print and print preview use it. One logical
// unit is one screen pixel, so a sheet prints at the size it has on screen.
QPrinter& AppPrinter();
// The page and printer options dialog on AppPrinter; false when cancelled.
bool PrintSetup();
