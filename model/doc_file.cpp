#include <QSaveFile>
#include <QString>

#include "image/file_lookup.h"
#include "model/doc_prompts.h"
#include "model/itinerix_doc.h"
#include "model/read_buffer.h"
#include "xml/tag_index.h"
#include "xml/text_encoding.h"

namespace {

constexpr std::string_view kFileHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<?xml:stylesheet type='text/xsl' href='current.xsl' ?>\r\n"
    "<!-- TRAVEL DESCRIPTION XML FORMAT Itinerix travel file, written by Itinerix  -->\r\n"
    "<ROOT xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'"
    " xsi:noNamespaceSchemaLocation='/usr/share/itinerix/travel.xsd'>";
constexpr std::string_view kFileFooter = "\r\n</ROOT>";
constexpr std::string_view kEmptyFile = "The file is empty.";
constexpr std::string_view kViewModeRefusal = "Вы в режиме просмотра. Сохранение запрещено.";

}  // namespace

bool CItinerixDoc::OnOpenDocument(const std::string& path) {
    CBuffer bytes;
    std::size_t size = 0;
    m_openError.clear();
    if (!ReadWholeFile(path, bytes, size, m_openError)) return false;
    std::string_view text(bytes.get(), size);
    std::string sanitized;
    if (!IsValidUtf8(text)) text = sanitized = SanitizeUtf8(text);
    if (text.empty()) {
        m_openError = kEmptyFile;
        return false;
    }

    {
        const CFixedZoneScope zone;
        const CTagIndexScope tags(text);
        ReadXml(CAttributeMap{}, text);
    }
    LinkAfterLoad();
    {
        const CFolderListingScope folders;
        LoadImages();
    }
    UpdateAllViews(nullptr);
    return true;
}

std::string CItinerixDoc::BuildFileText() const {
    std::string text(kFileHeader);
    WriteXmlTo([&text](std::string_view piece) { text.append(piece); });
    text.append(kFileFooter);
    return text;
}

bool CItinerixDoc::OnSaveDocument(const std::string& path) {
    if (!m_editMode) {
        m_prompts->MessageBox(kViewModeRefusal, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    // The text goes to a temporary file beside the target, renamed over it only when all
    // of it was written: a failed save leaves the old file as it was.
    QSaveFile file(QString::fromStdString(path));
    bool saved = file.open(QIODevice::WriteOnly);
    const auto write = [&](std::string_view piece) {
        if (saved) saved = file.write(piece.data(), static_cast<qint64>(piece.size())) == static_cast<qint64>(piece.size());
    };
    write(kFileHeader);
    WriteXmlTo(write);
    write(kFileFooter);
    if (saved) saved = file.commit();
    if (!saved) {
        const std::string message =
            "Failed to save the document \"" + path + "\".\n" + file.errorString().toStdString();
        m_prompts->MessageBox(message, MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}
