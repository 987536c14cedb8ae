#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xml/short_text.h"

// The hash that orders the attribute map: bytes taken as signed 8-bit values, start with
// 0, hash = hash * 33 + byte, modulo 2^32.
constexpr std::uint32_t AttributeKeyHashStep(std::uint32_t hash, char c) {
    // Bytes count as signed 8-bit values, so characters above 127 subtract.
    return hash * 33u + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
}

constexpr std::uint32_t AttributeKeyHash(std::string_view key) {
    std::uint32_t hash = 0;
    for (char c : key) hash = AttributeKeyHashStep(hash, c);
    return hash;
}

// An attribute name whose hash is worked out when the program is compiled: the readers
// look up the same fixed names in every element they read.
class CAttributeKey {
public:
    consteval CAttributeKey(const char* name) : m_name(name), m_hash(AttributeKeyHash(m_name)) {}
    std::string_view Name() const { return m_name; }
    std::uint32_t Hash() const { return m_hash; }

private:
    std::string_view m_name;
    std::uint32_t m_hash;
};

// String-to-string map whose iteration order is part of the file format: 17 hash
// buckets visited 0..16, each chain starting with its most recently added key.
class CAttributeMap {
public:
    static constexpr std::size_t kBucketCount = 17;

    struct Entry {
        std::string_view key;
        std::string_view value;
    };

    // Replaces the value of a present key in place; a new key goes to the front of its chain.
    // The map keeps copies of both. A key equal to RepeatedKey() goes in as that key does
    // through SetViewRepeated.
    void SetAt(std::string_view key, std::string_view value);
    // The same without copies: the map refers to the caller's text, which must outlive the
    // map's use of it. `hash` is HashKey(key). Reading a file stores its attributes this way.
    void SetViewHashed(std::string_view key, std::uint32_t hash, std::string_view value);
    // Reading many elements of one kind fills the map with the same keys in the same order
    // again and again. While a fill since RemoveAll has so far added exactly the keys of the
    // fill before, in its order, this is the key that fill added next (else empty): a key read
    // that equals it goes in through SetViewRepeated, with no hashing and no search, and the
    // chains come out as they did before.
    std::string_view RepeatedKey() const {
        if (!m_repeating || m_count >= m_previousCount) return {};
        const Node& node = m_nodes[m_count];
        return node.repeatable ? std::string_view(node.lastKey) : std::string_view();
    }
    // SetViewHashed of a key equal to RepeatedKey(), a view into the caller's text.
    void SetViewRepeated(std::string_view key, std::string_view value) { NextRepeatedNode().entry = {key, value}; }
    // nullptr when the key is absent.
    const std::string_view* Lookup(std::string_view key) const { return LookupHashed(key, AttributeKeyHash(key)); }
    const std::string_view* LookupKey(const CAttributeKey& key) const {
        const int recent = RecentNode(key.Name(), key.Hash());
        return recent != -1 ? &m_nodes[recent].entry.value : LookupHashed(key.Name(), key.Hash());
    }
    // Keeps the storage so that refilling the map does not allocate again.
    void RemoveAll();
    // Whether the keys added since RemoveAll are those the fill before added, in its order.
    bool RepeatsLastFill() const { return m_repeating && m_count == m_previousCount; }
    // The entries in the order their keys were first added since RemoveAll.
    const Entry& EntryAt(std::size_t position) const { return m_nodes[position].entry; }
    // The position of the key among them, or -1.
    int PositionOf(const CAttributeKey& key) const { return FindNode(key.Name(), key.Hash()); }
    // Whether the attribute text the map was filled from since RemoveAll strayed from the
    // writer's form: a value not followed by a blank (its next character is skipped unread),
    // or a name or value left unfinished. Set by the reader.
    bool Irregular() const { return m_irregular; }
    void NoteIrregular() { m_irregular = true; }
    std::size_t GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    static std::uint32_t HashKey(std::string_view key) { return AttributeKeyHash(key); }
    static std::size_t BucketOf(std::string_view key) { return HashKey(key) % kBucketCount; }

    class const_iterator {
    public:
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using reference = const Entry&;
        using pointer = const Entry*;
        using iterator_category = std::forward_iterator_tag;

        const_iterator() = default;
        reference operator*() const { return m_map->m_nodes[m_node].entry; }
        pointer operator->() const { return &m_map->m_nodes[m_node].entry; }
        const_iterator& operator++();
        const_iterator operator++(int) { auto old = *this; ++*this; return old; }
        bool operator==(const const_iterator& other) const { return m_node == other.m_node; }

