#include "platform/PosixFolder.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

#include "util/MixBits.h"
#include "util/PathSplit.h"
#include "util/TemporaryName.h"
#include "util/TextCase.h"

namespace tovrel {
namespace {

// `name` with the letter case of its ASCII letters turned round; empty when it has none.
std::string TurnedCase(std::string_view name) {
  std::string turned(name);
  bool any = false;
  for (char& c : turned) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 0x20);
      any = true;
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c + 0x20);
      any = true;
    }
  }
  return any ? turned : std::string();
}

// A name of an entry directly in the folder: a '/' or a NUL byte would make it a path.
bool IsBareName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

TRenameResult ResultOf(int error) {
  switch (error) {
    case 0:
      return rrRenamed;
    case EEXIST:
    case ENOTEMPTY:
      return rrNameTaken;
    case EACCES:
    case EPERM:
      return rrPermission;
    case EROFS:
      return rrReadOnly;
    case ENOSPC:
    case EDQUOT:
      return rrNoSpace;
    case ENOENT:
      return rrGone;
    default:
      return rrNameRefused;
  }
}

bool IsLinkRefusal(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == EMLINK || error == ENOSYS;
}

}  // namespace

PosixFolder::PosixFolder(SystemCalls& calls, DIR* dir, TCodePage cp)
    : calls_(calls), dir_(dir), fd_(calls.DirFd(dir)), pid_(static_cast<long>(getpid())), cp_(cp) {}

PosixFolder::~PosixFolder() {
  calls_.CloseDir(dir_);
}

