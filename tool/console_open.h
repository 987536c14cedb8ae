#pragma once

#include <string>

#include "model/doc_prompts.h"

class CItinerixDoc;
class CRefLists;

// Messages go to the error stream in the editor's words; no dialog is ever needed here.
class CConsolePrompts : public CDocPrompts {
public:
    MsgResult MessageBox(const CDocMessage& message, MsgButtons, MsgIcon) override;
};

// Opens the travel file as the editor does; false after saying why on the error stream.
bool OpenTravel(CItinerixDoc& doc, const std::string& path);

// OpenTravel with the pictures' images: those named without a folder are looked up beside
// the travel file, as when the editor opens it.
bool OpenTravelWithImages(CItinerixDoc& doc, const std::string& path);

// The names of types, levels and units: those of an installed program, else the data.ini
// that lies beside the travel file.
void LoadRefListsFor(CRefLists& lists, const std::string& travelPath);
