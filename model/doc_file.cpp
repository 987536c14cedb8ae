#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include <sys/mman.h>

#include <QFileInfo>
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

struct FreeDeleter {
    void operator()(char* bytes) const { std::free(bytes); }
};
using CBuffer = std::unique_ptr<char, FreeDeleter>;

// Large buffers ask for huge pages: faulting a 50 MB buffer in 4 KB at a time costs more
// than copying the file into it. Null when there is no memory.
CBuffer AllocateBuffer(std::size_t capacity) {
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    if (capacity < 4 * kHugePage) return CBuffer(static_cast<char*>(std::malloc(capacity == 0 ? 1 : capacity)));
    const std::size_t rounded = (capacity + kHugePage - 1) / kHugePage * kHugePage;
    CBuffer buffer(static_cast<char*>(std::aligned_alloc(kHugePage, rounded)));
    if (buffer) madvise(buffer.get(), rounded, MADV_HUGEPAGE);  // only a hint
    return buffer;
}

// The whole file, or false when it cannot be opened or read. The buffer is not
// zero-filled first: for a large file that alone costs as much as reading it.
bool ReadWholeFile(const std::string& path, CBuffer& bytes, std::size_t& size) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    // The size is only a hint: the file may grow or shrink meanwhile, or have none.
    std::error_code error;
    const auto hint = static_cast<std::size_t>(std::filesystem::file_size(path, error));
    std::size_t capacity = error ? 0 : hint + 1;
    bytes = AllocateBuffer(capacity);
    size = 0;
    for (;;) {
        if (!bytes) return false;
        if (size == capacity) {
            capacity = std::max<std::size_t>(capacity * 2, 1 << 16);
            CBuffer larger = AllocateBuffer(capacity);
            if (!larger) return false;
            std::memcpy(larger.get(), bytes.get(), size);
            bytes = std::move(larger);
        }
        const std::size_t got = std::fread(bytes.get() + size, 1, capacity - size, file.get());
        size += got;
        if (got == 0) break;
    }
    return std::ferror(file.get()) == 0;
}

}  // namespace

bool CItinerixDoc::OnOpenDocument(const std::string& path) {
    CBuffer bytes;
    std::size_t size = 0;
    if (!ReadWholeFile(path, bytes, size)) return false;
    std::string_view text(bytes.get(), size);
    std::string sanitized;
    if (!IsValidUtf8(text)) text = sanitized = SanitizeUtf8(text);
    if (text.empty()) return false;

    {
        const CFixedZoneScope zone;
        ReadXml(CAttributeMap{}, text);
    }
    LinkAfterLoad();
    LoadImages(QFileInfo(QString::fromStdString(path)).absolutePath().toStdString());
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
    GatherImages(QFileInfo(QString::fromStdString(path)).absolutePath().toStdString());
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
