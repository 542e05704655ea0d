// Writing a file so that it is whole or not there: the content goes to a new file beside it, which
// is then renamed over the name. A failed write leaves the old file as it was, and a symbolic link
// at the name is replaced rather than followed.
#pragma once

#include <filesystem>
#include <functional>

// write(temporary) fills the temporary file and throws on failure; the temporary file is removed
// then, and the exception passed on. Throws std::runtime_error naming path.
void replaceFile(const std::filesystem::path& path, const std::function<void(const std::string& temporary)>& write);
