#include "screen/sdl/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

void replaceFile(const std::filesystem::path& path, const std::function<void(const std::string& temporary)>& write) {
    std::string pattern = path.string() + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int descriptor = mkstemp(name.data());
    if (descriptor < 0) throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(errno));
    close(descriptor);
    const std::string temporary(name.data());
    try {
        write(temporary);
    } catch (...) {
        unlink(temporary.c_str());
        throw;
    }
    // mkstemp makes the file readable by its owner only; a picture or settings file is as public as
    // any other file the user makes.
    const mode_t mask = umask(0);
    umask(mask);
    chmod(temporary.c_str(), 0666 & ~mask);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        unlink(temporary.c_str());
        throw std::runtime_error("cannot write " + path.string() + ": " + reason);
    }
}
