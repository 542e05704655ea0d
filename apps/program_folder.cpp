/*
 * Follows Linux's /proc/self/exe link to the running program's file and returns its folder.
 */
#include "apps/program_folder.h"

std::filesystem::path programFolder(std::error_code& error) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}
