#pragma once

#include "framework/resource_types.h"

// The dialog templates; null for an id without one.
const DialogTemplate* DialogResource(int id);
