#include "model/travel_find.h"

#include <algorithm>
#include <array>
#include <functional>

#include <QChar>

#include "model/itinerix_doc.h"

namespace {

constexpr char32_t kYo = 0x0451;  // ё, as Ё folds to it
constexpr char32_t kYe = 0x0435;  // е

// Writes c as UTF-8 at out; returns the end.
char* PutUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The length of the UTF-8 sequence at `at` and its code point; 0 when the bytes there are
// no well-formed sequence.
std::size_t Decode(std::string_view text, std::size_t at, char32_t& c) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode stay bytes.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return 0;
    return length;
}

char32_t Fold(char32_t c) {
    c = QChar::toCaseFolded(c);
    return c == kYo ? kYe : c;
}

// The folding of every code point of one or two bytes (Latin, Greek, Cyrillic ...), looked
// up instead of asked for: most of a travel's text is in this range.
const std::array<char32_t, 0x800>& ShortFolds() {
    static const std::array<char32_t, 0x800> folds = [] {
        std::array<char32_t, 0x800> table{};
        for (char32_t c = 0; c < table.size(); ++c) table[c] = Fold(c);
        return table;
    }();
    return folds;
}

// No code point folds to more than four bytes, and none takes less than one.
constexpr std::size_t kFoldedPerByte = 4;

// Writes the folded text at out, which has room for kFoldedPerByte bytes per byte of it;
// bytes that are no UTF-8 are kept as they are. Returns the end.
char* FoldInto(char* out, std::string_view text) {
    const std::array<char32_t, 0x800>& folds = ShortFolds();
    const std::size_t size = text.size();
    for (std::size_t at = 0; at < size;) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            *out++ = static_cast<char>(folds[lead]);
            ++at;
            continue;
        }
        // Two bytes (Cyrillic among them) straight from the table.
        if (lead >= 0xC2 && lead <= 0xDF && at + 1 < size && (static_cast<unsigned char>(text[at + 1]) & 0xC0) == 0x80) {
            out = PutUtf8(out, folds[(lead & 0x1Fu) << 6 | (static_cast<unsigned char>(text[at + 1]) & 0x3Fu)]);
            at += 2;
            continue;
        }
        char32_t c = 0;
        const std::size_t length = Decode(text, at, c);
        if (length == 0) {
            *out++ = text[at++];
            continue;
        }
        out = PutUtf8(out, c < folds.size() ? folds[c] : Fold(c));
        at += length;
    }
    return out;
}

// Folds each text into one buffer of its own, so that a search allocates nothing per object.
class CMatcher {
public:
    explicit CMatcher(std::string_view text)
        : m_wanted(FoldedForFind(text)), m_searcher(m_wanted.begin(), m_wanted.end()) {}
    bool Holds(std::string_view name, std::string_view description) {
        return Holds(name) || Holds(description);
    }

private:
    bool Holds(std::string_view text) {
        // Grown, never shrunk: only the part written is read.
        if (m_folded.size() < text.size() * kFoldedPerByte) m_folded.resize(text.size() * kFoldedPerByte);
        const char* end = FoldInto(m_folded.data(), text);
        const char* begin = m_folded.data();
        return std::search(begin, end, m_searcher) != end;
    }

    const std::string m_wanted;
    // Cyrillic letters share their first byte: a search by the first byte would stop at
    // nearly every letter.
    const std::boyer_moore_horspool_searcher<std::string::const_iterator> m_searcher;
    std::string m_folded;
};

}  // namespace

std::string FoldedForFind(std::string_view text) {
    std::string folded(text.size() * kFoldedPerByte, '\0');
    folded.resize(static_cast<std::size_t>(FoldInto(folded.data(), text) - folded.data()));
    return folded;
}

std::vector<CFoundObject> FindInTravel(const CItinerixDoc& doc, std::string_view text) {
    std::vector<CFoundObject> found;
    if (text.empty()) return found;
    CMatcher matcher(text);
    for (const CMapSheet* owned : doc.GetSheets()) {
        const CMapSheet& sheet = *owned;
        if (matcher.Holds(sheet.GetMapName(), sheet.GetMapDescription())) {
            found.push_back({CFoundObject::kSheet, &sheet, &sheet, nullptr});
        }
        const auto look = [&](const auto& objects, CFoundObject::Kind kind) {
            for (const auto& object : objects) {
                if (object && matcher.Holds(object->GetName(), object->GetDescription())) {
                    found.push_back({kind, object, &sheet, nullptr});
                }
            }
        };
        look(sheet.GetPlaces(), CFoundObject::kPlace);
        look(sheet.GetWays(), CFoundObject::kWay);
        look(sheet.GetPictures(), CFoundObject::kPicture);
    }
    for (const CRoute* route : doc.GetRoutes()) {
        if (matcher.Holds(route->GetName(), route->GetDescription())) {
            found.push_back({CFoundObject::kRoute, nullptr, nullptr, route});
        }
    }
    return found;
}
