#pragma once

#include <string>
#include <string_view>

#include "model/doc_prompts.h"

class CItinerixDoc;
class CRefLists;

// Messages go to the error stream; no dialog is ever needed here.
class CConsolePrompts : public CDocPrompts {
public:
    MsgResult MessageBox(std::string_view text, MsgButtons, MsgIcon) override;
};

// Opens the travel file as the editor does; false after saying why on the error stream.
bool OpenTravel(CItinerixDoc& doc, const std::string& path);

// OpenTravel with the pictures' images: those named without a folder are looked up beside
// the travel file, as when the editor opens it.
bool OpenTravelWithImages(CItinerixDoc& doc, const std::string& path);

// The names of types, levels and units: those of an installed program, else the data.ini
// that lies beside the travel file.
void LoadRefListsFor(CRefLists& lists, const std::string& travelPath);
