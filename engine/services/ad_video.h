// The video network's client: one full-screen ad at a time, loaded after
// Initialize and again after every show, serving our own house ads (see
// ad_networks.h).
#pragma once

#include <string>

namespace eng::ads {

class VideoClient {
 public:
  // Starts the client and its first load; later calls change nothing.
  static void Initialize(const std::string& gameId, bool testMode);
  static bool IsReady();
  // Covers the screen at once when ready, then loads the next one; a log line otherwise.
  static void Show();
};

}  // namespace eng::ads
