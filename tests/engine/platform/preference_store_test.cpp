// Preference store: kinds kept apart, durability across a killed process, unreadable files moved aside,
// several processes on one store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "engine/log/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/platform/save_directory.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/writable.hpp"

namespace rr {
namespace {

// Exercises a SQLite-backed key-value store through its public calls, then checks the result by
// opening the same file again. Most tests put the first store in an inner block, so its destructor
// closes the database before a second store, or plain file access, looks at it. Helpers build the
// hard situations: a child process killed mid-run, damaged or foreign files, and a SQLite file
// layer that counts syncs. Temporary directories are declared before the stores that live in them,
// so those stores close before their folder goes away.
std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts only the moved databases themselves. A store may leave -wal and -shm companions that
// carry the same .corrupt- mark, and counting them would make one move look like two or three.
std::vector<std::filesystem::path> movedAside(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> out;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos &&
        entry.path().filename().string().find("-wal") == std::string::npos &&
        entry.path().filename().string().find("-shm") == std::string::npos)
      out.push_back(entry.path());
  return out;
}

// Runs `body` in a child process, waits until it reports that it is done, then kills it with SIGKILL so
// that no destructor or exit handler runs.
void runInChildThenKill(const std::function<void()>& body) {
  int ready[2];
  // A failed ASSERT returns from this helper only, not from the calling test, which goes on to its
  // own checks.
  ASSERT_EQ(pipe(ready), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(ready[0]);
    body();
    char done = 1;
    // The byte is sent only after the body has returned, so the parent's kill cannot land in the
    // middle of the body. _exit keeps the child from running the parent's exit handlers or the
    // remaining tests.
    if (write(ready[1], &done, 1) != 1) _exit(3);
    for (;;) pause();
  }
  // The parent must drop its own write end before reading. Otherwise a child that died early would
  // leave the pipe open and the read would block forever instead of returning 0.
  close(ready[1]);
  char done = 0;
  ASSERT_EQ(read(ready[0], &done, 1), 1) << "the child died before it reported";
  close(ready[0]);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // Confirms that the child ended by a signal; a normal exit would mean that the kill was not what
  // stopped it.
  ASSERT_TRUE(WIFSIGNALED(status));
}

TEST(PreferenceStore, KindsAreKeptApart) {
  test::TempDir dir;
  PreferenceStore store(dir / "prefs.sqlite");
  store.setInt("i", 42);
  store.setFloat("f", 1.25f);
  store.setString("s", "text");
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    std::string asString;
  };
  // Each key answers only for its own kind; the other kinds give the caller's default.
  for (const Case& c : {Case{"i", 42, -1.0f, "dflt"}, Case{"f", -7, 1.25f, "dflt"},
                        Case{"s", -7, -1.0f, "text"}, Case{"absent", -7, -1.0f, "dflt"}}) {
    // The fallbacks differ from every stored value, so a default cannot pass for a hit. For key
    // "f", getInt gives -7, getFloat gives 1.25 and getString gives "dflt". 1.25 is exact in
    // binary, so plain equality holds.
    EXPECT_EQ(store.getInt(c.key, -7), c.asInt) << c.key;
    EXPECT_EQ(store.getFloat(c.key, -1.0f), c.asFloat) << c.key;
    EXPECT_EQ(store.getString(c.key, "dflt"), c.asString) << c.key;
  }
  EXPECT_TRUE(store.hasKey("f"));
  EXPECT_FALSE(store.hasKey("absent"));
  // A new kind replaces the old value.
  store.setString("i", "now text");
  // The int 42 set earlier must be gone, not hidden behind the text: asking for an int now gives
  // the default again.
  EXPECT_EQ(store.getInt("i", -7), -7);
  EXPECT_EQ(store.getString("i"), "now text");
}

