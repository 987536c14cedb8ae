#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "xml/xml_object.h"

// The person who made the journey; the AUTHOR element of a travel file.
class CAuthor final : public CXmlObject {
public:
    // Stops at the first missing attribute: -1 serverId, -2 first_name, -3 second_name,
    // -4 third_name, -11 age; fields read before it keep their new values.
    std::int32_t ReadXml(const CAttributeMap& attributes, std::string_view content) override;
    std::int32_t WriteXml(CAttributeMap& attributes, std::string& content) const override;

    const std::string& GetFirstName() const { return m_firstName; }
    const std::string& GetSecondName() const { return m_secondName; }
    const std::string& GetThirdName() const { return m_thirdName; }
    std::int32_t GetServerId() const { return m_serverId; }
    std::int32_t GetAge() const { return m_age; }

    void SetFirstName(std::string name) { m_firstName = std::move(name); }
    void SetSecondName(std::string name) { m_secondName = std::move(name); }
    void SetThirdName(std::string name) { m_thirdName = std::move(name); }
    void SetServerId(std::int32_t id) { m_serverId = id; }
    void SetAge(std::int32_t age) { m_age = age; }

    bool operator==(const CAuthor& other) const {
        return m_firstName == other.GetFirstName() && m_secondName == other.GetSecondName() &&
               m_thirdName == other.GetThirdName() && m_serverId == other.GetServerId() && m_age == other.GetAge();
    }

private:
    std::string m_firstName;
    std::string m_secondName;
    std::string m_thirdName;
    std::int32_t m_serverId = 0;
    std::int32_t m_age = 0;
};
