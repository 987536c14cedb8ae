#include "xml/text_protection.h"

#include <array>

namespace {

struct EntityPair {
    char character;
    std::string_view entity;
};

constexpr std::array<EntityPair, 5> kEntities{{
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"},
}};

}  // namespace

void AppendEscapedText(std::string& out, std::string_view text) {
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) > '>') continue;  // every protected character is below
        for (const EntityPair& pair : kEntities) {
            if (text[i] != pair.character) continue;
            out.append(text.substr(plain, i - plain));
            out.append(pair.entity);
            plain = i + 1;
            break;
        }
    }
    out.append(text.substr(plain));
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
