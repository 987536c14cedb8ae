// Arbitrary bytes pasted into a sheet, as if another program had put them on the clipboard
// under our type: a refused paste changes nothing; an accepted one leaves every link and
// counter sound, and what it pasted, copied again, pastes into another document as the
// same objects. Any crash, sanitizer report or difference is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/itinerix_doc.h"
#include "model/map_fragment.h"
#include "tests/support/link_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CItinerixDoc doc(nullptr, nullptr);
    doc.OnNewDocument();
    const CItinerixDoc::SheetEntry sheet = doc.GetSheets().begin();
    const std::vector<const CMapObject*> pasted = doc.PasteObjects(sheet, text, std::nullopt);
    if (pasted.empty()) {
        if (doc.IsModified() || !(*sheet)->GetPlaces().empty() || !(*sheet)->GetWays().empty() ||
            !(*sheet)->GetPictures().empty() || doc.GetNextPlaceId() != 1 || doc.GetNextWayId() != 1) {
            abort();
        }
        return 0;
    }
    if (!link_check::BrokenLink(doc).empty()) abort();

    const std::string copied = WriteFragment(**sheet, pasted);
    CItinerixDoc other(nullptr, nullptr);
    other.OnNewDocument();
    const std::vector<const CMapObject*> again = other.PasteObjects(other.GetSheets().begin(), copied, std::nullopt);
    if (again.size() != pasted.size()) abort();
    if (other.GetSheets().front()->GetWays().size() != (*sheet)->GetWays().size()) abort();
    if (WriteFragment(*other.GetSheets().front(), again) != copied) abort();
    return 0;
}
