// Where pictures find their image files: the file keeps only a name, looked up beside the
// travel file; saving into another folder takes the images along.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include "core/parallel_tasks.h"
#include "image/file_lookup.h"
#include "image/image_headers.h"
#include "model/itinerix_doc.h"
#include "model/model_access.h"

namespace {

bool SameContents(const QString& a, const QString& b) {
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly)) return false;
    if (first.size() != second.size()) return false;
    constexpr qint64 kChunk = 1 << 16;
    while (!first.atEnd()) {
        if (first.read(kChunk) != second.read(kChunk)) return false;
    }
    return true;
}

// The file in folder that holds the image of source: the same file, a copy already there,
// or a new copy under the first free name ("name-2.png", "name-3.png" ...). Empty when the
// copy failed. A file that is already there is never written over.
QString CopyInto(const QDir& folder, const QFileInfo& source) {
    const QString suffix = source.suffix().isEmpty() ? QString() : "." + source.suffix();
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? source.fileName() : source.completeBaseName() + "-" + QString::number(n) + suffix;
        const QString candidate = folder.filePath(name);
        if (!QFileInfo::exists(candidate)) return QFile::copy(source.filePath(), candidate) ? candidate : QString();
        if (SameContents(candidate, source.filePath())) return candidate;
    }
}

}  // namespace

void CItinerixDoc::LoadImages(const std::string& travelFolder, const std::function<void()>& alongside) {
    const auto loadAll = [&] {
        CFolderListings listings;
        CImageHeaders headers;
        const QDir folder(QString::fromStdString(travelFolder.empty() ? std::string(".") : travelFolder));
        for (const auto& sheet : m_sheets) {
            for (const auto& picture : sheet->GetPictures()) {
                // Only the file name counts, looked up beside the travel: a file may name any
                // path ("../../.ssh/id_rsa", "/etc/passwd"), and what it names would be shown,
                // and copied along into the folders it is saved to. A picture whose image is
                // not there keeps the name it was stored with, and no image.
                if (!picture) continue;
                const std::string& stored = picture->GetFileUrl();
                const std::size_t separator = stored.find_last_of("/\\");
                const std::string name = separator == std::string::npos ? stored : stored.substr(separator + 1);
                if (name.empty() || name == "." || name == "..") continue;
                std::string beside = folder.filePath(QString::fromStdString(name)).toStdString();
                if (!listings.Contains(beside)) continue;
                CModelAccess::FileUrl(*picture) = std::move(beside);
                CModelAccess::Mutable(*picture).ReloadImage(&headers);
            }
        }
    };
    if (!alongside) return loadAll();
    // Each look at the file system waits for it, so the pictures are looked up on a helper
    // while this thread does the other work. On one thread: image readers take a lock of
    // their own, and would wait for each other.
    RunTasks(2, AvailableHelpers(), [&](std::size_t task) { task == 0 ? alongside() : loadAll(); });
}

void CItinerixDoc::GatherImages(const std::string& travelFolder) {
    const QDir folder(QString::fromStdString(travelFolder));
    for (const auto& sheet : m_sheets) {
        for (const auto& picture : sheet->GetPictures()) {
            // Only an image that was found and loaded is taken along; the others keep their names.
            if (!picture || !picture->GetImage().HasImage()) continue;
            const QFileInfo source(QString::fromStdString(picture->GetFileUrl()));
            if (!source.exists() || source.absoluteDir() == folder) continue;
            const QString copy = CopyInto(folder, source);
            if (!copy.isEmpty()) CModelAccess::FileUrl(*picture) = copy.toStdString();
        }
    }
}
