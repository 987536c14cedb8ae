#pragma once

#include <span>

#include "framework/resource_types.h"

// Menus 128 (no document window active), 129 (a document window active) and 130 (the
// map view's context menu, its first popup); empty for any other id.
std::span<const MenuEntry> MenuResource(int id);
// Accelerator table 128, active in the main frame and all its child windows.
std::span<const AccelEntry> AcceleratorTable();
// Toolbar 128, buttons of 16 by 15 pixels.
std::span<const ToolBarButton> ToolBarButtons();
