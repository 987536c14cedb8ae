/*
 * Carries an author to and from the attributes of one XML element, leaving the element's content
 * unused both ways.
 */
#include "model/author.h"

std::int32_t CAuthor::ReadXml(const CAttributeMap& attributes, std::string_view /*content*/) {
    if (!ReadIntAttribute(attributes, "serverId", m_serverId)) return -1;
    if (!ReadTextAttribute(attributes, "first_name", m_firstName)) return -2;
    if (!ReadTextAttribute(attributes, "second_name", m_secondName)) return -3;
    if (!ReadTextAttribute(attributes, "third_name", m_thirdName)) return -4;
    if (!ReadIntAttribute(attributes, "age", m_age)) return -11;
    return 0;
}

std::int32_t CAuthor::WriteXml(CAttributeMap& attributes, std::string& /*content*/) const {
    // Entries already in the caller's map are dropped first, so none of them end up among the
    // author's.
    attributes.RemoveAll();
    // ReadXml fails on a missing name, so all five are written, even when empty or zero.
    attributes.SetAt("serverId", FormatInt(m_serverId));
    attributes.SetAt("first_name", m_firstName);
    attributes.SetAt("second_name", m_secondName);
    attributes.SetAt("third_name", m_thirdName);
    attributes.SetAt("age", FormatInt(m_age));
    return 0;
}
