#pragma once

#include <QIcon>
#include <QString>
#include <string>
#include <vector>

#include "platform/SystemCalls.h"
#include "util/CodePage.h"

class QWidget;

namespace tovrel {

// A folder of the open dialog's list of places.
struct TPlace {
  QString label;
  QIcon icon;
  std::string folder;  // its path, bytes ending in '/'
};

// The places a file manager lists beside the folder: the home folder; the desktop,
// documents, pictures and downloads folders that the user's XDG folders name
// (~/.config/user-dirs.dirs, as xdg-user-dirs writes it in the user's language), where they
// exist and are not the home itself, which is how xdg-user-dirs turns one off; and the
// mounted volumes (ListMountedVolumes), named by their folders. Labels follow the loaded
// translation; `owner` gives the icons of its style, `cp` decodes the volumes' names.
std::vector<TPlace> ListPlaces(const QWidget& owner, TCodePage cp,
                               SystemCalls& calls = SystemCalls::Real());

}  // namespace tovrel
