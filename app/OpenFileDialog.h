#pragma once

#include <QDialog>
#include <string>

#include "util/CodePage.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QToolButton;
class QTreeView;

namespace tovrel {

class FolderItemModel;

// The browse step's open-file dialog. Qt's own file dialog drops every name that is not
// valid UTF-8; this one lists a folder through the system-call gate and keeps each name's
// bytes, shows the name decoded in the code page it was given (bytes that do not decode
// as \xHH), and hands back the exact bytes of the chosen file's path. It looks and
// behaves like Qt's non-native dialog, with Qt's own translated texts, but writes nothing
// to disk and watches no folder: it reads a folder once, when it shows it.
class OpenFileDialog : public QDialog {
  Q_OBJECT

 public:
  explicit OpenFileDialog(TCodePage cp, QWidget* parent = nullptr);
  ~OpenFileDialog() override;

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
  // clears the file-name box. A folder that cannot be read shows an empty list.
  void ShowFolder(const std::string& folder);

  TCodePage code_page() const { return cp_; }

  // Open, Enter in the file-name box: resolves what the box holds. A folder is entered, a
  // name that does not exist is refused with Qt's message, an existing file is chosen.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void RetranslateUi();
  void GoUp();
  void Activate(const QModelIndex& index);
  // Opens the entry at `path`: enters a folder, refuses what does not exist, chooses a
  // file. `as_folder` is set when the path was typed with a trailing '/'.
  void OpenPath(const std::string& path, bool as_folder);
  void Refuse(const char* message, const std::string& subject);
  void FillLookIn();
  void PutSelectionInTheBox();
  void UpdateOpenButton();
  void SelectRow(int row);

  TCodePage cp_;
  std::string folder_;
  std::string chosen_;
  QString default_title_;
  FolderItemModel* model_;
  QLabel* look_in_label_;
  QComboBox* look_in_;
  QToolButton* to_parent_;
  QTreeView* list_;
  QLabel* file_name_label_;
  QLineEdit* file_name_;
  QDialogButtonBox* buttons_;
  QPushButton* open_;
  QPushButton* cancel_;
  QLabel* file_type_label_;
  QComboBox* file_type_;
  QCheckBox* show_hidden_;
};

}  // namespace tovrel