bool PosixFolder::Next(TFolderEntry& entry) {
  errno = 0;
  const struct dirent* found = calls_.ReadDir(dir_);
  if (found == nullptr) {
    read_failed_ = errno != 0;
    // Found out now, before any rename can move the file that the probe would find.
    IgnoresLetterCase();
    return false;
  }
  entry.name = found->d_name;
  entry.is_hidden = entry.name.front() == '.';
  auto kind = static_cast<mode_t>(DTTOIF(found->d_type));
  struct stat info;
  if (found->d_type == DT_UNKNOWN) {
    // Some file systems do not say what an entry is.
    kind = calls_.FstatAt(fd_, found->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0
               ? info.st_mode & S_IFMT
               : 0;
  }
  if (S_ISLNK(kind)) {
    // A link is what it points to.
    entry.is_directory = calls_.FstatAt(fd_, found->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
  } else {
    entry.is_directory = S_ISDIR(kind);
  }
  if (!entry.is_directory && !S_ISREG(kind)) listed_kinds_[std::string(entry.name)] = kind;
  NoteListed(*found, entry.is_directory);
  return true;
}

void PosixFolder::NoteListed(const struct dirent& found, bool is_directory) {
  const std::string_view name = found.d_name;
  if (name == "." || name == "..") return;
  listed_keys_.push_back(LowerCaseHash(name, cp_));
  if (case_probe_.empty()) {
    // No name listed before this one has an ASCII letter, so none of them is the probe.
    case_probe_ = TurnedCase(name);
  } else if (!case_probe_listed_ && name == case_probe_) {
    case_probe_listed_ = true;
  }
  // A temporary name that this very process id gave, in a batch that was ended, is never
  // used again by this one.
  if (is_directory || name.find(".tovrel-") == std::string_view::npos) return;
  const std::optional<TTemporaryName> temporary = ParseTemporaryName(name);
  if (temporary && temporary->pid == pid_) {
    next_temporary_ = std::max(next_temporary_, static_cast<unsigned>(temporary->number) + 1);
  }
}

void PosixFolder::CountName(std::string_view name, int change) {
  CountKey(LowerCaseHash(name, cp_), change);
}

void PosixFolder::CountKey(std::uint64_t key, int change) {
  // Where the folder ignores letter case the names are not counted: nothing asks.
  if (IgnoresLetterCase()) return;
  MakeCaseTable();
  // A name that no entry has any more leaves the table, which thus stays as large as the
  // folder however many new names a batch gives.
  if (change > 0) {
    lower_case_names_.Add(key);
  } else {
    lower_case_names_.Remove(key);
  }
}

void PosixFolder::MakeCaseTable() {
  if (listed_keys_.empty()) return;
  // Made at once, at the size it needs: grown name by name while the folder is read, it
  // would be moved to a table twice its size again and again, each insert a cache miss the
  // listing waits for. Here the place of a key a few ahead is fetched while this one goes in.
  constexpr std::size_t kAhead = 16;
  lower_case_names_.Reserve(lower_case_names_.size() + listed_keys_.size());
  for (std::size_t i = 0; i < listed_keys_.size(); ++i) {
    if (i + kAhead < listed_keys_.size()) lower_case_names_.Prefetch(listed_keys_[i + kAhead]);
    lower_case_names_.Add(listed_keys_[i]);
  }
  std::vector<std::uint64_t>().swap(listed_keys_);
}

bool PosixFolder::HasCaseTwin(const std::string& name, const std::string& new_name) {
  // Where the folder ignores letter case the file system itself finds such a name taken.
  if (IgnoresLetterCase()) return false;
  return HasCaseTwinKey(LowerCaseHash(name, cp_), LowerCaseHash(new_name, cp_));
}

bool PosixFolder::HasCaseTwinKey(std::uint64_t key, std::uint64_t new_key) {
  if (IgnoresLetterCase()) return false;
  MakeCaseTable();
  // The file's own name aside, so that a change of letter case alone is still made.
  const std::uint32_t own = key == new_key ? 1 : 0;
  return lower_case_names_.Count(new_key) > own;
}

bool PosixFolder::IgnoresLetterCase() {
  if (!ignores_case_) {
    // Two listed names that differ only in letter case cannot be one; otherwise the turned
    // spelling, which no entry has, finds the file only where letter case is ignored.
    struct stat info;
    ignores_case_ = !case_probe_.empty() && !case_probe_listed_ &&
                    calls_.FstatAt(fd_, case_probe_.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
  }
  return *ignores_case_;
}

bool PosixFolder::IsAsListed(const std::string& name, const struct stat& info) const {
  mode_t listed = S_IFREG;
  if (!listed_kinds_.empty()) {
    const auto found = listed_kinds_.find(name);
    if (found != listed_kinds_.end()) listed = found->second;
  }
  return (info.st_mode & S_IFMT) == listed;
}

TFileStamp PosixFolder::StampOf(const struct stat& info) const {
  // Each part times an odd constant of its own, then one round of mixing: two files that
  // differ in any part get different stamps but by a chance of one in 2^64.
  std::uint64_t stamp = static_cast<std::uint64_t>(info.st_size) * 0x9E3779B97F4A7C15ULL ^
                        static_cast<std::uint64_t>(info.st_mtim.tv_sec) * 0xC2B2AE3D27D4EB4FULL ^
                        static_cast<std::uint64_t>(info.st_mtim.tv_nsec) * 0x165667B19E3779F9ULL;
  if (inodes_kept_.value_or(false)) {
    stamp ^= static_cast<std::uint64_t>(info.st_ino) * 0xD6E8FEB86659FD93ULL ^
             static_cast<std::uint64_t>(info.st_dev) * 0xFF51AFD7ED558CCDULL;
  }
  stamp = MixBits(stamp);
  return stamp == kAnyFile ? 1 : stamp;
}

std::string PosixFolder::NewTemporaryName(const std::string& name) {
  // The listing has shown every earlier name of this process id in the folder, and no other
  // program gives names of this form.
  return TemporaryName(name, pid_, next_temporary_++);
}

TRenameOutcome PosixFolder::RenameFile(const std::string& name, const std::string& new_name,
                                       TFileStamp expected) {
  TRenameOutcome outcome;
  if (!IsBareName(name) || !IsBareName(new_name)) {
    outcome.result = rrNameRefused;
    return outcome;
  }
  // Each name is hashed once, for the case-twin check and for the counts after the rename.
  // In a large folder both keys lie where the caches no longer hold them: they are fetched
  // while the kernel looks at the file, rather than waited for after it.
  const std::uint64_t key = LowerCaseHash(name, cp_);
  const std::uint64_t new_key = LowerCaseHash(new_name, cp_);
  if (!IgnoresLetterCase()) {
    MakeCaseTable();
    lower_case_names_.Prefetch(key);
    lower_case_names_.Prefetch(new_key);
  }
  struct stat info;
  if (calls_.FstatAt(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    outcome.result = ResultOf(errno);
    return outcome;
  }
  // A directory or a link that another program put under a listed file's name since the
  // listing is not the batch's to rename.
  if (!IsAsListed(name, info)) {
    outcome.result = rrGone;
    return outcome;
  }
  if (expected != kAnyFile && StampOf(info) != expected) {
    outcome.result = rrNotSameFile;
    return outcome;
  }
  // As on Windows, renaming a file to the name it has succeeds and changes nothing.
  if (name == new_name) {
    outcome.stamp = StampOf(info);
    return outcome;
  }
  // No Linux file system stores a longer name, and a rename that fusefat refuses for its
  // length removes the file.
  if (new_name.size() > NAME_MAX) {
    outcome.result = rrNameRefused;
    return outcome;
  }
  // A name another entry has in other letters would leave two that a FAT card, Windows or
  // macOS cannot hold side by side. An entry of exactly that name is left to the rename,
  // which never replaces it.
  struct stat taken;
  if (HasCaseTwinKey(key, new_key) &&
      calls_.FstatAt(fd_, new_name.c_str(), &taken, AT_SYMLINK_NOFOLLOW) != 0) {
    outcome.result = rrCaseTwin;
    return outcome;
  }
  int error = Move(name, new_name, kAnyNames, outcome.recovery_name);
  // On a case-insensitive file system a new name that differs from the old one only in
  // letter case names the file itself, and the file system reports it as taken. Where the
  // folder keeps letter case (ext4, tmpfs), such a name is another file's.
  if (error == EEXIST && outcome.recovery_name.empty() && EqualIgnoringAsciiCase(name, new_name) &&
      IgnoresLetterCase()) {
    error = MoveCaseOnly(name, new_name, outcome.recovery_name);
  }
  if (error != 0) {
    outcome.result = outcome.recovery_name.empty() ? ResultOf(error) : rrRecoveryName;
    if (!outcome.recovery_name.empty()) {
      KeepKind(name, outcome.recovery_name);
      CountKey(key, -1);
      CountName(outcome.recovery_name, +1);
    }
    return outcome;
  }
  KeepKind(name, new_name);
  if (new_key != key) {
    CountKey(key, -1);
    CountKey(new_key, +1);
  }
  if (!inodes_kept_) {
    // A FUSE driver may number files itself: sshfs and fusefat give another inode for each
    // name looked up, or for the same name once the kernel has forgotten it.
    constexpr decltype(statfs::f_type) kFuse = 0x65735546;
    struct statfs volume;
    struct stat after;
    inodes_kept_ = calls_.FstatFs(fd_, &volume) == 0 && volume.f_type != kFuse &&
                   calls_.FstatAt(fd_, new_name.c_str(), &after, AT_SYMLINK_NOFOLLOW) == 0 &&
                   after.st_ino == info.st_ino;
  }
  outcome.stamp = StampOf(info);
  return outcome;
}

int PosixFolder::Move(const std::string& from, const std::string& to, TMoveKind kind,
                      std::string& recovery) {
  if (path_ == kUnknown || path_ == kRenameFlag) {
    if (calls_.RenameAt2(fd_, from.c_str(), fd_, to.c_str(), RENAME_NOREPLACE) == 0) {
      path_ = kRenameFlag;
      return 0;
    }
    const int error = errno;
    // fusefat answers EEXIST before it looks at the flag, so only a rename made tells that
    // the flag is known.
    if (path_ == kRenameFlag || (error != EINVAL && error != ENOSYS)) return error;
    // The file system does not know the flag (NFS, sshfs, ntfs-3g, vfat and exFAT through
    // FUSE).
    path_ = kLinkOrClaim;
  }
  if (path_ == kLinkOrClaim) {
    const int error = FindLinkPath(from);
    if (error != 0) return error;
  }
  if (path_ == kClaim) return MoveOntoClaim(from.c_str(), to.c_str());
  switch (kind) {
    case kToTemporary:
      // The temporary name is free: no entry had it, and nobody else gives it.
      return calls_.RenameAt(fd_, from.c_str(), fd_, to.c_str()) == 0 ? 0 : errno;
    case kFromTemporary:
      return LinkFromTemporary(from, to);
    case kAnyNames:
      break;
  }
  return MoveThroughTemporary(from, to, recovery);
}

int PosixFolder::FindLinkPath(const std::string& name) {
  const std::string temporary = NewTemporaryName(name);
  if (calls_.LinkAt(fd_, name.c_str(), fd_, temporary.c_str()) == 0) {
    // A second name of the file that nobody else uses can go again at once.
    if (calls_.UnlinkAt(fd_, temporary.c_str()) != 0) return errno;
    path_ = kLink;
    return 0;
  }
  const int error = errno;
  if (!IsLinkRefusal(error)) return error;
  path_ = kClaim;
  return 0;
}

// The file system takes hard links but not the flag. A link under the new name fails when
// that name exists, so linking never replaces; but the old name may not simply be removed
// afterwards: a program that saves a file the usual way (writes a new file, then renames it
// onto the old name) may just have put its new file there. So the file first moves, in one
// rename, to a temporary name of this program's own, where nobody else saves; from there it
// is linked under the new name and the temporary name is removed. Whatever another program
// puts under the old name meanwhile stays as it is.
int PosixFolder::MoveThroughTemporary(const std::string& from, const std::string& to,
                                      std::string& recovery) {
  const std::string temporary = NewTemporaryName(from);
  if (calls_.RenameAt(fd_, from.c_str(), fd_, temporary.c_str()) != 0) return errno;
  const int error = LinkFromTemporary(temporary, to);
  if (error != 0) PutBack(temporary, from, recovery);
  return error;
}

int PosixFolder::LinkFromTemporary(const std::string& temporary, const std::string& to) {
  if (calls_.LinkAt(fd_, temporary.c_str(), fd_, to.c_str()) != 0) return errno;
  // Only this program uses the temporary name, so removing it removes nobody's file.
  if (calls_.UnlinkAt(fd_, temporary.c_str()) == 0) return 0;
  // The file would keep two names: the new link, just made, is taken back instead.
  const int error = errno;
  calls_.UnlinkAt(fd_, to.c_str());
  return error;
}

void PosixFolder::PutBack(const std::string& temporary, const std::string& name,
                          std::string& recovery) {
  int error = Move(temporary, name, kFromTemporary, recovery);
  if (error == 0) return;
  // Another program has taken the old name meanwhile. The file gets a visible name that
  // nobody has, rather than stay under the temporary one.
  for (unsigned number = 1; error == EEXIST && number < 100; ++number) {
    const std::string other = RecoveryName(name, number);
    error = Move(temporary, other, kFromTemporary, recovery);
    if (error == 0) {
      recovery = other;
      return;
    }
  }
  recovery = temporary;
}

// Hard links are refused too (vfat and exFAT through FUSE), and rename() replaces what it
// finds. The new name is therefore claimed first, by creating it empty with O_EXCL, and the
// file is then renamed onto that placeholder: a program that creates its files with O_EXCL
// can never lose one to the batch, and only a writer that replaces files anyway can lose
// what it writes there in between. The creation is also a probe: fusefat removes the source
// file when a rename fails (a name it cannot store, a full volume), and a name that cannot
// be created is passed over before any rename is tried.
int PosixFolder::MoveOntoClaim(const char* from, const char* to) {
  const int fd = calls_.OpenAt(fd_, to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  // An open placeholder would be hidden, not replaced, by exfat-fuse (.fuse_hidden...).
  calls_.Close(fd);
  if (calls_.RenameAt(fd_, from, fd_, to) == 0) return 0;
  const int error = errno;
  // The placeholder is removed only while the file is still under its old name: after a
  // rename that failed but moved the file anyway, the new name holds the file itself.
  struct stat info;
  if (calls_.FstatAt(fd_, from, &info, AT_SYMLINK_NOFOLLOW) == 0) calls_.UnlinkAt(fd_, to);
  return error;
}

bool PosixFolder::Holds(const std::string& name) {
  struct stat info;
  return IsBareName(name) && calls_.FstatAt(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool PosixFolder::ReadNames(const std::function<void(std::string_view name)>& each) {
  // A second stream of the very folder, so that the listing's stream, and what the listing
  // noted of each entry, stay as they were.
  const auto close = [this](DIR* dir) { calls_.CloseDir(dir); };
  const std::unique_ptr<DIR, decltype(close)> again(calls_.OpenDirAt(fd_, "."), close);
  if (!again) return false;
  for (;;) {
    errno = 0;
    const struct dirent* found = calls_.ReadDir(again.get());
    if (found == nullptr) return errno == 0;
    each(found->d_name);
  }
}

void PosixFolder::KeepKind(const std::string& name, const std::string& new_name) {
  // A link renamed is still a link, also when the batch's undo renames it back.
  const auto found = listed_kinds_.find(name);
  if (found == listed_kinds_.end()) return;
  const mode_t kind = found->second;
  listed_kinds_.erase(found);
  listed_kinds_[new_name] = kind;
}

// The file moves through a temporary name in the same folder; no step replaces anything,
// and a failed second step puts the file back. Inodes cannot tell first whether the new
// name is the file itself: fusefat and exfat-fuse report another inode for each spelling of
// one name, which is why the folder's letter case is found out from the listing.
int PosixFolder::MoveCaseOnly(const std::string& from, const std::string& to,
                              std::string& recovery) {
  const std::string temporary = NewTemporaryName(from);
  int error = Move(from, temporary, kToTemporary, recovery);
  if (error != 0) return error;
  error = Move(temporary, to, kFromTemporary, recovery);
  if (error != 0) {
    PutBack(temporary, from, recovery);
    return error;
  }
  // A lookup finds the file under any letter case, so only a reading of the folder tells
  // whether the file system kept the new name's letters (FAT without long names stores
  // capitals). One reading at the end of the batch serves every such rename.
  unconfirmed_.emplace(to);
  return 0;
}

std::vector<std::string> PosixFolder::UnconfirmedRenames() {
  if (unconfirmed_.empty()) return {};
  if (DIR* dir = calls_.OpenDirAt(fd_, ".")) {
    while (!unconfirmed_.empty()) {
      const struct dirent* found = calls_.ReadDir(dir);
      if (found == nullptr) break;
      unconfirmed_.erase(found->d_name);
    }
    calls_.CloseDir(dir);
  }
  std::vector<std::string> missing(unconfirmed_.begin(), unconfirmed_.end());
  unconfirmed_.clear();
  return missing;
}

}  // namespace tovrel
