#include "xml/text_protection.h"

#include <algorithm>
#include <array>

namespace {

struct EntityPair {
    char character;
    std::string_view entity;
};

constexpr std::array<EntityPair, 5> kEntities{{
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"},
}};

// Which bytes are protected, looked up in one step: most text holds none of them.
constexpr std::array<bool, 256> kProtected = [] {
    std::array<bool, 256> protectedBytes{};
    for (const EntityPair& pair : kEntities) protectedBytes[static_cast<unsigned char>(pair.character)] = true;
    return protectedBytes;
}();

}  // namespace

void AppendEscapedText(std::string& out, std::string_view text) {
    const auto isProtected = [](char c) { return kProtected[static_cast<unsigned char>(c)]; };
    auto plain = text.begin();
    for (auto found = std::find_if(plain, text.end(), isProtected); found != text.end();
         found = std::find_if(plain, text.end(), isProtected)) {
        out.append(plain, found);
        for (const EntityPair& pair : kEntities) {
            if (*found == pair.character) out.append(pair.entity);
        }
        plain = found + 1;
    }
    out.append(plain, text.end());
}

std::string EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendEscapedText(out, text);
    return out;
}

std::string UnescapeText(std::string_view text) {
    std::string out;
    std::size_t plain = 0;
    std::size_t amp = text.find('&');
    if (amp == std::string_view::npos) return std::string(text);
    out.reserve(text.size());
    while (amp != std::string_view::npos) {
        std::size_t next = amp + 1;
        for (const EntityPair& pair : kEntities) {
            if (text.substr(amp, pair.entity.size()) != pair.entity) continue;
            out.append(text.substr(plain, amp - plain));
            out.push_back(pair.character);
            plain = next = amp + pair.entity.size();
            break;
        }
        amp = text.find('&', next);
    }
    out.append(text.substr(plain));
    return out;
}
