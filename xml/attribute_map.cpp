#include "xml/attribute_map.h"

#include "xml/short_text.h"

CAttributeMap::Node& CAttributeMap::NodeFor(std::string_view key, std::uint32_t hash) {
    const std::size_t bucket = hash % kBucketCount;
    for (int i = m_heads[bucket]; i != -1; i = m_nodes[i].next) {
        if (m_nodes[i].hash == hash && SameShortText(m_nodes[i].entry.key, key)) return m_nodes[i];
    }
    if (m_count == m_nodes.size()) m_nodes.emplace_back();
    Node& node = m_nodes[m_count];
    node.entry.key = key;
    node.hash = hash;
    node.next = m_heads[bucket];
    m_heads[bucket] = static_cast<int>(m_count);
    ++m_count;
    return node;
}

void CAttributeMap::SetAt(std::string_view key, std::string_view value) {
    Node& node = NodeFor(key, HashKey(key));
    if (!node.owned) node.owned = std::make_unique<COwnedEntry>();
    // Either text may lie in this node's own copies; assign copes with that.
    node.owned->key.assign(key);
    node.owned->value.assign(value);
    node.entry = {node.owned->key, node.owned->value};
}

void CAttributeMap::SetViewHashed(std::string_view key, std::uint32_t hash, std::string_view value) {
    NodeFor(key, hash).entry.value = value;
}

const std::string_view* CAttributeMap::LookupHashed(std::string_view key, std::uint32_t hash) const {
    for (int i = m_heads[hash % kBucketCount]; i != -1; i = m_nodes[i].next) {
        if (m_nodes[i].hash == hash && SameShortText(m_nodes[i].entry.key, key)) return &m_nodes[i].entry.value;
    }
    return nullptr;
}

void CAttributeMap::RemoveAll() {
    m_heads = MakeEmptyHeads();
    m_count = 0;
}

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
