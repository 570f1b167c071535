#include "model/atomicfile.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace pralvex {

bool writeFileAtomic(const std::filesystem::path& file, std::string_view bytes) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path tmp = file;
    tmp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    {
        std::FILE* f = std::fopen(tmp.c_str(), "wb");
        if (!f) return false;
        bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        ok = std::fflush(f) == 0 && ok;
        ok = ::fsync(::fileno(f)) == 0 && ok;
        ok = std::fclose(f) == 0 && ok;
        if (!ok) {
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

bool readFile(const std::filesystem::path& file, std::string& bytes, std::size_t limit) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.clear();
    char buf[65536];
    while (bytes.size() < limit && in) {
        std::size_t want = std::min(sizeof buf, limit - bytes.size());
        in.read(buf, static_cast<std::streamsize>(want));
        bytes.append(buf, static_cast<std::size_t>(in.gcount()));
    }
    return true;
}

}  // namespace pralvex
