// The preference store: integer values by key, kept across runs by the platform
// (a file natively, localStorage on the web). A missing key reads 0. Every
// write goes straight to the platform, which writes atomically; a blob that
// cannot be read is set aside under another name with a log line and the game
// starts from defaults, so nothing is silently lost.
#pragma once

#include <string>

namespace eng {

class Prefs {
 public:
  static int GetInt(const std::string& key);
  static bool HasKey(const std::string& key);
  static void SetInt(const std::string& key, int value);  // traced as "pref"
  static void DeleteAll();
  // Drops the in-memory copy; the next read loads from the platform again.
  static void Reload();
};

}  // namespace eng