TEST(PreferenceStore, KindsAndValueTextsForTools) {
  test::TempDir dir;
  PreferenceStore store(dir / "prefs.sqlite");
  store.setInt("b_int", -12);
  store.setFloat("c_float", 0.1f);
  store.setFloat("d_whole", 3.0f);
  store.setString("a_text", "{\"Coin\":5} 中文");
  store.setString("e_empty", "");
  // Keys come back sorted, not in insertion order: b_int was set first but a_text leads the list.
  EXPECT_EQ(store.keys(), (std::vector<std::string>{"a_text", "b_int", "c_float", "d_whole", "e_empty"}));
  struct Case {
    const char* key;
    PreferenceStore::Kind kind;
    const char* text;
  };
  // Float text is short, not the full binary expansion: 0.1f reads "0.1" and 3.0f reads "3" with
  // no decimal point. An empty string is still a Text value, unlike an absent key, which has
  // neither kind nor text.
  for (const Case& c : {Case{"a_text", PreferenceStore::Kind::Text, "{\"Coin\":5} 中文"},
                        Case{"b_int", PreferenceStore::Kind::Int, "-12"},
                        Case{"c_float", PreferenceStore::Kind::Float, "0.1"},
                        Case{"d_whole", PreferenceStore::Kind::Float, "3"},
                        Case{"e_empty", PreferenceStore::Kind::Text, ""}}) {
    EXPECT_EQ(store.kindOf(c.key), c.kind) << c.key;
    EXPECT_EQ(store.valueText(c.key), c.text) << c.key;
  }
  EXPECT_EQ(store.kindOf("absent"), std::nullopt);
  EXPECT_EQ(store.valueText("absent"), std::nullopt);
  EXPECT_STREQ(PreferenceStore::kindName(PreferenceStore::Kind::Float), "float");
}

TEST(PreferenceStore, SavedValuesReadBackExactlyAfterReopening) {
  test::TempDir dir;
  // Quotes and SQL in a key must be stored as plain data; a key pasted into a statement would end
  // the string early.
  const std::string awkwardKey = "k'); DROP TABLE prefs; --";
  // The explicit length keeps the embedded NUL. In UTF-8 the two Chinese characters take 6 bytes,
  // so the NUL sits at index 16, and the 22nd byte is the literal's own terminator. Code that
  // stops at a NUL would return 16 bytes.
  const std::string text = std::string("中文 \"quoted\" \0 nul", 22);
  {
    PreferenceStore store(dir / "prefs.sqlite");
    store.setInt("min", INT32_MIN);
    // The smallest normal float, and one third below, lose bits if they are stored as short
    // decimal text, so both are compared exactly.
    store.setFloat("tiny", 1.17549435e-38f);
    store.setFloat("third", 1.0f / 3.0f);
    store.setString(awkwardKey, text);
    store.setString("empty", "");
    store.setInt("gone", 1);
    ASSERT_TRUE(store.save());
    // The key was already saved, so the second save has to remove it from disk and not just from
    // memory.
    store.deleteKey("gone");
    ASSERT_TRUE(store.save());
  }
  PreferenceStore store(dir / "prefs.sqlite");
  EXPECT_EQ(store.getInt("min", 0), INT32_MIN);
  EXPECT_EQ(store.getFloat("tiny"), 1.17549435e-38f);
  EXPECT_EQ(store.getFloat("third"), 1.0f / 3.0f);
  EXPECT_EQ(store.getString(awkwardKey), text);
  EXPECT_TRUE(store.hasKey("empty"));
  EXPECT_EQ(store.getString("empty", "x"), "");
  EXPECT_FALSE(store.hasKey("gone"));
  // Six keys were set and one deleted, which leaves min, tiny, third, the awkward key and empty.
  EXPECT_EQ(store.size(), 5u);
}

// A VFS over the default one that counts the syncs of every file SQLite opens.
class SyncCounter {
 public:
  // Copies the default VFS and replaces only its name, file size, app data and xOpen; the other
  // entries stay those of the real one. SQLite allocates szOsFile bytes for each file, so the size
  // covers the wrapper plus the real file behind it. Registering with 1 makes this the default for
  // databases opened from now on.
  SyncCounter() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "rr-sync-counter";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &SyncCounter::open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  // The real VFS becomes the default again before this one is unregistered. Every database opened
  // through the counter must be closed by then, because its files point back to this object.
  ~SyncCounter() {
    sqlite3_vfs_register(real_, 1);
    sqlite3_vfs_unregister(&vfs_);
  }
  int syncs = 0;

