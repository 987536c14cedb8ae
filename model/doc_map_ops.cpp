#include <unordered_map>
#include <unordered_set>

#include "core/doc_hint.h"
#include "model/doc_numbers.h"
#include "model/doc_prompts.h"
#include "model/itinerix_doc.h"
#include "model/way_slots.h"

namespace {

constexpr std::string_view kOnlyBetweenPlaces = "Связь возможно только между объектами";
constexpr std::string_view kSameNumber = "У обоих объектов одинаковый ID. Такие объекты соединить невозможно.";

// Objects destroyed by one operation, for the views and the link source.
class CDestroyed {
public:
    void Add(const CMapObject* object) {
        if (m_set.insert(object).second) m_hint.destroyedObjects.push_back(object);
    }
    bool Contains(const CMapObject* object) const { return m_set.contains(object); }
    bool IsEmpty() const { return m_set.empty(); }
    CDocHint& Hint() { return m_hint; }
    // The hint that tells the views what went; the link source goes with its object.
    const CDocHint& Finish(CItinerixDoc& doc, CDocHint::Code code) {
        if (Contains(doc.GetLinkSource())) doc.SetLinkSource(nullptr);
        m_hint.code = code;
        return m_hint;
    }

private:
    std::unordered_set<const CMapObject*> m_set;
    CDocHint m_hint;
};

template <typename T>
std::unordered_map<const CMapObject*, std::size_t> SlotsOf(const std::vector<std::unique_ptr<T>>& objects) {
    std::unordered_map<const CMapObject*, std::size_t> indices;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]) indices.emplace(objects[i].get(), i);
    }
    return indices;
}

// Empties the way's slot and destroys it; the way leaves its places and its sections.
void DestroyWay(std::unique_ptr<CWay>& slot, CDestroyed& destroyed) {
    destroyed.Add(slot.get());
    slot.reset();
}

// What an object's dialog can change, as the object would be saved, so that an OK that
// left every value alone is told from one that changed something. A sheet's own objects
// are not its dialog's; a picture's whole path counts, not only the name that is saved.
std::string EditableState(const CMapObject& object) {
    CAttributeMap attributes;
    std::string state;
    if (object.GetKind() == kKindSheet) {
        const auto& sheet = static_cast<const CMapSheet&>(object);
        sheet.CMapObject::WriteXml(attributes, state);
        state = sheet.m_mapName + '\0' + sheet.m_mapDescription;
    } else {
        object.WriteXml(attributes, state);
    }
    if (object.GetKind() == kKindPicture) state += '\0' + static_cast<const CPicture&>(object).m_fileUrl;
    for (const auto& [key, value] : attributes) {
        state += '\0';
        state += key;
        state += '=';
        state += value;
    }
    return state;
}

}  // namespace

CItinerixDoc::SheetEntry CItinerixDoc::NewSheet() {
    auto sheet = std::make_unique<CMapSheet>(this, m_travelDateSeen, TakeNumber(m_nextSheetId));
    if (!m_prompts->EditSheet(*this, *sheet)) return m_sheets.end();
    return AppendSheet(std::move(sheet));
}

bool CItinerixDoc::EditSheet(SheetEntry entry) {
    const std::string before = EditableState(**entry);
    if (!m_prompts->EditSheet(*this, **entry)) return false;
    if (EditableState(**entry) != before) Changed();
    return true;
}

std::int32_t CItinerixDoc::DeleteSheet(SheetEntry entry) {
    const auto slot = m_sheets.erase(entry, entry);  // the same position, writable
    std::unique_ptr<CMapSheet> sheet = std::move(*slot);
    m_sheets.erase(slot);

    // Everything that goes with the sheet, ways of other sheets to its places included.
    CDestroyed destroyed;
    for (const auto& place : sheet->m_places) {
        if (!place) continue;
        destroyed.Add(place.get());
        for (const CWay* way : place->m_ways) destroyed.Add(way);
    }
    for (const auto& way : sheet->m_ways) {
        if (way) destroyed.Add(way.get());
    }
    for (const auto& picture : sheet->m_pictures) {
        if (picture) destroyed.Add(picture.get());
    }
    destroyed.Hint().deletedSheet = sheet.get();
    sheet.reset();
    Changed(destroyed.Finish(*this, m_sheets.empty() ? CDocHint::kCloseDocument : CDocHint::kSheetDeleted));
    return 0;
}

std::int32_t CItinerixDoc::InsertPlace(SheetEntry entry, std::int32_t x, std::int32_t y) {
    CMapSheet& sheet = **entry;
    // The number is used up even when the dialog is cancelled.
    auto place = std::make_unique<CPlace>(TakeNumber(m_nextPlaceId));
    place->m_dateSeen = sheet.m_dateSeen;
    place->m_rect = CRect{x, y, WrapAdd(x, 60), WrapAdd(y, 30)};
    place->m_zOrder = 0;
    if (m_prompts->EditPlace(*this, sheet, *place, x, y, m_imageFilterIndex)) {
        sheet.m_places.push_back(std::move(place));
        Changed();
    }
    return 0;
}

