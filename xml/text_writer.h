#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "xml/attribute_fields.h"
#include "xml/field_codec.h"

// Writes element text into a buffer of its own and hands it to a sink in pieces of about a
// megabyte, the size of the writes of a save, so that saving a large travel neither holds
// its whole text nor builds a string per attribute. One writer serves one save: the dates it
// formats are remembered for that save only.
class CXmlTextWriter {
public:
    using CSink = std::function<void(std::string_view)>;
    // The sink must outlive the writer.
    explicit CXmlTextWriter(const CSink& sink);
    CXmlTextWriter(const CXmlTextWriter&) = delete;
    CXmlTextWriter& operator=(const CXmlTextWriter&) = delete;

    void Append(std::string_view text) {
        if (text.size() > kSlack) return AppendLong(text);
        std::memcpy(Room(), text.data(), text.size());
        m_used += text.size();
    }
    void AppendInt(std::int32_t value);
    void AppendReal(double value);
    void AppendDate(DateValue date);
    // The text protected as AppendEscapedText protects it.
    void AppendEscaped(std::string_view text);
    // "<DESCRIPTION>", the protected text and "</DESCRIPTION>", as CXmlObject::AppendDescription.
    void AppendDescription(std::string_view text);
    // The fields present, in the attribute map's order, each as a blank, the name, '=' and
    // the value in double quotes.
    template <class... Fields>
    void AppendAttributes(const std::tuple<Fields...>& fields) {
        static constexpr std::array<std::size_t, sizeof...(Fields)> order = IterationOrder<Fields...>();
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (AppendField(std::get<order[I]>(fields)), ...);
        }(std::index_sequence_for<Fields...>{});
    }
    // Hands over what the buffer holds.
    void Flush();

private:
    static constexpr std::size_t kPiece = std::size_t{1} << 20;
    // The most one step writes into the buffer at once (a real number takes the most);
    // longer texts go through AppendLong.
    static constexpr std::size_t kSlack = 4096;

    // Where the next bytes go, with kSlack of room; a full piece is handed over first.
    char* Room() {
        if (m_used >= kPiece) Flush();
        return m_buffer.get() + m_used;
    }
    void AppendLong(std::string_view text);

    template <class Field>
    void AppendField(const Field& field) {
        if (!IsPresent(field.value)) return;
        Append(std::string_view(field.kPrefix.data(), field.kPrefix.size()));
        AppendValue(field.value);
        std::memcpy(Room(), "\"", 1);
        ++m_used;
    }
    void AppendValue(CIntValue value) { AppendInt(value.value); }
    void AppendValue(CRealValue value) { AppendReal(value.value); }
    void AppendValue(CDateValue value) { AppendDate(value.value); }
    void AppendValue(const CTextValue& value) { AppendEscaped(value.value); }

    const CSink& m_sink;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_used = 0;

    // A save writes a few dates thousands of times; their local calendar text is worked out
    // once each.
    struct CDateEntry {
        DateValue date = 0;
        std::uint8_t length = 0;  // 0: unused
        char text[23] = {};
    };
    std::array<CDateEntry, 16> m_dates{};
};

// Appends to `out` what `write` writes into a writer.
template <class Write>
void AppendWritten(std::string& out, Write&& write) {
    const CXmlTextWriter::CSink sink = [&out](std::string_view piece) { out.append(piece); };
    CXmlTextWriter writer(sink);
    write(writer);
    writer.Flush();
}
