#pragma once

#include <span>

#include "framework/resource_types.h"

// Menus kIdrMainFrame (no document window active), kIdrTravelType (a document window
// active), kIdrContextMenu (the map view's context menu: its first popup, and below it
// the second when opened on an object) and kIdrRouteContextMenu (the route view's); empty
// for any other id.
std::span<const MenuEntry> MenuResource(int id);
// The accelerators of kIdrMainFrame, active in the main frame and all its child windows.
std::span<const AccelEntry> AcceleratorTable();
// The toolbar of kIdrMainFrame, buttons of 16 by 15 pixels.
std::span<const ToolBarButton> ToolBarButtons();
