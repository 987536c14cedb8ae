#include "xml/text_writer.h"

#include <charconv>
#include <string>

#include "xml/text_protection.h"
#include "xml/xml_object.h"

CXmlTextWriter::CXmlTextWriter(const CSink& sink)
    : m_sink(sink), m_buffer(std::make_unique_for_overwrite<char[]>(kPiece + kSlack)) {}

void CXmlTextWriter::Flush() {
    if (m_used == 0) return;
    m_sink(std::string_view(m_buffer.get(), m_used));
    m_used = 0;
}

void CXmlTextWriter::AppendLong(std::string_view text) {
    constexpr std::size_t kCapacity = kPiece + kSlack;
    while (m_used + text.size() > kCapacity) {
        // A whole piece or more goes on as it is, without passing through the buffer.
        if (m_used == 0) return m_sink(text);
        // Else the buffer is topped up, so that every piece but the last is a whole one.
        const std::size_t head = kCapacity - m_used;
        std::memcpy(m_buffer.get() + m_used, text.data(), head);
        m_used = kCapacity;
        text.remove_prefix(head);
        Flush();
    }
    std::memcpy(m_buffer.get() + m_used, text.data(), text.size());
    m_used += text.size();
}

void CXmlTextWriter::AppendInt(std::int32_t value) {
    char* const at = Room();
    m_used += static_cast<std::size_t>(std::to_chars(at, at + kSlack, value).ptr - at);
}

void CXmlTextWriter::AppendReal(double value) {
    static_assert(kRealTextRoom <= kSlack);
    char* const at = Room();
    m_used += static_cast<std::size_t>(FormatRealTo(at, value) - at);
}

void CXmlTextWriter::AppendDate(DateValue date) {
    // Local midnights lie a multiple of 2^7 seconds apart: the high bits of a product spread them.
    constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15u;
    CDateEntry& entry = m_dates[(static_cast<std::uint64_t>(date) * kSpread) >> 60];
    if (entry.length == 0 || entry.date != date) {
        const std::string text = FormatDate(date);
        if (text.size() > sizeof entry.text) return Append(text);
        entry.date = date;
        entry.length = static_cast<std::uint8_t>(text.size());
        text.copy(entry.text, text.size());
    }
    Append(std::string_view(entry.text, entry.length));
}

void CXmlTextWriter::AppendEscaped(std::string_view text) {
    std::size_t plain = 0;
    for (std::size_t found = FindProtected(text, 0); found != std::string_view::npos; found = FindProtected(text, plain)) {
        Append(text.substr(plain, found - plain));
        Append(EntityOf(text[found]));
        plain = found + 1;
    }
    Append(text.substr(plain));
}

void CXmlTextWriter::AppendDescription(std::string_view text) {
    Append(CXmlObject::kDescriptionBegin);
    AppendEscaped(text);
    Append(CXmlObject::kDescriptionEnd);
}
