#include <gtest/gtest.h>

#include "FileSys.h"
#include "TestSupport.h"

TEST(FileSys, ResolvesExistingEntriesWithoutCase) {
  TempDir dir;
  std::filesystem::create_directories(dir / "Job" / "SURVEY" / "RAYS");
  EXPECT_EQ(ResolveNoCase(dir / "job" / "Survey" / "rays"), dir / "Job" / "SURVEY" / "RAYS");
  // Missing parts stay as given; an exact match wins.
  EXPECT_EQ(ResolveNoCase(dir / "JOB" / "survey" / "new" / "x.txt"), dir / "Job" / "SURVEY" / "new" / "x.txt");
  std::filesystem::create_directories(dir / "job");
  EXPECT_EQ(ResolveNoCase(dir / "job"), dir / "job");
}

TEST(FileSys, ProgramFolderCanBeSetByTests) {
  const auto real = ProgramFolder();
  EXPECT_TRUE(std::filesystem::exists(real / "platform_tests"));
  SetProgramFolder("/tmp/x");
  EXPECT_EQ(ProgramFolder(), "/tmp/x");
  SetProgramFolder({});
  EXPECT_EQ(ProgramFolder(), real);
}

TEST(FileSys, AtomicWriterReplacesOnlyOnCommit) {
  TempDir dir;
  WriteText(dir / "f.txt", "old");
  {
    AtomicFileWriter w(dir / "f.txt");
    w.Write("new");
  }  // dropped without commit
  EXPECT_EQ(ReadText(dir / "f.txt"), "old");
  WriteFileAtomic(dir / "f.txt", "new");
  EXPECT_EQ(ReadText(dir / "f.txt"), "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  EXPECT_THROW(ReadFileBytes(dir / "missing"), FileError);
}
