#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SystemCalls.h"
#include "rename/Texts.h"
#include "util/CodePage.h"
#include "util/FolderHistory.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QListWidget;
class QModelIndex;
class QPushButton;
class QToolButton;
class QTreeView;

namespace tovrel {

class FileNameEdit;
class FolderItemModel;
struct TNameCandidate;

// The browse step's open-file dialog. Qt's own file dialog drops every name that is not
// valid UTF-8; this one lists a folder through the system-call gate and keeps each name's
// bytes, shows the name decoded in the code page it was given (bytes that do not decode
// as \xHH, a backslash as \\), and hands back the exact bytes of the chosen file's path.
// It looks and behaves like Qt's non-native dialog, with Qt's own translated texts, but
// writes nothing to disk and watches no folder: it reads a folder once, when it shows it.
// Beside the folder it lists the places of the user (ListPlaces); Back and Forward (Alt+Left,
// Alt+Right) go through the folders shown; Tab in the file-name box completes names
// (FileNameEdit), and ~ there is the home folder. It opens where Qt puts it, moved and made
// smaller where it would not be wholly on the screen.
class OpenFileDialog : public QDialog {
  Q_OBJECT

 public:
  // `calls` is the gate through which the dialog reads folders. `folder_unreadable` is the
  // message for a folder that cannot be read, in UTF-8, its %s the folder as the dialog
  // shows it.
  explicit OpenFileDialog(TCodePage cp, QWidget* parent = nullptr,
                          SystemCalls& calls = SystemCalls::Real(),
                          std::string folder_unreadable = TTexts()[TTextId::kFolderUnreadable]);
  ~OpenFileDialog() override;

  // How the dialog shows the name or path `bytes` of the code page `cp`: decoded, each byte
  // that does not decode as \xHH and each backslash as \\, so that no two names look alike.
  static QString ShownName(std::string_view bytes, TCodePage cp);

  // Opens the dialog in the folder of `path` (relative paths are taken from the current
  // directory) with the bare name in the file-name box and selected in the list. When the
  // folder is gone, the dialog opens in its nearest existing ancestor with an empty box.
  // Without it, the dialog opens in the current directory with an empty box.
  void SelectPath(const std::string& path);

  // After exec() returned Accepted: the exact bytes of the chosen file's full path, the
  // shown folder's bytes followed by the name's bytes as they were listed (for a path
  // typed into another folder, its bytes with '.' and '..' resolved). Else empty.
  const std::string& ChosenPath() const { return chosen_; }

  // The folder shown, as bytes ending in '/'; empty before the dialog first shows one.
  const std::string& Folder() const { return folder_; }
  // Lists `folder` (a path of bytes; '.' and '..' parts are resolved by their text) and
  // clears the file-name box; Back returns from it to the folder shown before. A folder that
  // cannot be read is told of in a message box (once the dialog shows, when it does not
  // yet); when none of it could be read and another folder is shown, that one stays, with
  // the box as it was.
  void ShowFolder(const std::string& folder);

  TCodePage code_page() const { return cp_; }

  // Open, Enter in the file-name box: resolves what the box holds. A name that the list or
  // a completion put there is that entry; a typed one is read as the exact bytes of what
  // was typed first, then as the dialog's spelling of names (\xHH, \\), a leading ~ as the
  // home folder in both. A folder is entered, a name
  // that does not exist is refused with Qt's message, an existing file is chosen, and a
  // name in a folder that may not be searched is refused as that folder's.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void RetranslateUi();
  // Shows `folder` as ShowFolder does, without recording it for Back; false when it stayed
  // unshown.
  bool Show(const std::string& folder);
  void GoUp();
  // Goes one folder back (`step` -1) or forward (+1) through those shown.
  void GoThroughHistory(int step);
  void UpdateHistoryButtons();
  void FillPlaces();
  void MarkPlace();
  void OpenPlace(const QModelIndex& index);
  // The two ways that typed text may name bytes: as typed, then as the dialog's spelling.
  std::vector<std::string> Readings(const QString& text) const;
  std::optional<std::vector<TNameCandidate>> CompletionsIn(const QString& folder_text) const;
  void Activate(const QModelIndex& index);
  void OpenTyped(const QString& text);
  void PlaceOnScreen();
  // Opens the entry at `path`: enters a folder, refuses what does not exist, chooses a
  // file. `as_folder` is set when the path was typed with a trailing '/'.
  void OpenPath(const std::string& path, bool as_folder);
  void Refuse(const char* message, const std::string& subject);
  void TellUnreadable(const std::string& folder);
  void TellPending();
  void Warn(const QString& text, const char* object_name);
  std::string AbsolutePath(const std::string& typed) const;
  void FillLookIn();
  void PutSelectionInTheBox();
  void UpdateOpenButton();
  // Makes the entry whose bytes are `name` the current and selected row, when it is shown.
  void SelectEntry(const std::string& name);

  TCodePage cp_;
  SystemCalls& calls_;
  std::string folder_unreadable_;
  std::string folder_;
  std::string chosen_;
  // The path of the entry whose name the list or a completion put in the file-name box,
  // until the user edits the box.
  std::optional<std::string> box_path_;
  TFolderHistory history_;
  // A message for a folder read before the dialog showed, told once it shows.
  QString pending_message_;
  bool showing_ = false;
  bool placed_ = false;
  QString default_title_;
  FolderItemModel* model_;
  QLabel* look_in_label_;
  QComboBox* look_in_;
  QToolButton* back_;
  QToolButton* forward_;
  QToolButton* to_parent_;
  QListWidget* places_;
  QTreeView* list_;
  QLabel* file_name_label_;
  FileNameEdit* file_name_;
  QDialogButtonBox* buttons_;
  QPushButton* open_;
  QPushButton* cancel_;
  QLabel* file_type_label_;
  QComboBox* file_type_;
  QCheckBox* show_hidden_;
};

}  // namespace tovrel
