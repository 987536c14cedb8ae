#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "tests/support/qt_app.h"
#include "model/itinerix_doc.h"
#include "scripted_prompts.h"
#include "tests/support/travel_text.h"

namespace {

// Travel files and their images in two folders, opened and saved from a third current folder.
class DocPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp<QGuiApplication>();
        previousDir = QDir::currentPath();
        QDir::setCurrent(elsewhere.path());
    }
    void TearDown() override { QDir::setCurrent(previousDir); }

    static QString Image(const QTemporaryDir& folder, const char* name, int width) {
        QImage image(width, 3, QImage::Format_RGB32);
        image.fill(Qt::green);
        const QString path = folder.filePath(name);
        image.save(path);
        return path;
    }
    // A travel in `folder` with one picture per name, saved there.
    void SaveTravel(const QTemporaryDir& folder, std::initializer_list<const char*> names) {
        std::string pictures;
        for (const char* name : names) pictures += travel_text::Picture(travel_text::Attribute("fileUrl", name));
        CItinerixDoc doc(nullptr, &prompts);
        travel_text::ReadTravel(doc, travel_text::Map(1, pictures));
        doc.SetEditMode(true);
        ASSERT_TRUE(doc.OnSaveDocument(folder.filePath("trip.trv").toStdString()));
    }
    std::unique_ptr<CItinerixDoc> Open(const QString& path) {
        auto doc = std::make_unique<CItinerixDoc>(nullptr, &prompts);
        EXPECT_TRUE(doc->OnOpenDocument(path.toStdString()));
        doc->SetEditMode(true);
        return doc;
    }
    static std::vector<std::string> Written(const CItinerixDoc& doc) {
        std::vector<std::string> names;
        for (const auto& picture : doc.GetSheets().front()->GetPictures()) {
            CAttributeMap attributes;
            std::string content;
            picture->WriteXml(attributes, content);
            const std::string_view* url = attributes.Lookup("fileUrl");
            names.push_back(url ? std::string(*url) : "");
        }
        return names;
    }

    model_test::CScriptedPrompts prompts;
    QTemporaryDir first;
    QTemporaryDir second;
    QTemporaryDir elsewhere;
    QString previousDir;
};

TEST_F(DocPicturesTest, ABareNameIsFoundBesideTheTravelFileWhateverTheCurrentFolder) {
    Image(first, "lavra.png", 7);
    SaveTravel(first, {"lavra.png", "gone.png"});
    const auto doc = Open(first.filePath("trip.trv"));
    const auto& pictures = doc->GetSheets().front()->GetPictures();
    EXPECT_EQ(pictures[0]->GetImage().GetWidth(), 7);
    EXPECT_FALSE(pictures[1]->GetImage().HasImage());
    EXPECT_EQ(Written(*doc), (std::vector<std::string>{"lavra.png", "gone.png"}));
}

// A file may name any path; only its file name is looked up, and only beside the travel, so
// that nothing from elsewhere is shown, or copied along when the travel is saved elsewhere.
TEST_F(DocPicturesTest, APathInTheFileIsNeverFollowedOutsideTheTravelsFolder) {
    const QString beside = Image(first, "lavra.png", 7);
    const QString outside = Image(second, "secret.png", 5);
    Image(elsewhere, "current.png", 3);  // the current folder is no place to look either
    const std::vector<std::string> stored = {
        "sub/dir/lavra.png",                                        // found beside by its name
        "..\\other\\lavra.png",                                      // the same with Windows separators
        outside.toStdString(),                                      // absolute, outside
        "../" + QDir(second.path()).dirName().toStdString() + "/secret.png",  // relative, outside
        "current.png",
        "sub/..",
    };
    std::string text = "<TRAVEL> <MAP mapId=\"1\">";
    for (const std::string& url : stored) text += "<PICTURE fileUrl=\"" + url + "\"></PICTURE>";
    text += "</MAP></TRAVEL>";
    QFile file(first.filePath("trip.trv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
    file.close();

    const auto doc = Open(first.filePath("trip.trv"));
    const auto& pictures = doc->GetSheets().front()->GetPictures();
    ASSERT_EQ(pictures.size(), stored.size());
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(pictures[i]->GetImage().GetWidth(), 7) << stored[i];
        EXPECT_EQ(pictures[i]->GetFileUrl(), beside.toStdString());
    }
    for (std::size_t i = 2; i < stored.size(); ++i) {
        EXPECT_FALSE(pictures[i]->GetImage().HasImage()) << stored[i];
        EXPECT_EQ(pictures[i]->GetFileUrl(), stored[i]) << "the name stays as the file gave it";
    }
    ASSERT_TRUE(doc->OnSaveDocument(elsewhere.filePath("trip.trv").toStdString()));
    EXPECT_FALSE(QFile::exists(elsewhere.filePath("secret.png"))) << "nothing from outside is taken along";
    EXPECT_TRUE(QFile::exists(elsewhere.filePath("lavra.png")));
}

TEST_F(DocPicturesTest, SavingIntoAnotherFolderTakesTheImagesAlongWithoutOverwritingAnything) {
    Image(first, "lavra.png", 7);
    Image(first, "same.png", 4);
    Image(second, "same.png", 4);    // the very same image is already there
    Image(second, "lavra.png", 9);   // another file of that name
    Image(second, "lavra-2.png", 11);
    SaveTravel(first, {"lavra.png", "same.png", "gone.png"});
    {
        const auto doc = Open(first.filePath("trip.trv"));
        ASSERT_TRUE(doc->OnSaveDocument(second.filePath("trip.trv").toStdString()));
        EXPECT_EQ(Written(*doc), (std::vector<std::string>{"lavra-3.png", "same.png", "gone.png"}));
    }
    EXPECT_EQ(QImage(second.filePath("lavra.png")).width(), 9) << "never overwritten";
    EXPECT_EQ(QImage(second.filePath("lavra-2.png")).width(), 11);
    EXPECT_FALSE(QFile::exists(second.filePath("same-2.png")));

    QDir::setCurrent(first.path());  // the old folder would answer for a lookup in the current one
    const auto reopened = Open(second.filePath("trip.trv"));
    const auto& pictures = reopened->GetSheets().front()->GetPictures();
    EXPECT_EQ(pictures[0]->GetImage().GetWidth(), 7);
    EXPECT_EQ(pictures[0]->GetFileUrl(), second.filePath("lavra-3.png").toStdString());
    EXPECT_EQ(pictures[1]->GetImage().GetWidth(), 4);
    // Saving where the images already are copies nothing more.
    ASSERT_TRUE(reopened->OnSaveDocument(second.filePath("trip.trv").toStdString()));
    EXPECT_EQ(QDir(second.path()).entryList(QDir::Files).size(), 5);
}

}  // namespace
