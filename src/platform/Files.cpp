#include "platform/Files.h"
#include "platform/FileCopyFault.h"
#include "platform/SettingsFolder.h"

#include "platform/FileAccess.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/Error.h"
#include "platform/text/Cp932.h"

namespace zelk::platform {
namespace {

bool IsBlank(char c) { return c == ' '; }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

std::size_t LastSeparator(std::string_view path) {
  const std::size_t pos = path.find_last_of("/\\");
  return pos;
}

bool StatPath(const std::string& native, struct stat& st) {
  return !native.empty() && ::stat(native.c_str(), &st) == 0;
}

}  // namespace

std::string ExecutableFolder() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n > 0) {
    std::string exe(buffer, static_cast<std::size_t>(n));
    const std::size_t slash = exe.rfind('/');
    if (slash != std::string::npos) return exe.substr(0, slash + 1);
  }
  if (::getcwd(buffer, sizeof buffer) != nullptr) {
    std::string cwd(buffer);
    if (cwd.empty() || cwd.back() != '/') cwd.push_back('/');
    return cwd;
  }
  return "/";
}

void SetProgramFolder(std::string_view folder) {
  std::string f(folder);
  if (f.empty() || !IsPathSeparator(f.back())) f.push_back('/');
  ProgramFolder = f;
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  std::string folder = home != nullptr ? home : "";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return !folder.empty() && FolderExists(folder) ? folder : std::string();
}

bool FolderWritable(const std::string& folder) {
  return !folder.empty() && ::access(NativePath(folder).c_str(), W_OK) == 0;
}

namespace {

// Whether the group `gid` is this user's private group: the user's own
// primary group, of the user's name, listing no other member.
bool GroupOfUserAlone(gid_t gid) {
  std::vector<char> buffer(16384);
  struct passwd pw{};
  struct passwd* user = nullptr;
  if (::getpwuid_r(::geteuid(), &pw, buffer.data(), buffer.size(), &user) != 0 || user == nullptr) return false;
  if (user->pw_gid != gid) return false;
  const std::string name = user->pw_name != nullptr ? user->pw_name : "";
  std::vector<char> groupBuffer(65536);
  struct group gr{};
  struct group* found = nullptr;
  if (::getgrgid_r(gid, &gr, groupBuffer.data(), groupBuffer.size(), &found) != 0 || found == nullptr) return false;
  if (found->gr_name == nullptr || name != found->gr_name) return false;
  for (char** member = found->gr_mem; member != nullptr && *member != nullptr; ++member)
    if (name != *member) return false;
  return true;
}

}  // namespace

bool FolderOwnWritable(const std::string& folder) {
  if (!FolderWritable(folder)) return false;
  struct stat st{};
  if (::stat(NativePath(folder).c_str(), &st) != 0) return false;
  if (st.st_uid != ::geteuid()) return false;
  if ((st.st_mode & S_IWOTH) != 0) return false;
  return (st.st_mode & S_IWGRP) == 0 || GroupOfUserAlone(st.st_gid);
}

std::string SettingsFolder() {
  if (FolderOwnWritable(ProgramFolder)) return ProgramFolder;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  if (config != nullptr && config[0] == '/') {
    base = config;
  } else {
    const std::string home = HomeFolder();
    if (home.empty()) return ProgramFolder;
    base = PathJoin(home, ".config");
  }
  std::string folder = PathJoin(base, "zelk3d");
  std::error_code ec;
  std::filesystem::create_directories(NativePath(folder), ec);
  if (!FolderWritable(folder)) return ProgramFolder;
  PathSeparatorAdd(folder);
  return folder;
}

std::string SettingsFileIn(std::string_view name) {
  const std::string folder = SettingsFolder();
  const std::string path = PathJoin(folder, name);
  if (folder != ProgramFolder && !FileExists(path)) {
    const std::string installed = PathJoin(ProgramFolder, name);
    if (FileExists(installed)) FileCopy(installed, path);
  }
  return path;
}

