// The window's settings file: plain text, one "name = value" a line, # starting a comment.
//
//   scale = 3
//   fullscreen = no
//   square-pixels = no
//   scaling = sharp
//   guide = yes
//   view = no
//   sources = fans
//
// Names left out keep their defaults. Free of SDL, so that it can be tested.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/window/window_options.h"

// A file that cannot be read as settings; what() says where, in one line.
struct DamagedSettings : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws DamagedSettings.
[[nodiscard]] WindowOptions parseSettings(const std::string& text);
// text with options' values: a setting that differs changes its value alone, the rest of its line,
// comments and order staying; a setting text lacks is added at the end only where options holds
// other than its default. Throws DamagedSettings for a damaged text.
[[nodiscard]] std::string withSettings(const std::string& text, const WindowOptions& options);

// The file's settings, the defaults when there is no file. Throws DamagedSettings, also for a file
// that exists but cannot be read or is larger than a settings file would be (8 KiB); what it quotes
// of the file is made printable.
[[nodiscard]] WindowOptions loadSettings(const std::filesystem::path& path);
// Writes the file withSettings makes of it to a new file with the old one's mode, and renames it
// over the old one, so that a failed write leaves the old one as it was; a symlink at path is
// followed, and its target replaced. Throws DamagedSettings, or std::runtime_error with the reason.
void saveSettings(const std::filesystem::path& path, const WindowOptions& options);

// The command line's choices over the file's.
[[nodiscard]] WindowOptions applyRequest(WindowOptions settings, const WindowRequest& request);

// The settings file of a run: read once at the start. Options on the command line apply to that
// run only; what the user changes in the window (Alt+Enter, Alt+G) is kept, each change replacing
// only its own setting in the file as it is then, so that neither this run's options nor an older
// reading of the file overwrite the rest. A damaged file is reported on stderr in one line, then
// ignored and left as it is for the user to mend; a failed write is reported once.
class KeptSettings {
public:
    explicit KeptSettings(std::filesystem::path path);

    [[nodiscard]] const WindowOptions& saved() const { return saved_; }
    // change sets the one setting the user changed.
    void keep(const std::function<void(WindowOptions&)>& change);

private:
    std::filesystem::path path_;
    WindowOptions saved_;
    bool writable_ = true;
};
