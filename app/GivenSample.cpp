#include "app/GivenSample.h"

#include <QByteArray>
#include <QSysInfo>
#include <QUrl>
#include <vector>

#include "platform/FolderItems.h"
#include "util/PathSplit.h"

namespace tovrel {
namespace {

// Whether `text` begins with `prefix`, ASCII letters in either case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return QByteArray::fromRawData(text.data(), static_cast<qsizetype>(prefix.size()))
             .compare(QByteArray::fromRawData(prefix.data(), static_cast<qsizetype>(prefix.size())),
                      Qt::CaseInsensitive) == 0;
}

// Whether a file: URI's host names this machine. QUrl gives the host in lower case.
bool IsThisMachine(const QString& host) {
  return host.isEmpty() || host == QLatin1String("localhost") ||
         host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

// `path`, clean and absolute, when it names an entry that exists and is not a folder, as the
// browse step's dialog takes a file; nothing otherwise. The path is read by its text, as the
// dialog reads what is typed into it.
std::optional<std::string> ExistingFile(std::string_view path, SystemCalls& calls) {
  // A path that ends in '/' names a folder, whatever its last name is.
  if (path.empty() || path.back() == '/') return std::nullopt;
  std::string absolute;
  if (path.front() == '/') {
    absolute = CleanPath(path);
  } else {
    // Without the current directory a relative path names nothing that can be found.
    const std::string current = CurrentFolder(calls);
    if (current.empty()) return std::nullopt;
    absolute = ResolvePath(current, path);
  }
  if (IsFolderPath(absolute, calls) || !PathExists(absolute, calls)) return std::nullopt;
  return absolute;
}

}  // namespace

std::optional<std::string> FileUriPath(std::string_view uri) {
  // A URI is ASCII; bytes outside it (a name typed or pasted unescaped) are escaped first,
  // so that QUrl, which would read them as UTF-8, keeps each one as the byte it is.
  // (QByteArray::toPercentEncoding would escape the '%' of the escapes already there.)
  QByteArray encoded;
  for (const char byte : uri) {
    if (byte > ' ' && byte <= '~') {
      encoded += byte;
    } else {
      encoded += '%';
      encoded += QByteArray(1, byte).toHex().toUpper();
    }
  }
  const QUrl url = QUrl::fromEncoded(encoded, QUrl::TolerantMode);
  if (!url.isValid() || url.scheme() != QLatin1String("file") || !IsThisMachine(url.host()) ||
      !url.userInfo().isEmpty() || url.port() != -1 || url.hasQuery() || url.hasFragment()) {
    return std::nullopt;
  }
  // The path as it was escaped: QUrl keeps every escape of a byte that is not UTF-8 there,
  // and QUrl::toLocalFile would turn such a byte into U+FFFD.
  const QByteArray escaped = url.path(QUrl::FullyEncoded).toLatin1();
  if (!escaped.startsWith('/')) return std::nullopt;
  std::string path;
  for (const QByteArray& escaped_name : escaped.mid(1).split('/')) {
    const QByteArray name = QByteArray::fromPercentEncoding(escaped_name);
    if (name.contains('/') || name.contains('\0')) return std::nullopt;
    path += '/';
    path.append(name.constData(), static_cast<std::size_t>(name.size()));
  }
  return path;
}

std::optional<std::string> SampleFromCommandLine(int argc, const char* const* argv,
                                                 SystemCalls& calls) {
  if (argc != 2 || argv[1] == nullptr) return std::nullopt;
  const std::string_view argument = argv[1];
  if (argument.empty() || argument.front() == '-') return std::nullopt;
  if (!StartsWithIgnoringCase(argument, "file:")) return ExistingFile(argument, calls);
  const std::optional<std::string> path = FileUriPath(argument);
  if (!path) return std::nullopt;
  return ExistingFile(*path, calls);
}

std::optional<std::string> SampleFromUriList(std::string_view uri_list, SystemCalls& calls) {
  // text/uri-list: one URI a line, lines ended by CR LF (some sources write LF alone), lines
  // that begin with '#' are comments.
  std::vector<QByteArray> uris;
  const QByteArray list =
      QByteArray::fromRawData(uri_list.data(), static_cast<qsizetype>(uri_list.size()));
  for (const QByteArray& line : list.split('\n')) {
    const QByteArray uri = line.trimmed();
    if (!uri.isEmpty() && !uri.startsWith('#')) uris.push_back(uri);
  }
  if (uris.size() != 1) return std::nullopt;
  const std::optional<std::string> path = FileUriPath(uris.front().toStdString());
  if (!path) return std::nullopt;
  return ExistingFile(*path, calls);
}

}  // namespace tovrel
