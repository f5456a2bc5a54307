#pragma once

#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "app/Dialogs.h"
#include "platform/Locale.h"
#include "platform/PosixFileSystem.h"
#include "rename/Texts.h"
#include "util/CodePage.h"

class QUrl;

namespace Ui {
class TForm1;
}

namespace tovrel {

class OpenFileDialog;

// The main window: the sample, folder and extension fields that only the browse step
// fills, the three modes with their texts, the Rename button, the status label and the
// link to the maker's web page. Its layout is TForm1.ui.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  using UrlOpener = std::function<void(const QUrl&)>;

  // `cp` is the code page of the texts and names it handles: the locale's, or another.
  TForm1(Dialogs& dialogs, UrlOpener open_url, TCodePage cp = ActiveCodePage(),
         QWidget* parent = nullptr);
  ~TForm1() override;

  const Ui::TForm1& controls() const { return *ui_; }
  // The browse step's file dialog while it is open, else null.
  OpenFileDialog* OpenDialog1() const { return OpenDialog1_; }
  TCodePage code_page() const { return cp_; }
  // The exact bytes of the folder and extension that the browse step chose.
  const std::string& folder_bytes() const { return folder_bytes_; }
  const std::string& extension_bytes() const { return extension_bytes_; }
  // True once the user has closed the window; a running request then finishes quietly.
  bool closed() const { return closed_; }
  bool busy() const { return busy_; }

  // What the browse step does with the chosen file's full path: fills the sample, folder
  // and extension fields and makes the folder the current directory.
  void ChooseSample(const std::string& path);

 public slots:
  void Button1Click();
  void Button2Click();
  void Label9Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetUpControls();
  // Puts the window at its designed place and size, or where all of it is on the screen.
  void PlaceOnScreen();

  std::unique_ptr<Ui::TForm1> ui_;
  OpenFileDialog* OpenDialog1_;
  Dialogs& dialogs_;
  UrlOpener open_url_;
  TCodePage cp_;
  TTexts texts_;
  PosixFileSystem file_system_;
  std::string last_choice_;  // the exact bytes of the last chosen file's path
  std::string folder_bytes_;
  std::string extension_bytes_;
  bool busy_ = false;
  bool closed_ = false;
  bool framed_ = false;
};

}  // namespace tovrel
