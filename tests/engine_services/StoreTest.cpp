/*
 * Exercises the engine's key-value stores, mostly through real files: a test opens a store on a
 * path in its own temporary folder, writes, flushes, and then opens a second store on that path to
 * learn what reached the disk. The first store sits in an inner block so that it is closed before
 * the reopen. Crash and permission cases do their writing in a child process, and the parent
 * judges only the file or the text that comes back. Where log lines are counted, the LogCapture
 * has to exist before the store is opened.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "TestSupport.h"
#include "engine/storage/KeyValueStore.h"
#include "support/WithoutRoot.h"

namespace {

using services_test::LogCapture;
using services_test::readFile;
using services_test::TempDir;
using services_test::writeFile;

// Runs `writer` in a child process that is then killed, as a crash or a task kill would.
void runKilledWriter(const std::function<void()>& writer) {
  // The child works on a copy of this process's memory, so what it does reaches the parent only
  // through files. SIGKILL cannot be caught, so no exit handlers or static destructors run in it.
  pid_t pid = fork();
  ASSERT_NE(pid, -1);
  if (pid == 0) {
    writer();
    raise(SIGKILL);
    _exit(1);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

// Built step by step: g++ 12 warns falsely on "L" + std::to_string(i) + "Star".
std::string starKey(int level) {
  std::string key = "L";
  key += std::to_string(level);
  key += "Star";
  return key;
}

// Builds a database file through SQLite itself, past the store, creating the file when it is
// missing. A failed ASSERT returns from this helper only, so the calling test runs on.
void execSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST(SqliteStore, FlushedValuesSurviveAReopen) {
  TempDir dir;
  const std::string path = dir.file("nested/folder/save.db");
  {
    auto store = engine::openSqliteStore(path);
    store->set("Gold", "30");
    store->set("Gold", "45");  // the last write wins
    store->set("NumberOfLotteryUsedToday", "");
    // Quotes and a semicolon would break a statement pasted together from text; the key and value
    // come back unchanged only if they are treated as data.
    store->set("it's; DROP TABLE kv; --", "quote ' and \"double\" and ünïcødé");
    store->flush();
  }
  auto store = engine::openSqliteStore(path);
  EXPECT_EQ(store->get("Gold"), "45");
  // An absent key also reads as an empty string, so only has() tells the two apart.
  EXPECT_TRUE(store->has("NumberOfLotteryUsedToday"));
  EXPECT_EQ(store->get("NumberOfLotteryUsedToday"), "");
  EXPECT_EQ(store->get("it's; DROP TABLE kv; --"), "quote ' and \"double\" and ünïcødé");
  EXPECT_FALSE(store->has("Never"));
  EXPECT_EQ(store->get("Never"), "");
}

TEST(SqliteStore, UnflushedWritesAreVisibleAtOnceButDroppedWithTheStore) {
  TempDir dir;
  const std::string path = dir.file("save.db");
  {
    auto store = engine::openSqliteStore(path);
    store->set("Kept", "1");
    store->flush();
    // Covers a flushed value with a pending one: reads in this store give 2, while the file still
    // holds 1, which is what the reopen finds.
    store->set("Kept", "2");
    store->set("Pending", "yes");
    EXPECT_EQ(store->get("Kept"), "2");
    EXPECT_EQ(store->get("Pending"), "yes");
    EXPECT_TRUE(store->has("Pending"));
  }
  auto store = engine::openSqliteStore(path);
  EXPECT_EQ(store->get("Kept"), "1");
  EXPECT_FALSE(store->has("Pending"));
}

TEST(SqliteStore, AKilledWriterKeepsExactlyWhatItFlushed) {
  TempDir dir;
  const std::string path = dir.file("save.db");

  // Nothing flushed: nothing of the batch reaches the file.
  runKilledWriter([&] {
    auto store = engine::openSqliteStore(path);
    for (int i = 0; i < 150; ++i) store->set(starKey(i), "3");
  });
  EXPECT_FALSE(engine::openSqliteStore(path)->has("L0Star"));

  // One flush in the middle: the whole first batch is there, none of the second.
  runKilledWriter([&] {
    auto store = engine::openSqliteStore(path);
    for (int i = 0; i < 150; ++i) store->set(starKey(i), "3");
    store->flush();
    // Overwrites a key of the flushed batch, so the loop below, which expects 3 for L0Star too,
    // also proves that this later value was lost.
    store->set("L0Star", "1");
    store->set("Extra", "x");
  });
  auto store = engine::openSqliteStore(path);
  for (int i = 0; i < 150; ++i) EXPECT_EQ(store->get(starKey(i)), "3") << i;
  EXPECT_FALSE(store->has("Extra"));
}

struct DamageCase {
  const char* name;
  std::function<void(const std::string& path)> damage;
};

// Makes the case name the test's suffix in place of its index; GoogleTest accepts only unique
// names of letters, digits and underscores.
std::string damageName(const testing::TestParamInfo<DamageCase>& info) {
  return info.param.name;
}

class DamagedStore : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStore, IsMovedAsideAndAFreshStoreStarts) {
  TempDir dir;
  const std::string path = dir.file("save.db");
  GetParam().damage(path);
  const std::string damaged = readFile(path);
  const bool hadWal = std::filesystem::exists(path + "-wal");

  LogCapture log;
  {
    auto store = engine::openSqliteStore(path);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("damaged"), std::string::npos) << log.lines()[0].text;
    EXPECT_FALSE(store->has("Gold"));
    store->set("Gold", "7");
    store->flush();
  }
  EXPECT_TRUE(readFile(path + ".damaged-1") == damaged) << "the damaged file was changed";
  // A journal has to move with its database: left behind, it would lie beside the fresh file under
  // the very name SQLite looks for.
  EXPECT_EQ(std::filesystem::exists(path + ".damaged-1-wal"), hadWal);
  EXPECT_EQ(engine::openSqliteStore(path)->get("Gold"), "7");
  EXPECT_EQ(log.lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Store, DamagedStore,
    testing::Values(
        DamageCase{"Garbage", [](const std::string& p) { writeFile(p, std::string(5000, 'x')); }},
        DamageCase{"GarbageWithWal",
                   [](const std::string& p) {
                     writeFile(p, "definitely not a database, just some text");
                     writeFile(p + "-wal", "stray journal");
                   }},
        DamageCase{"OtherSchema",
                   [](const std::string& p) {
                     // This case and the next are sound SQLite files, so a check of the file
                     // header alone would accept them. Here the kv table is absent; the next case
                     // has a table of that name, but with columns k and v.
                     execSql(p, "CREATE TABLE scores(level INTEGER, points INTEGER)");
                   }},
        DamageCase{"WrongColumns",
                   [](const std::string& p) { execSql(p, "CREATE TABLE kv(k TEXT, v TEXT)"); }},
        DamageCase{"BrokenPages",
                   [](const std::string& p) {
                     {
                       auto store = engine::openSqliteStore(p);
                       // 400 values of 100 bytes are 40000 bytes, which need about ten pages of
                       // 4096 and so clear the size check below.
                       for (int i = 0; i < 400; ++i) {
                         store->set(starKey(i), std::string(100, 'v'));
                       }
                       store->flush();
                     }
                     // Keep the header page, trample the pages behind it.
                     std::string bytes = readFile(p);
                     ASSERT_GT(bytes.size(), 4096u * 4);
                     // Overwrites bytes 4096 to 12287, the second and third page at that page
                     // size, with a pattern that repeats every 256 bytes. The header stays valid,
                     // so the damage shows only when later pages are read.
                     for (size_t i = 4096; i < 4096 * 3; ++i) bytes[i] = static_cast<char>(i * 7);
                     writeFile(p, bytes);
                   }}),
    damageName);

TEST(SqliteStore, EachDamageGetsItsOwnName) {
  TempDir dir;
  const std::string path = dir.file("save.db");
  LogCapture log;
  writeFile(path, "first garbage");
  // The returned store is dropped at the end of the statement, so it is gone before the next
  // garbage overwrites the fresh database left at this path.
  engine::openSqliteStore(path);
  writeFile(path, "second garbage");
  engine::openSqliteStore(path);
  EXPECT_EQ(readFile(path + ".damaged-1"), "first garbage");
  EXPECT_EQ(readFile(path + ".damaged-2"), "second garbage");
}

TEST(SqliteStore, AnUnopenablePathFallsBackToMemoryAndTouchesNothing) {
  TempDir dir;
  const std::string path = dir.file("save.db");
  std::filesystem::create_directories(path);  // a folder where the file should be
  LogCapture log;
  auto store = engine::openSqliteStore(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
  store->set("Gold", "1");
  store->flush();
  EXPECT_EQ(store->get("Gold"), "1");
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".damaged-1"));
}

size_t countOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The log lines of a run, one a line, as the child of runWithoutRoot gives them back.
std::string linesOf(const LogCapture& log) {
  std::string text;
  for (const auto& line : log.lines()) text += line.text + "\n";
  return text;
}

// A save made read-only and then writable again, both while the game runs and between runs:
// the failing flush names the read-only file, and the writes kept meanwhile reach the file
// once it can be written.
TEST(SqliteStore, AReadOnlySaveIsWrittenAgainOnceItIsWritable) {
  TempDir dir;
  const std::string path = dir.file("save.db");
  // Root ignores the permission bits, so the chmod calls only bite without it. Results travel back
  // as text, and the expectations run in the parent.
  const std::string result = support::runWithoutRoot(dir.path(), [&] {
    std::string text;
    {
      auto s = engine::openSqliteStore(path);
      s->set("Gold", "1");
      s->flush();
    }
    ::chmod(path.c_str(), 0444);
    {
      LogCapture log;
      auto store = engine::openSqliteStore(path);
      text += "read: " + store->get("Gold") + "\n";
      store->set("Life", "5");
      store->flush();
      store->set("Star", "3");
      store->flush();  // still read-only: no second line
      ::chmod(path.c_str(), 0644);
      // Life and Star are still pending from the two failed flushes, so the flush after this write
      // has to store all three.
      store->set("Level", "7");
      store->flush();
      text += linesOf(log);
    }
    // The read-only run left its -shm and -wal behind; the next run writes all the same.
    ::chmod(path.c_str(), 0444);
    {
      // No LogCapture here: the lines of this run stay out of the text, so the count of failures
      // below covers only the runs before and after it.
      auto store = engine::openSqliteStore(path);
      store->set("Tries", "1");
      store->flush();
    }
    ::chmod(path.c_str(), 0644);
    {
      LogCapture log;
      auto store = engine::openSqliteStore(path);
      store->set("Tries", "2");
      store->flush();
      text += linesOf(log);
    }
    auto after = engine::openSqliteStore(path);
    for (const char* key : {"Gold", "Life", "Star", "Level", "Tries"}) {
      text += std::string(key) + "=" + after->get(key) + "\n";
    }
    return text;
  });
  EXPECT_NE(result.find("read: 1\n"), std::string::npos) << result;
  EXPECT_NE(result.find("flushing " + path + " failed, writes kept for the next flush: " + path +
                        " is read-only"),
            std::string::npos)
      << result;
  // This is SQLite's text for its success code; it would show up if the reason were taken from a
  // connection that had no error to report.
  EXPECT_EQ(result.find("not an error"), std::string::npos) << result;
  EXPECT_EQ(countOf(result, "failed"), 1u) << "one line while it fails\n" << result;
  EXPECT_NE(result.find("writing " + path + " works again"), std::string::npos) << result;
  EXPECT_NE(result.find("Gold=1\nLife=5\nStar=3\nLevel=7\nTries=2\n"), std::string::npos) << result;
}

// A data folder that can be read but not written: the save is read and played from memory,
// and the run says so once.
TEST(SqliteStore, AReadOnlyFolderStillReadsTheSaveAndSaysOnceThatNothingIsKept) {
  TempDir dir;
  const std::string path = dir.file("save.db");
  const std::string result = support::runWithoutRoot(dir.path(), [&] {
    {
      auto s = engine::openSqliteStore(path);
      s->set("Gold", "40");
      s->flush();
    }
    ::chmod(dir.str().c_str(), 0555);
    std::string text;
    {
      LogCapture log;
      auto store = engine::openSqliteStore(path);
      text += "read: " + store->get("Gold") + "\n";
      store->set("Gold", "41");
      store->flush();
      store->set("Life", "5");
      store->flush();
      text += "now: " + store->get("Gold") + "\n" + linesOf(log);
    }
    ::chmod(dir.str().c_str(), 0755);
    // Read from the file once the folder is writable again: 40 shows that the 41 lived only in
    // memory.
    text += "kept: " + engine::openSqliteStore(path)->get("Gold") + "\n";
    return text;
  });
  EXPECT_NE(result.find("read: 40\nnow: 41\n"), std::string::npos) << result;
  const std::string said =
      "the saved progress is read, but progress made in this run will not be kept";
  EXPECT_EQ(countOf(result, said), 1u) << result;
  EXPECT_NE(result.find("kept: 40\n"), std::string::npos) << "the file is untouched\n" << result;
}

TEST(MemoryStore, KeepsValuesAndTellsEmptyFromAbsent) {
  auto store = engine::makeMemoryStore();
  store->set("Empty", "");
  store->set("Gold", "5");
  store->flush();
  EXPECT_TRUE(store->has("Empty"));
  EXPECT_FALSE(store->has("Missing"));
  EXPECT_EQ(store->get("Gold"), "5");
  EXPECT_EQ(store->get("Missing"), "");
}

}  // namespace
