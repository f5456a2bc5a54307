#include "app/Places.h"

#include <QFile>
#include <QStandardPaths>
#include <QStyle>
#include <QWidget>

#include "app/FolderItemModel.h"
#include "platform/FolderItems.h"
#include "platform/MountedVolumes.h"
#include "platform/Process.h"
#include "util/PathSplit.h"

namespace tovrel {
namespace {

struct TUserFolder {
  QStandardPaths::StandardLocation location;
  const char* theme_icon;  // the freedesktop icon's name
  QStyle::StandardPixmap fallback;
};

constexpr TUserFolder kUserFolders[] = {
    {QStandardPaths::DesktopLocation, "user-desktop", QStyle::SP_DesktopIcon},
    {QStandardPaths::DocumentsLocation, "folder-documents", QStyle::SP_DirIcon},
    {QStandardPaths::PicturesLocation, "folder-pictures", QStyle::SP_DirIcon},
    {QStandardPaths::DownloadLocation, "folder-download", QStyle::SP_DirIcon},
};

}  // namespace

std::vector<TPlace> ListPlaces(const QWidget& owner, TCodePage cp, SystemCalls& calls) {
  std::vector<TPlace> places;
  const QStyle* style = owner.style();
  const std::string home = HomeFolder(calls);
  if (!home.empty() && IsFolderPath(home, calls)) {
    places.push_back({QStandardPaths::displayName(QStandardPaths::HomeLocation),
                      style->standardIcon(QStyle::SP_DirHomeIcon, nullptr, &owner), home});
  }
  for (const TUserFolder& user_folder : kUserFolders) {
    const QString path = QStandardPaths::writableLocation(user_folder.location);
    if (path.isEmpty()) continue;
    std::string folder = QFile::encodeName(path).toStdString();
    if (folder.back() != '/') folder += '/';
    if (folder == home || !IsFolderPath(folder, calls)) continue;
    const QIcon fallback = style->standardIcon(user_folder.fallback, nullptr, &owner);
    places.push_back({QStandardPaths::displayName(user_folder.location),
                      QIcon::fromTheme(QString::fromLatin1(user_folder.theme_icon), fallback),
                      folder});
  }
  const QIcon drive =
      QIcon::fromTheme(QStringLiteral("drive-harddisk"),
                       style->standardIcon(QStyle::SP_DriveHDIcon, nullptr, &owner));
  for (const std::string& volume : ListMountedVolumes(kVolumeRoots, calls)) {
    const std::string path = WithoutTrailingSlash(volume);
    places.push_back(
        {FolderItemModel::ShownName(path.substr(FolderOf(path).size()), cp), drive, volume});
  }
  return places;
}

}  // namespace tovrel
