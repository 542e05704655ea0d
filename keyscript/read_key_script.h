// Reading a key script from a file or standard input, a piece at a time into the parser, so that a
// fault shows as soon as its bytes are read: a script of a billion NUL bytes is refused at the
// first, and one larger than maxKeyScriptBytes once that many have come in.
#pragma once

#include <stdexcept>
#include <string>

#include "keyscript/key_script.h"

// "cannot read the key script NAME: REASON", REASON being the system's.
struct ScriptReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The name a message gives the script at path: "standard input" for "-".
[[nodiscard]] std::string keyScriptName(const std::string& path);

// path "-" is standard input. Throws ScriptReadError or ScriptError.
[[nodiscard]] KeyScript readKeyScript(const std::string& path, bool shotsAllowed);
