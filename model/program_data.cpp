/*
 * Finds data files relative to the running executable, which is read from Linux's /proc. Failures
 * come back as empty paths, not exceptions.
 */
#include "model/program_data.h"

#include <system_error>

std::vector<std::filesystem::path> ProgramDataFolders(const std::filesystem::path& executableFolder) {
    return {executableFolder, executableFolder / ".." / "share" / "itinerix"};
}

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

std::filesystem::path FindProgramData(const std::filesystem::path& executableFolder, std::string_view name) {
    // An empty folder would turn the candidates into paths relative to the working directory.
    if (executableFolder.empty()) return {};
    for (const std::filesystem::path& candidate : ProgramDataFolders(executableFolder)) {
        std::error_code error;
        // Normalizing is purely textual: /usr/bin/../share becomes /usr/share.
        if (std::filesystem::is_regular_file(candidate / name, error)) return (candidate / name).lexically_normal();
    }
    return {};
}
