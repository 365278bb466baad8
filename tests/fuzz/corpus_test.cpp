// Every input kept in tests/fuzz/corpus/<target>/ goes through its fuzz target on
// every run (under the sanitizers in ./dev asan): the hostile files found once
// stay mended. A target lets through only its reader's own named errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/targets.h"

namespace {

namespace fs = std::filesystem;

class FuzzCorpus : public ::testing::TestWithParam<scoop_fuzz::NamedTarget> {};

TEST_P(FuzzCorpus, EveryKeptInputIsReadOrRefusedByName) {
  fs::path dir = fs::path(SCOOP_SOURCE_DIR) / "tests/fuzz/corpus" / GetParam().name;
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  int files = 0;
  for (auto& entry : fs::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    GetParam().run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ++files;
  }
  EXPECT_GT(files, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(scoop_fuzz::Targets()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
