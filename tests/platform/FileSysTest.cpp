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

// A staged copy replaces its target only when committed, whole; dropped or
// not put in place, it leaves the target as it was and no file of its own.
// With hard links or without, the copy holds the file's text.
TEST(FileSys, StagedCopyReplacesItsTargetOnlyOnCommit) {
  using F = ScopedFileStepFaults::TFault;
  for (const bool links : {true, false}) {
    SCOPED_TRACE(links ? "hard links" : "no hard links");
    TempDir dir;
    WriteText(dir / "f.txt", "new");
    WriteText(dir / "f.bak", "old");
    auto files = [&] { return std::distance(std::filesystem::directory_iterator(dir.path()), {}); };
    auto faults = [&](std::vector<F> more) {
      if (!links) more.push_back({TFileStep::Link, "", ""});
      return more;
    };
    enum TEnd { Dropped, Refused, Committed };
    for (const TEnd end : {Dropped, Refused, Committed}) {
      {
        ScopedFileStepFaults refused(faults(end == Refused ? std::vector<F>{{TFileStep::Rename, "", "f.bak"}}
                                                           : std::vector<F>{}));
        StagedCopy copy;
        ASSERT_TRUE(copy.Make(dir / "f.txt", dir / "f.bak"));
        EXPECT_EQ(refused.refused, links ? 0 : 1) << "a copy where there are no hard links";
        EXPECT_EQ(ReadText(dir / "f.bak"), "old");
        EXPECT_EQ(files(), 3);
        if (end != Dropped) {
          EXPECT_EQ(copy.Commit(), end == Committed);
        }
      }
      EXPECT_EQ(ReadText(dir / "f.bak"), end == Committed ? "new" : "old") << end;
      EXPECT_EQ(ReadText(dir / "f.txt"), "new");
      EXPECT_EQ(files(), 2) << end << ": no file of its own is left";
    }
  }
}

TEST(FileSys, AStagedCopyThatCannotBeMadeLeavesNothing) {
  TempDir dir;
  WriteText(dir / "f.txt", "new");
  WriteText(dir / "f.bak", "old");
  StagedCopy copy;
  {
    ScopedFileStepFaults refused({{TFileStep::Link, "", ""}, {TFileStep::Copy, "", "f.bak"}});
    EXPECT_FALSE(copy.Make(dir / "f.txt", dir / "f.bak"));
    EXPECT_EQ(refused.refused, 2);
  }
  EXPECT_FALSE(copy.Made());
  EXPECT_EQ(ReadText(dir / "f.bak"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// The target already names the file itself (a second link of it): the rename
// does nothing, and the staged name must still go.
TEST(FileSys, AStagedCopyOverALinkOfItsFileLeavesNoName) {
  TempDir dir;
  WriteText(dir / "f.txt", "text");
  std::filesystem::create_hard_link(dir / "f.txt", dir / "f.bak");
  StagedCopy copy;
  ASSERT_TRUE(copy.Make(dir / "f.txt", dir / "f.bak"));
  ASSERT_TRUE(copy.Commit());
  EXPECT_EQ(ReadText(dir / "f.bak"), "text");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}
