#include <chrono>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>
#include <utility>

#include <QFileInfo>
#include <QString>

#include "core/parallel_tasks.h"
#include "model/doc_prompts.h"
#include "model/foreign_file.h"
#include "model/itinerix_doc.h"
#include "model/load_check.h"
#include "model/read_buffer.h"
#include "model/read_split.h"
#include "model/safe_save.h"
#include "xml/tag_index.h"
#include "xml/text_encoding.h"
#include "xml/text_scan.h"

namespace {

constexpr std::string_view kFileHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<?xml:stylesheet type='text/xsl' href='current.xsl' ?>\r\n"
    "<!-- TRAVEL DESCRIPTION XML FORMAT Itinerix travel file, written by Itinerix  -->\r\n"
    "<ROOT xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'"
    " xsi:noNamespaceSchemaLocation='/usr/share/itinerix/travel.xsd'>";
constexpr std::string_view kFileFooter = "\r\n</ROOT>";
// Every element a travel is read by.
constexpr std::string_view kElementNames[] = {"AUTHOR", "TRAVEL", "MAP", "ROUTE", "PLACE", "WAY", "PICTURE", "SECTION"};

}  // namespace

bool CItinerixDoc::OnOpenDocument(const std::string& path) { return Open(path, path); }

bool CItinerixDoc::OpenRecovered(const std::string& textFile, const std::string& travelPath) {
    if (!Open(textFile, travelPath.empty() ? textFile : travelPath)) return false;
    SetPathName(travelPath);
    MarkUnsaved();
    return true;
}

std::optional<CItinerixDoc::CDiskStamp> CItinerixDoc::StampOf(const std::string& path) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    return CDiskStamp{time, size};
}

bool CItinerixDoc::MayWriteOver(const std::string& path) {
    std::error_code error;
    if (!m_diskStamp || !std::filesystem::equivalent(path, m_diskPath, error)) return true;
    // A file that is gone has nothing to lose.
    const std::optional<CDiskStamp> now = StampOf(path);
    if (!now || *now == *m_diskStamp) return true;
    switch (m_prompts->MessageBox({MsgCode::ChangedOnDisk, {path}}, MsgButtons::OverwriteSaveAsCancel,
                                  MsgIcon::Warning)) {
    case MsgResult::Overwrite: return true;
    case MsgResult::SaveAs: m_wantsOtherName = true; return false;
    default: return false;
    }
}

bool CItinerixDoc::Open(const std::string& path, const std::string& home) {
    // Taken before reading: a change while the file is read is a change since.
    m_diskPath = home;
    m_diskStamp = StampOf(home);
    CBuffer bytes;
    std::size_t size = 0;
    m_openError.reset();
    m_openWarning.reset();
    m_backupPath.clear();
    CDocMessage error;
    if (!ReadWholeFile(path, bytes, size, error, m_openSizeLimit, AvailableHelpers())) {
        m_openError = std::move(error);
        return false;
    }
    std::string_view text(bytes.get(), size);
    if (text.empty()) {
        m_openError = CDocMessage{MsgCode::FileEmpty};
        return false;
    }
    CLoadReport report;
    CRepairedText repaired;
    {
        // One pass over the text counts what it holds by its tags, finds where the tags of
        // its elements lie (the readings then go from one to the next instead of over the
        // bytes between) and whether it is UTF-8; a text that is not is mended and scanned anew.
        const auto gatherer = [](std::string_view scanned) {
            return std::make_unique<CTagIndex::CGatherer>(scanned, kElementNames);
        };
        std::optional<CTagCounter> counter(std::in_place, text);
        std::unique_ptr<CTagIndex::CGatherer> tags = gatherer(text);
        const auto count = [&counter, &tags](std::span<const CTextScan::Tag> piece) {
            counter->Count(piece);
            tags->Add(piece);
        };
        CTextScan::PartRunner runParts;
        if (text.size() >= m_readSplit.parallelFrom) {
            runParts = [](std::size_t parts, const std::function<void(std::size_t)>& task) {
                RunTasks(parts, AvailableHelpers(), task);
            };
        }
        std::optional<CTextScan> scan(std::in_place, text, count, runParts);
        // A file that is no travel is refused, never read into an empty travel a save would
        // write over it; UTF-16 would otherwise be taken for Windows-1251.
        m_openError = WhyNotText(text, scan->FirstNul());
        if (!m_openError) m_openError = WhyNotATravel(text);
        if (m_openError) return false;
        if (!scan->IsUtf8()) {
            scan.reset();
            repaired = RepairUtf8(text);
            text = repaired.text;
            report.windows1251 = repaired.windows1251;
            report.replaced = repaired.replaced;
            counter.emplace(text);
            tags = gatherer(text);
            scan.emplace(text, count, runParts);
        }
        const CTagIndex index(std::move(*tags));
        ReadTravelText(text, &index);
        // Malformed content still opens; what could not be read is told once, and the first
        // save over the file keeps the old one, so that nothing is lost without a word.
        counter->Report(report);
        report.found = std::exchange(m_readFindings, {});
    }
    // Linking reads only the pictures' numbers, and looking for their files writes only their
    // paths and images: the two run at once.
    LoadImages(QFileInfo(QString::fromStdString(home)).absolutePath().toStdString(), [this] { LinkAfterLoad(); });

    RemoveStaleTemporary(home);
    m_openWarning = DescribeLosses(report, std::filesystem::path(BackupPath(home)).filename().string());
    if (m_openWarning) {
        m_backupPath = home;
        m_prompts->MessageBox(*m_openWarning, MsgButtons::Ok, MsgIcon::Warning);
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
    m_wantsOtherName = false;
    if (!m_editMode) {
        m_prompts->MessageBox({MsgCode::SaveInViewMode, {}}, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    if (!MayWriteOver(path)) return false;
    GatherImages(QFileInfo(QString::fromStdString(path)).absolutePath().toStdString());
    CDocMessage reason;
    const auto produce = [this](const std::function<void(std::string_view)>& sink) {
        sink(kFileHeader);
        WriteXmlTo(sink);
        sink(kFileFooter);
    };
    // The first save over a file that opened with losses keeps the old one beside it.
    std::error_code sameError;
    const bool keepBackup = !m_backupPath.empty() && std::filesystem::equivalent(path, m_backupPath, sameError);
    if (!SaveFileSafely(path, produce, keepBackup, reason)) {
        m_prompts->MessageBox({MsgCode::SaveFailed, {path}, {reason}}, MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    if (keepBackup) m_backupPath.clear();
    m_diskPath = path;
    m_diskStamp = StampOf(path);
    m_history.setClean();
    SetModifiedFlag(false);
    return true;
}