std::string WorkFilesFolder() { return SettingsFolder(); }

std::string WorkFilePath(std::string_view name) { return PathJoin(WorkFilesFolder(), name); }

std::string WorkingFolder() {
  std::vector<char> buffer(PATH_MAX + 1);
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) return {};
  std::string folder = buffer.data();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

std::string NativePath(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string ResolvePath(std::string_view path) {
  std::string native = NativePath(path);
  if (native.empty() || native.back() == '/') return native;
  struct stat st;
  if (::lstat(native.c_str(), &st) == 0) return native;

  const std::size_t slash = native.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : native.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? native : native.substr(slash + 1);
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return native;
  std::string best;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view candidate(entry->d_name);
    if (EqualIgnoringAsciiCase(candidate, name) && (best.empty() || candidate < best)) {
      best.assign(candidate);
    }
  }
  ::closedir(dir);
  return best.empty() ? native : folder + best;
}

std::string PathUnquote(std::string_view path) {
  std::size_t b = 0;
  std::size_t e = path.size();
  while (b < e && IsBlank(path[b])) ++b;
  while (e > b && IsBlank(path[e - 1])) --e;
  std::string_view p = path.substr(b, e - b);
  if (p.size() >= 2 && p.front() == '"' && p.back() == '"') p = p.substr(1, p.size() - 2);
  return std::string(p);
}

void PathSeparatorAdd(std::string& path) {
  std::size_t e = path.size();
  while (e > 0 && IsBlank(path[e - 1])) --e;
  if (e > 0 && IsPathSeparator(path[e - 1])) {
    // Trimmed at the front too, the last character is the same; keep as is.
    return;
  }
  path.erase(e);
  path.push_back('/');
}

std::string PathUpToLastDot(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(0, dot + 1));
}