 private:
  // The base must stay the first member: SQLite hands out sqlite3_file pointers, and the code
  // casts them back to File.
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
    SyncCounter* counter;
  };
  static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
  static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* self = static_cast<SyncCounter*>(vfs->pAppData);
    auto* file = reinterpret_cast<File*>(f);
    // The real file's storage starts right behind the wrapper, in the extra space asked for
    // through szOsFile.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->counter = self;
    // The real VFS is passed, not the copy, whose pAppData now points to this counter.
    int rc = self->real_->xOpen(self->real_, name, file->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open. Mirroring a null
    // here keeps it from closing a real file that has no methods.
    file->base.pMethods = file->real->pMethods ? &methods(file->real->pMethods->iVersion) : nullptr;
    return rc;
  }
  static const sqlite3_io_methods& methods(int version) {
    // One table per interface version, 1 to 3, indexed directly, so slot 0 is unused. Files of the
    // same version can share a table because each call finds its real file through its own
    // argument.
    static sqlite3_io_methods m[4];
    sqlite3_io_methods& out = m[version];
    // Reporting the real file's version keeps SQLite from calling entries the real file lacks:
    // shared memory needs version 2, and xFetch and xUnfetch need version 3.
    out.iVersion = version;
    out.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
    out.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
      return real(f)->pMethods->xRead(real(f), b, n, o);
    };
    out.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
      return real(f)->pMethods->xWrite(real(f), b, n, o);
    };
    out.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); };
    // The only wrapper that does more than forward: it counts the sync, then still performs it, so
    // durability is unchanged.
    out.xSync = [](sqlite3_file* f, int flags) {
      ++reinterpret_cast<File*>(f)->counter->syncs;
      return real(f)->pMethods->xSync(real(f), flags);
    };
    out.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
      return real(f)->pMethods->xFileSize(real(f), n);
    };
    out.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
    out.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
    out.xCheckReservedLock = [](sqlite3_file* f, int* r) {
      return real(f)->pMethods->xCheckReservedLock(real(f), r);
    };
    out.xFileControl = [](sqlite3_file* f, int op, void* a) {
      return real(f)->pMethods->xFileControl(real(f), op, a);
    };
    out.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
    out.xDeviceCharacteristics = [](sqlite3_file* f) {
      return real(f)->pMethods->xDeviceCharacteristics(real(f));
    };
    out.xShmMap = [](sqlite3_file* f, int i, int n, int w, void volatile** p) {
      return real(f)->pMethods->xShmMap(real(f), i, n, w, p);
    };
    out.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
      return real(f)->pMethods->xShmLock(real(f), o, n, fl);
    };
    out.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
    out.xShmUnmap = [](sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); };
    out.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
      return real(f)->pMethods->xFetch(real(f), o, n, p);
    };
    out.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
      return real(f)->pMethods->xUnfetch(real(f), o, p);
    };
    return out;
  }
  sqlite3_vfs* real_;
  sqlite3_vfs vfs_;
};

// Opening prepares the log, so the first save of a launch syncs once, like every later one; what it
// saved is still there after a reopen.
TEST(PreferenceStore, EverySaveOfALaunchSyncsOnce) {
  test::TempDir dir;
  {
    PreferenceStore first(dir / "prefs.sqlite");
    first.setInt("level", 1);
    ASSERT_TRUE(first.save());
  }
  // Registered after the first store has closed and declared outside the block below, so it sees
  // only the later launch and outlives that store's connection.
  SyncCounter counter;
  {
    PreferenceStore store(dir / "prefs.sqlite");  // a later launch: the log was removed at the last close
    for (int level = 2; level <= 4; ++level) {
      store.setInt("level", level);
      // Read after opening and setting, so syncs made while the store opens do not count towards
      // the save.
      int before = counter.syncs;
      ASSERT_TRUE(store.save());
      EXPECT_EQ(counter.syncs - before, 1) << "save " << level - 1 << " of the launch";
    }
  }
  EXPECT_EQ(PreferenceStore(dir / "prefs.sqlite").getInt("level", 0), 4);
}

TEST(PreferenceStore, DeleteAllRemovesEveryKeyOnDisk) {
  test::TempDir dir;
  {
    PreferenceStore store(dir / "prefs.sqlite");
    store.setString("_SaveKey", "{}");
    store.setInt("st_key_privacy_panel", 1);
    ASSERT_TRUE(store.save());
    // Nothing is saved between the clear and the next set, so a single save must carry both, in
    // that order.
    store.deleteAll();
    store.setInt("after", 2);  // written after the clear, so it stays
    ASSERT_TRUE(store.save());
  }
  PreferenceStore store(dir / "prefs.sqlite");
  EXPECT_FALSE(store.hasKey("_SaveKey"));
  EXPECT_FALSE(store.hasKey("st_key_privacy_panel"));
  EXPECT_EQ(store.getInt("after"), 2);
}