    private:
        friend class CAttributeMap;
        const_iterator(const CAttributeMap* map, std::size_t bucket, int node);
        void SkipEmptyBuckets();

        const CAttributeMap* m_map = nullptr;
        std::size_t m_bucket = kBucketCount;
        int m_node = -1;
    };

    const_iterator begin() const;
    const_iterator end() const { return {}; }

private:
    const std::string_view* LookupHashed(std::string_view key, std::uint32_t hash) const;

    struct COwnedEntry {
        std::string key;
        std::string value;
    };
    struct Node {
        Entry entry;
        std::uint32_t hash = 0;  // compared before the key
        std::uint8_t bucket = 0;  // hash % kBucketCount, kept for refills
        int next = -1;
        // What SetAt copied in, at an address that stays put when the node moves.
        std::unique_ptr<COwnedEntry> owned;
        // The key this node was made for, kept across RemoveAll for RepeatedKey; a text read
        // compares with it safely after the text the key came from is gone.
        std::string lastKey;
        bool repeatable = false;  // no "=" after its first byte: a name read runs up to one
    };
    // The node holding the key, or a new one at the front of its chain.
    Node& NodeFor(std::string_view key, std::uint32_t hash);
    // The node of the key RepeatedKey() names, put back at the front of its chain. The fill
    // before made this node with the chains as they stand now, so its link to the rest of
    // its chain is already the one it needs.
    Node& NextRepeatedNode() {
        Node& node = m_nodes[m_count];
        m_heads[node.bucket] = static_cast<int>(m_count);
        ++m_count;
        return node;
    }
    // The node holding the key, or -1.
    int FindNode(std::string_view key, std::uint32_t hash) const;
    // Beyond kIndexFrom keys the 17 chains grow long: a start tag with thousands of
    // attributes would cost the square of their number. An open-addressing index over a
    // second, wider hash takes over the lookups; the chains still give the order.
    void BuildIndex();
    void IndexNode(int node, std::uint32_t wide);
    static constexpr std::size_t kIndexFrom = 64;
    // The wide hash sits beside the node number, so that probing touches no node whose
    // key cannot match.
    struct IndexSlot {
        std::uint32_t wide = 0;
        int node = -1;  // -1 for a free slot
    };
    std::vector<IndexSlot> m_index;  // a power of two in size
    bool m_indexed = false;
    // The node a key of each low hash was last stored in. Walking a chain mispredicts its
    // length at every turn; the readers look up the keys just stored, which refills put in
    // the same nodes, so this mostly answers at once. Checked before it is believed. Only
    // writes fill it: a const map is safe to read from several threads.
    // With this many slots, and the high bits of the hash folded in, the names each element
    // kind of a travel file is read by never share a slot: no lookup of one evicts another.
    static constexpr std::size_t kRecentSlots = 128;
    static std::size_t RecentSlot(std::uint32_t hash) { return (hash ^ (hash >> 8)) % kRecentSlots; }
    std::array<int, kRecentSlots> m_recent = MakeNoRecent();

    std::array<int, kBucketCount> m_heads = MakeEmptyHeads();
    std::vector<Node> m_nodes;  // slots [0, m_count) are live
    std::size_t m_count = 0;
    std::size_t m_previousCount = 0;  // the count before the last RemoveAll
    bool m_repeating = false;         // every key since then came through SetViewRepeated
    bool m_irregular = false;

    // The node the recent slot of the hash names when it holds the key, else -1. Keys are
    // unique among the live nodes: a live node with the key is the one.
    int RecentNode(std::string_view key, std::uint32_t hash) const {
        const int recent = m_recent[RecentSlot(hash)];
        const bool holds = recent >= 0 && static_cast<std::size_t>(recent) < m_count &&
                           m_nodes[recent].hash == hash && SameShortText(m_nodes[recent].entry.key, key);
        return holds ? recent : -1;
    }
    static constexpr std::array<int, kRecentSlots> MakeNoRecent() {
        std::array<int, kRecentSlots> recent{};
        for (int& r : recent) r = -1;
        return recent;
    }
    static constexpr std::array<int, kBucketCount> MakeEmptyHeads() {
        std::array<int, kBucketCount> heads{};
        for (int& h : heads) h = -1;
        return heads;
    }
};
