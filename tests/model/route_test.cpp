/*
 * Checks how a route and its sections are read from XML, written back and edited in memory. The
 * read tests parse an element into attributes and content, pass both to ReadXml and look at its
 * result code as well as the objects, because a code of -15 does not mean that nothing was kept.
 * The write test compares the exact text and then reads it again into a second route. The last two
 * tests work on the section list and on the links between sections and ways, which have to change
 * together.
 */
#include <gtest/gtest.h>

#include "model/route.h"
#include "model/way.h"
#include "model_test_support.h"
#include "tests/support/travel_text.h"

namespace {

using model_test::ParseElement;

// WriteXml delivers in two parts: the attributes go into the caller's map and the inner text comes
// back as the result. The code is checked with EXPECT because ASSERT returns without a value and
// so cannot be used in a function that returns a string.
std::string RouteContent(const CRoute& route, CAttributeMap& attributes) {
    std::string content;
    EXPECT_EQ(route.WriteXml(attributes, content), 0);
    return content;
}

TEST(SectionRead, MissingNumbersGiveMinus15AndTheSectionIsKept) {
    model_test::ZoneGuard zone;
    struct Case {
        const char* element;
        std::int32_t code;
    };
    const Case cases[] = {
        {"<SECTION startId='1' endId='2' wayId='3'></SECTION>", 0},
        {"<SECTION endId='2' wayId='3'></SECTION>", -15},
        {"<SECTION startId='1' wayId='3'></SECTION>", -15},
        {"<SECTION startId='1' endId='2'></SECTION>", -15},
    };
    for (const Case& c : cases) {
        const auto element = ParseElement(c.element, "SECTION");
        // The section is read with no route behind it, so reading its numbers must not depend on
        // having one.
        CSection section(nullptr);
        EXPECT_EQ(section.ReadXml(element.attributes, element.content), c.code) << c.element;
    }

    CRoute route(1);
    const auto element = ParseElement(
        "<ROUTE routeId='1'><SECTION startId='4' endId='5' dateStart='2003-04-06'>"
        "<DESCRIPTION>leg</DESCRIPTION></SECTION></ROUTE>",
        "ROUTE");
    // The route has its own number here, so the -15 comes from the section, which lacks wayId. The
    // section must still be in the list afterwards, with the fields that were present filled in.
    EXPECT_EQ(route.ReadXml(element.attributes, element.content), -15);
    ASSERT_EQ(route.GetSections().size(), 1u);
    const CSection& section = *route.GetSections()[0];
    EXPECT_EQ(section.GetRoute(), &route);
    EXPECT_EQ(section.GetStartId(), 4);
    EXPECT_EQ(section.GetEndId(), 5);
    // A missing number stays 0 and the way pointer stays null. The missing dateFinish below
    // likewise leaves the date at 0.
    EXPECT_EQ(section.GetWayId(), 0);
    EXPECT_EQ(section.GetWay(), nullptr);
    EXPECT_EQ(CXmlObject::FormatDate(section.GetDateStart()), "2003-04-06");
    EXPECT_EQ(section.GetDateFinish(), 0);
    EXPECT_EQ(section.GetDescription(), "leg");
}

TEST(RouteRead, ResultAndDefaults) {
    model_test::ZoneGuard zone;
    // Without routeId and sections: -15, the number and the colour stay.
    CRoute bare(0);
    const auto noId = ParseElement("<ROUTE routeName='Trip'></ROUTE>", "ROUTE");
    EXPECT_EQ(bare.ReadXml(noId.attributes, noId.content), -15);
    EXPECT_EQ(bare.GetId(), 0);
    EXPECT_EQ(bare.GetColor(), 255u);
    EXPECT_EQ(bare.GetName(), "Trip");
    CAttributeMap attributes;
    RouteContent(bare, attributes);
    // The colour is written even though none was read. Lookup's result is dereferenced, so the key
    // has to be in the map.
    EXPECT_EQ(*attributes.Lookup("color"), "255");

    // With sections the result is that of the last one read.
    CRoute withSections(0);
    // The first section lacks startId and wayId and the route lacks routeId, and each of these
    // alone gives -15. The complete second section still turns the result into 0, so a 0 from a
    // route does not prove that all of it was complete.
    const auto lastGood = ParseElement(
        "<ROUTE><SECTION endId='1'></SECTION><SECTION startId='1' endId='2' wayId='3'></SECTION></ROUTE>", "ROUTE");
    EXPECT_EQ(withSections.ReadXml(lastGood.attributes, lastGood.content), 0);
    EXPECT_EQ(withSections.GetSections().size(), 2u);
    // Attributes are not carried from one section to the next.
    EXPECT_EQ(withSections.GetSections()[1]->GetStartId(), 1);
    EXPECT_EQ(withSections.GetSections()[0]->GetStartId(), 0);
}

TEST(RouteRead, TheFirstDescriptionInTheContentIsTheRoutes) {
    CRoute route(0);
    const auto element = ParseElement(
        "<ROUTE routeId='2'><SECTION startId='1' endId='2' wayId='3'><DESCRIPTION>first leg</DESCRIPTION>"
        "</SECTION></ROUTE>",
        "ROUTE");
    // The route has no description of its own, and the search through its content does not stop at
    // nested elements, so it finds the section's. This is why the written content has to put the
    // route's description before the sections.
    route.ReadXml(element.attributes, element.content);
    EXPECT_EQ(route.GetDescription(), "first leg");
    EXPECT_EQ(route.GetSections()[0]->GetDescription(), "first leg");
}

TEST(RouteWrite, ExactTextAndRoundTrip) {
    model_test::ZoneGuard zone;
    using namespace travel_text;
    // The name, the route's description and the first section's description hold a quote, angle
    // brackets and an ampersand, so that escaping is tested in attributes as well as in content.
    // The second section has no description.
    const auto read = model_test::Read<CRoute>(
        Route(7,
              Attribute("routeName", "Golden \"Ring\"") + Attribute("color", 0x00FF8000) +
                  Attribute("dateStart", "2003-04-06") + Attribute("dateFinish", "2003-04-20"),
              Description("round <trip>") +
                  Section(1, 2, 3, Attribute("dateStart", "2003-04-06") + Attribute("dateFinish", "2003-04-07"),
                          Description("a & b")) +
                  Section(2, 5, 4, Attribute("dateStart", "2003-04-06") + Attribute("dateFinish", "2003-04-06"))),
        0);
    const CRoute& route = *read;
    ASSERT_EQ(route.GetName(), "Golden \"Ring\"");
    ASSERT_EQ(route.GetDescription(), "round <trip>");
    const CSection* first = route.GetSections()[0];
    ASSERT_EQ(first->GetDescription(), "a & b");

    CAttributeMap attributes;
    const std::string content = RouteContent(route, attributes);
    // The order of the attributes is part of the file text. It is the map's order, which differs
    // from the order in which they are given above, so a change to the map's ordering would alter
    // saved files.
    EXPECT_EQ(model_test::KeyOrder(attributes), "dateStart routeName dateFinish routeId color");
    // Colours are written in decimal: 0x00FF8000 is 255 * 65536 + 128 * 256 = 16744448.
    EXPECT_EQ(*attributes.Lookup("color"), "16744448");
    // The section without a description still gets an empty DESCRIPTION element, and each section
    // starts on its own indented line.
    EXPECT_EQ(content,
              "\r\n\t\t\t<DESCRIPTION>round &lt;trip&gt;</DESCRIPTION>"
              "\r\n\t\t\t<SECTION  wayId=\"3\" dateStart=\"2003-04-06\" startId=\"1\" dateFinish=\"2003-04-07\" "
              "endId=\"2\"> <DESCRIPTION>a &amp; b</DESCRIPTION></SECTION>"
              "\r\n\t\t\t<SECTION  wayId=\"4\" dateStart=\"2003-04-06\" startId=\"2\" dateFinish=\"2003-04-06\" "
              "endId=\"5\"> <DESCRIPTION></DESCRIPTION></SECTION>");

    std::string element;
    // The comparison above covers only the content. Putting the attributes into a whole element
    // and parsing it again also tests that the quotes in the name survive.
    AppendElement(element, "<ROUTE ", attributes, ">", content, "</ROUTE>");
    const auto parsed = ParseElement(element, "ROUTE");
    CRoute copy(0);
    EXPECT_EQ(copy.ReadXml(parsed.attributes, parsed.content), 0);
    EXPECT_EQ(copy.GetId(), 7);
    EXPECT_EQ(copy.GetName(), route.GetName());
    EXPECT_EQ(copy.GetColor(), route.GetColor());
    EXPECT_EQ(copy.GetDateStart(), route.GetDateStart());
    EXPECT_EQ(copy.GetDateFinish(), route.GetDateFinish());
    EXPECT_EQ(copy.GetDescription(), route.GetDescription());
    ASSERT_EQ(copy.GetSections().size(), 2u);
    EXPECT_EQ(copy.GetSections()[0]->GetDescription(), "a & b");
    EXPECT_EQ(copy.GetSections()[0]->GetDateFinish(), first->GetDateFinish());
    EXPECT_EQ(copy.GetSections()[1]->GetWayId(), 4);
    CAttributeMap again;
    // Writing the copy gives the same content again, so repeated loading and saving does not alter
    // it.
    EXPECT_EQ(RouteContent(copy, again), content);
}

TEST(RouteSections, AddInsertRemove) {
    using namespace travel_text;
    model_test::ZoneGuard zone;
    const DateValue day1 = ParseDate("2003-04-01");
    const DateValue day2 = ParseDate("2003-04-02");
    // A route from day 1 to day 5 whose one section starts on day 9.
    const auto read = model_test::Read<CRoute>(
        Route(1, Attribute("dateStart", "2003-04-01") + Attribute("dateFinish", "2003-04-05"),
              Section(1, 2, 3, Attribute("dateStart", "2003-04-09"))),
        1);
    CRoute& route = *read;
    const CSection* b = route.GetSections()[0];
    ASSERT_EQ(b->GetDateStart(), ParseDate("2003-04-09"));
    // The new section goes in front of b and takes the route's start date, day 1, not the day 9 of
    // its neighbour.
    const CSection* a = route.InsertSection(b);
    EXPECT_EQ(a->GetDateStart(), day1);
    route.SetDateStart(day2);  // as the route dialog changes it
    // This one lands between a and b. Its neighbours offer day 1 and day 9, yet it gets day 2, so
    // the date comes from the route as it stands at the time of the call. Section a keeps day 1,
    // because existing sections do not follow a change of the route's date.
    CSection* inserted = route.InsertSection(b);
    EXPECT_EQ(inserted->GetRoute(), &route);
    EXPECT_EQ(inserted->GetDateStart(), day2);
    EXPECT_EQ(inserted->GetDateFinish(), day2);
    EXPECT_EQ(a->GetDateFinish(), day1);
    const CSection* added = route.AddSection();
    EXPECT_EQ(added->GetDateStart(), day2);
    EXPECT_EQ(added->GetDateFinish(), day2);

    CRoute other(2);
    const CSection* foreign = other.AddSection();
    // A section of another route gives no position in this one, so the new section goes to the
    // front, as it does for null. The null insertion comes second and therefore ends up first in
    // the order below.
    const CSection* firstByForeign = route.InsertSection(foreign);
    const CSection* firstByNone = route.InsertSection(nullptr);

    // Copies the pointers so that the order can be compared by identity; several sections have
    // equal dates and could not be told apart by value.
    auto order = [&route] {
        std::vector<const CSection*> sections;
        for (const auto& section : route.GetSections()) sections.push_back(section);
        return sections;
    };
    EXPECT_EQ(order(), (std::vector<const CSection*>{firstByNone, firstByForeign, a, inserted, b, added}));
    EXPECT_EQ(other.GetSections().size(), 1u);

    CWay way;
    inserted->SetWay(&way);
    // Removal returns 0, leaves the others in their order and must also clear the section from the
    // way's list, or the way would go on naming a section the route no longer has.
    EXPECT_EQ(route.RemoveSection(inserted), 0);
    EXPECT_EQ(order(), (std::vector<const CSection*>{firstByNone, firstByForeign, a, b, added}));
    EXPECT_TRUE(way.GetSections().empty());
}

TEST(SectionWay, SetWayKeepsTheWaysListInStep) {
    // The ways are declared outside the block so that they outlive the route: section and way
    // refer to each other, and the lists are still examined after the removal.
    CWay first;
    CWay second;
    {
        CRoute route(1);
        CSection* section = route.AddSection();
        section->SetWay(&first);
        // Setting the same way twice must leave the section in the list once, not twice.
        section->SetWay(&first);
        EXPECT_EQ(first.GetSections(), std::vector<const CSection*>{section});
        section->SetWay(&second);
        EXPECT_TRUE(first.GetSections().empty());
        EXPECT_EQ(second.GetSections(), std::vector<const CSection*>{section});
        EXPECT_EQ(section->GetWayId(), 0);  // the number is the caller's to set
        // Removing the section takes it out of the way's list.
        route.RemoveSection(section);
        EXPECT_TRUE(second.GetSections().empty());
    }
}

}  // namespace
