/*
 * Checks a CPicture from three sides: reading its fields out of a PICTURE element, writing them
 * back into an attribute map and content string, and loading the image that its fileUrl names.
 * PictureOf wraps a path in element text, which the model_test helpers read into a picture, so
 * paths enter as a file would give them. The tests that compare read or written fields hold a
 * ZoneGuard from their first line, while the image test works on a real PNG in a temporary folder.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include "model/picture.h"
#include "model_test_support.h"
#include "tests/support/travel_text.h"

namespace {

using model_test::ParseElement;

// A picture as a file names its image.
std::string PictureOf(std::string_view path) {
    return travel_text::Picture(travel_text::Attribute("fileUrl", path));
}

TEST(PictureRead, FieldsAndMissingAttributes) {
    model_test::ZoneGuard zone;
    const auto element = ParseElement(
        "<PICTURE pictName='Pier' fileUrl='pier &amp; boats.png' X='10' W='5'> "
        "<DESCRIPTION>at dawn</DESCRIPTION></PICTURE>",
        "PICTURE");
    CPicture picture;
    EXPECT_EQ(picture.ReadXml(element.attributes, element.content), 0);
    EXPECT_EQ(picture.GetName(), "Pier");
    EXPECT_EQ(picture.GetFileUrl(), "pier & boats.png");
    // X and W combine into the right edge, 10 + 5 = 15, while the absent Y and H leave top and
    // bottom at 0.
    EXPECT_EQ(picture.GetRect(), (CRect{10, 0, 15, 0}));
    EXPECT_EQ(picture.GetDescription(), "at dawn");

    // Even with no attributes at all the read returns 0, and the id given to the constructor
    // survives it.
    const auto bare = ParseElement("<PICTURE></PICTURE>", "PICTURE");
    CPicture empty(6);
    EXPECT_EQ(empty.ReadXml(bare.attributes, bare.content), 0);
    EXPECT_TRUE(empty.GetFileUrl().empty());
    EXPECT_EQ(empty.GetId(), 6);
}

TEST(PictureWrite, FileUrlIsTheNameAfterTheLastSeparator) {
    model_test::ZoneGuard zone;
    struct Case {
        const char* path;
        const char* written;  // nullptr: no fileUrl at all
    };
    const Case cases[] = {
        {"C:\\Trips\\2003\\pier.jpg", "pier.jpg"},
        {"/home/anna/trips/pier.jpg", "pier.jpg"},
        {"C:\\Trips/mixed\\pier.jpg", "pier.jpg"},
        {"pier.jpg", "pier.jpg"},
        {"C:\\Trips\\", nullptr},  // names no file, as reading it back would give none
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto picture = model_test::Read<CPicture>(PictureOf(c.path));
        // The full path must have come through reading unchanged; otherwise a shortened name below
        // could be the work of the reader and not of WriteXml.
        ASSERT_EQ(picture->GetFileUrl(), c.path);
        CAttributeMap attributes;
        std::string content;
        EXPECT_EQ(picture->WriteXml(attributes, content), 0);
        const std::string_view* written = attributes.Lookup("fileUrl");
        if (c.written == nullptr) {
            EXPECT_EQ(written, nullptr) << c.path;
            // The key is left out altogether, not written with an empty value, and the other seven
            // keep their order.
            EXPECT_EQ(model_test::KeyOrder(attributes), "pictName W X H Y dateSeen z_order");
        } else {
            // Stops the test here on a missing key, since the next check dereferences the pointer.
            ASSERT_NE(written, nullptr) << c.path;
            EXPECT_EQ(*written, c.written) << c.path;
            EXPECT_EQ(model_test::KeyOrder(attributes), "pictName fileUrl W X H Y dateSeen z_order");
        }
        EXPECT_EQ(picture->GetFileUrl(), c.path);  // memory keeps the full path
        EXPECT_EQ(content, "<DESCRIPTION></DESCRIPTION>");
    }
}

TEST(PictureImage, ReloadLoadsFromTheFilePathAndFailsSilently) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("square.png");
    // The sides differ, so a swapped width and height would show in the checks below.
    QImage source(4, 3, QImage::Format_RGB32);
    source.fill(QColor(10, 20, 30));
    ASSERT_TRUE(source.save(path, "PNG"));

    CPicture picture;
    model_test::ReadInto(picture, PictureOf(path.toStdString()));
    EXPECT_EQ(picture.ReloadImage(), 0u);
    ASSERT_TRUE(picture.GetImage().HasImage());
    EXPECT_EQ(picture.GetImage().GetWidth(), 4);
    EXPECT_EQ(picture.GetImage().GetHeight(), 3);

    // The same picture is read again on purpose: it still holds the 4 by 3 image, so the checks
    // prove that a failed reload drops the old image while the new path stays.
    model_test::ReadInto(picture, PictureOf(dir.filePath("missing.png").toStdString()));
    EXPECT_EQ(picture.ReloadImage(), CImage::kFail);
    EXPECT_FALSE(picture.GetImage().HasImage());
    EXPECT_EQ(picture.GetFileUrl(), dir.filePath("missing.png").toStdString());
}

}  // namespace