TEST(PreferenceStore, SavedValueSurvivesTheProcessBeingKilledRightAfter) {
  test::TempDir dir;
  const auto file = dir / "prefs.sqlite";
  runInChildThenKill([&] {
    auto* store = new PreferenceStore(file);  // never destroyed: the kill comes first
    // The child does not report a failed save; it would show up below as a missing value.
    store->setString("_SaveKey", std::string(2048, 'x'));
    store->setInt("coins", 250);
    store->save();
    store->setInt("unsaved", 1);
  });
  PreferenceStore store(file);
  EXPECT_EQ(store.getString("_SaveKey"), std::string(2048, 'x'));
  EXPECT_EQ(store.getInt("coins"), 250);
  EXPECT_FALSE(store.hasKey("unsaved"));
}

// The inner block closes the store first, so the pages are in the main file and no log holds newer
// copies that would hide the noise. The first page, with its header and schema, stays intact, so
// the file still looks like a database until the table is read.
void writeDamagedDatabase(const std::filesystem::path& file) {
  {
    PreferenceStore store(file);
    for (int i = 0; i < 400; ++i) store.setString("key" + std::to_string(i), std::string(200, 'v'));
    store.save();
  }
  // Overwrite the second page (the table's b-tree) with noise.
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(4096);
  std::string noise(4096, '\xA5');
  f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
}

// Builds a valid, undamaged database whose table has the name prefs but other columns, so only a
// look at its layout can tell it apart.
void writeForeignDatabase(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, score INTEGER); INSERT INTO prefs VALUES ('a', 1);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

TEST(PreferenceStore, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
  };
  const std::vector<Case> cases = {
      {"text", [](const auto& file) { std::ofstream(file) << std::string(3000, 'z') << " not a database"; }},
      {"damaged pages", writeDamagedDatabase},
      {"another program's table", writeForeignDatabase},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    c.make(file);
    // Taken before the store opens the file, so the copy moved aside can be compared byte for
    // byte.
    const std::string original = readBytes(file);
    log::Capture capture;
    {
      PreferenceStore store(file);
      EXPECT_TRUE(store.persistent());
      EXPECT_EQ(store.size(), 0u);
      store.setInt("fresh", 5);
      EXPECT_TRUE(store.save());
    }
    auto aside = movedAside(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(readBytes(aside[0]) == original) << "the unreadable file must be kept as it was";
    bool named = false;
    for (const auto& line : capture.lines())
      named |= line.level == log::Level::Error && line.text.find(file.string()) != std::string::npos &&
               line.text.find(aside[0].string()) != std::string::npos;
    EXPECT_TRUE(named) << "an error line names both files";
    PreferenceStore again(file);
    EXPECT_EQ(again.getInt("fresh"), 5);
    // Reopening the fresh store must not move anything again, so the count stays at one.
    EXPECT_EQ(movedAside(dir.path()).size(), 1u);
  }
}

TEST(PreferenceStore, StoreThatCannotBeOpenedRunsInMemory) {
  test::TempDir dir;
  std::ofstream(dir / "plain-file") << "x";
  log::Capture capture;
  PreferenceStore store(dir / "plain-file" / "prefs.sqlite");  // its folder cannot exist
  EXPECT_FALSE(store.persistent());
  store.setInt("k", 3);
  EXPECT_EQ(store.getInt("k"), 3);
  // Values work in memory, but save reports false, so callers can tell that nothing reached the
  // disk.
  EXPECT_FALSE(store.save());
  EXPECT_TRUE(capture.contains("running in memory"));
}

