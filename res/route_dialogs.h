#pragma once

#include <span>

#include "framework/resource_types.h"

// The templates of the route windows and the route dialogs (110 to 113).
std::span<const DialogTemplate> RouteDialogTemplates();