std::string PathBeforeLastDot(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

std::string PathFolder(std::string_view path) {
  const std::size_t sep = LastSeparator(path);
  return sep == std::string_view::npos ? std::string() : std::string(path.substr(0, sep));
}

std::string PathFileName(std::string_view path) {
  const std::size_t sep = LastSeparator(path);
  return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string PathJoin(std::string_view folder, std::string_view name) {
  std::string out(folder);
  if (out.empty() || !IsPathSeparator(out.back())) out.push_back('/');
  out.append(name);
  return out;
}

std::string PathWithExtension(std::string_view path, std::string_view ext) {
  const std::size_t sep = LastSeparator(path);
  const std::size_t nameStart = sep == std::string_view::npos ? 0 : sep + 1;
  const std::size_t dot = path.rfind('.');
  std::string out(dot != std::string_view::npos && dot >= nameStart ? path.substr(0, dot) : path);
  out.push_back('.');
  out.append(ext);
  return out;
}

bool FileExists(std::string_view path) {
  try {
    std::string p = PathUnquote(path);
    if (!p.empty() && IsPathSeparator(p.back())) p.pop_back();
    // A quoted path followed by a separator names the quoted file: quotes
    // cannot be part of the program's file names.
    p = PathUnquote(p);
    if (p.empty()) return false;
    const std::string resolved = ResolvePath(p);
    if (PathFileName(resolved).starts_with('.')) return false;
    struct stat st;
    return StatPath(resolved, st) && S_ISREG(st.st_mode);
  } catch (...) {
    return false;
  }
}

bool FolderExists(std::string_view path) {
  try {
    std::string p(path);
    PathSeparatorAdd(p);
    std::string native = NativePath(p);
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    struct stat st;
    return StatPath(ResolvePath(native), st) && S_ISDIR(st.st_mode);
  } catch (...) {
    return false;
  }
}

bool FileCopy(const std::string& source, const std::string& target, Durability durability, std::string* error) {
  const auto fail = [error](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  try {
    const std::string from = ResolvePath(source);
    struct stat st;
    if (!StatPath(from, st)) return fail("\"" + source + "\": " + FileFaultCause(errno));
    if (!S_ISREG(st.st_mode)) return fail("\"" + source + "\": " + FileFaultCause(EISDIR));
    // A block at a time: a print file of hundreds of megabytes is copied
    // without being held.
    const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail("\"" + source + "\": " + FileFaultCause(errno));
    struct Closer {
      int fd;
      ~Closer() { ::close(fd); }
    } closer{fd};
    // The copy is no more readable than its source.
    const FileAccessCeiling ceiling(from);
    AtomicFileWriter writer(target, durability);
    std::string block(std::size_t{1} << 20, '\0');
    for (;;) {
      const ssize_t n = ::read(fd, block.data(), block.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        const int err = errno;
        writer.Discard();
        return fail("\"" + source + "\": " + FileFaultCause(err));
      }
      if (n == 0) break;
      writer.Write(std::string_view(block.data(), static_cast<std::size_t>(n)));
    }
    writer.Commit();
    return true;
  } catch (const std::exception& e) {
    return fail(e.what());
  } catch (...) {
    return fail("\"" + target + "\"");
  }
}

bool FileCopy(const std::string& source, const std::string& target, Durability durability) {
  return FileCopy(source, target, durability, nullptr);
}

bool FileDelete(const std::string& path) {
  if (path.empty()) return true;
  const std::string resolved = ResolvePath(path);
  struct stat st;
  if (::lstat(resolved.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;
  if (S_ISDIR(st.st_mode)) return false;
  return ::unlink(resolved.c_str()) == 0 || errno == ENOENT;
}

std::optional<std::int64_t> FileModifiedSeconds(const std::string& path) {
  struct stat st;
  if (!StatPath(ResolvePath(path), st) || S_ISDIR(st.st_mode)) return std::nullopt;
  return static_cast<std::int64_t>(st.st_mtim.tv_sec);
}

bool FileNotOlderThan(const std::string& product, const std::string& source) {
  const auto productTime = FileModifiedSeconds(product);
  const auto sourceTime = FileModifiedSeconds(source);
  return productTime && sourceTime && *sourceTime <= *productTime;
}

// ---- AtomicFileWriter ---------------------------------------------------------

namespace {

constexpr std::size_t kFlushSize = 1 << 20;
// How much a durable file holds before its bytes are sent on to the disk.
constexpr off_t kSendAhead = off_t{8} << 20;
constexpr std::size_t kTemporaryTail = 6;

bool HookFails(AtomicFileWriter::Stage stage) {
  return AtomicFileWriter::FailureHook && AtomicFileWriter::FailureHook(stage);
}

// The file every writer's access is cut to (FileAccessCeiling); empty: none.
std::string& AccessCeiling() {
  static std::string source;
  return source;
}

unsigned DefaultMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666u & ~static_cast<unsigned>(mask);
}

// The hidden temporaries of a target: ".", the sixteen hex digits of the
// digest of its name, ".tmp-" and six letters or digits; 28 bytes whatever
// the target's name, so the longest name the system takes can be saved.
std::string TemporaryPrefix(const std::string& name) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(FileDigest(name)));
  return std::string(".") + hex + ".tmp-";
}
// What earlier versions named them (".NAME.tmp-"): still removed when left.
std::string FormerTemporaryPrefix(const std::string& name) { return "." + name + ".tmp-"; }

bool IsTemporaryOf(std::string_view entry, std::string_view prefix) {
  if (entry.size() != prefix.size() + kTemporaryTail || entry.substr(0, prefix.size()) != prefix) return false;
  return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

// A writer holds a lock on its temporary for as long as it lives; a process
// that dies lets it go. A temporary nobody holds is what a cut save left.
void TemporaryLock(int fd) { ::flock(fd, LOCK_EX | LOCK_NB); }

// Removes the temporaries of `name` in `folder` that no living save holds.
void StaleTemporariesRemove(const std::string& folder, const std::string& name) {
  const std::string prefix = TemporaryPrefix(name);
  const std::string former = FormerTemporaryPrefix(name);
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryOf(entry->d_name, prefix) && !IsTemporaryOf(entry->d_name, former)) continue;
    const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlinkat(dirFd, entry->d_name, 0);
    ::close(fd);
  }
  ::closedir(dir);
}

// A fresh name for a temporary: the prefix and six random letters or digits.
std::string TemporaryName(const std::string& folder, const std::string& prefix) {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random(std::random_device{}() ^ static_cast<std::uint64_t>(::getpid()));
  std::string path = folder + prefix;
  for (std::size_t i = 0; i < kTemporaryTail; ++i) path.push_back(kChars[random() % (sizeof kChars - 1)]);
  return path;
}

// Replaced files held for a process about to end (ReplacedFilesHoldUntilExit).
std::mutex heldMutex;
std::vector<int> heldFiles;
bool holdingFiles = false;

// The file a commit replaces, held open across the rename so that its
// blocks are not freed inside the rename (milliseconds for a large file);
// let go afterwards on a thread of its own, so that freeing them is no part
// of the save's wait.
class ReplacedFile {
 public:
  explicit ReplacedFile(const std::string& target) {
    fd_ = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    struct stat st;
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < kLetGoAside)) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~ReplacedFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;
  void LetGo() noexcept {
    if (fd_ < 0) return;
    try {
      {
        const std::lock_guard lock(heldMutex);
        if (holdingFiles) {
          heldFiles.push_back(fd_);
          fd_ = -1;
          return;
        }
      }
      std::thread([fd = fd_] { ::close(fd); }).detach();
      fd_ = -1;
    } catch (...) {
      // No thread to be had: the destructor closes it here.
    }
  }

 private:
  // Smaller files are freed at once: a thread would cost more.
  static constexpr off_t kLetGoAside = 1 << 20;
  int fd_ = -1;
};

}  // namespace

