#include "platform/headless/headless.h"

#include "engine/services/pref_file.h"

namespace platform {

HeadlessPlatform::HeadlessPlatform(const BackendOptions& opts) : opts_(opts) {}

std::optional<std::string> HeadlessPlatform::ReadPrefs() {
  if (opts_.prefsPath.empty()) return memory_;
  return eng::PrefFile(opts_.prefsPath).Read();
}

bool HeadlessPlatform::WritePrefs(const std::string& blob) {
  if (opts_.prefsPath.empty()) {
    memory_ = blob;
    return true;
  }
  return eng::PrefFile(opts_.prefsPath).Write(blob);
}

std::string HeadlessPlatform::SetAsidePrefs() {
  if (opts_.prefsPath.empty()) {
    memory_.reset();
    return "(memory)";
  }
  return eng::PrefFile(opts_.prefsPath).SetAside();
}

bool HeadlessPlatform::OpenLink(const std::string& url) {
  links_.push_back(url);
  return true;
}

}  // namespace platform
