/*
 * Checks the JSON text a page gets for a screen's guide: each case pairs a ScreenGuide, and in one
 * case a history command, with the string guideJson must return. The whole text is compared, so
 * the order of the members and the form of the escapes are fixed too.
 */
#include "platform/web/guide_json.h"

#include <gtest/gtest.h>

// The line and the groups join neighbouring keys that share an action, so ← and → become "← →
// turn", while "keys" still lists them apart. A colon follows the label where there is one group
// ("any key: start") and is left out where there are two. Code 331 for the left arrow is 256 + 75,
// the numbering of extended keys.
TEST(GuideJson, ThePageReadsTheGuideWithItsKeyNamesAndCodes) {
    struct Case {
        const char* name;
        ScreenGuide guide;
        const char* json;
        // Left out by the first three cases, which then expect the screen's own keys alone.
        std::vector<CommandKey> commands{};
    } const cases[] = {
        {"one key",
         {"opening title", {anyKey("start")}, "", anyKeyPointer, ScreenKind::openingTitle},
         R"({"screen":"opening title","line":"any key: start","state":"","keys":[{"label":"any key","action":"start","name":"enter","code":13}],"groups":[{"label":"any key","action":"start"}],"anyKey":true,"stateParts":[]})"},
        {"arrows and characters, UTF-8 kept",
         {"3D view",
          {{"\u2190", "turn", keys::left}, {"\u2192", "turn", keys::right}, {"0", "spin", "0"}},
          "zoom 1\u00B0 \u00B7 tilt 2",
          {},
          ScreenKind::surfaceView},
         "{\"screen\":\"3D view\",\"line\":\"\u2190 \u2192 turn \u00B7 0 spin\",\"state\":\"zoom 1\u00B0 \u00B7 tilt "
         "2\",\"keys\":["
         "{\"label\":\"\u2190\",\"action\":\"turn\",\"name\":\"left\",\"code\":331},"
         "{\"label\":\"\u2192\",\"action\":\"turn\",\"name\":\"right\",\"code\":333},"
         "{\"label\":\"0\",\"action\":\"spin\",\"name\":\"0\",\"code\":48}],\"groups\":["
         "{\"label\":\"\u2190 \u2192\",\"action\":\"turn\"},{\"label\":\"0\",\"action\":\"spin\"}],"
         "\"anyKey\":false,\"stateParts\":[\"zoom 1\u00B0\",\"tilt 2\"]}"},
        {"quotes, backslashes and control characters escaped",
         {"a \"b\" \\", {{"Esc", "end\n", keys::esc}}, "\t", {}, ScreenKind::menu},
         R"({"screen":"a \"b\" \\","line":"Esc: end\u000a","state":"\u0009","keys":[{"label":"Esc","action":"end\u000a","name":"esc","code":27}],"groups":[{"label":"Esc","action":"end\u000a"}],"anyKey":false,"stateParts":["\u0009"]})"},
        {"the history's command after the screen's keys, by its name and a code that is no key's",
         {"pattern", {anyKey("go on")}, "", anyKeyPointer, ScreenKind::pattern},
         R"({"screen":"pattern","line":"any key go on · Ctrl+Backspace edit again","state":"","keys":[{"label":"any key","action":"go on","name":"enter","code":13},{"label":"Ctrl+Backspace","action":"edit again","name":"edit-again","code":262146}],"groups":[{"label":"any key","action":"go on"},{"label":"Ctrl+Backspace","action":"edit again"}],"anyKey":true,"stateParts":[]})",
         {{"Ctrl+Backspace", "edit again", HistoryCommand::editAgain}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(guideJson(c.guide, c.commands), c.json);
    }
}
