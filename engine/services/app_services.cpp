/*
 * Checks and opens links, serves the game's settings and ends the program. A link request is
 * traced, checked and then either finished at once or handed to the parental gate, whose answer
 * comes back through FinishLinkRequest, where the platform is called and the outcome traced.
 * Settings are read on first use into a cache with the overrides laid on top; a null cache means
 * "not read yet".
 */
#include "engine/services/app_services.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/data/json_file.h"
#include "engine/data/scene_file.h"
#include "engine/services/parental_gate.h"

namespace eng {

bool IsSafeLink(const std::string& url) {
  constexpr size_t kMaxLink = 2048, kMaxHost = 253;  // no link of ours comes near; DNS stops at 253
  if (url.size() > kMaxLink) return false;
  std::string lower;
  for (char c : url) lower += char(std::tolower(static_cast<unsigned char>(c)));
  size_t rest;
  if (lower.rfind("https://", 0) == 0)
    rest = 8;
  else if (lower.rfind("http://", 0) == 0)
    rest = 7;
  else
    return false;
  if (url.size() <= rest || url[rest] == '/') return false;  // needs a host
  size_t hostEnd = url.find_first_of("/?#", rest);
  if ((hostEnd == std::string::npos ? url.size() : hostEnd) - rest > kMaxHost) return false;
  // Unsigned, so bytes of 0x80 and up pass; as negative chars they would fail the <= 0x20 test.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`' || c == '$' || c == '<' || c == '>')
      return false;
  return true;
}

bool OpenLink(const std::string& url, std::function<void()> onOpened) {
  Trace::Write("link", {{"url", url}});
  if (!IsSafeLink(url)) {
    Log("link refused (only plain http and https addresses open): " + url);
    return FinishLinkRequest(url, false);
  }
  if (!gate::Enabled()) return FinishLinkRequest(url, true, onOpened);
  if (!World::TryCurrent()) {
    Log("link refused (no game running to show the parental gate over): " + url);
    return FinishLinkRequest(url, false);
  }
  // The gate keeps its state in the World, hence the check above. Its answer traces the result
  // later.
  gate::Ask(url, std::move(onOpened));
  return false;
}

bool FinishLinkRequest(const std::string& url, bool open, const std::function<void()>& onOpened) {
  bool opened = open && CurrentPlatform().OpenLink(url);
  Trace::Write("link_result", {{"url", url}, {"opened", opened}});
  if (opened && onOpened) onOpened();
  return opened;
}

namespace {
std::string& SettingsPath() {
  static std::string p;
  return p;
}
Json& SettingsCache() {
  static Json j;
  return j;
}
Json& SettingOverrides() {
  static Json j = Json::object();
  return j;
}
}  // namespace

void OverrideSetting(const std::string& key, const Json& value) {
  if (value.is_null())
    SettingOverrides().erase(key);
  else
    SettingOverrides()[key] = value;
  // References handed out by Settings() see null until its next call.
  SettingsCache() = nullptr;  // read again with it
}

void SetSettingsFile(const std::string& path) {
  SettingsPath() = path;
  SettingsCache() = nullptr;
}

const Json& Settings() {
  Json& j = SettingsCache();
  if (!j.is_null()) return j;
  std::string path = SettingsPath().empty() ? AssetsDir() + "/settings.json" : SettingsPath();
  Json read = ReadJsonFile(path);
  if (!read.is_object()) throw JsonError(path, {}, nullptr, "expected a JSON object");
  // Stored only once valid, so a failed read is tried again on the next call.
  j = std::move(read);
  // An override replaces a whole top-level value; nested objects are not merged.
  for (auto& [key, value] : SettingOverrides().items()) j[key] = value;
  return j;
}

std::string SettingString(const std::string& key) {
  const auto& j = Settings();
  return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

std::string AppIdentifier() { return SettingString("appId"); }

void Quit() {
  Trace::Write("quit");
  if (!CurrentPlatform().Quit()) return;  // the platform stays up (a web page's goodbye)
  if (World* w = World::TryCurrent()) w->RequestQuit();
}

}  // namespace eng
