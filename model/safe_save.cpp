#include "model/safe_save.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/file_descriptor.h"

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;

// Set as the program starts: what is older was not written by this process. File times
// come from a coarser clock, so a file written just now may look a little older than that.
const std::filesystem::file_time_type kProcessStart = std::filesystem::file_time_type::clock::now();
constexpr std::chrono::seconds kFileClockSlack{2};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The file a save replaces: the target of a symbolic link, so that the link stays.
std::string ResolvedTarget(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) return path;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    return error ? path : target.string();
}

std::string FolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

// The old file stays reachable under the backup name: a second link to it, or a copy
// where the file system has no links.
bool KeepBackup(const std::string& target) {
    const std::string backup = BackupPath(target);
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) return false;
    if (::link(target.c_str(), backup.c_str()) == 0) return true;
    std::error_code error;
    std::filesystem::copy_file(target, backup, error);
    if (error) errno = error.value();
    return !error;
}

bool SyncFolder(const std::string& folder) {
    const CFileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) return false;
    // Some file systems cannot flush a folder; the rename itself has happened then.
    return ::fsync(fd.Get()) == 0 || errno == EINVAL || errno == ENOTSUP;
}

}  // namespace

std::string BackupPath(const std::string& path) { return path + ".bak"; }

std::string SaveTemporaryPath(const std::string& path) { return ResolvedTarget(path) + ".itx-tmp"; }

bool SaveFileSafely(const std::string& path, const CTextProducer& produce, bool keepBackup, CDocMessage& error) {
    const std::string target = ResolvedTarget(path);
    const std::string temporary = SaveTemporaryPath(target);
    const auto fail = [&error](int code) {
        error = {MsgCode::SystemError, {std::strerror(code)}};
        return false;
    };

    // Only a regular file that may be written is replaced: renaming over a read-only
    // file, a FIFO or a link to nothing would succeed, and replace what should be kept.
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    struct stat link {};
    if (!exists && ::lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        error = {MsgCode::LinkToNothing};
        return false;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        error = S_ISDIR(old.st_mode) ? CDocMessage{MsgCode::SystemError, {std::strerror(EISDIR)}}
                                     : CDocMessage{MsgCode::NotRegularFile};
        return false;
    }
    // The superuser may write any file: the permissions say whether it is meant to be.
    if (exists && ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)) {
        error = {MsgCode::ReadOnlyFile};
        return false;
    }
    // The new file gets the old one's permissions.
    const mode_t mode = exists ? (old.st_mode & 07777) : 0666;
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) return fail(errno);
    CFileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd.Get() < 0) return fail(errno);
    const auto discard = [&](int code) {
        ::unlink(temporary.c_str());
        return fail(code);
    };

    // Pieces are gathered into large writes: a document comes in many small ones.
    std::string buffer;
    buffer.reserve(kChunk);
    int writeError = 0;
    produce([&](std::string_view piece) {
        if (writeError != 0) return;
        if (buffer.size() + piece.size() > kChunk) {
            if (!WriteAll(fd.Get(), buffer)) writeError = errno;
            buffer.clear();
        }
        if (piece.size() >= kChunk) {
            if (writeError == 0 && !WriteAll(fd.Get(), piece)) writeError = errno;
        } else {
            buffer.append(piece);
        }
    });
    if (writeError == 0 && !WriteAll(fd.Get(), buffer)) writeError = errno;
    if (writeError != 0) return discard(writeError);
    if (exists && ::fchmod(fd.Get(), mode) != 0) return discard(errno);
    if (::fsync(fd.Get()) != 0) return discard(errno);
    if (!fd.Close()) return discard(errno);

    if (keepBackup && exists && !KeepBackup(target)) return discard(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return discard(errno);
    if (!SyncFolder(FolderOf(target))) return fail(errno);
    return true;
}

void RemoveStaleTemporary(const std::string& path) {
    const std::string temporary = SaveTemporaryPath(path);
    std::error_code error;
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(temporary, error);
    if (!error && written < kProcessStart - kFileClockSlack && std::filesystem::is_regular_file(temporary, error)) {
        std::filesystem::remove(temporary, error);
    }
}
