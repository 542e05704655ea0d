// Key texts as pollKey gives them: empty when no key waits, one character (code page 437) for an
// ordinary key, or code 0 followed by the scan code for a key without a character.
#pragma once

#include <string>

using KeyText = std::string;

[[nodiscard]] inline KeyText characterKey(int code) { return KeyText(1, static_cast<char>(code)); }
[[nodiscard]] inline KeyText extendedKey(int scanCode) {
    return KeyText{'\0', static_cast<char>(scanCode)};
}

namespace keys {
inline constexpr int escCode = 27;
inline constexpr int enterCode = 13;
inline constexpr int poundCode = 156;
inline constexpr int upScan = 72, downScan = 80, leftScan = 75, rightScan = 77;
inline const KeyText esc = characterKey(escCode);
inline const KeyText up = extendedKey(upScan);
inline const KeyText down = extendedKey(downScan);
inline const KeyText left = extendedKey(leftScan);
inline const KeyText right = extendedKey(rightScan);
}  // namespace keys