void ReplacedFilesHoldUntilExit() {
  const std::lock_guard lock(heldMutex);
  holdingFiles = true;
}

void ReplacedFilesLetGoApart() noexcept {
  std::vector<int> files;
  {
    const std::lock_guard lock(heldMutex);
    files.swap(heldFiles);
  }
  if (files.empty()) return;
  // The helper learns that this process has ended when the pipe's writing
  // end, which only this process holds, closes.
  int gate[2];
  if (::pipe2(gate, O_CLOEXEC) != 0) return;  // closed as the process ends, as before
  std::vector<int> kept = files;
  kept.push_back(gate[0]);
  std::sort(kept.begin(), kept.end());
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only calls that are safe in the child of a process with threads. It
    // keeps the held files and the gate and nothing else (no pipe a caller
    // reads this process's output from).
    unsigned from = 0;
    for (const int fd : kept) {
      if (static_cast<unsigned>(fd) > from) ::close_range(from, static_cast<unsigned>(fd) - 1, 0);
      from = static_cast<unsigned>(fd) + 1;
    }
    ::close_range(from, ~0U, 0);
    char c;
    while (::read(gate[0], &c, 1) < 0 && errno == EINTR) {
    }
    ::_exit(0);
  }
  ::close(gate[0]);
  if (pid < 0) return;  // no helper: the files are closed as the process ends, as before
  // The helper holds them now, so these closes free nothing.
  for (const int fd : files) ::close(fd);
}

bool FileWriteAllowed(const std::string& path) {
  const std::string resolved = ResolvePath(path);
  struct stat st;
  if (::stat(resolved.c_str(), &st) != 0) return true;
  if (::faccessat(AT_FDCWD, resolved.c_str(), W_OK, AT_EACCESS) != 0) return false;
  return ::geteuid() != 0 || (st.st_mode & 0222) != 0;
}

