#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

// A folder of the fuzz run's own, in memory where there is such a place, taken away when
// the run ends.
class CScratchFolder {
public:
    explicit CScratchFolder(const std::string& name) {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        m_path = base / (name + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_path);
    }
    ~CScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
