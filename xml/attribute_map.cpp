/*
 * Keeps string pairs in an array of nodes in the order their keys were added, and links the nodes
 * by number into 17 chains that fix the iteration order. Writes find or append a node; lookups
 * walk a chain, or probe a hash index once the map has grown. Emptying leaves the nodes and their
 * links in place, so a refill with the same keys only reattaches them.
 */
#include "xml/attribute_map.h"

#include <functional>

#include "xml/short_text.h"

namespace {

// std::hash may differ between libraries; that is harmless here, as the value only places index
// slots and never affects iteration order.
std::uint32_t WideHash(std::string_view key) { return static_cast<std::uint32_t>(std::hash<std::string_view>{}(key)); }

}  // namespace

int CAttributeMap::FindNode(std::string_view key, std::uint32_t hash) const {
    if (m_indexed) {
        const std::uint32_t wide = WideHash(key);
        const std::size_t mask = m_index.size() - 1;
        // The loop ends because the index always keeps a free slot, and a free slot proves absence
        // because keys are never removed singly.
        for (std::size_t slot = wide & mask;; slot = (slot + 1) & mask) {
            const IndexSlot& entry = m_index[slot];
            if (entry.node == -1) return -1;
            if (entry.wide == wide && SameShortText(m_nodes[entry.node].entry.key, key)) return entry.node;
        }
    }
    if (const int recent = RecentNode(key, hash); recent != -1) return recent;
    for (int i = m_heads[hash % kBucketCount]; i != -1; i = m_nodes[i].next) {
        if (m_nodes[i].hash == hash && SameShortText(m_nodes[i].entry.key, key)) return i;
    }
    return -1;
}

CAttributeMap::Node& CAttributeMap::NodeFor(std::string_view key, std::uint32_t hash) {
    // A write through here ends the repetition, since the links kept in later nodes may no longer
    // match the chains.
    m_repeating = false;
    if (const int found = FindNode(key, hash); found != -1) {
        m_recent[RecentSlot(hash)] = found;
        return m_nodes[found];
    }
    if (m_count == m_nodes.size()) m_nodes.emplace_back();
    const std::size_t bucket = hash % kBucketCount;
    const int added = static_cast<int>(m_count);
    Node& node = m_nodes[m_count];
    node.entry.key = key;
    node.hash = hash;
    node.bucket = static_cast<std::uint8_t>(bucket);
    node.next = m_heads[bucket];
    node.lastKey.assign(key);
    node.repeatable = key.find('=', 1) == std::string_view::npos;
    m_heads[bucket] = added;
    m_recent[RecentSlot(hash)] = added;
    ++m_count;
    // Keeps the index at most two thirds full: 170 keys fit 256 slots (510 <= 512), the 171st
    // rebuilds it with 512. NextRepeatedNode indexes nothing, so BuildIndex takes in all live
    // nodes.
    if (m_indexed && m_count * 3 <= m_index.size() * 2) {
        IndexNode(added, WideHash(key));
    } else if (m_count > kIndexFrom) {
        BuildIndex();
    }
    return node;
}

void CAttributeMap::BuildIndex() {
    std::size_t size = 256;
    while (size < m_count * 2) size *= 2;
    m_index.assign(size, IndexSlot{});
    m_indexed = true;
    for (std::size_t i = 0; i < m_count; ++i) IndexNode(static_cast<int>(i), WideHash(m_nodes[i].entry.key));
}

void CAttributeMap::IndexNode(int node, std::uint32_t wide) {
    const std::size_t mask = m_index.size() - 1;
    std::size_t slot = wide & mask;
    while (m_index[slot].node != -1) slot = (slot + 1) & mask;
    m_index[slot] = {wide, node};
}

void CAttributeMap::SetAt(std::string_view key, std::string_view value) {
    // Writing many objects of one kind fills the map with the same keys in the same order.
    const std::string_view repeated = RepeatedKey();
    // An empty RepeatedKey means there is none, so an empty key must go through NodeFor.
    Node& node = !key.empty() && key == repeated ? NextRepeatedNode() : NodeFor(key, HashKey(key));
    if (!node.owned) node.owned = std::make_unique<COwnedEntry>();
    // Either text may lie in this node's own copies; assign copes with that.
    if (node.owned->key != key) node.owned->key.assign(key);
    node.owned->value.assign(value);
    // Set last, because either assign may move the characters these views point at.
    node.entry = {node.owned->key, node.owned->value};
}

void CAttributeMap::SetViewHashed(std::string_view key, std::uint32_t hash, std::string_view value) {
    NodeFor(key, hash).entry.value = value;
}

const std::string_view* CAttributeMap::LookupHashed(std::string_view key, std::uint32_t hash) const {
    const int found = FindNode(key, hash);
    // The pointer leads into m_nodes, so adding a key may invalidate it.
    return found == -1 ? nullptr : &m_nodes[found].entry.value;
}

void CAttributeMap::RemoveAll() {
    // m_recent needs no reset: RecentNode rejects numbers at or past m_count and compares the key.
    m_heads = MakeEmptyHeads();
    // Emptying an empty map again keeps the fill before it for RepeatedKey: a writer may
    // empty the map, and the object it hands the map to empty it once more.
    if (m_count > 0 || !m_repeating) m_previousCount = m_count;
    m_repeating = true;
    m_count = 0;
    m_indexed = false;
    m_irregular = false;
}

// Adding "a" (97), "r" (114) and "b" (98) fills buckets 12, 12 and 13, so iteration gives r, a, b.
CAttributeMap::const_iterator CAttributeMap::begin() const {
    const_iterator it(this, 0, m_heads[0]);
    it.SkipEmptyBuckets();
    return it;
}

CAttributeMap::const_iterator::const_iterator(const CAttributeMap* map, std::size_t bucket, int node)
    : m_map(map), m_bucket(bucket), m_node(node) {}

void CAttributeMap::const_iterator::SkipEmptyBuckets() {
    while (m_node == -1 && ++m_bucket < kBucketCount) m_node = m_map->m_heads[m_bucket];
    if (m_node == -1) *this = const_iterator();
}

CAttributeMap::const_iterator& CAttributeMap::const_iterator::operator++() {
    m_node = m_map->m_nodes[m_node].next;
    SkipEmptyBuckets();
    return *this;
}
