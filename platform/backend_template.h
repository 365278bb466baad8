// The list a new backend fills in: every function of eng::Platform, each with
// its one-line contract, stubbed to say once that it is missing. Copy
// backend_template.cpp, rename the class, and replace each stub; whatever you
// have not done yet announces itself in the log instead of doing nothing.
#pragma once

#include <memory>

#include "engine/core/platform.h"

namespace platform {

std::unique_ptr<eng::Platform> MakeTemplatePlatform();

}  // namespace platform
