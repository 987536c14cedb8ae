#pragma once

// Random editing through the document's operations, undo and redo among them, for the fuzz
// target and a fixed-seed test: each step takes its choices from a source of numbers, and after each step the
// links between the objects and the views' hold on them are checked.
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QRect>
#include <QString>

#include "model/itinerix_doc.h"
#include "model/map_fragment.h"
#include "model/object_reach.h"
#include "model/route_totals.h"
#include "model/travel_find.h"
#include "tests/support/link_check.h"
#include "tests/model/scripted_prompts.h"
#include "ui/map/itinerix_view.h"

namespace random_editing {

// A number below `bound` (0 for a bound of 0).
using Pick = std::function<std::uint32_t(std::uint32_t bound)>;

// Empty when the links hold and no view holds a deleted sheet or a destroyed object.
inline std::string BrokenHold(const CItinerixDoc& doc, const std::vector<const CItinerixView*>& views) {
    if (std::string broken = link_check::BrokenLink(doc); !broken.empty()) return broken;
    const link_check::CLive live(doc);
    for (const CItinerixView* view : views) {
        if (view->GetSheet() != nullptr && !live.sheets.contains(view->GetSheet())) return "a view shows a deleted sheet";
        for (const CMapObject* selected : view->m_selection) {
            if (!live.objects.contains(selected)) return "a view holds a destroyed object";
        }
    }
    return {};
}

// Empty when the find lists, for each of a few texts, exactly the live objects whose name
// or description holds it as Qt folds case, in the travel's order; else what it got wrong.
inline std::string WrongFind(const CItinerixDoc& doc) {
    const auto folded = [](const std::string& text) {
        return QString::fromStdString(text).toCaseFolded().replace(QChar(0x0451), QChar(0x0435));
    };
    for (const char* text : {"p1", "R", "s", "пл", "ЁС", "а", "-"}) {
        const QString wanted = folded(text);
        const auto holds = [&](const std::string& name, const std::string& description) {
            return folded(name).contains(wanted) || folded(description).contains(wanted);
        };
        std::vector<CFoundObject> expected;
        for (const auto& sheet : doc.GetSheets()) {
            if (holds(sheet->GetMapName(), sheet->GetMapDescription())) {
                expected.push_back({CFoundObject::kSheet, sheet, sheet, nullptr});
            }
            const auto look = [&](const auto& objects, CFoundObject::Kind kind) {
                for (const auto& object : objects) {
                    if (object && holds(object->GetName(), object->GetDescription())) {
                        expected.push_back({kind, object, sheet, nullptr});
                    }
                }
            };
            look(sheet->GetPlaces(), CFoundObject::kPlace);
            look(sheet->GetWays(), CFoundObject::kWay);
            look(sheet->GetPictures(), CFoundObject::kPicture);
        }
        for (const auto& route : doc.GetRoutes()) {
            if (holds(route->GetName(), route->GetDescription())) {
                expected.push_back({CFoundObject::kRoute, nullptr, nullptr, route});
            }
        }
        const std::vector<CFoundObject> found = FindInTravel(doc, text);
        if (found != expected) {
            return "the find for \"" + std::string(text) + "\" lists " + std::to_string(found.size()) +
                   " objects, not the " + std::to_string(expected.size()) + " that hold it";
        }
    }
    return {};
}

// Empty when every route's totals agree with its sections added up here, unit by unit, with
// the sections that run along no way counted apart; else the first route that disagrees.
inline std::string WrongTotals(const CItinerixDoc& doc) {
    for (const CRoute* route : doc.GetRoutes()) {
        std::map<std::int32_t, double> lengths;
        std::size_t withoutWay = 0;
        for (const CSection* section : route->GetSections()) {
            if (const CWay* way = section->GetWay()) {
                lengths[way->GetWayMetric()] += way->GetWayLong();
            } else {
                ++withoutWay;
            }
        }
        const CRouteTotals totals = RouteTotals(*route, doc.GetRefLists());
        bool same = totals.sectionsWithoutWay == withoutWay && totals.lengths.size() == lengths.size();
        for (const CUnitLength& length : totals.lengths) {
            const auto found = lengths.find(length.unit);
            same = same && found != lengths.end() && std::abs(found->second - length.length) < 1e-9;
        }
        if (!same) return "the totals of route \"" + route->GetName() + "\" disagree with its sections";
    }
    return {};
}

// Empty when each sheet's index, kept by the operations since it was built, over areas that tile the sheet and beyond, yields every
// object that reaches the area, in the lists' order, as a walk over the lists finds them,
// and the hit test at points on the way takes the same objects as one over the lists.
inline std::string WrongIndex(const CItinerixDoc& doc) {
    for (const CMapSheet* sheet : doc.GetSheets()) {
        // Built again, it would hide an operation that left it behind.
        if (sheet->GetIndex().Builds() > 1) return "the index of sheet \"" + sheet->GetMapName() + "\" was built again";
        for (int top = -200; top < 1200; top += 130) {
            for (int left = -200; left < 1400; left += 170) {
                const QRect area(left, top, 150 + left % 7, 110 + top % 5);
                std::vector<const CMapObject*> walked;
                const auto walk = [&](const auto& objects) {
                    for (const CMapObject* object : objects) {
                        if (object && ObjectReaches(*object, area)) walked.push_back(object);
                    }
                };
                walk(sheet->GetPictures());
                walk(sheet->GetWays());
                walk(sheet->GetPlaces());
                std::vector<const CMapObject*> indexed;
                for (const CSheetIndex::CCandidate& near : sheet->ObjectsNear(area)) {
                    if (ObjectReaches(*near.object, area)) indexed.push_back(near.object);
                }
                if (indexed != walked) {
                    return "the index of sheet \"" + sheet->GetMapName() + "\" gives " + std::to_string(indexed.size()) +
                           " objects near an area that " + std::to_string(walked.size()) + " reach";
                }
                std::vector<const CMapObject*> hitWalk;
                const auto hits = [&](const auto& objects) {
                    for (const CMapObject* object : objects) {
                        if (object && object->GetRect().Contains(left + 30, top + 20)) hitWalk.push_back(object);
                    }
                };
                hits(sheet->GetPlaces());
                hits(sheet->GetPictures());
                hits(sheet->GetWays());
                for (std::size_t n = 0; n <= hitWalk.size(); ++n) {
                    const CMapObject* expected = n < hitWalk.size() ? hitWalk[n] : nullptr;
                    if (sheet->FindObjectAt(left + 30, top + 20, static_cast<std::int32_t>(n)).object != expected) {
                        return "the hit test on sheet \"" + sheet->GetMapName() + "\" misses an object";
                    }
                }
            }
        }
    }
    return {};
}

// What the queries over the travel get wrong: the find, the routes' totals, the sheets'
// indexes.
inline std::string WrongAnswers(const CItinerixDoc& doc) {
    std::string wrong = WrongFind(doc);
    if (wrong.empty()) wrong = WrongTotals(doc);
    return wrong.empty() ? WrongIndex(doc) : wrong;
}

// What a text saves as once it is read back.
inline std::string Reopened(const std::string& text) {
    CItinerixDoc reopened(nullptr, nullptr);
    reopened.ReadXml({}, text);
    reopened.LinkAfterLoad();
    return reopened.BuildFileText();
}

// The document saved, and saved again after reading that back: the same bytes when the
// reading got everything the saving wrote.
inline std::string SavedTwice(const CItinerixDoc& doc, std::string& again) {
    const std::string text = doc.BuildFileText();
    again = Reopened(text);
    return text;
}

// Plays the user on a document with map views attached.
class CRandomEditor {
public:
    CRandomEditor(CItinerixDoc& doc, model_test::CScriptedPrompts& prompts, Pick pick)
        : m_doc(doc), m_prompts(prompts), m_pick(std::move(pick)) {
        m_prompts.onPlace = [this](CPlace& place) { place.SetName("p" + std::to_string(m_pick(50))); };
        m_prompts.onWay = [this](CWay& way) { way.SetWayLong(m_pick(1000) / 10.0); };
        m_prompts.onRoute = [this](CRoute& route) { route.SetName("r" + std::to_string(m_pick(9))); };
        m_prompts.onSheet = [this](CMapSheet& sheet) { sheet.SetMapName("s" + std::to_string(m_pick(9))); };
    }