AtomicFileWriter::AtomicFileWriter(const std::string& target, Durability durability)
    : durability_(durability) {
  target_ = ResolvePath(target);
  if (target_.empty() || target_.back() == '/') Fail("ファイル名がありません。", 0);
  // Replace the file a symbolic link points to, not the link.
  struct stat st;
  if (::lstat(target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = ::realpath(target_.c_str(), nullptr)) {
      target_ = real;
      std::free(real);
    }
  }
  if (::stat(target_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) Fail("同じ名前のフォルダがあるため保存できません。", 0);
    // The replacement needs only the folder's permission: the file's own is
    // asked here, so that a read-only file or another user's stays theirs.
    // A read-only place is told as such, not as a file of someone else's.
    errno = 0;
    if (!FileWriteAllowed(target_)) Fail("このファイルは置き換えられません。", errno == EROFS ? EROFS : EACCES);
    mode_ = st.st_mode & 07777;
    owner_ = st.st_uid;
    group_ = st.st_gid;
  } else {
    mode_ = DefaultMode();
  }
  const std::size_t slash = target_.rfind('/');
  folder_ = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
  name_ = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  if (HookFails(Stage::Create)) Fail("保存用の一時ファイルを作成できません。", EACCES);
  if (!HookFails(Stage::Unnamed))
    fd_ = ::open(folder_.empty() ? "." : folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC,
                 static_cast<mode_t>(mode_));
  if (fd_ < 0) {
    // A file system without unnamed files (or any other refusal) gets the
    // named temporary; a folder that is missing or not writable refuses that
    // too, and its reason is the one reported.
    std::string pattern = folder_ + TemporaryPrefix(name_) + "XXXXXX";
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) Fail("保存用の一時ファイルを作成できません。", errno);
    temp_ = pattern;
  }
  TemporaryLock(fd_);
  Dress(fd_);
  buffer_.reserve(kFlushSize);
  // A copy or a backup is cut to its source (FileAccessCeiling); the bits
  // kept are set on the temporary now, and on a named one made later.
  if (AccessCeilingCut(fd_, mode_)) {
    struct stat mine;
    if (::fstat(fd_, &mine) == 0) {
      owner_ = mine.st_uid;
      group_ = mine.st_gid;
    }
  }
}

bool AccessCeilingCut(int fd, unsigned& mode) {
  struct stat from, mine;
  if (AccessCeiling().empty() || ::stat(ResolvePath(AccessCeiling()).c_str(), &from) != 0 || ::fstat(fd, &mine) != 0)
    return false;
  mode = (mode & from.st_mode & 0777) | S_IWUSR;
  if (mine.st_gid != from.st_gid && ::fchown(fd, static_cast<uid_t>(-1), from.st_gid) != 0) mode &= ~0070u;
  ::fchmod(fd, static_cast<mode_t>(mode));
  return true;
}

FileAccessCeiling::FileAccessCeiling(std::string source) : previous_(std::exchange(AccessCeiling(), std::move(source))) {}

FileAccessCeiling::~FileAccessCeiling() { AccessCeiling() = std::move(previous_); }

