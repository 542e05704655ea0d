// Key texts as pollKey gives them: empty when no key waits, one character (code page 437) for an
// ordinary key, or code 0 followed by the scan code for a key without a character. Every key the
// program, a backend or a test names is named here; screen/key_vocabulary.h spells them out.
#pragma once

#include <string>

using KeyText = std::string;

[[nodiscard]] inline KeyText characterKey(int code) {
    return KeyText(1, static_cast<char>(code));
}
[[nodiscard]] inline KeyText extendedKey(int scanCode) {
    return KeyText{'\0', static_cast<char>(scanCode)};
}

// A key text as one number, the form in which the window and the page queue keys: a code page 437
// character 0..255, or 256 + the scan code of a key without one.
inline constexpr int extendedCodeBase = 256;
[[nodiscard]] inline int keyCodeForText(const KeyText& key) {
    if (key.size() == 2 && key[0] == '\0') return extendedCodeBase + static_cast<unsigned char>(key[1]);
    return static_cast<unsigned char>(key.at(0));
}
[[nodiscard]] inline KeyText keyTextForCode(int code) {
    return code < extendedCodeBase ? characterKey(code) : extendedKey(code - extendedCodeBase);
}

namespace keys {
inline constexpr int backspaceCode = 8, tabCode = 9, enterCode = 13, escCode = 27, spaceCode = 32;
inline constexpr int poundCode = 156;

inline constexpr int upScan = 72, downScan = 80, leftScan = 75, rightScan = 77;
inline constexpr int homeScan = 71, endScan = 79, pageUpScan = 73, pageDownScan = 81;
inline constexpr int insertScan = 82, deleteScan = 83;
// F1 to F10 lie in a row; F11 and F12 came later and lie elsewhere.
inline constexpr int f1Scan = 59, f10Scan = 68, f11Scan = 133, f12Scan = 134;

// Function key 1 to 12.
[[nodiscard]] constexpr int functionScan(int number) {
    return number <= 10 ? f1Scan + number - 1 : f11Scan + number - 11;
}

inline const KeyText esc = characterKey(escCode);
inline const KeyText enter = characterKey(enterCode);
inline const KeyText pound = characterKey(poundCode);
inline const KeyText up = extendedKey(upScan);
inline const KeyText down = extendedKey(downScan);
inline const KeyText left = extendedKey(leftScan);
inline const KeyText right = extendedKey(rightScan);
}  // namespace keys
