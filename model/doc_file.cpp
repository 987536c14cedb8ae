#include <cstdio>
#include <memory>

#include <QSaveFile>
#include <QString>

#include "model/doc_prompts.h"
#include "model/itinerix_doc.h"
#include "xml/text_encoding.h"

namespace {

constexpr std::string_view kFileHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<?xml:stylesheet type='text/xsl' href='current.xsl' ?>\r\n"
    "<!-- TRAVEL DESCRIPTION XML FORMAT Itinerix travel file, written by Itinerix  -->\r\n"
    "<ROOT xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'"
    " xsi:noNamespaceSchemaLocation='/usr/share/itinerix/travel.xsd'>";
constexpr std::string_view kFileFooter = "\r\n</ROOT>";
constexpr std::string_view kViewModeRefusal = "Вы в режиме просмотра. Сохранение запрещено.";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole file, or false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    bytes.clear();
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    std::size_t used = 0;
    for (;;) {
        bytes.resize(used + kChunk);
        const std::size_t got = std::fread(bytes.data() + used, 1, kChunk, file.get());
        used += got;
        if (got < kChunk) break;
    }
    bytes.resize(used);
    return std::ferror(file.get()) == 0;
}

}  // namespace

bool CItinerixDoc::OnOpenDocument(const std::string& path) {
    std::string text;
    {
        std::string bytes;
        if (!ReadWholeFile(path, bytes)) return false;
        text = SanitizeUtf8(bytes);
    }
    if (text.empty()) return false;

    ReadXml(CAttributeMap{}, text);
    LinkAfterLoad();
    LoadImages();
    UpdateAllViews(nullptr);
    return true;
}

std::string CItinerixDoc::BuildFileText() const {
    CAttributeMap scratch;
    std::string body;
    WriteXml(scratch, body);
    std::string text;
    text.reserve(kFileHeader.size() + body.size() + kFileFooter.size());
    text.append(kFileHeader).append(body).append(kFileFooter);
    return text;
}

bool CItinerixDoc::OnSaveDocument(const std::string& path) {
    if (!m_editMode) {
        if (m_prompts != nullptr) m_prompts->MessageBox(kViewModeRefusal, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    const std::string text = BuildFileText();

    // The text goes to a temporary file beside the target, renamed over it only when all
    // of it was written: a failed save leaves the old file as it was.
    QSaveFile file(QString::fromStdString(path));
    bool saved = file.open(QIODevice::WriteOnly);
    if (saved) saved = file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
    if (saved) saved = file.commit();
    if (!saved) {
        if (m_prompts != nullptr) {
            const std::string message =
                "Failed to save the document \"" + path + "\".\n" + file.errorString().toStdString();
            m_prompts->MessageBox(message, MsgButtons::Ok, MsgIcon::Error);
        }
        return false;
    }
    SetModifiedFlag(false);
    return true;
}
