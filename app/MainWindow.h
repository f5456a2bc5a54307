#pragma once

#include <QMargins>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "app/Dialogs.h"
#include "rename/FileSystem.h"
#include "rename/Texts.h"
#include "util/CodePage.h"

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QUrl;

namespace Ui {
class MainWindow;
}

namespace tovrel {

// The main window: the sample, folder and extension fields that only the browse step
// fills, the three modes with their texts, the Rename button, the status label and the
// link to the maker's web page. Its widgets are those of MainWindow.ui, each at its
// rectangle of the layout that the Windows program shares (util/MainWindowLayout.h).
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  using UrlOpener = std::function<void(const QUrl&)>;

  // The window lists and renames through `file_system`, and handles texts and names as
  // bytes of the code page `cp`.
  MainWindow(Dialogs& dialogs, FileSystem& file_system, UrlOpener open_url, TCodePage cp,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  // What the browse step does with the chosen file's full path: fills the sample, folder
  // and extension fields and makes the folder the current directory.
  void ChooseSample(const std::string& path);

  // Takes the file at `path` (the exact bytes of a clean absolute path) as if the browse step
  // had chosen it: the next browse opens with it, and files that a killed batch left in its
  // folder are offered their names back. Nothing happens while files are renamed. The
  // program's one argument and a file dropped on the window come here.
  void OpenSample(const std::string& path);

 public slots:
  void RenameClicked();
  void BrowseClicked();
  void HomepageClicked();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A file dropped anywhere on the window is taken as the sample (AnswerFileDrag).
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Runs an event's handler and shows what it throws in the error box.
  void Guarded(void (MainWindow::*handler)());
  void Guarded(const std::function<void()>& handler);
  void SetUpControls();
  // The browse step's end, and OpenSample's: the window takes `path` as its sample.
  void TakeSample(const std::string& path);
  // Answers a drag's enter, move or drop event whose data holds URIs: it is accepted when
  // they name one file, which the drop then takes as the sample. False, and the event left
  // alone, when its data holds no URI.
  bool AnswerFileDrag(QDropEvent* event);
  // Puts the window at its designed place and size, or where all of it is on the screen.
  void PlaceOnScreen();
  // Places the window again when the window manager has framed it since it was placed.
  void PlaceOnceFramed();

  // The rename request's view of the window reads its fields and writes its status label.
  friend class MainRequestWindow;

  std::unique_ptr<Ui::MainWindow> ui_;
  Dialogs& dialogs_;
  FileSystem& file_system_;
  UrlOpener open_url_;
  TCodePage cp_;
  TTexts texts_;
  std::string last_choice_;  // the exact bytes of the last chosen file's path
  // The exact bytes of the folder and extension that the browse step chose.
  std::string folder_bytes_;
  std::string extension_bytes_;
  bool busy_ = false;
  bool closed_ = false;
  // A batch or an undo renames files, and whether the user asked it to stop.
  bool running_ = false;
  bool cancel_requested_ = false;
  // The frame that the window was last placed with, and whether that was its real frame.
  QMargins placed_frame_;
  bool framed_ = false;
};

}  // namespace tovrel