void AtomicFileWriter::Dress(int fd) const {
  // Owner and group first: changing them clears the set-id bits, which the
  // permission bits then put back. Only the superuser may give a file away;
  // anyone may keep its group when they belong to it. What the system refuses
  // stays this user's (the replacement is still whole).
  if (owner_ >= 0 && (static_cast<uid_t>(owner_) != ::geteuid() || static_cast<gid_t>(group_) != ::getegid())) {
    if (::fchown(fd, static_cast<uid_t>(owner_), static_cast<gid_t>(group_)) != 0)
      (void)::fchown(fd, static_cast<uid_t>(-1), static_cast<gid_t>(group_));
  }
  ::fchmod(fd, static_cast<mode_t>(mode_));
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

void AtomicFileWriter::Fail(const std::string& what, int err) {
  const int saved = err;
  Discard();
  std::string message = "\"" + target_ + "\": " + what;
  if (saved != 0) message += FileFaultCause(saved);
  int number = ErrDeviceIo;
  if (saved == EACCES || saved == EPERM || saved == EROFS) number = ErrPermissionDenied;
  if (saved == ENOENT || saved == ENOTDIR) number = ErrPathNotFound;
  throw PlatformError(number, message);
}

struct AtomicFileWriter::DirectBuffer {
  char* data = nullptr;
  std::size_t size = 0;
  std::size_t capacity = 0;
  // What the disk takes in one piece: offsets, lengths and the buffer's
  // address are multiples of it.
  std::size_t unit = 0;
};

void AtomicFileWriter::DirectBufferFree::operator()(DirectBuffer* b) const noexcept {
  if (b == nullptr) return;
  std::free(b->data);
  delete b;
}

void AtomicFileWriter::BypassCache() {
  if (direct_ || done_ || fd_ < 0 || durability_ != Durability::Durable || !buffer_.empty() ||
      ::lseek(fd_, 0, SEEK_CUR) != 0)
    return;
  // Only where the file system says how it takes such writes: elsewhere it
  // may refuse them or take them through the cache anyway.
  struct statx sx {};
  if (::statx(fd_, "", AT_EMPTY_PATH, STATX_DIOALIGN, &sx) != 0 || (sx.stx_mask & STATX_DIOALIGN) == 0 ||
      sx.stx_dio_offset_align == 0 || sx.stx_dio_mem_align == 0)
    return;
  std::size_t unit = 4096;
  unit = std::max<std::size_t>({unit, sx.stx_dio_offset_align, sx.stx_dio_mem_align});
  if ((unit & (unit - 1)) != 0 || unit > kFlushSize) return;
  std::unique_ptr<DirectBuffer, DirectBufferFree> b(new DirectBuffer);
  // Measured on this program's disks, a megabyte at a time goes as fast as
  // larger pieces, and keeps the writer's memory as small as a cached one's.
  b->capacity = kFlushSize;
  b->unit = unit;
  b->data = static_cast<char*>(std::aligned_alloc(unit, b->capacity));
  if (b->data == nullptr) return;
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags < 0 || ::fcntl(fd_, F_SETFL, flags | O_DIRECT) != 0) return;
  direct_ = std::move(b);
}

void AtomicFileWriter::PutDirect(bool all) {
  if (HookFails(Stage::Write)) Fail("書き込みに失敗しました。", EIO);
  DirectBuffer& b = *direct_;
  const std::size_t whole = b.size / b.unit * b.unit;
  std::size_t at = 0;
  bool refused = false;
  while (at < whole) {
    const ssize_t n = ::write(fd_, b.data + at, whole - at);
    if (n < 0 && errno == EINTR) continue;
    // A file system that refuses the write this way after all takes it,
    // and the rest of the file, through the cache.
    if (n <= 0 && (n == 0 || errno == EINVAL)) {
      refused = true;
      break;
    }
    if (n < 0) Fail("書き込みに失敗しました。", errno);
    at += static_cast<std::size_t>(n);
    if (static_cast<std::size_t>(n) % b.unit != 0) {
      refused = true;  // the file's end is off the unit now
      break;
    }
  }
  if (at > 0) std::memmove(b.data, b.data + at, b.size - at);
  b.size -= at;
  if (refused || all) DirectOff();
}

void AtomicFileWriter::DirectOff() {
  const std::unique_ptr<DirectBuffer, DirectBufferFree> b = std::move(direct_);
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_DIRECT) != 0) Fail("書き込みに失敗しました。", errno);
  if (b->size > 0) Put(std::string_view(b->data, b->size));
}

