#include "xml/tag_search.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "xml/short_text.h"

namespace {

// The byte that tells tags apart: the name's first letter, after the "/" of an end tag.
std::size_t DistinctAt(std::string_view tag) { return tag[1] == '/' && tag.size() > 2 ? 2 : 1; }

#if defined(__SSE2__)
// Sixteen copies of a byte, made in a general register: the compiler's own broadcast of a
// char may pass through the stack, where the wide load waits on the narrow store.
__m128i Broadcast(char c) { return _mm_set1_epi32(static_cast<int>(0x01010101u * static_cast<unsigned char>(c))); }
#endif

}  // namespace

// Most "<" in a travel file start some other tag, so candidates are filtered by each tag's
// first byte and its distinct byte, sixteen positions at a time; the positions too close to
// the end of the text for a whole block are tried one by one.
std::size_t FindTag(std::string_view text, std::string_view tag, std::size_t from, std::string_view other) {
    const bool two = !other.empty();
    if (tag.size() < 2 || (two && other.size() < 2)) {
        const std::size_t found = text.find(tag, from);
        return two ? std::min(found, text.find(other, from)) : found;
    }
    if (!two) other = tag;
    const std::size_t size = text.size();
    const std::size_t shortest = std::min(tag.size(), other.size());
    if (size < shortest || from > size - shortest) return std::string_view::npos;
    const char* const data = text.data();
    const auto matchesAt = [&](std::size_t at) {
        const std::size_t room = size - at;
        return (room >= tag.size() && SameShortText(data + at, tag.data(), tag.size())) ||
               (two && room >= other.size() && SameShortText(data + at, other.data(), other.size()));
    };
    std::size_t i = from;
    // Mostly the tag is the first thing from `from` that begins as it does (the next
    // sibling, the description at the start of an element): that byte is found and tried
    // before the blocks are set up.
    if (tag[0] == other[0]) {
        const void* first = std::memchr(data + from, tag[0], size - from);
        if (first == nullptr) return std::string_view::npos;
        i = static_cast<std::size_t>(static_cast<const char*>(first) - data);
        if (matchesAt(i)) return i;
        ++i;
    }
    const std::size_t k = DistinctAt(tag), j = DistinctAt(other);
#if defined(__SSE2__)
    const __m128i tagFirst = Broadcast(tag[0]), tagDistinct = Broadcast(tag[k]);
    const __m128i otherFirst = Broadcast(other[0]), otherDistinct = Broadcast(other[j]);
    const auto load = [data](std::size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at)); };
    // Both tags mostly begin with "<": one comparison of the first bytes serves both.
    const bool sameFirst = tag[0] == other[0];
    // The candidates among the sixteen positions from `at`.
    const auto candidates = [&](std::size_t at) {
        const __m128i a = load(at);
        const __m128i first = _mm_cmpeq_epi8(a, tagFirst);
        const __m128i distinct = _mm_cmpeq_epi8(load(at + k), tagDistinct);
        if (!two) return _mm_and_si128(first, distinct);
        const __m128i otherIsDistinct = _mm_cmpeq_epi8(load(at + j), otherDistinct);
        if (sameFirst) return _mm_and_si128(first, _mm_or_si128(distinct, otherIsDistinct));
        return _mm_or_si128(_mm_and_si128(first, distinct), _mm_and_si128(_mm_cmpeq_epi8(a, otherFirst), otherIsDistinct));
    };
    const auto match = [&](std::size_t at, std::uint64_t mask) {
        for (; mask != 0; mask &= mask - 1) {
            const std::size_t candidate = at + static_cast<std::size_t>(__builtin_ctzll(mask));
            if (matchesAt(candidate)) return candidate;
        }
        return std::string_view::npos;
    };
    const auto bits = [](__m128i block) { return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(block))); };
    // Every load of a block from `at` ends at or before at + reach + 15 < size.
    const std::size_t reach = std::max(k, j);
    if (size > reach + 15) {
        const std::size_t lastBlock = size - reach - 16;  // the last position a block may start at
        // Candidates are rare: four blocks are tested at once, and taken apart only when one has some.
        for (; i + 48 <= lastBlock; i += 64) {
            const __m128i c0 = candidates(i), c1 = candidates(i + 16), c2 = candidates(i + 32), c3 = candidates(i + 48);
            if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(c0, c1), _mm_or_si128(c2, c3))) == 0) continue;
            const std::uint64_t mask = bits(c0) | bits(c1) << 16 | bits(c2) << 32 | bits(c3) << 48;
            if (const std::size_t found = match(i, mask); found != std::string_view::npos) return found;
        }
        for (; i <= lastBlock; i += 16) {
            if (const std::size_t found = match(i, bits(candidates(i))); found != std::string_view::npos) return found;
        }
        // The last block ends where loads must end; its positions before i, tried already or
        // before `from`, are masked off.
        if (i < lastBlock + 16) {
            const std::uint64_t tried = (std::uint64_t{1} << (i - lastBlock)) - 1;
            if (const std::size_t found = match(lastBlock, bits(candidates(lastBlock)) & ~tried);
                found != std::string_view::npos) {
                return found;
            }
            i = lastBlock + 16;
        }
    }
#endif
    for (const std::size_t last = size - shortest; i <= last; ++i) {
        const std::size_t room = size - i;
        if (((room > k && data[i] == tag[0] && data[i + k] == tag[k]) ||
             (two && room > j && data[i] == other[0] && data[i + j] == other[j])) &&
            matchesAt(i)) {
            return i;
        }
    }
    return std::string_view::npos;
}
