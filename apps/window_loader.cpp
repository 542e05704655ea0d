#include "apps/window_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "apps/program_folder.h"
#include "platform/window/window_module.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void failToLoad(const std::string& reason) {
    throw NoDisplay("wave-simulator: this build has no window (" + reason +
                    "); use --play SCRIPT to run without a window");
}

// Only places fixed relative to the program's own file: next to it in the build tree, and the
// library folder of an installed copy. Never the working directory nor an environment variable,
// so that nothing else can be slipped in to run as part of the program.
std::vector<fs::path> moduleCandidates(const std::string& name) {
    std::error_code error;
    const fs::path folder = programFolder(error);
    if (error) failToLoad("cannot find the program's own file: " + error.message());
    return {folder / name, folder.parent_path() / "lib" / "wave-simulator" / name};
}

OpenWindowFunction loadModule() {
    const std::string name = WAVE_WINDOW_MODULE;
    if (name.empty()) failToLoad("it was built without SDL2");
    const std::vector<fs::path> candidates = moduleCandidates(name);
    for (const fs::path& candidate : candidates) {
        std::error_code error;
        if (!fs::exists(candidate, error)) continue;
        // The module stays loaded for the rest of the run: the window's code runs until the end.
        // Lazily bound: SDL brings in some fifty libraries, whose every function binding up front
        // cost the first picture several milliseconds, though a run calls few of them. A missing
        // library or symbol version still fails here, as the loader checks those on loading.
        void* module = dlopen(candidate.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (module == nullptr) failToLoad(dlerror());
        void* entry = dlsym(module, openWindowSymbol);
        if (entry == nullptr) failToLoad(dlerror());
        return reinterpret_cast<OpenWindowFunction>(entry);
    }
    failToLoad("no " + name + " in " + candidates[0].parent_path().string() + " or " +
               candidates[1].parent_path().string());
}

}  // namespace

std::unique_ptr<SessionSource> openWindowFromModule(const WindowRequest& request,
                                                    const ScreenshotSaved& screenshotSaved) {
    return std::unique_ptr<SessionSource>(loadModule()(request, screenshotSaved));
}