void AtomicFileWriter::Write(std::string_view bytes) {
  if (done_) throw PlatformError(ErrBadFileNameOrNumber, "\"" + target_ + "\": 書き込みは既に終わっています。");
  while (direct_ && !bytes.empty()) {
    DirectBuffer& b = *direct_;
    const std::size_t n = std::min(bytes.size(), b.capacity - b.size);
    std::memcpy(b.data + b.size, bytes.data(), n);
    b.size += n;
    bytes.remove_prefix(n);
    if (b.size == b.capacity) PutDirect(false);
  }
  if (bytes.empty()) return;
  if (buffer_.size() + bytes.size() < kFlushSize) {
    buffer_.append(bytes);
    return;
  }
  if (!buffer_.empty()) Flush();
  if (bytes.size() < kFlushSize) {
    buffer_.append(bytes);
    return;
  }
  // A large piece goes to the file as it is, without a copy in the buffer.
  Put(bytes);
}

void AtomicFileWriter::Flush() {
  Put(buffer_);
  buffer_.clear();
}

void AtomicFileWriter::Put(std::string_view bytes) {
  if (HookFails(Stage::Write)) Fail("書き込みに失敗しました。", EIO);
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("書き込みに失敗しました。", errno);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // A durable file goes to the disk while it is still being written, so that
  // the commit's sync waits only for its last few megabytes: the largest
  // files (hundreds of megabytes) would otherwise wait for all of it at the
  // end. Each time the file passes a multiple of kSendAhead, what lies
  // before it since the last one is sent. Only a start: the sync at the
  // commit is what makes the file durable.
  if (durability_ == Durability::Durable) {
    const off_t end = ::lseek(fd_, 0, SEEK_CUR);
    const off_t from = (end - static_cast<off_t>(bytes.size())) / kSendAhead * kSendAhead;
    const off_t to = end / kSendAhead * kSendAhead;
    if (end > 0 && to > from) (void)::sync_file_range(fd_, from, to - from, SYNC_FILE_RANGE_WRITE);
  }
}

void AtomicFileWriter::Overwrite(std::uint64_t at, std::string_view bytes) {
  if (done_) throw PlatformError(ErrBadFileNameOrNumber, "\"" + target_ + "\": 書き込みは既に終わっています。");
  if (direct_) PutDirect(true);
  Flush();
  const off_t end = ::lseek(fd_, 0, SEEK_CUR);
  if (end < 0 || at > static_cast<std::uint64_t>(end) || bytes.size() > static_cast<std::uint64_t>(end) - at)
    throw std::logic_error("\"" + target_ + "\": overwriting past what was written");
  if (HookFails(Stage::Write)) Fail("書き込みに失敗しました。", EIO);
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(at + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("書き込みに失敗しました。", n < 0 ? errno : EIO);
    done += static_cast<std::size_t>(n);
  }
}

