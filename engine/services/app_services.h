// What the game asks of the machine beyond drawing and sound: links, the app's
// own identifier and quitting. Settings come from assets/settings.json.
#pragma once

#include <functional>
#include <string>

#include "engine/data/json.h"

namespace eng {

// Opens an http or https address through the platform (never a shell). Anything
// else is refused with a log line. With the parental gate on (parental_gate.h)
// the link waits behind it and opens only when a grown-up passes it. The request
// and its outcome are both traced, the outcome once it is known:
// {"kind":"link","url":...} then {"kind":"link_result","url":...,"opened":bool}.
// True only when the link opened at once; false when refused or waiting behind the gate.
// `onOpened` runs when (and only if) the platform actually opens it, at once or
// once the gate is passed: what a link promises is kept only when it is followed.
bool OpenLink(const std::string& url, std::function<void()> onOpened = {});
// Plain http or https with a host, nothing a shell or a page could read as more:
// at most 2048 characters, a host of at most 253, no quotes, spaces, '$' or backticks.
bool IsSafeLink(const std::string& url);

// The game's settings (assets/settings.json), read once. Throws std::runtime_error
// naming the file when it is missing or invalid.
const Json& Settings();
std::string SettingString(const std::string& key);  // "" when absent
void SetSettingsFile(const std::string& path);      // for tests and tools
// A value that wins over the file's, from the command line (`--exact-drops`
// sets "dropAssist" false); a null value takes the override back.
void OverrideSetting(const std::string& key, const Json& value);

// The app's own identifier (setting "appId").
std::string AppIdentifier();

// Ends the program at the end of this frame (traced as "quit"), unless the
// platform cannot end (a web page shows a goodbye and the game goes on).
void Quit();

}  // namespace eng
