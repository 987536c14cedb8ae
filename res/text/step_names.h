#pragma once

#include <string_view>

#include "core/step_kind.h"

// The name of a history step after "Undo" and "Redo" in the Edit menu, in UTF-8.
std::string_view StepName(StepKind kind);
