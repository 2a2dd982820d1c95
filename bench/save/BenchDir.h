#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace tc::bench {

// A scratch folder for one benchmark's store, removed afterwards.
class BenchDir {
public:
    BenchDir()
        : m_Path(std::filesystem::temp_directory_path() / ("tc-save-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }
    ~BenchDir() { std::filesystem::remove_all(m_Path); }
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

} // namespace tc::bench
