#pragma once

#include <string>

#include "core/document_base.h"

// A document that only keeps its views; it neither opens nor saves.
class CBareDocument : public CDocumentBase {
public:
    bool OnOpenDocument(const std::string&) override { return false; }
    bool OnSaveDocument(const std::string&) override { return false; }
    // The base's flag itself is what its tests look at.
    using CDocumentBase::SetModifiedFlag;
};