    // One operation, chosen and filled in from the source; its name.
    std::string Step() {
        // Dialogs answer OK three times in four.
        m_prompts.answers.clear();
        for (int i = 0; i < 4; ++i) m_prompts.answers.push_back(m_pick(4) != 0);
        m_prompts.messageAnswer = m_pick(2) ? MsgResult::Yes : MsgResult::No;
        const std::uint32_t operation = m_pick(19);
        if (m_doc.GetSheets().empty() && operation < 9) {
            m_doc.NewSheet();
            return "new sheet";
        }
        // The operations from 9 on need no sheet, and there may be none.
        const auto count = static_cast<std::uint32_t>(m_doc.GetSheets().size());
        const auto entry = count == 0 ? m_doc.GetSheets().end() : std::next(m_doc.GetSheets().begin(), m_pick(count));
        const auto x = static_cast<std::int32_t>(m_pick(1000));
        const auto y = static_cast<std::int32_t>(m_pick(800));
        switch (operation) {
            case 0: m_doc.InsertPlace(entry, x, y); return "insert place";
            case 1: m_doc.InsertPicture(entry, x, y); return "insert picture";
            case 2: m_doc.ConnectPlaces(entry, AnyObject(), AnyObject()); return "connect";
            case 3: {
                std::vector<const CMapObject*> chosen;
                for (std::uint32_t n = m_pick(4); n > 0; --n) chosen.push_back(AnyObject());
                m_doc.DeleteObjects(entry, chosen);
                return "delete objects";
            }
            case 4: m_doc.DeleteWay(AnyWay()); return "delete way";
            case 5: m_doc.DeleteSheet(entry); return "delete sheet";
            case 6: m_doc.EditObject(AnyObject(), entry); return "edit object";
            case 7: {
                const CMapObject* object = AnyObject();
                if (object == nullptr || object->GetKind() == kKindWay) return "move nothing";
                const CRect r = object->GetRect();
                m_doc.SetObjectRect(object, {r.left + x % 50, r.top + y % 50, r.right + x % 70, r.bottom + y % 70});
                return "move or resize";
            }
            case 8: m_doc.EditSheet(entry); return "sheet properties";
            case 9: m_doc.NewSheet(); return "new sheet";
            case 10: m_doc.NewRoute(); return "new route";
            case 11: m_doc.DeleteRoute(AnyRoute()); return "delete route";
            case 12: {
                const CRoute* route = AnyRoute();
                if (route == nullptr) return "no route";
                if (m_pick(2)) m_doc.AddRouteSection(route);
                else m_doc.InsertRouteSection(route, AnySection(*route));
                return "add or insert section";
            }
            case 13: {
                const CRoute* route = AnyRoute();
                const CSection* section = route ? AnySection(*route) : nullptr;
                if (section) m_doc.RemoveRouteSection(route, section);
                return "remove section";
            }
            case 14: {
                const CRoute* route = AnyRoute();
                const CSection* section = route ? AnySection(*route) : nullptr;
                const CWay* way = AnyWay();
                if (section == nullptr) return "no section";
                CItinerixDoc::CSectionStore store;
                store.section = section;
                store.way = way;
                store.start = way ? way->GetBegin() : nullptr;
                store.end = way ? way->GetEnd() : nullptr;
                m_doc.StoreSection(store, CItinerixDoc::CSectionField::kWay);
                return "set a section's way";
            }
            case 15: {
                std::vector<const CMapObject*> chosen;
                for (std::uint32_t n = m_pick(4); n > 0; --n) chosen.push_back(AnyObject());
                m_doc.NudgeObjects(chosen, x % 21 - 10, y % 21 - 10);
                return "nudge";
            }
            case 16: m_doc.Undo(); return "undo";
            case 17: m_doc.Redo(); return "redo";
            case 18: {
                if (count == 0) return "no sheet";
                std::vector<const CMapObject*> chosen;
                for (std::uint32_t n = m_pick(5); n > 0; --n) chosen.push_back(AnyObject());
                const auto target = std::next(m_doc.GetSheets().begin(), m_pick(count));
                const std::string fragment = WriteFragment(**entry, chosen);
                if (m_pick(2)) m_doc.PasteObjects(target, fragment, std::nullopt);
                else m_doc.PasteObjects(target, fragment, std::pair(x, y));
                return "copy and paste";
            }
            default: {
                std::string again;
                const std::string text = SavedTwice(m_doc, again);
                if (text != again) {
                    std::size_t at = 0;
                    while (at < text.size() && at < again.size() && text[at] == again[at]) ++at;
                    m_failure = "saving again after reopening changed the bytes at " + std::to_string(at);
                }
                return "save and reopen";
            }
        }
    }

