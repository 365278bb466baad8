// The path helpers take paths apart as std::filesystem does (the native build
// still has it to compare with), and the folder listing is sorted and keeps only
// regular files with the suffix.
#include "engine/core/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

using namespace eng;

namespace {

namespace fs = std::filesystem;

TEST(Paths, TakenApartAsTheFileSystemLibraryDoes) {
  for (const char* p : {"a/b/c.json", "c.json", "/c", "/", "a/b/", "a//b", "//a", "", "a/./b.json", "../x"}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(ParentDir(p), fs::path(p).parent_path().string());
  }
  for (auto [dir, name] : {std::pair{"a/b", "c.json"},
                           {"a/b/", "c.json"},
                           {"", "c.json"},
                           {"a", "/abs"},
                           {"/", "x"},
                           {"a", "sub/y.json"}}) {
    SCOPED_TRACE(std::string(dir) + " + " + name);
    EXPECT_EQ(JoinPath(dir, name), (fs::path(dir) / name).string());
  }
}

TEST(Paths, AFoldersFilesComeSortedWithTheirSuffixOnly) {
  scoop_test::TempDir temp;
  const fs::path& dir = *temp;
  fs::create_directories(dir / "folder.json");
  for (const char* f : {"b.json", "a.json", ".json", "c.txt", "d.json.bak"}) std::ofstream(dir / f) << "{}";
  EXPECT_EQ(FilesIn(dir.string(), ".json"), (std::vector<std::string>{"a.json", "b.json"}));
  EXPECT_TRUE(IsRegularFile((dir / "a.json").string()));
  EXPECT_FALSE(IsRegularFile((dir / "folder.json").string()));
  EXPECT_TRUE(FilesIn((dir / "missing").string(), ".json").empty());
}

}  // namespace