// A store that can be read but not written is played on from, not replaced by an empty one, and
// what changed meanwhile is written by the first save that can write again.
TEST(PreferenceStore, StoreThatCannotBeWrittenIsReadAndSavedOnceItCanBe) {
  test::TempDir dir;
  std::filesystem::path folder = dir / "save";
  std::filesystem::path file = folder / PreferenceStore::kFileName;
  {
    PreferenceStore store(file);
    store.setString("_SaveKey", "level 7");
    store.setInt("kept", 3);
    ASSERT_TRUE(store.save());
  }
  // The folder is locked as well as the file, since SQLite creates its log files beside the
  // database. If either step fails, both are made writable again before skipping, so the temporary
  // directory can be removed.
  if (!test::setWritable(file, false) || !test::setWritable(folder, false)) {
    test::setWritable(folder, true);
    test::setWritable(file, true);
    GTEST_SKIP() << "cannot make the store unwritable here";
  }
  log::Capture log;
  {
    PreferenceStore store(file);
    EXPECT_EQ(store.getString("_SaveKey"), "level 7");
    EXPECT_EQ(store.getInt("kept"), 3);
    store.setString("_SaveKey", "level 8");
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(store.canSave());
    EXPECT_TRUE(log.contains("cannot be written; its 2 values are read"));
    store.setString("_SaveKey", "level 9");
    EXPECT_FALSE(store.save());
    test::setWritable(folder, true);
    test::setWritable(file, true);
    // No value is set after write access returns, so this save succeeds only by writing the change
    // kept from the failed ones: "level 9", the latest, not "level 8".
    EXPECT_TRUE(store.save());
    EXPECT_TRUE(store.canSave());
    EXPECT_EQ(store.getString("_SaveKey"), "level 9");
  }
  PreferenceStore again(file);
  EXPECT_EQ(again.getString("_SaveKey"), "level 9");
  EXPECT_EQ(again.getInt("kept"), 3);
}

// Forks before this test opens any store, because a SQLite connection must not be carried across a
// fork.
TEST(PreferenceStore, ProcessesStartingAndSavingTogetherLoseNothing) {
  test::TempDir dir;
  const auto file = dir / "prefs.sqlite";
  constexpr int kProcesses = 4, kKeys = 30;
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // A child that kept its own write end would never see the pipe close, and its read would
      // wait forever.
      close(gate[1]);
      char c;
      (void)!read(gate[0], &c, 1);  // all children start when the gate closes
      bool ok = true;
      {
        PreferenceStore store(file);
        ok = store.persistent();
        for (int k = 0; k < kKeys; ++k) {
          store.setInt("p" + std::to_string(p) + "k" + std::to_string(k), p * 1000 + k);
          ok = store.save() && ok;
        }
      }
      // _exit skips destructors, which is why the store sits in an inner block that closes it
      // first.
      _exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  close(gate[0]);
  close(gate[1]);
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_TRUE(movedAside(dir.path()).empty()) << "a busy store must never be taken for a corrupt one";
  PreferenceStore store(file);
  // The keys are distinct per process, so 4 times 30 gives 120 and any lost save shows. The value
  // names its writer: p2k17 holds 2017.
  EXPECT_EQ(store.size(), static_cast<std::size_t>(kProcesses * kKeys));
  for (int p = 0; p < kProcesses; ++p)
    for (int k = 0; k < kKeys; ++k)
      EXPECT_EQ(store.getInt("p" + std::to_string(p) + "k" + std::to_string(k), -1), p * 1000 + k);
}

TEST(PreferenceStore, SharedStoreFollowsTheSaveDirectory) {
  test::TempDir first, second;
  setSaveDirectory(first.path());
  PreferenceStore::shared().setInt("where", 1);
  PreferenceStore::shared().save();
  setSaveDirectory(second.path());  // closes the first store
  // The shared store is fetched afresh after each switch; a reference kept from before would point
  // to the closed store.
  EXPECT_FALSE(PreferenceStore::shared().hasKey("where"));
  EXPECT_EQ(PreferenceStore::shared().file(), second / PreferenceStore::kFileName);
  setSaveDirectory({});
  // Closes the shared store before the temporary directories are removed and before the file check
  // below.
  PreferenceStore::closeShared();
  EXPECT_TRUE(std::filesystem::exists(first / PreferenceStore::kFileName));
}

TEST(SaveDirectory, DefaultFollowsXdgDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied at once, because the setenv below may invalidate the pointer from getenv. The pointer
  // itself is kept only to tell an unset variable from an empty one when restoring.
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(defaultSaveDirectory(), std::filesystem::path("/xdg/data/railroller"));
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  // The XDG rules accept absolute paths only, so a relative value falls back to a path ending in
  // share/railroller. These checks are EXPECT, not ASSERT, so a failure still reaches the restore
  // below.
  EXPECT_EQ(defaultSaveDirectory().filename(), "railroller");
  EXPECT_EQ(defaultSaveDirectory().parent_path().filename(), "share");
  if (old)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace rr
