#include "tests/support/TempFolder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tovrel::testing {

std::string TempFolder::MakeFolder(const std::string& prefix) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/" + prefix + "XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return std::string();
  return pattern + "/";
}

TempFolder::TempFolder() : path_(MakeFolder("tovrel-test-")) {
  if (path_.empty()) throw std::runtime_error("mkdtemp failed");
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::AddFile(const std::string& name) {
  AddFile(name, name);
}

void TempFolder::AddFile(const std::string& name, const std::string& content) {
  WriteFile(path_ + name, content);
}

void TempFolder::WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
  if (!out) throw std::runtime_error("cannot create " + path);
}

void TempFolder::AddFiles(const std::vector<std::string>& names) {
  for (const std::string& name : names) AddFile(name);
}

void TempFolder::AddFolder(const std::string& name) {
  if (mkdir((path_ + name).c_str(), 0755) != 0)
    throw std::runtime_error("cannot create folder " + name);
}

std::map<std::string, std::string> TempFolder::FilesIn(const std::string& folder) {
  std::map<std::string, std::string> files;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return files;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    struct stat info;
    if (lstat((folder + name).c_str(), &info) != 0 || S_ISDIR(info.st_mode)) continue;
    std::ifstream in(folder + name, std::ios::binary);
    files[name] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  closedir(dir);
  return files;
}

std::vector<std::string> BatchOrder(const std::string& folder, const std::string& extension) {
  const auto upper = [](std::string text) {
    for (char& c : text) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
  };
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    const std::size_t dot = name.rfind('.');
    struct stat info;
    if (dot != std::string::npos && upper(name.substr(dot)) == upper(extension) &&
        stat((folder + name).c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
      names.push_back(name);
    }
  }
  closedir(dir);
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    return std::make_pair(upper(a), a) < std::make_pair(upper(b), b);
  });
  return names;
}

}  // namespace tovrel::testing