void AtomicFileWriter::CopyInto(AtomicFileWriter& to, std::uint64_t from) {
  if (done_) throw PlatformError(ErrBadFileNameOrNumber, "\"" + target_ + "\": 書き込みは既に終わっています。");
  if (direct_) PutDirect(true);
  Flush();
  std::string block(static_cast<std::size_t>(kSendAhead), '\0');
  for (off_t at = static_cast<off_t>(from);;) {
    const ssize_t n = ::pread(fd_, block.data(), block.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("読み込みに失敗しました。", errno);
    if (n == 0) break;
    to.Write(std::string_view(block.data(), static_cast<std::size_t>(n)));
    at += n;
  }
}

void AtomicFileWriter::Commit() {
  if (done_) throw PlatformError(ErrBadFileNameOrNumber, "\"" + target_ + "\": 書き込みは既に終わっています。");
  // The last part of a block that bypassed the cache goes through it (the
  // disk takes only whole units that way); the sync below covers both.
  if (direct_) PutDirect(true);
  Flush();
  const bool durable = durability_ == Durability::Durable;
  if (durable) {
    if (HookFails(Stage::Sync)) Fail("ディスクへの保存に失敗しました。", EIO);
    if (::fsync(fd_) != 0) Fail("ディスクへの保存に失敗しました。", errno);
  }
  if (HookFails(Stage::Rename)) Fail("元のファイルを置き換えられません。", EACCES);
  if (temp_.empty()) Link();
  // The lock stays held through the rename, by a second descriptor, so that
  // no other save takes the named temporary for a left-over one.
  struct LockHolder {
    int fd;
    ~LockHolder() {
      if (fd >= 0) ::close(fd);
    }
  } lock{::fcntl(fd_, F_DUPFD_CLOEXEC, 0)};
  if (::close(fd_) != 0) {
    fd_ = -1;
    Fail("ディスクへの保存に失敗しました。", errno);
  }
  fd_ = -1;
  ReplacedFile replaced(target_);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) Fail("元のファイルを置き換えられません。", errno);
  struct stat st;
  if (::fstat(lock.fd, &st) == 0) {
    committed_.size = st.st_size;
    committed_.seconds = st.st_mtim.tv_sec;
    committed_.nanoseconds = st.st_mtim.tv_nsec;
  }
  done_ = true;
  temp_.clear();
  StaleTemporariesRemove(folder_, name_);
  if (durable) {
    // Make the new name itself durable.
    const int dirFd = ::open(folder_.empty() ? "." : folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
      ::fsync(dirFd);
      ::close(dirFd);
    }
  }
  replaced.LetGo();
}

void AtomicFileWriter::Link() {
  // Named only now, under the writer's lock, and renamed at once. Linking an
  // unnamed file by its descriptor needs a privilege; its /proc entry does not.
  const std::string prefix = TemporaryPrefix(name_);
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt < 100 && !HookFails(Stage::Link); ++attempt) {
    std::string path = TemporaryName(folder_, prefix);
    if (::linkat(fd_, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0 ||
        ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temp_ = std::move(path);
      return;
    }
    if (errno != EEXIST) break;
  }
  // No way to name it here: its content is copied into a named temporary.
  std::string pattern = folder_ + prefix + "XXXXXX";
  const int named = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (named < 0) Fail("保存用の一時ファイルを作成できません。", errno);
  temp_ = pattern;
  TemporaryLock(named);
  Dress(named);
  char block[1 << 16];
  off_t at = 0;
  for (;;) {
    const ssize_t n = ::pread(fd_, block, sizeof block, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(named);
      Fail("書き込みに失敗しました。", err);
    }
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(named, block + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) {
        const int err = errno;
        ::close(named);
        Fail("書き込みに失敗しました。", err);
      }
      done += w;
    }
    at += n;
  }
  if (durability_ == Durability::Durable && ::fsync(named) != 0) {
    const int err = errno;
    ::close(named);
    Fail("ディスクへの保存に失敗しました。", err);
  }
  ::close(fd_);
  fd_ = named;
}

void AtomicFileWriter::Discard() noexcept {
  direct_.reset();
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
  buffer_.clear();
  done_ = true;
}

std::string FileFaultCause(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: return "フォルダまたはファイルが見つかりません。";
    case EACCES:
    case EPERM: return "書き込みが許可されていません。";
    case EROFS: return "読み取り専用の場所です。";
    case ENOSPC:
    case EDQUOT: return "ディスクの空き容量が足りません。";
    case EISDIR: return "同じ名前のフォルダがあります。";
    case ENAMETOOLONG: return "ファイル名が長すぎます。";
    case EMFILE:
    case ENFILE: return "開いているファイルが多すぎます。";
    default: return "入出力エラーが発生しました（エラー番号 " + std::to_string(err) + "）。";
  }
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
  try {
    AtomicFileWriter writer(path);
    writer.Write(bytes);
    writer.Commit();
    return true;
  } catch (const std::exception& e) {
    if (error != nullptr) *error = e.what();
    return false;
  }
}

}  // namespace zelk::platform
