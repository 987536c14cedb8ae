#include "xml/attribute_map.h"

void CAttributeMap::SetHashed(std::string_view key, std::uint32_t hash, std::string_view value) {
    const std::size_t bucket = hash % kBucketCount;
    for (int i = m_heads[bucket]; i != -1; i = m_nodes[i].next) {
        if (m_nodes[i].hash == hash && m_nodes[i].entry.key == key) {
            m_nodes[i].entry.value.assign(value);
            return;
        }
    }
    if (m_count == m_nodes.size()) m_nodes.emplace_back();
    Node& node = m_nodes[m_count];
    node.entry.key.assign(key);
    node.entry.value.assign(value);
    node.hash = hash;
    node.next = m_heads[bucket];
    m_heads[bucket] = static_cast<int>(m_count);
    ++m_count;
}

const std::string* CAttributeMap::LookupHashed(std::string_view key, std::uint32_t hash) const {
    for (int i = m_heads[hash % kBucketCount]; i != -1; i = m_nodes[i].next) {
        if (m_nodes[i].hash == hash && m_nodes[i].entry.key == key) return &m_nodes[i].entry.value;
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
