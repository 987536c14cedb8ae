#pragma once

#include <vector>

// What a step is apart from its change: whether only edit mode may make it (and so undo or
// redo it), and what it may merge with.
struct CStepTraits {
    bool editModeOnly = false;
    // A step with an object here merges into the step before it when that one has the same
    // object and field, so that a run of edits of one field is undone at once.
    const void* mergeObject = nullptr;
    int mergeField = 0;
    // A step over several objects merges only into one over the very same objects: the
    // earlier step keeps the values before the run, of its own objects only.
    std::vector<const void*> mergeGroup = {};
};
