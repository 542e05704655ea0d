// The folder that holds the program's own file, from which it finds what it was installed with.
#pragma once

#include <filesystem>
#include <system_error>

// Empty, with error set, when the system does not say where the program's file is.
[[nodiscard]] std::filesystem::path programFolder(std::error_code& error);