std::int32_t CItinerixDoc::InsertPicture(SheetEntry entry, std::int32_t x, std::int32_t y) {
    CMapSheet& sheet = **entry;
    // The number is taken only when the dialog is confirmed.
    auto picture = std::make_unique<CPicture>(m_nextPictureId);
    picture->m_rect = CRect{x, y, WrapAdd(x, 60), WrapAdd(y, 30)};
    if (m_prompts->EditPicture(*this, *picture, m_imageFilterIndex)) {
        if (picture->m_image.HasImage()) {
            picture->m_rect.right = WrapAdd(picture->m_rect.left, picture->m_image.GetWidth());
            picture->m_rect.bottom = WrapAdd(picture->m_rect.top, picture->m_image.GetHeight());
        }
        sheet.m_pictures.push_back(std::move(picture));
        TakeNumber(m_nextPictureId);
        Changed();
    }
    return 0;
}

std::int32_t CItinerixDoc::ConnectPlaces(SheetEntry entry, CMapObject* first, CMapObject* second) {
    if (first == second) return -1;
    const auto isPlace = [](const CMapObject* object) { return object != nullptr && object->GetKind() == kKindPlace; };
    if (!isPlace(first) || !isPlace(second)) {
        m_prompts->MessageBox(kOnlyBetweenPlaces, MsgButtons::Ok, MsgIcon::Warning);
        return -1;
    }
    if (first->m_id == second->m_id) {
        m_prompts->MessageBox(kSameNumber, MsgButtons::Ok, MsgIcon::Warning);
        return -1;
    }
    auto* begin = static_cast<CPlace*>(first);
    auto* end = static_cast<CPlace*>(second);
    CMapSheet& sheet = **entry;

    auto owned = std::make_unique<CWay>(TakeNumber(m_nextWayId), begin, end);
    CWay* way = owned.get();
    way->m_dateSeen = sheet.m_dateSeen;
    way->m_name = begin->m_name + "-" + end->m_name;
    sheet.m_ways.push_back(std::move(owned));
    begin->m_ways.push_back(way);
    end->m_ways.push_back(way);

    // The way stays whatever the dialog answers.
    m_prompts->EditWay(*this, *way);
    way->UpdateRect();
    Changed();
    return 0;
}

std::int32_t CItinerixDoc::DeleteObjects(SheetEntry entry, const std::vector<CMapObject*>& objects) {
    CMapSheet& sheet = **entry;
    const auto placeSlots = SlotsOf(sheet.m_places);
    const auto pictureSlots = SlotsOf(sheet.m_pictures);
    CWaySlots waySlots(m_sheets);
    CDestroyed destroyed;

    for (CMapObject* object : objects) {
        // A selected way may have gone with its place earlier in this pass.
        if (object == nullptr || destroyed.Contains(object)) continue;
        if (const auto it = placeSlots.find(object); it != placeSlots.end()) {
            std::unique_ptr<CPlace> place = std::move(sheet.m_places[it->second]);
            // No way may outlive one of its places, wherever it is stored.
            const std::vector<CWay*> ways = place->m_ways;
            for (auto way = ways.rbegin(); way != ways.rend(); ++way) {  // each is found at the list's end
                if (std::unique_ptr<CWay>* slot = waySlots.Find(*way)) DestroyWay(*slot, destroyed);
            }
            destroyed.Add(place.get());
        } else if (const auto pit = pictureSlots.find(object); pit != pictureSlots.end()) {
            destroyed.Add(object);
            sheet.m_pictures[pit->second].reset();
        }
        // Ways go only with one of their places, or from the place dialog.
    }
    if (destroyed.IsEmpty()) return 0;

    Changed(destroyed.Finish(*this, CDocHint::kObjectsDestroyed));
    return 0;
}

std::int32_t CItinerixDoc::DeleteWay(CWay* way) {
    CWaySlots waySlots(m_sheets);
    std::unique_ptr<CWay>* slot = waySlots.Find(way);
    if (slot == nullptr) return -1;
    CDestroyed destroyed;
    DestroyWay(*slot, destroyed);

    Changed(destroyed.Finish(*this, CDocHint::kObjectsDestroyed));
    return 0;
}

std::int32_t CItinerixDoc::EditObject(CMapObject* object, SheetEntry entry) {
    if (object == nullptr) return 0;
    const std::string before = EditableState(*object);
    bool confirmed = false;
    switch (object->GetKind()) {
        case kKindPlace:
            confirmed = m_prompts->EditPlace(*this, **entry, static_cast<CPlace&>(*object), 0, 0, m_imageFilterIndex);
            break;
        case kKindPicture:
            confirmed = m_prompts->EditPicture(*this, static_cast<CPicture&>(*object), m_imageFilterIndex);
            break;
        case kKindWay:
            confirmed = m_prompts->EditWay(*this, static_cast<CWay&>(*object));
            break;
        default:
            break;
    }
    if (confirmed && EditableState(*object) != before) Changed();
    return 0;
}

std::int32_t CItinerixDoc::SetObjectRect(CMapObject* object, const CRect& rect) {
    if (object == nullptr || object->m_rect == rect) return 0;
    object->m_rect = rect;
    if (object->GetKind() == kKindPlace) {
        for (CWay* way : static_cast<CPlace*>(object)->m_ways) way->UpdateRect();
    }
    Changed();
    return 0;
}