    const std::string& Failure() const { return m_failure; }

private:
    const CMapObject* AnyObject() {
        std::vector<const CMapObject*> objects;
        for (const auto& sheet : m_doc.GetSheets()) {
            for (const auto& p : sheet->GetPlaces()) {
                if (p) objects.push_back(p);
            }
            for (const auto& w : sheet->GetWays()) {
                if (w) objects.push_back(w);
            }
            for (const auto& p : sheet->GetPictures()) {
                if (p) objects.push_back(p);
            }
        }
        if (objects.empty() || m_pick(10) == 0) return nullptr;
        return objects[m_pick(static_cast<std::uint32_t>(objects.size()))];
    }
    const CWay* AnyWay() {
        std::vector<const CWay*> ways;
        for (const auto& sheet : m_doc.GetSheets()) {
            for (const auto& w : sheet->GetWays()) {
                if (w) ways.push_back(w);
            }
        }
        return ways.empty() || m_pick(8) == 0 ? nullptr : ways[m_pick(static_cast<std::uint32_t>(ways.size()))];
    }
    const CRoute* AnyRoute() {
        const auto count = static_cast<std::uint32_t>(m_doc.GetRoutes().size());
        return count == 0 ? nullptr : *std::next(m_doc.GetRoutes().begin(), m_pick(count));
    }
    const CSection* AnySection(const CRoute& route) {
        const auto count = static_cast<std::uint32_t>(route.GetSections().size());
        return count == 0 ? nullptr : route.GetSections()[m_pick(count)];
    }

    CItinerixDoc& m_doc;
    model_test::CScriptedPrompts& m_prompts;
    Pick m_pick;
    std::string m_failure;
};

}  // namespace random_editing
