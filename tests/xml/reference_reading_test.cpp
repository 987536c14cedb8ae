// The reader's and the UTF-8 check's word-at-a-time paths held against plain step-by-step
// readings, on inputs placed around every 8- and 16-byte boundary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/xml_reference.h"
#include "xml/text_encoding.h"

namespace {

using xml_reference::Disagreement;
using xml_reference::ReferenceIsValidUtf8;

// The name lengths run from 1 to 17 and include 7, 8, 9 and 15, 16, 17, the sizes just around a
// word and a block. Values of up to 34 bytes reach past two whole blocks. No expected result is
// written down: an empty string from Disagreement is the pass condition for every combination.
TEST(ReferenceReading, ElementsOfEveryNameAndValueLengthAtEveryAlignment) {
    const std::vector<std::string> names = {"X", "AB", "MAP", "PLACE", "PICTURE", "SECTIONS", "ABCDEFGHI",
                                            "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOPQ"};
    for (const std::string& name : names) {
        for (std::size_t length = 0; length <= 34; ++length) {
            for (const char quote : {'"', '\''}) {
                const char other = quote == '"' ? '\'' : '"';
                std::string value(length, 'v');
                if (length > 2) value[length / 2] = other;  // the other quote does not end a value
                // Padding on both sides moves every quote and tag across the block boundaries,
                // and leaves room behind each for a whole block.
                for (std::size_t pad = 0; pad < 17; ++pad) {
                    // A tag that differs only in the name's last letter comes first.
                    const std::string decoy = name.substr(0, name.size() - 1) + (name.back() == 'Z' ? 'Y' : 'Z');
                    // For PLACE the decoy is PLACZ, so a comparison that stops one letter short
                    // would take the wrong element. After the real element comes a second start
                    // tag with ">" inside its quotes and no end tag.
                    const std::string text = std::string(pad, ' ') + "<" + decoy + " k='0'></" + decoy + "><" + name +
                                             " a=" + quote + value + quote + " bb='" + value + "' cc='" +
                                             std::string(20, 'c') + "'>" + value + "</" + name + ">" +
                                             std::string(pad, ' ') + "<" + name + " z='>'>";
                    const std::string differs = Disagreement(name, 0, text);
                    // An assertion ends the test at the first difference, instead of printing
                    // thousands of similar texts.
                    ASSERT_EQ(differs, "") << text;
                }
            }
        }
    }
}

TEST(ReferenceReading, DamagedAndUnusualTexts) {
    // The text is a std::string because the last row holds zero bytes and gives its length, 14.
    // Rows carry no expected result, only the demand that both readings agree, also for an empty
    // name and for starts that are negative, inside an element or past the end.
    const struct {
        const char* name;
        int start;
        std::string text;
    } cases[] = {
        {"X", 0, "</X></X></X><X a='1'>body</X>"},
        {"X", 0, "</X></X><X a='</X>'>body</X></X><X b='2'></X>"},
        {"PLACE", 0, "</PLACE> </PLACE><PLACES s='1'></PLACES></PLACE><PLACE p='2'>x</PLACE>"},
        {"X", 0, "</X></X><X a='1'>"},
        {"X", 0, "<X a='1'"},
        {"X", 0, "<X a='1>'</X>"},
        {"X", 0, "<X a='1</X>body</X>"},
        {"PLACE", 0, "<PLACE</PLACE>body</PLACE>"},
        {"PLACE", 0, "<PLACE a='1'</PLACE><PLACE b='2'>in</PLACE>"},
        {"X", 0, "<X a=1>body</X>"},
        {"X", 0, "<X a=>body</X>"},
        {"X", 0, "<X  a='1'  b=\"2\" >body</X>"},
        {"X", 0, "<X a='1'></X>"},
        {"X", 0, "<X a='1'>"},
        {"X", 0, "<X>one</X><X>two</X><X>three</X>"},
        {"X", -5, "<X>one</X>"},
        {"X", 3, "<X>one</X><X>two</X>"},
        {"X", 100, "<X>one</X>"},
        {"PLACE", 0, "<PLACEHOLDER a='1'></PLACEHOLDER><PLACE b='2'>in</PLACE>"},
        {"PLACE", 0, "<PL<PLACE b='2'>in</PLACE>"},
        {"PLACE", 0, "<PLACE b='2'><PLACE c='3'>inner</PLACE></PLACE>"},
        {"WAY", 0, "<WAY a='\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0-\xD0\xA2\xD0\xB2\xD0\xB5\xD1\x80\xD1\x8C'></WAY>"},
        {"", 0, "<>empty name</>"},
        {"X", 0, std::string("<X a='\0'>\0</X>", 14)},
    };
    for (const auto& c : cases) EXPECT_EQ(Disagreement(c.name, c.start, c.text), "") << c.text;
}

TEST(ReferenceReading, ManyStrayEndTagsBeforeAStartTag) {
    std::string strays;
    // The tag is 8 bytes long, so without the extra blanks every one would start at the same
    // offset within a word. A blank after each seventh tag shifts the following ones by one byte,
    // and the nine blanks take them through all eight offsets.
    for (int i = 0; i < 60; ++i) strays += i % 7 == 0 ? "</PLACE> " : "</PLACE>";
    // The elements are a complete one, one with an end tag inside a quoted value, and a bare start
    // tag that the end tag appended below completes.
    for (const char* element : {"<PLACE placeId='1'>in</PLACE>", "<PLACE a='</PLACE>'>in</PLACE>", "<PLACE a='1'>"}) {
        EXPECT_EQ(Disagreement("PLACE", 0, strays + element + "</PLACE>"), "") << element;
    }
}

TEST(ReferenceReading, Utf8CheckAroundEveryBlockBoundary) {
    // The malformed ones are an overlong form, a surrogate, a value above U+10FFFF, a sequence cut
    // short, a lone continuation byte and a byte that UTF-8 does not use.
    const std::vector<std::string> sequences = {
        "\xD0\x96", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",  // well formed
        "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\x80", "\xFF",  // malformed
    };
    for (const std::string& sequence : sequences) {
        // With 14 bytes in front, a three-byte sequence takes bytes 14 to 16 and so straddles the
        // first block boundary.
        for (std::size_t before = 0; before <= 33; ++before) {
            // Zero puts the sequence at the very end of the text; 15 and 16 leave just under and
            // exactly one block behind it.
            for (const std::size_t after : {0, 1, 15, 16}) {
                const std::string text = std::string(before, 'a') + sequence + std::string(after, 'b');
                EXPECT_EQ(IsValidUtf8(text), ReferenceIsValidUtf8(text)) << before << "+" << sequence.size();
                // The plain reading judges the sanitized text, so this result does not depend on
                // IsValidUtf8 being right.
                EXPECT_TRUE(ReferenceIsValidUtf8(SanitizeUtf8(text))) << before;
            }
        }
    }
}

}  // namespace
