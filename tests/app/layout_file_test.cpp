#include "app/layout_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/layout_text.h"

namespace vortelo {
namespace {

namespace fs = std::filesystem;

const std::string DEFAULT_TEXT =
    "# vortelo layout, written automatically. Safe to delete.\nleft_pct = 40\nmatches_pct = 60\n";

void write_file(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `body` in a child process, for what must end with it (another user,
// a resource limit); its exit status, or -1 when it did not exit.
int exit_status_in_child(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) ::_exit(body());
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A fresh directory holding an executable directory and a home directory.
class LayoutFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "layout-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "bin");
    paths_ = {root_ / "bin" / "vortelo.toml", home_layout_path((root_ / "home").c_str())};
  }
  void TearDown() override {
    fs::permissions(root_ / "bin", fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root_);
  }

  fs::path root_;
  LayoutPaths paths_;
};

TEST(HomeLayoutPath, FromTheValueOfHome) {
  struct Case {
    const char* home;
    const char* want;
  };
  const Case cases[] = {
      {"/home/aino", "/home/aino/.config/vortelo/vortelo.toml"},
      {"/home/aino/", "/home/aino/.config/vortelo/vortelo.toml"},
      {nullptr, "./.config/vortelo/vortelo.toml"},
      {"/home/\xff", "./.config/vortelo/vortelo.toml"},
      {"", ".config/vortelo/vortelo.toml"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(home_layout_path(c.home), fs::path(c.want)) << (c.home ? c.home : "(unset)");
  }
}

TEST(HomeLayoutPath, ReadsTheEnvironment) {
  ASSERT_EQ(::setenv("HOME", "/home/aino", 1), 0);
  EXPECT_EQ(home_layout_path(), fs::path("/home/aino/.config/vortelo/vortelo.toml"));
  ASSERT_EQ(::unsetenv("HOME"), 0);
  EXPECT_EQ(home_layout_path(), fs::path("./.config/vortelo/vortelo.toml"));
}

TEST(ExeLayoutPath, BesideTheExecutable) {
  EXPECT_EQ(exe_layout_path(fs::path("/opt/vortelo/vortelo")),
            fs::path("/opt/vortelo/vortelo.toml"));
  EXPECT_EQ(exe_layout_path(fs::path("vortelo")), std::nullopt);
  const auto own = exe_layout_path();
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(*own, fs::read_symlink("/proc/self/exe").parent_path() / "vortelo.toml");
}

TEST_F(LayoutFileTest, NoFileGivesDefaultsAndCreatesNothing) {
  EXPECT_EQ(read_layout_file(paths_), (LayoutConfig{40, 60}));
  EXPECT_FALSE(fs::exists(paths_.under_home.parent_path()));
  EXPECT_TRUE(fs::is_empty(root_ / "bin"));
}

TEST_F(LayoutFileTest, ReadingOrder) {
  const std::string home_text = "left_pct = 20\nmatches_pct = 30\n";
  struct Case {
    const char* name;
    std::optional<std::string> beside_exe;  // absent: no file there
    bool has_exe_path;
    LayoutConfig want;
  };
  const Case cases[] = {
      {"exe file wins", "left_pct = 70\n", true, {70, 60}},
      {"exe file not TOML still decides", "left_pct = = 3", true, {40, 60}},
      {"exe file with a bad value still decides", "left_pct = 30.0\n", true, {40, 60}},
      {"exe file not UTF-8 is passed over", "left_pct = 70 # \xff\n", true, {20, 30}},
      {"no exe file", std::nullopt, true, {20, 30}},
      {"no exe path", "left_pct = 70\n", false, {20, 30}},
  };
  write_file(paths_.under_home, home_text);
  for (const auto& c : cases) {
    fs::remove(*paths_.beside_exe);
    if (c.beside_exe) write_file(*paths_.beside_exe, *c.beside_exe);
    LayoutPaths paths = paths_;
    if (!c.has_exe_path) paths.beside_exe.reset();
    EXPECT_EQ(read_layout_file(paths), c.want) << c.name;
  }
}

TEST_F(LayoutFileTest, UnreadableEntriesAreSkipped) {
  write_file(paths_.under_home, "left_pct = 20\n");
  fs::create_directories(*paths_.beside_exe);  // a directory in place of the file
  EXPECT_EQ(read_layout_file(paths_), (LayoutConfig{20, 60}));
  fs::remove(*paths_.beside_exe);
  // A FIFO must neither stall the program nor count as text.
  ASSERT_EQ(::mkfifo(paths_.beside_exe->c_str(), 0600), 0);
  EXPECT_EQ(read_layout_text(*paths_.beside_exe), std::nullopt);
  EXPECT_EQ(read_layout_file(paths_), (LayoutConfig{20, 60}));
}

TEST_F(LayoutFileTest, SaveBesideExecutableFirst) {
  write_file(paths_.under_home, "left_pct = 20\n");
  save_layout({33, 71}, paths_);
  EXPECT_EQ(file_text(*paths_.beside_exe),
            "# vortelo layout, written automatically. Safe to delete.\n"
            "left_pct = 33\nmatches_pct = 71\n");
  EXPECT_EQ(file_text(paths_.under_home), "left_pct = 20\n");
  // A longer old file is truncated, and out-of-range values are held.
  write_file(*paths_.beside_exe, std::string(500, '#'));
  save_layout({0, 65535}, paths_);
  EXPECT_EQ(read_layout_file(paths_), (LayoutConfig{10, 90}));
  save_layout({40, 60}, paths_);
  EXPECT_EQ(file_text(*paths_.beside_exe), DEFAULT_TEXT);
}

TEST_F(LayoutFileTest, SaveFallsBackToHomeCreatingDirectories) {
  struct Case {
    const char* name;
    std::optional<fs::path> beside_exe;
  };
  const Case cases[] = {
      {"no exe path", std::nullopt},
      {"exe directory missing", root_ / "gone" / "vortelo.toml"},
      {"exe file is a directory", root_ / "bin" / "taken"},
  };
  fs::create_directories(root_ / "bin" / "taken");
  for (const auto& c : cases) {
    fs::remove_all(root_ / "home");
    save_layout({33, 71}, {c.beside_exe, paths_.under_home});
    EXPECT_EQ(read_layout_file({c.beside_exe, paths_.under_home}), (LayoutConfig{33, 71}))
        << c.name;
    EXPECT_TRUE(fs::is_regular_file(paths_.under_home)) << c.name;
  }
}

TEST_F(LayoutFileTest, SaveWithReadOnlyExecutableDirectory) {
  // Root passes over permission bits, so the save then runs in a child that
  // has given up root for an ordinary user owning the test directories.
  constexpr uid_t NOBODY = 65534;
  const bool as_root = ::geteuid() == 0;
  if (as_root) {
    ASSERT_EQ(::chown(root_.c_str(), NOBODY, NOBODY), 0);
    ASSERT_EQ(::chown((root_ / "bin").c_str(), NOBODY, NOBODY), 0);
  }
  fs::permissions(root_ / "bin", fs::perms::owner_read | fs::perms::owner_exec);
  ASSERT_EQ(exit_status_in_child([&] {
              if (as_root && (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)) return 2;
              if (::access((root_ / "bin").c_str(), W_OK) == 0) return 3;
              save_layout({25, 75}, paths_);
              return 0;
            }),
            0);
  EXPECT_FALSE(fs::exists(*paths_.beside_exe));
  EXPECT_EQ(read_layout_file(paths_), (LayoutConfig{25, 75}));
}

TEST_F(LayoutFileTest, FailedSaveIsSilent) {
  write_file(root_ / "home", "a file where a directory should be");
  save_layout({33, 71}, {std::nullopt, paths_.under_home});
  EXPECT_EQ(file_text(root_ / "home"), "a file where a directory should be");
}

// Only what a save may leave behind: no temporary files.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  if (!fs::exists(dir)) return names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(LayoutFileTest, SaveNeverWritesThroughASymlink) {
  struct Case {
    const char* name;
    bool target_exists;
  };
  for (const Case c : {Case{"link to a file elsewhere", true}, Case{"dangling link", false}}) {
    fs::remove_all(root_ / "home");
    fs::remove_all(root_ / "elsewhere");
    fs::remove(*paths_.beside_exe);
    const fs::path target = root_ / "elsewhere" / "private";
    fs::create_directories(target.parent_path());
    if (c.target_exists) write_file(target, "keep me\n");
    fs::create_symlink(target, *paths_.beside_exe);

    save_layout({33, 71}, paths_);
    EXPECT_TRUE(fs::is_symlink(*paths_.beside_exe)) << c.name;
    if (c.target_exists) {
      EXPECT_EQ(file_text(target), "keep me\n") << c.name;
    } else {
      EXPECT_FALSE(fs::exists(target)) << c.name;
    }
    // As for any failed write, the home location takes the layout.
    EXPECT_EQ(read_layout_text(paths_.under_home), layout_file_text({33, 71})) << c.name;
    EXPECT_EQ(names_in(root_ / "bin"), std::vector<std::string>{"vortelo.toml"}) << c.name;
  }
}

TEST_F(LayoutFileTest, AFailedWriteLeavesTheOldFile) {
  // Each write is cut off by the file size limit, in a child so that the
  // limit ends with it; the signal the limit sends is ignored, as the
  // program does.
  write_file(*paths_.beside_exe, "left_pct = 20\n");
  write_file(paths_.under_home, "left_pct = 30\n");
  ASSERT_EQ(exit_status_in_child([&] {
              ::signal(SIGXFSZ, SIG_IGN);
              const rlimit limit{10, 10};
              if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
              save_layout({33, 71}, paths_);
              return 0;
            }),
            0);
  EXPECT_EQ(file_text(*paths_.beside_exe), "left_pct = 20\n");
  EXPECT_EQ(file_text(paths_.under_home), "left_pct = 30\n");
  EXPECT_EQ(names_in(root_ / "bin"), std::vector<std::string>{"vortelo.toml"});
  EXPECT_EQ(names_in(paths_.under_home.parent_path()), std::vector<std::string>{"vortelo.toml"});
}

TEST_F(LayoutFileTest, SaveKeepsTheFilePermissions) {
  write_file(*paths_.beside_exe, "left_pct = 20\n");
  fs::permissions(*paths_.beside_exe, fs::perms::owner_read | fs::perms::owner_write);
  save_layout({33, 71}, paths_);
  EXPECT_EQ(file_text(*paths_.beside_exe), layout_file_text({33, 71}));
  EXPECT_EQ(fs::status(*paths_.beside_exe).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  // A new file has 0666 less the umask.
  fs::remove(*paths_.beside_exe);
  const mode_t mask = ::umask(022);
  save_layout({33, 71}, paths_);
  ::umask(mask);
  EXPECT_EQ(fs::status(*paths_.beside_exe).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
}

TEST_F(LayoutFileTest, ReadersSeeTheOldFileOrTheNewOneWhileSaving) {
  save_layout({33, 71}, paths_);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (int i = 0; i < 2000; ++i)
      save_layout({i % 2 == 0 ? uint16_t{40} : uint16_t{33}, 71}, paths_);
    ::_exit(0);
  }
  int torn = 0;
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    const std::optional<std::string> text = read_layout_text(*paths_.beside_exe);
    if (text != layout_file_text({33, 71}) && text != layout_file_text({40, 71})) ++torn;
  }
  EXPECT_EQ(torn, 0);
}

TEST_F(LayoutFileTest, AnOversizedFileIsUnreadable) {
  struct Case {
    const char* name;
    std::size_t size;
    LayoutConfig alone;      // no file under the home directory
    LayoutConfig with_home;  // one that sets left_pct to 20
  };
  const Case cases[] = {
      {"at the cap", MAX_LAYOUT_FILE_SIZE, {70, 60}, {70, 60}},
      // Unreadable, so the home location is read instead.
      {"one byte over", MAX_LAYOUT_FILE_SIZE + 1, {40, 60}, {20, 60}},
      {"8 MiB", std::size_t{8} << 20, {40, 60}, {20, 60}},
  };
  for (const Case& c : cases) {
    std::string text = "left_pct = 70\n";
    text.resize(c.size, '#');
    write_file(*paths_.beside_exe, text);
    fs::remove_all(root_ / "home");
    EXPECT_EQ(read_layout_file(paths_), c.alone) << c.name;
    write_file(paths_.under_home, "left_pct = 20\n");
    EXPECT_EQ(read_layout_file(paths_), c.with_home) << c.name;
  }
}

TEST_F(LayoutFileTest, HomeRelativeToCurrentDirectoryWhenUnset) {
  const fs::path before = fs::current_path();
  fs::current_path(root_);
  save_layout({33, 71}, {std::nullopt, home_layout_path(nullptr)});
  fs::current_path(before);
  EXPECT_TRUE(fs::is_regular_file(root_ / ".config" / "vortelo" / "vortelo.toml"));
}

}  // namespace
}  // namespace vortelo
