#include <signal.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGlyphRun>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QtTest>
#include <clocale>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include "app/DetailsModel.h"
#include "app/DetailsView.h"
#include "app/MainRequestWindow.h"
#include "app/MainWindow.h"
#include "app/TovrelApplication.h"
#include "app/WindowPlacement.h"
#include "platform/FolderItems.h"
#include "platform/PosixFileSystem.h"
#include "platform/StopSignals.h"
#include "tests/app/OpenDialogDriver.h"
#include "tests/app/QtTestSetUp.h"
#include "tests/app/RecordingDialogs.h"
#include "tests/app/WindowControls.h"
#include "tests/support/CountedRows.h"
#include "tests/support/TempFolder.h"
#include "util/MainWindowLayout.h"

namespace tovrel {
namespace {

using testing::RecordingDialogs;
using testing::TCountedRows;
using testing::TempFolder;

RecordingDialogs* g_application_dialogs = nullptr;

// A batch that runs long enough (thousands of system calls) to pump events a few times.
constexpr int kLongBatch = 1000;

void AddNumberedFiles(TempFolder& folder, int count) {
  for (int i = 1; i <= count; ++i) {
    const std::string number = std::to_string(i);
    folder.AddFile("f" + std::string(4 - number.size(), '0') + number + ".txt");
  }
}

QString Utf8(const std::string& text) {
  return QString::fromStdString(text);
}

QString RectText(const QRect& rect) {
  return QStringLiteral("(%1, %2) %3x%4")
      .arg(rect.x())
      .arg(rect.y())
      .arg(rect.width())
      .arg(rect.height());
}

// The faces that draw `text` in `font`, as a label lays it out.
QStringList FacesDrawing(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QStringList faces;
  for (const QGlyphRun& run : layout.glyphRuns()) faces << run.rawFont().familyName();
  return faces;
}

// Qt's own button of a box that opens its details: the first of its own buttons.
QAbstractButton* DetailsButton(const QMessageBox& box) {
  for (QAbstractButton* button : box.buttons()) {
    if (box.buttonRole(button) == QMessageBox::ActionRole &&
        button->objectName() != QStringLiteral("undoButton")) {
      return button;
    }
  }
  return nullptr;
}

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MainWindow> main_window_;
  std::unique_ptr<testing::TWindowControls> ui_;
  RecordingDialogs dialogs_;
  // The real file system, which a test can make throw, as a failing allocation would.
  class ThrowingFileSystem : public PosixFileSystem {
   public:
    bool throws = false;
    bool IsDirectory(const std::string& path) override {
      if (throws) throw std::runtime_error("disk on fire");
      return PosixFileSystem::IsDirectory(path);
    }
  };
  ThrowingFileSystem file_system_;
  TCodePage cp_ = TCodePage::cpUtf8;
  const TTexts texts_;
  std::vector<QUrl> opened_;
  QString start_directory_;

  const testing::TWindowControls& ui() const { return *ui_; }

  // Browses to `sample` in `folder`, asks to add the suffix "_x" to its batch, and opens
  // the question as a real box with its details open; `inspect` then acts in the box, which
  // is answered No afterwards, whatever `inspect` found. False when the box did not open.
  bool InspectQuestionDetails(TempFolder& folder, const std::string& sample,
                              const std::function<void(QMessageBox&, QTableView&)>& inspect) {
    if (!Browse(folder.path() + sample)) return false;
    ui().suffixRadio->setChecked(true);
    ui().suffixField->setText(QStringLiteral("_x"));
    MessageBoxDialogs real_boxes;
    dialogs_.real_boxes = &real_boxes;
    bool opened = false;
    dialogs_.during_box = [&](const QString& kind) {
      if (kind != "ask") return;
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        QAbstractButton* details_button = DetailsButton(*box);
        if (details_button != nullptr) QTest::mouseClick(details_button, Qt::LeftButton);
        auto* table = box->findChild<QTableView*>(QStringLiteral("detailsTable"));
        opened = table != nullptr && table->isVisible();
        if (opened) inspect(*box, *table);
        box->button(QMessageBox::No)->click();
      });
    };
    QTest::mouseClick(ui().renameButton, Qt::LeftButton);
    dialogs_.real_boxes = nullptr;
    dialogs_.during_box = nullptr;
    return opened;
  }

  void OpenWindow(TCodePage cp) {
    cp_ = cp;
    ui_.reset();
    main_window_ = std::make_unique<MainWindow>(
        dialogs_, file_system_, [this](const QUrl& url) { opened_.push_back(url); }, cp);
    ui_ = std::make_unique<testing::TWindowControls>(*main_window_);
    main_window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_window_.get()));
  }

  // Browses to `path` through the real dialog, as a person would; true when the window
  // took exactly that file, so that no test goes on to rename in a folder it did not make.
  bool Browse(const std::string& path) {
    const auto answer = testing::ChooseWhenOpen(path);
    QTest::mouseClick(ui().browseButton, Qt::LeftButton);
    if (!answer->failure.isEmpty()) qWarning("%s", qPrintable(answer->failure));
    return answer->failure.isEmpty() && ui().sampleField->text() == Display(path, cp_);
  }

  // Lets go of a drag from another program over the middle of `target` (the window between
  // its controls when null). The window's own handling of a drag gives Qt's enter, move and
  // drop events to the widget there that takes drops, as for a drag from a file manager.
  // Returns the action the drop was answered with; IgnoreAction when it was refused.
  Qt::DropAction DropOn(QWidget* target, const QMimeData& dragged, Qt::DropActions actions,
                        Qt::KeyboardModifiers modifiers) {
    const QPoint at = target == nullptr
                          ? QPoint(2, 2)
                          : target->mapTo(main_window_.get(), target->rect().center());
    QWindow* window = main_window_->windowHandle();
    QDragEnterEvent enter(at, actions, &dragged, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, actions, &dragged, Qt::LeftButton, modifiers);
    if (enter.isAccepted()) {
      move.setDropAction(enter.dropAction());
      move.accept();
    }
    QCoreApplication::sendEvent(window, &move);
    QDropEvent drop(at, actions, &dragged, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(window, &drop);
    // The window takes a dropped file once the drop has been answered.
    QCoreApplication::processEvents();
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
  }

 private slots:
  void initTestCase() { start_directory_ = QDir::currentPath(); }

  void init() {
    dialogs_ = RecordingDialogs();
    opened_.clear();
    OpenWindow(TCodePage::cpUtf8);
  }

  void cleanup() {
    ui_.reset();
    main_window_.reset();
    QDir::setCurrent(start_directory_);
  }

  void startsWithTheDesignedStateAndFocusInTheSampleField() {
    QCOMPARE(main_window_->windowTitle(), QStringLiteral("Tovrel -- 批量改名软件"));
    QTRY_COMPARE(QApplication::focusWidget(), ui().sampleField);
    for (QLineEdit* field :
         {ui().sampleField, ui().folderField, ui().extensionField, ui().prefixField,
          ui().suffixField, ui().findField, ui().replaceField}) {
      QVERIFY(field->text().isEmpty());
    }
    for (QRadioButton* button : {ui().serialRadio, ui().suffixRadio, ui().replaceRadio}) {
      QVERIFY(!button->isChecked());
    }
    QVERIFY(!ui().statusLabel->isVisible());
    QCOMPARE(ui().sampleField->toolTip(), QStringLiteral("选择其中一个要改名的文件"));
    QCOMPARE(ui().prefixField->accessibleName(), QStringLiteral("前缀"));
    QCOMPARE(ui().findField->accessibleName(), QStringLiteral("把文件名中的"));
    QVERIFY(!main_window_->windowIcon().isNull());
    QCOMPARE(ui().modeHeading->text(),
             QString(21, '-') + QStringLiteral("请选择改名类型") + QString(17, '-'));
    QCOMPARE(ui().homepageLink->text(), QStringLiteral(" Quorvane导购网 "));
  }

  void tabRunsInTheDesignedOrderAndSkipsTheFolderFields_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("order");
    const QStringList head = {"sampleField", "renameButton", "prefixField", "browseButton"};
    const QStringList tail = {"findField", "replaceField", "homepageLink", "sampleField"};
    // With no mode selected the first mode button stands for the group.
    QTest::newRow("no mode selected")
        << 0 << head + QStringList{"serialRadio", "suffixField"} + tail;
    QTest::newRow("serial numbers") << 1 << head + QStringList{"serialRadio", "suffixField"} + tail;
    QTest::newRow("suffix") << 2 << head + QStringList{"suffixRadio", "suffixField"} + tail;
    QTest::newRow("replace") << 3 << head + QStringList{"suffixField", "replaceRadio"} + tail;
  }

  void tabRunsInTheDesignedOrderAndSkipsTheFolderFields() {
    QFETCH(int, selected);
    QFETCH(QStringList, order);
    QRadioButton* buttons[] = {nullptr, ui().serialRadio, ui().suffixRadio, ui().replaceRadio};
    if (selected != 0) buttons[selected]->setChecked(true);
    ui().sampleField->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), ui().sampleField);
    QStringList seen = {QApplication::focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, order);
  }

  void arrowKeysSelectTheModesRoundTheGroup() {
    ui().serialRadio->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), ui().serialRadio);
    QVERIFY(!ui().serialRadio->isChecked());
    const std::pair<Qt::Key, QRadioButton*> steps[] = {{Qt::Key_Down, ui().suffixRadio},
                                                       {Qt::Key_Right, ui().replaceRadio},
                                                       {Qt::Key_Down, ui().serialRadio},
                                                       {Qt::Key_Up, ui().replaceRadio},
                                                       {Qt::Key_Left, ui().suffixRadio}};
    for (const auto& [key, expected] : steps) {
      QTest::keyClick(QApplication::focusWidget(), key);
      QCOMPARE(QApplication::focusWidget(), expected);
      QVERIFY(expected->isChecked());
      QCOMPARE(expected->focusPolicy(), Qt::StrongFocus);  // the selected one is the tab stop
    }
    QVERIFY(!ui().serialRadio->isChecked() && !ui().replaceRadio->isChecked());
  }

  void enterPressesTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
  }

  void enterPressesTheFocusedButton() {
    QFETCH(int, key);
    ui().renameButton->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), ui().renameButton);
    QTest::keyClick(ui().renameButton, Qt::Key(key));
    QCOMPARE(dialogs_.calls,
             QStringList{"inform|" + QCoreApplication::applicationName() + "|请选择改名类型"});
  }

  // Qt's offscreen screen (800x800) is too small for the designed place (708, 314), and so is
  // the screen of 1024x600 of the framed run (tests/app/run-framed.sh), where a window manager
  // frames the window some time after it is shown: the frame is on the screen too, and the
  // designed height is the outer one.
  void theWindowIsWhollyOnTheScreen() {
    if (qEnvironmentVariableIsSet("TOVREL_TEST_FRAMED")) {
      QTRY_VERIFY2(FrameMargins(*main_window_).top() > 0, "no window manager framed the window");
    }
    const QRect available = main_window_->screen()->availableGeometry();
    QTRY_VERIFY2(available.contains(main_window_->frameGeometry()) &&
                     main_window_->frameGeometry().height() == kDesignedWindowRect.height,
                 qPrintable(QStringLiteral("window %1 on a screen of %2x%3")
                                .arg(RectText(main_window_->frameGeometry()))
                                .arg(available.width())
                                .arg(available.height())));
  }

  void fitOnScreenMovesAndShrinksOnlyWhatDoesNotFit_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("expected");  // the client area
    const QRect designed(708, 314, 270, 394);
    const QMargins none;
    // Openbox's frame: a title bar of 20 pixels, a border of 1 and a bottom edge of 5.
    const QMargins openbox(1, 20, 1, 5);
    QTest::newRow("fits: as designed") << QRect(0, 0, 1920, 1080) << none << designed;
    QTest::newRow("off the right and bottom: moved in")
        << QRect(0, 0, 800, 600) << none << QRect(530, 206, 270, 394);
    QTest::newRow("1024x600 with a panel: moved up")
        << QRect(0, 24, 1024, 576) << none << QRect(708, 206, 270, 394);
    QTest::newRow("too small: made smaller too")
        << QRect(0, 0, 640, 360) << none << QRect(370, 0, 270, 360);
    QTest::newRow("a second screen to the left")
        << QRect(-1280, 0, 1280, 1024) << none << QRect(-270, 314, 270, 394);
    QTest::newRow("framed, fits: the frame is part of the designed size")
        << QRect(0, 0, 1280, 800) << openbox << QRect(709, 334, 268, 369);
    QTest::newRow("framed at 1024x600: the bottom edge on the screen")
        << QRect(0, 0, 1024, 600) << openbox << QRect(709, 226, 268, 369);
  }

  void fitOnScreenMovesAndShrinksOnlyWhatDoesNotFit() {
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QRect, expected);
    QCOMPARE(FitClientOnScreen(QRect(708, 314, 270, 394), frame, available), expected);
  }

  void radioButtonsFormOneGroup() {
    QTest::mouseClick(ui().serialRadio, Qt::LeftButton, {},
                      QPoint(6, ui().serialRadio->height() / 2));
    QVERIFY(ui().serialRadio->isChecked());
    QTest::mouseClick(ui().suffixRadio, Qt::LeftButton, {},
                      QPoint(6, ui().suffixRadio->height() / 2));
    QVERIFY(ui().suffixRadio->isChecked());
    QVERIFY(!ui().serialRadio->isChecked());
  }

  void noControlsOverlapAndNoCaptionIsCut() {
    ui().statusLabel->setText(QStringLiteral("100000/100000"));
    ui().statusLabel->adjustSize();
    ui().statusLabel->show();
    QList<QWidget*> controls;
    for (QWidget* child :
         ui().content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (child->isVisible()) controls << child;
    }
    QCOMPARE(controls.size(), 22);
    const QRect content(QPoint(0, 0), ui().content->size());
    for (QWidget* control : controls) {
      QVERIFY2(content.contains(control->geometry()), qPrintable(control->objectName()));
      if (auto* label = qobject_cast<QLabel*>(control)) {
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(control->objectName()));
      } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        const int text = button->fontMetrics().horizontalAdvance(button->text());
        QVERIFY2(button->width() >= text + (qobject_cast<QRadioButton*>(button) ? 16 : 4),
                 qPrintable(control->objectName()));
      }
      for (QWidget* other : controls) {
        if (other == control) continue;
        QVERIFY2(!control->geometry().intersects(other->geometry()),
                 qPrintable(control->objectName() + " overlaps " + other->objectName()));
      }
    }
    // The window opens large enough for all of it.
    QVERIFY(!ui().scrollArea->horizontalScrollBar()->isVisible());
    QVERIFY(!ui().scrollArea->verticalScrollBar()->isVisible());
    main_window_->resize(120, 120);
    QTRY_VERIFY(ui().scrollArea->horizontalScrollBar()->isVisible());
    QTRY_VERIFY(ui().scrollArea->verticalScrollBar()->isVisible());
  }

  // Every control stands where the layout that both programs share puts it, once the window
  // has set itself up, and no control of the window is missing from that layout. A label
  // keeps its designed corner and takes its caption's size in the fonts at hand; every other
  // control has exactly its designed rectangle.
  void everyControlStandsAtItsDesignedRectangle() {
    QStringList rows;
    for (const TControlPlace& place : kMainWindowLayout) {
      const QString name = QLatin1String(place.name);
      rows << name;
      const auto* control = ui().content->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
      QVERIFY2(control != nullptr, place.name);
      const QRect designed(place.rect.left, place.rect.top, place.rect.width, place.rect.height);
      const QRect expected = qobject_cast<const QLabel*>(control) != nullptr
                                 ? QRect(designed.topLeft(), control->size())
                                 : designed;
      QVERIFY2(control->geometry() == expected,
               qPrintable(QStringLiteral("%1 is at %2, designed at %3")
                              .arg(name, RectText(control->geometry()), RectText(expected))));
    }
    for (const QWidget* child :
         ui().content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      QVERIFY2(rows.contains(child->objectName()),
               qPrintable(child->objectName() + " has no row in the layout"));
    }
  }

  void browseFillsTheFieldsAndMovesTheCurrentDirectory() {
    TempFolder folder;
    folder.AddFolder("Photos.2012");
    const std::string photos = folder.path() + "Photos.2012/";
    TempFolder::WriteFile(photos + "IMG_0001.JPG", "x");
    TempFolder::WriteFile(photos + "readme", "x");

    QVERIFY(Browse(photos + "IMG_0001.JPG"));
    QCOMPARE(ui().sampleField->text(), Utf8(photos + "IMG_0001.JPG"));
    QCOMPARE(ui().folderField->text(), Utf8(photos));
    QCOMPARE(ui().extensionField->text(), QStringLiteral(".jpg"));
    QCOMPARE(QDir::currentPath() + "/", Utf8(photos));

    // The dialog opens with the last choice in its folder; a cancel changes nothing.
    QString name_box;
    std::string shown_folder;
    const auto answer = testing::WhenOpen([&](OpenFileDialog& dialog, testing::TDialogAnswer&) {
      name_box = testing::FileNameText(dialog);
      shown_folder = dialog.Folder();
      dialog.reject();
    });
    QTest::mouseClick(ui().browseButton, Qt::LeftButton);
    QVERIFY2(answer->failure.isEmpty(), qPrintable(answer->failure));
    QCOMPARE(name_box, QStringLiteral("IMG_0001.JPG"));
    QCOMPARE(shown_folder, photos);
    QCOMPARE(ui().extensionField->text(), QStringLiteral(".jpg"));
    QCOMPARE(QDir::currentPath() + "/", Utf8(photos));

    // A name without a dot is listed and chosen too; its extension is empty.
    QVERIFY(Browse(photos + "readme"));
    QCOMPARE(ui().extensionField->text(), QString());
    QCOMPARE(ui().folderField->text(), Utf8(photos));
  }

  // A file dragged from a file manager and dropped anywhere on the window is the sample, as
  // if browsed; what names anything but one file is refused, and a text field never takes a
  // dropped URI as its text.
  void aDroppedFileIsTheSampleAsIfBrowsed_data() {
    QTest::addColumn<QByteArray>("target");    // the control's object name; empty: the window
    QTest::addColumn<QByteArray>("uri_list");  // '@' is the test's folder; empty: a text drag
    QTest::addColumn<int>("actions");          // what the drag's source lets the drop do
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QByteArray>("sample");  // the exact bytes taken; empty: none
    QTest::addColumn<int>("answer");         // the action the drop is answered with
    QTest::addColumn<QString>("prefix");     // the prefix field's text afterwards ("p" before)
    const int all = int(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    const int none = int(Qt::NoModifier);
    const int copy = int(Qt::CopyAction);
    const int refused = int(Qt::IgnoreAction);
    const QByteArray a = "file://@a.txt\r\n";
    QTest::newRow("one file, on the window between the controls")
        << QByteArray() << a << all << none << QByteArray("@a.txt") << copy << "p";
    QTest::newRow("one file, on the sample field")
        << QByteArray("sampleField") << a << all << none << QByteArray("@a.txt") << copy << "p";
    QTest::newRow("one file, on a text field, which keeps its text")
        << QByteArray("prefixField") << a << all << none << QByteArray("@a.txt") << copy << "p";
    QTest::newRow("one file, on the browse button")
        << QByteArray("browseButton") << a << all << none << QByteArray("@a.txt") << copy << "p";
    QTest::newRow("a name whose bytes are not UTF-8, after a comment line")
        << QByteArray("prefixField")
        << QByteArray("# from a file manager\r\nfile://@%CF%E0/%C4%E3.JPG\r\n") << all << none
        << QByteArray("@\xCF\xE0/\xC4\xE3.JPG") << copy << "p";
    // Answered as a move, the drop would have the file manager remove its file.
    QTest::newRow("one file dragged with Shift, which asks for a move: taken as a copy")
        << QByteArray() << a << all << int(Qt::ShiftModifier) << QByteArray("@a.txt") << copy
        << "p";
    QTest::newRow("one file that may only be moved, refused")
        << QByteArray() << a << int(Qt::MoveAction) << none << QByteArray() << refused << "p";
    QTest::newRow("two files, refused")
        << QByteArray("prefixField") << QByteArray("file://@a.txt\r\nfile://@b.txt\r\n") << all
        << none << QByteArray() << refused << "p";
    QTest::newRow("a folder, refused") << QByteArray("prefixField") << QByteArray("file://@sub\r\n")
                                       << all << none << QByteArray() << refused << "p";
    QTest::newRow("a web address, refused")
        << QByteArray("prefixField") << QByteArray("https://example.com/a.txt\r\n") << all << none
        << QByteArray() << refused << "p";
    QTest::newRow("dragged text, which goes into a text field as before")
        << QByteArray("prefixField") << QByteArray() << all << none << QByteArray()
        << int(Qt::CopyAction) << "p_x";
  }

  void aDroppedFileIsTheSampleAsIfBrowsed() {
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, uri_list);
    QFETCH(int, actions);
    QFETCH(int, modifiers);
    QFETCH(QByteArray, sample);
    QFETCH(int, answer);
    QFETCH(QString, prefix);
    TempFolder folder;
    folder.AddFolder("sub");
    folder.AddFolder("\xCF\xE0");
    folder.AddFiles({"a.txt", "b.txt", "\xCF\xE0/\xC4\xE3.JPG"});
    const QByteArray at = QByteArray::fromStdString(folder.path());
    uri_list.replace('@', at);
    sample.replace('@', at);
    // As a file manager drags files: the URIs, and the same as text for programs that take
    // text only.
    QMimeData dragged;
    if (uri_list.isEmpty()) {
      dragged.setText(QStringLiteral("_x"));
    } else {
      dragged.setData(QStringLiteral("text/uri-list"), uri_list);
      dragged.setText(QString::fromUtf8(uri_list));
    }
    ui().prefixField->setText(QStringLiteral("p"));
    ui().prefixField->setCursorPosition(1);
    QWidget* on = target.isEmpty() ? nullptr : main_window_->findChild<QWidget*>(target);
    QCOMPARE(int(DropOn(on, dragged, Qt::DropActions(actions), Qt::KeyboardModifiers(modifiers))),
             answer);
    QCOMPARE(ui().prefixField->text(), prefix);
    if (sample.isEmpty()) {
      QCOMPARE(ui().sampleField->text(), QString());
      QCOMPARE(QDir::currentPath(), start_directory_);
      return;
    }
    const std::string taken = sample.toStdString();
    const std::string taken_folder = taken.substr(0, taken.rfind('/') + 1);
    QCOMPARE(ui().sampleField->text(), Display(taken, cp_));
    QCOMPARE(ui().folderField->text(), Display(taken_folder, cp_));
    QCOMPARE(CurrentFolder(), taken_folder);
    // The browse step opens with it, as with a file it chose itself.
    std::string shown_folder;
    QString name_box;
    const auto browse = testing::WhenOpen([&](OpenFileDialog& dialog, testing::TDialogAnswer&) {
      shown_folder = dialog.Folder();
      name_box = testing::FileNameText(dialog);
      dialog.reject();
    });
    QTest::mouseClick(ui().browseButton, Qt::LeftButton);
    QVERIFY2(browse->failure.isEmpty(), qPrintable(browse->failure));
    QCOMPARE(shown_folder, taken_folder);
    QCOMPARE(name_box, OpenFileDialog::ShownName(taken.substr(taken_folder.size()), cp_));
  }

  // A dropped file, like a browsed one, has the names that a killed batch left in its folder
  // offered back.
  void aDroppedFileInAFolderAKilledBatchLeftOffersTheNamesBack() {
    TempFolder folder;
    folder.AddFiles({"a.txt", "b.txt.tovrel-999999999-0"});
    QMimeData dragged;
    dragged.setData(QStringLiteral("text/uri-list"),
                    "file://" + QByteArray::fromStdString(folder.path()) + "a.txt\r\n");
    QCOMPARE(DropOn(nullptr, dragged, Qt::CopyAction, Qt::NoModifier), Qt::CopyAction);
    QCOMPARE(dialogs_.details_of_questions, QStringList{"b.txt.tovrel-999999999-0 → b.txt"});
    QCOMPARE(folder.Files().count("b.txt"), 1u);
  }

  void theFileDialogShowsOneFilterThatListsEveryFile() {
    QStringList shown_filters;
    const auto answer = testing::WhenOpen([&](OpenFileDialog& dialog, testing::TDialogAnswer&) {
      auto* filters = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      for (int i = 0; filters != nullptr && i < filters->count(); ++i)
        shown_filters << filters->itemText(i);
      dialog.reject();
    });
    QTest::mouseClick(ui().browseButton, Qt::LeftButton);
    QVERIFY2(answer->failure.isEmpty(), qPrintable(answer->failure));
    QCOMPARE(shown_filters, QStringList{"*.*"});
    QVERIFY(testing::OpenDialogNow() == nullptr);
  }

  void browseTakesEveryNameWithItsExactBytes_data() {
    QTest::addColumn<int>("code_page");
    QTest::addColumn<QString>("shown");  // how the sample's name shows in the fields
    // GBK bytes of 你好 in a folder named 相册 in GBK, as unpacked from a Windows archive.
    QTest::newRow("GBK names under a UTF-8 locale")
        << int(TCodePage::cpUtf8) << QStringLiteral("\\xC4\\xE3\\xBA\\xC3.jpg");
    QTest::newRow("GBK names under a GBK locale")
        << int(TCodePage::cpGbk) << QStringLiteral("你好.jpg");
  }

  // A hidden file is no sample: it is no part of any batch. The window says so and its
  // fields keep what they had.
  void aHiddenSampleIsRefusedWithAMessage() {
    TempFolder folder;
    folder.AddFiles({".hidden.jpg", "a.jpg"});
    QVERIFY(Browse(folder.path() + "a.jpg"));
    const QString sample = ui().sampleField->text();
    QVERIFY(!Browse(folder.path() + ".hidden.jpg"));  // the window did not take it
    QCOMPARE(dialogs_.calls, QStringList{"inform|" + QCoreApplication::applicationName() +
                                         "|隐藏文件不会被改名，请选择一个不隐藏的文件"});
    QCOMPARE(ui().sampleField->text(), sample);
    QCOMPARE(ui().extensionField->text(), QStringLiteral(".jpg"));
  }

  void browseTakesEveryNameWithItsExactBytes() {
    QFETCH(int, code_page);
    QFETCH(QString, shown);
    const auto cp = static_cast<TCodePage>(code_page);
    OpenWindow(cp);
    TempFolder folder;
    const std::string album = "\xCF\xE0\xB2\xE1";  // 相册
    folder.AddFolder(album);
    const std::string photos = folder.path() + album + "/";
    const std::string sample = photos + "\xC4\xE3\xBA\xC3.jpg";
    TempFolder::WriteFile(sample, "x");
    TempFolder::WriteFile(photos + "b.JPG", "y");

    QVERIFY(Browse(sample));
    QVERIFY(ui().sampleField->text().endsWith("/" + shown));
    QCOMPARE(ui().folderField->text(), Display(photos, cp));
    QCOMPARE(ui().extensionField->text(), QStringLiteral(".jpg"));

    // The batch holds both and renames them by their own bytes.
    ui().suffixRadio->setChecked(true);
    ui().suffixField->setText(QStringLiteral("_x"));
    QTest::mouseClick(ui().renameButton, Qt::LeftButton);
    QCOMPARE(dialogs_.calls.size(), 2);
    QVERIFY2(dialogs_.calls.front().contains(" " + Display(photos, cp) + " "),
             qPrintable(dialogs_.calls.front()));
    std::map<std::string, std::string> expected = {{"\xC4\xE3\xBA\xC3_x.jpg", "x"},
                                                   {"b_x.JPG", "y"}};
    QVERIFY(TempFolder::FilesIn(photos) == expected);
  }

  // Under GBK a typed emoji would reach every new name as '?'s: the batch is refused with
  // the program's message, nothing renamed, and the same prefix in GBK's own characters goes.
  void aTypedTextTheCodePageCannotHoldRenamesNothing() {
    OpenWindow(TCodePage::cpGbk);
    TempFolder folder;
    folder.AddFile("a.jpg");
    QVERIFY(Browse(folder.path() + "a.jpg"));
    ui().serialRadio->setChecked(true);
    ui().prefixField->setText(QStringLiteral("照片\U0001F4F7"));
    QTest::mouseClick(ui().renameButton, Qt::LeftButton);
    QCOMPARE(dialogs_.calls,
             QStringList{"inform|" + QCoreApplication::applicationName() +
                         "|输入的文字中有当前字符集无法表示的字符，文件名里不能使用"});
    QVERIFY((TempFolder::FilesIn(folder.path()) ==
             std::map<std::string, std::string>{{"a.jpg", "a.jpg"}}));

    ui().prefixField->setText(QStringLiteral("照片"));
    QTest::mouseClick(ui().renameButton, Qt::LeftButton);
    QVERIFY((TempFolder::FilesIn(folder.path()) ==
             std::map<std::string, std::string>{{"\xD5\xD5\xC6\xAC"
                                                 "1.jpg",
                                                 "a.jpg"}}));
  }

  void cancellingTheFirstBrowseChangesNothing() {
    const QString before = QDir::currentPath();
    const auto answer = testing::CancelWhenOpen();
    QTest::mouseClick(ui().browseButton, Qt::LeftButton);
    QVERIFY2(answer->opened, qPrintable(answer->failure));
    QVERIFY(ui().sampleField->text().isEmpty());
    QVERIFY(ui().folderField->text().isEmpty());
    QCOMPARE(QDir::currentPath(), before);
  }

  void renamesABatchInEachMode_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("typed");  // prefix, suffix, find, replacement
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("details");  // what the question shows on request
    QTest::addColumn<int>("renamed");
    QTest::newRow("serial numbers")
        << 1 << QStringList{"b.txt"} << QStringList{"IMG", "", "", ""}
        << QStringList{"img1.txt", "x.jpg"} << QStringLiteral("都改名为 img****.txt 吗?")
        << QStringLiteral("b.txt → img1.txt") << 1;
    QTest::newRow("suffix") << 2 << QStringList{"c.b.txt", "a_BAK.txt"}
                            << QStringList{"", "_bak", "", ""}
                            << QStringList{"a_BAK.txt", "c.b_bak.txt", "x.jpg"}
                            << QStringLiteral("都添加后缀 _bak 吗?")
                            << QStringLiteral(
                                   "a_BAK.txt（已经含有后缀，不改名）\nc.b.txt → c.b_bak.txt")
                            << 1;
    QTest::newRow("replace") << 3 << QStringList{"OLD-old.txt", "same.txt"}
                             << QStringList{"", "", "Old", "New"}
                             << QStringList{"new-new.txt", "same.txt", "x.jpg"}
                             << QStringLiteral("把这些文件名中的 old 都替换为 new 吗?")
                             << QStringLiteral("OLD-old.txt → new-new.txt\nsame.txt（文件名不变）")
                             << 1;
  }

  void renamesABatchInEachMode() {
    QFETCH(int, mode);
    QFETCH(QStringList, names);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, expected);
    QFETCH(QString, question);
    QFETCH(QString, details);
    QFETCH(int, renamed);
    TempFolder folder;
    for (const QString& name : names) folder.AddFile(name.toStdString());
    folder.AddFile("x.jpg");
    QVERIFY(Browse(folder.path() + names.front().toStdString()));

    QRadioButton* buttons[] = {nullptr, ui().serialRadio, ui().suffixRadio, ui().replaceRadio};
    QTest::mouseClick(buttons[mode], Qt::LeftButton, {}, QPoint(6, buttons[mode]->height() / 2));
    QLineEdit* fields[] = {ui().prefixField, ui().suffixField, ui().findField, ui().replaceField};
    for (int i = 0; i < 4; ++i) fields[i]->setText(typed[i]);
    QString status_during_question;
    dialogs_.during_box = [&](const QString& kind) {
      if (kind == "ask") status_during_question = ui().statusLabel->text();
    };
    QTest::mouseClick(ui().renameButton, Qt::LeftButton);

    const QString count = QString::number(names.size());
    QCOMPARE(dialogs_.calls,
             (QStringList{"ask|确认吗？|目录 " + Utf8(folder.path()) + " 共有 *.txt 文件 " + count +
                              " 个\n" + question,
                          "inform+撤销|" + QCoreApplication::applicationName() + "|已经完成，共 " +
                              QString::number(renamed) + " 个文件被改名!"}));
    QCOMPARE(dialogs_.details_of_questions, QStringList{details});
    QCOMPARE(status_during_question, "共" + count + "个");
    QVERIFY(!ui().statusLabel->isVisible());
    QCOMPARE(ui().statusLabel->text(), count + "/" + count);
    QStringList on_disk;
    for (const auto& [name, content] : folder.Files()) on_disk << Utf8(name);
    QCOMPARE(on_disk, expected);
  }

  void aClickDuringARunIsRefused() {
    TempFolder folder;
    AddNumberedFiles(folder, kLongBatch);
    QVERIFY(Browse(folder.path() + "f0001.txt"));
    ui().suffixRadio->setChecked(true);
    ui().suffixField->setText(QStringLiteral("_1"));
    dialogs_.during_box = [&](const QString& kind) {
      if (kind != "ask") return;
      // Handled at a pump of the run, which pumps once a millisecond.
      QTimer::singleShot(0, main_window_.get(), [&] {
        QTest::mouseClick(ui().renameButton, Qt::LeftButton);
        QTest::mouseClick(ui().browseButton, Qt::LeftButton);
      });
    };
    QTest::mouseClick(ui().renameButton, Qt::LeftButton);
    QCOMPARE(dialogs_.calls.size(), 2);  // one question, one summary: no second batch
    QVERIFY(testing::OpenDialogNow() == nullptr);
    QCOMPARE(folder.Files().size(), std::size_t{kLongBatch});
    QCOMPARE(folder.Files().count("f0001_1.txt"), 1u);
  }

  // Esc stops a batch between two files: the summary says how many were renamed and that
  // the batch stopped, and offers to undo what was done; Esc during an undo stops it too.
  void escStopsABatchOrItsUndoBetweenTwoFiles_data() {
    QTest::addColumn<bool>("in_undo");
    QTest::newRow("the batch") << false;
    QTest::newRow("the undo of a whole batch") << true;
  }

  void escStopsABatchOrItsUndoBetweenTwoFiles() {
    QFETCH(bool, in_undo);
    TempFolder folder;
    AddNumberedFiles(folder, kLongBatch);
    QVERIFY(Browse(folder.path() + "f0001.txt"));
    ui().suffixRadio->setChecked(true);
    ui().suffixField->setText(QStringLiteral("_x"));
    dialogs_.answer_undo = in_undo;
    dialogs_.during_box = [&](const QString& kind) {
      if (kind != (in_undo ? "inform+撤销" : "ask")) return;
      // Handled at a pump of the run, which pumps once a millisecond; the key goes to the
      // focused button, which leaves it to the window.
      QTimer::singleShot(0, main_window_.get(),
                         [&] { QTest::keyClick(ui().renameButton, Qt::Key_Escape); });
    };
    QTest::mouseClick(ui().renameButton, Qt::LeftButton);
    int still_new = 0;
    for (const auto& [name, content] : folder.Files()) {
      if (name.find("_x") != std::string::npos) ++still_new;
    }
    QCOMPARE(folder.Files().size(), std::size_t{kLongBatch});
    if (!in_undo) {
      QCOMPARE(dialogs_.calls.size(), 2);  // the question and the summary
      const QRegularExpressionMatch summary =
          QRegularExpression(
              QStringLiteral("^inform\\+撤销\\|.*\\|已经完成，共 ([0-9]+) 个文件被改名!\n"
                             "改名已停止，其余 ([0-9]+) 个文件未改名。$"))
              .match(dialogs_.calls[1]);
      QVERIFY2(summary.hasMatch(), qPrintable(dialogs_.calls[1]));
      const int renamed = summary.captured(1).toInt();
      QVERIFY2(renamed > 0 && renamed < kLongBatch / 2, qPrintable(dialogs_.calls[1]));
      QCOMPARE(summary.captured(2).toInt(), kLongBatch - renamed);
      QCOMPARE(still_new, renamed);
      return;
    }
    QCOMPARE(dialogs_.calls.size(), 3);  // the question, the summary, the undo's report
    QVERIFY2(dialogs_.calls[1].endsWith("已经完成，共 1000 个文件被改名!"),
             qPrintable(dialogs_.calls[1]));
    const QRegularExpressionMatch undo =
        QRegularExpression(
            QStringLiteral("^inform\\|.*\\|撤销已停止：([0-9]+) 个文件恢复了原名，([0-9]+) "
                           "个文件仍是新名。$"))
            .match(dialogs_.calls[2]);
    QVERIFY2(undo.hasMatch(), qPrintable(dialogs_.calls[2]));
    const int restored = undo.captured(1).toInt();
    QVERIFY2(restored > 0 && restored < kLongBatch / 2, qPrintable(dialogs_.calls[2]));
    QCOMPARE(undo.captured(2).toInt(), kLongBatch - restored);
    QCOMPARE(still_new, kLongBatch - restored);
  }

  // Esc with no batch running does nothing, and a later batch runs to its end.
  void escBeforeABatchDoesNotStopIt() {
    TempFolder folder;
    AddNumberedFiles(folder, 20);
    QVERIFY(Browse(folder.path() + "f0001.txt"));
    ui().suffixRadio->setChecked(true);
    ui().suffixField->setText(QStringLiteral("_x"));
    QTest::keyClick(ui().renameButton, Qt::Key_Escape);
    QTest::mouseClick(ui().renameButton, Qt::LeftButton);
    QCOMPARE(dialogs_.calls.size(), 2);
    QVERIFY2(dialogs_.calls[1].endsWith("已经完成，共 20 个文件被改名!"),
             qPrintable(dialogs_.calls[1]));
  }

  void closingTheWindowDuringARunStopsTheBatchQuietly_data() {
    QTest::addColumn<int>("files");
    // A long batch handles the close at one of its pumps and stops there; a batch shorter
    // than the time between two pumps ends before it has looked, and the close must still
    // be seen before the summary, which Qt would otherwise open over a window it closes no
    // more.
    QTest::newRow("during a long batch") << kLongBatch;
    QTest::newRow("as a short batch ends") << 3;
  }

  void closingTheWindowDuringARunStopsTheBatchQuietly() {
    QFETCH(int, files);
    TempFolder folder;
    AddNumberedFiles(folder, files);
    QVERIFY(Browse(folder.path() + "f0001.txt"));
    ui().serialRadio->setChecked(true);
    dialogs_.during_box = [&](const QString& kind) {
      // As the window manager asks: a close event for the window, handled when events are.
      if (kind == "ask") QCoreApplication::postEvent(main_window_->windowHandle(), new QCloseEvent);
    };
    QTest::mouseClick(ui().renameButton, Qt::LeftButton);
    QCOMPARE(dialogs_.calls.size(), 1);  // the summary is not shown to a closed window
    QVERIFY(!main_window_->isVisible());
    const std::map<std::string, std::string> after = folder.Files();
    QCOMPARE(after.size(), static_cast<std::size_t>(files));
    std::set<std::string> contents;
    int numbered = 0;
    for (const auto& [name, content] : after) {
      if (name.front() != 'f') ++numbered;
      contents.insert(content);
    }
    QCOMPARE(contents.size(), static_cast<std::size_t>(files));  // no file lost
    // The long batch stopped after the file it was renaming, far from its end.
    if (files == kLongBatch) {
      QVERIFY2(numbered > 0 && numbered < files / 2, qPrintable(QString::number(numbered)));
    }
  }

  void aSignalWhileTheQuestionIsOpenEndsTheProgramWithNothingRenamedAndNoBox() {
    TempFolder folder;
    AddNumberedFiles(folder, kLongBatch);
    QVERIFY(Browse(folder.path() + "f0001.txt"));
    ui().suffixRadio->setChecked(true);
    ui().suffixField->setText(QStringLiteral("_x"));
    // A shutdown while the question is open: its Yes no longer counts.
    dialogs_.during_box = [](const QString& kind) {
      if (kind == "ask") raise(SIGTERM);
    };
    auto* application = static_cast<TovrelApplication*>(QCoreApplication::instance());
    int ended_with = -1;
    int ends = 0;
    application->SetEndProgram([&](int code) {
      ++ends;
      ended_with = code;
    });
    QTest::mouseClick(ui().renameButton, Qt::LeftButton);
    StopSignals::Forget();
    application->SetEndProgram([](int code) { QCoreApplication::exit(code); });
    QCOMPARE(ends, 1);
    QCOMPARE(ended_with, 128 + SIGTERM);
    // The question, and no box after it.
    QCOMPARE(dialogs_.calls.size(), 1);
    QVERIFY(dialogs_.calls.front().startsWith("ask|"));
    QCOMPARE(folder.Files().size(), std::size_t{kLongBatch});
    QCOMPARE(folder.Files().count("f0001.txt"), 1u);
  }

  void theStatusLabelShowsTheNewestTextAboutTenTimesASecond() {
    std::int64_t now_ns = 0;
    MainRequestWindow window(*main_window_, dialogs_, QStringLiteral("tovrel"),
                             [&] { return now_ns; });
    window.SetStatusVisible(true);
    struct Step {
      double at_ms;
      const char* text;
      const char* shown;
    };
    const Step steps[] = {
        {0, "1/9", "1/9"},    // the first pump shows the text
        {0.5, "2/9", "1/9"},  // no pump within a millisecond of the last
        {50, "3/9", "1/9"},   // a pump, but the label changed 50 ms ago
        {120, "4/9", "4/9"},  // a tenth of a second on: the newest text
        {121, "5/9", "4/9"},  // and then not again at once
        {300, "6/9", "6/9"},
    };
    for (const Step& step : steps) {
      now_ns = static_cast<std::int64_t>(step.at_ms * 1e6);
      window.SetStatusText(step.text);
      window.ProcessMessages();
      QCOMPARE(ui().statusLabel->text(), QString::fromLatin1(step.shown));
    }
    window.SetStatusText("9/9");
    window.SetStatusVisible(false);  // the label is hidden with the newest text
    QCOMPARE(ui().statusLabel->text(), QStringLiteral("9/9"));
  }

  void renameWithoutBrowsingReportsTheFolder() {
    ui().serialRadio->setChecked(true);
    QTest::mouseClick(ui().renameButton, Qt::LeftButton);
    QCOMPARE(dialogs_.calls,
             QStringList{"inform|" + QCoreApplication::applicationName() + "|目录不存在"});
  }

  void theLinkOpensTheMakersPage() {
    QCOMPARE(ui().homepageLink->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(ui().homepageLink->font().underline());
    QTest::mouseClick(ui().homepageLink, Qt::LeftButton);
    QCOMPARE(opened_.size(), 1u);
    QCOMPARE(opened_.front(), QUrl(QStringLiteral(TOVREL_HOMEPAGE)));
  }

  void theKeyboardReachesTheLinkAndOpensItOnce_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("repeats");  // presses that the key's auto-repeat adds
    QTest::newRow("Return") << int(Qt::Key_Return) << 0;
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << 0;
    QTest::newRow("Space") << int(Qt::Key_Space) << 0;
    QTest::newRow("Return held down") << int(Qt::Key_Return) << 3;
  }

  // Tab from the Rename button comes to the link at last, which shows a focus frame then, and
  // the key opens the maker's page once.
  void theKeyboardReachesTheLinkAndOpensItOnce() {
    QFETCH(int, key);
    QFETCH(int, repeats);
    QLabel* link = ui().homepageLink;
    const QImage unfocused = link->grab().toImage();
    ui().renameButton->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), ui().renameButton);
    for (int tabs = 0; tabs < 20 && QApplication::focusWidget() != link; ++tabs) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), link);
    QVERIFY2(link->grab().toImage() != unfocused, "the link shows no focus frame");
    QVERIFY(opened_.empty());
    QTest::keyPress(link, Qt::Key(key));
    for (int i = 0; i < repeats; ++i) {
      QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
      QApplication::sendEvent(link, &repeat);
    }
    QTest::keyRelease(link, Qt::Key(key));
    QCOMPARE(opened_.size(), 1u);
    QCOMPARE(opened_.front(), QUrl(QStringLiteral(TOVREL_HOMEPAGE)));
    QCOMPARE(QApplication::focusWidget(), link);
  }

  void assistiveTechnologySeesALinkItCanPress() {
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(ui().homepageLink);
    QVERIFY(link != nullptr);
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), QStringLiteral("Quorvane导购网"));
    QAccessibleActionInterface* actions = link->actionInterface();
    QVERIFY(actions != nullptr);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(opened_.size(), 1u);
    QCOMPARE(opened_.front(), QUrl(QStringLiteral(TOVREL_HOMEPAGE)));
  }

  void theLinkStaysReadableOnEveryPalette_data() {
    QTest::addColumn<QColor>("window");
    QTest::addColumn<bool>("blue");  // the designed blue itself reads well enough
    QTest::newRow("light grey") << QColor(0xEF, 0xEF, 0xEF) << true;
    QTest::newRow("white") << QColor(Qt::white) << true;
    QTest::newRow("dark grey") << QColor(0x35, 0x35, 0x35) << false;
    QTest::newRow("black") << QColor(Qt::black) << false;
    QTest::newRow("mid grey") << QColor(0x80, 0x80, 0x80) << false;
    QTest::newRow("dark blue") << QColor(0x00, 0x00, 0x60) << false;
  }

  void theLinkStaysReadableOnEveryPalette() {
    QFETCH(QColor, window);
    QFETCH(bool, blue);
    QPalette palette = main_window_->palette();
    palette.setColor(QPalette::Window, window);
    main_window_->setPalette(palette);
    const QPalette shown = ui().homepageLink->palette();
    const QColor text = shown.color(QPalette::WindowText);
    QCOMPARE(shown.color(QPalette::Window), window);
    // The WCAG contrast ratio, worked out here on its own.
    const auto luminance = [](const QColor& c) {
      const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
      };
      return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double a = luminance(text);
    const double b = luminance(window);
    const double contrast = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    QVERIFY2(contrast >= 4.5, qPrintable(text.name() + " on " + window.name()));
    QCOMPARE(text == QColor(0, 0, 255), blue);
    QVERIFY2(text.blue() >= text.red() && text.blue() >= text.green(), qPrintable(text.name()));
  }

  void theBrowseButtonsCaptionStaysReadableOnEveryPalette_data() {
    QTest::addColumn<QColor>("button");
    QTest::addColumn<QColor>("caption");  // the palette's own caption colour
    QTest::addColumn<QColor>("shown");
    const QColor black(Qt::black);
    QTest::newRow("light: the designed black")
        << QColor(0xEF, 0xEF, 0xEF) << QColor(0x20, 0x20, 0x20) << black;
    QTest::newRow("dark: the palette's caption colour")
        << QColor(0x5B, 0x5B, 0x5E) << QColor(Qt::white) << QColor(Qt::white);
    QTest::newRow("dark with an amber caption: the palette's caption colour")
        << QColor(0x5B, 0x5B, 0x5E) << QColor(0xFF, 0xD0, 0x80) << QColor(0xFF, 0xD0, 0x80);
    QTest::newRow("light buttons of a dark window: the designed black")
        << QColor(0xD8, 0xD8, 0xD8) << QColor(0x10, 0x10, 0x10) << black;
  }

  // Black by design, where black reads on the button; the palette's own colour where not,
  // and black again when the palette is light again.
  void theBrowseButtonsCaptionStaysReadableOnEveryPalette() {
    QFETCH(QColor, button);
    QFETCH(QColor, caption);
    QFETCH(QColor, shown);
    const QPalette light = main_window_->palette();
    QPalette palette = light;
    palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::ButtonText, caption);
    main_window_->setPalette(palette);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      QCOMPARE(ui().browseButton->palette().color(group, QPalette::Button), button);
      QCOMPARE(ui().browseButton->palette().color(group, QPalette::ButtonText), shown);
    }
    main_window_->setPalette(light);
    QCOMPARE(ui().browseButton->palette().color(QPalette::ButtonText), QColor(Qt::black));
  }

  // The folder and extension fields have the window's colour, also once a dark palette has
  // come after the light one, so that their text stays readable.
  void theFolderFieldsFollowTheWindowsColour() {
    QPalette palette = main_window_->palette();
    const QColor dark(0x35, 0x35, 0x38);
    palette.setColor(QPalette::Window, dark);
    palette.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2D));
    palette.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    main_window_->setPalette(palette);
    for (QLineEdit* field : {ui().folderField, ui().extensionField}) {
      QCOMPARE(field->palette().color(QPalette::Base), dark);
      QCOMPARE(field->palette().color(QPalette::Text), QColor(0xEE, 0xEE, 0xEE));
    }
    QCOMPARE(ui().prefixField->palette().color(QPalette::Base), QColor(0x2A, 0x2A, 0x2D));
  }

  void anErrorThatEscapesAHandlerIsShownAndTheProgramGoesOn() {
    g_application_dialogs->calls.clear();
    QTimer::singleShot(0, main_window_.get(), [] { throw std::runtime_error("disk on fire"); });
    QTRY_COMPARE(g_application_dialogs->calls,
                 QStringList{"error|" + QCoreApplication::applicationName() + "|disk on fire."});
    QVERIFY(main_window_->isVisible());
  }

  // Caught at the button's handler, not after it unwound through Qt's frames: the error box,
  // the status line hidden, and the next click works.
  void anErrorInsideTheRenameHandlerIsShownAndTheNextClickWorks() {
    TempFolder folder;
    folder.AddFiles({"a.txt"});
    QVERIFY(Browse(folder.path() + "a.txt"));
    ui().suffixRadio->setChecked(true);
    ui().suffixField->setText(QStringLiteral("_x"));
    file_system_.throws = true;
    QTest::mouseClick(ui().renameButton, Qt::LeftButton);
    file_system_.throws = false;
    QCOMPARE(dialogs_.calls,
             QStringList{"error|" + QCoreApplication::applicationName() + "|disk on fire."});
    QVERIFY(!ui().statusLabel->isVisible());
    QVERIFY(main_window_->isVisible());
    QTest::mouseClick(ui().renameButton, Qt::LeftButton);
    QCOMPARE(folder.Files().count("a_x.txt"), 1u);
  }

  void theIconHoldsTwelveImagesInTheirOrder() {
    QFile file(QStringLiteral(":/tovrel.ico"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    const auto byte = [&](int at) { return static_cast<unsigned char>(ico.at(at)); };
    QCOMPARE(byte(2) | byte(3) << 8, 1);  // an icon, not a cursor
    QCOMPARE(byte(4) | byte(5) << 8, 12);
    QStringList images;
    for (int i = 0; i < 12; ++i) {
      const int entry = 6 + 16 * i;
      images
          << QStringLiteral("%1x%2@%3").arg(byte(entry)).arg(byte(entry + 1)).arg(byte(entry + 6));
    }
    QCOMPARE(images,
             (QStringList{"48x48@4", "32x32@4", "24x24@4", "16x16@4", "48x48@8", "32x32@8",
                          "24x24@8", "16x16@8", "48x48@32", "32x32@32", "24x24@32", "16x16@32"}));
    QImageReader reader(QStringLiteral(":/tovrel.ico"));
    QCOMPARE(reader.imageCount(), 12);
  }

  void theRealBoxesHaveTheirCaptionsIconsAndButtons() {
    MessageBoxDialogs boxes;
    const auto inspect = [](QMessageBox::Icon icon, QString caption,
                            QMessageBox::StandardButtons buttons, Qt::Key key, bool* done) {
      QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        QCOMPARE(box->icon(), icon);
        QCOMPARE(box->windowTitle(), caption);
        QCOMPARE(box->standardButtons(), buttons);
        *done = true;
        QTest::keyClick(box, key);
      });
    };
    bool done = false;
    inspect(QMessageBox::NoIcon, "tovrel", QMessageBox::Ok, Qt::Key_Escape, &done);
    boxes.Inform(main_window_.get(), "tovrel", "x");
    QVERIFY(done);
    done = false;
    inspect(QMessageBox::Question, "确认吗？", QMessageBox::Yes | QMessageBox::No, Qt::Key_Return,
            &done);
    QVERIFY(boxes.Ask(main_window_.get(), "确认吗？", "x", {}));  // Enter presses Yes, the default
    QVERIFY(done);
    done = false;
    inspect(QMessageBox::Warning, "Error", QMessageBox::Ok, Qt::Key_Return, &done);
    boxes.Warn("Error", "x");
    QVERIFY(done);
    done = false;
    inspect(QMessageBox::Critical, "tovrel", QMessageBox::Ok, Qt::Key_Return, &done);
    boxes.ShowError("tovrel", "x");
    QVERIFY(done);
  }

  void theBoxesShowEveryCharacterOfTheirText_data() {
    QTest::addColumn<QString>("family");  // of the font that the platform gives the boxes
    QTest::addColumn<bool>("kept");
    QTest::newRow("AR PL UMing at 12 pixels, as under a Chinese locale")
        << QStringLiteral("AR PL UMing CN") << false;
    QTest::newRow("DejaVu Sans, as under an English locale")
        << QStringLiteral("DejaVu Sans") << true;
  }

  // A label clips what lies below its lines: each character of the question's text lies
  // within the line of the label's font, and its Chinese characters come from the face they
  // came from.
  void theBoxesShowEveryCharacterOfTheirText() {
    QFETCH(QString, family);
    QFETCH(bool, kept);
    const QFont before = QApplication::font("QMessageBox");
    const QFont platform(family, 9);
    QApplication::setFont(platform, "QMessageBox");
    const QString text =
        QStringLiteral("目录 /tmp/photos/ 共有 *.jpg 文件 2 个\n都添加后缀 _edit 吗?");
    QFont shown;
    QString label_text;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      QVERIFY(label != nullptr);
      shown = label->font();
      label_text = label->text();
      box->button(QMessageBox::No)->click();
    });
    MessageBoxDialogs().Ask(main_window_.get(), "确认吗？", text, {});
    QApplication::setFont(before, "QMessageBox");
    QCOMPARE(label_text, text);
    const QFontMetrics metrics(shown);
    for (const QChar character : text) {
      if (character.unicode() <= 0x20 || character.unicode() >= 0x7F) continue;
      const QRect ink = metrics.boundingRect(character);
      QVERIFY2(ink.top() >= -metrics.ascent() && ink.bottom() < metrics.descent(),
               qPrintable(QStringLiteral("'%1' reaches %2..%3, the line %4..%5")
                              .arg(character)
                              .arg(ink.top())
                              .arg(ink.bottom())
                              .arg(-metrics.ascent())
                              .arg(metrics.descent() - 1)));
    }
    QCOMPARE(QFontInfo(shown).family() == family, kept);
    const QString chinese = QStringLiteral("都添加后缀");
    QCOMPARE(FacesDrawing(chinese, shown), FacesDrawing(chinese, platform));
  }

  void theQuestionMakesItsDetailsWhenTheyAreFirstOpened_data() {
    QTest::addColumn<int>("opening");  // 0: not opened, 1: a mouse click, 2: the space key
    QTest::newRow("answered without them") << 0;
    QTest::newRow("opened with the mouse") << 1;
    QTest::newRow("opened with the keyboard") << 2;
  }

  void theQuestionMakesItsDetailsWhenTheyAreFirstOpened() {
    QFETCH(int, opening);
    TCountedRows rows({dcName, dcNewName, dcReason},
                      {{"a.txt", "b.txt", ""}, {"c.txt", "", "文件名不变"}});
    DetailsModel model(rows, texts_, TCodePage::cpUtf8);
    int asked_before_opening = -1;
    int views = 0;
    QString shown;
    QStringList buttons;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      asked_before_opening = rows.asked;
      for (QAbstractButton* button : box->buttons()) buttons << button->text();
      QAbstractButton* details_button = DetailsButton(*box);
      QVERIFY(details_button != nullptr);
      if (opening != 0) {
        // Opened, closed and opened again: the view is made once.
        for (int i = 0; i < 3; ++i) {
          if (opening == 1) {
            QTest::mouseClick(details_button, Qt::LeftButton);
          } else {
            details_button->setFocus();
            QTest::keyClick(details_button, Qt::Key_Space);
          }
        }
        auto* table = box->findChild<QTableView*>(QStringLiteral("detailsTable"));
        QVERIFY(table != nullptr && table->isVisible());
        views = static_cast<int>(box->findChildren<DetailsView*>().size());
        shown = RecordingDialogs::Lines(qobject_cast<DetailsModel*>(table->model()));
      }
      box->button(QMessageBox::Yes)->setFocus();
      QTest::keyClick(box, Qt::Key_Return);  // Yes stays the default
    });
    QVERIFY(MessageBoxDialogs().Ask(main_window_.get(), "确认吗？", "x", &model));
    QCOMPARE(asked_before_opening, 0);
    QCOMPARE(rows.asked > 0, opening != 0);
    if (opening != 0) {
      QCOMPARE(views, 1);
      QCOMPARE(shown, QStringLiteral("a.txt → b.txt\nc.txt（文件名不变）"));
    }
    // Qt's own button that opens the details, besides Yes and No.
    QCOMPARE(buttons.size(), 3);
  }

  void browsingOffersTheNamesBackThatAKilledBatchLeft_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes gives the name back") << true;
    QTest::newRow("No keeps the temporary name") << false;
  }

  void browsingOffersTheNamesBackThatAKilledBatchLeft() {
    QFETCH(bool, yes);
    TempFolder folder;
    // Process id 1 never runs a batch; 999999999 is no process at all.
    folder.AddFiles({"a.txt", "b.txt.tovrel-999999999-0", "c.txt.tovrel-1-0"});
    dialogs_.answer_yes = yes;
    QVERIFY(Browse(folder.path() + "a.txt"));
    const QString question =
        "ask|确认吗？|目录 " + Utf8(folder.path()) +
        " 中有 1 个文件还在改名时的临时名下（上次改名被中断）。要把它们改回原名吗?";
    QStringList expected{question};
    if (yes)
      expected << "inform|" + QCoreApplication::applicationName() +
                      "|已经恢复，共 1 个文件改回了原名!";
    QCOMPARE(dialogs_.calls, expected);
    QCOMPARE(dialogs_.details_of_questions, QStringList{"b.txt.tovrel-999999999-0 → b.txt"});
    QStringList on_disk;
    for (const auto& [name, content] : folder.Files()) on_disk << Utf8(name);
    QCOMPARE(on_disk, yes ? QStringList({"a.txt", "b.txt", "c.txt.tovrel-1-0"})
                          : QStringList({"a.txt", "b.txt.tovrel-999999999-0", "c.txt.tovrel-1-0"}));
  }

  // The question's details show every file of a batch of 1,200, each file's new name and
  // why a file keeps its name, 20 rows at once in a box that can be made larger; the keyboard
  // reaches the table and scrolls it to the last file, whose new name a folder has.
  void theQuestionsDetailsShowEveryFileUpToTheLastOnesConflict() {
    TempFolder folder;
    AddNumberedFiles(folder, 1200);
    folder.AddFolder("f1200_x.txt");
    const bool opened =
        InspectQuestionDetails(folder, "f0001.txt", [&](QMessageBox& box, QTableView& table) {
          const QAbstractItemModel& model = *table.model();
          QCOMPARE(model.rowCount(), 1200);
          const auto shown_rows = [&] { return table.viewport()->height() / table.rowHeight(0); };
          QTRY_VERIFY2(shown_rows() >= DetailsView::kShownRows,
                       qPrintable(QString::number(shown_rows())));
          QVERIFY(box.screen()->availableGeometry().contains(box.frameGeometry()));
          // Tab goes from the button that opened the table to its filter, then to the table;
          // Shift+Tab back.
          QStringList tabbed;
          for (const Qt::KeyboardModifiers modifiers :
               {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier, Qt::NoModifier}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            tabbed << QApplication::focusWidget()->objectName();
          }
          QCOMPARE(tabbed,
                   (QStringList{"keptOnlyBox", "detailsTable", "keptOnlyBox", "detailsTable"}));
          QCOMPARE(QApplication::focusWidget(), &table);
          QTest::keyClick(&table, Qt::Key_End);
          QCOMPARE(table.currentIndex().row(), 1199);
          QVERIFY(table.viewport()->rect().contains(table.visualRect(table.currentIndex())));
          QCOMPARE(model.index(1199, 0).data().toString(), QStringLiteral("f1200.txt"));
          QCOMPARE(model.index(1199, 1).data().toString(), QStringLiteral("f1200_x.txt"));
          QCOMPARE(model.index(1199, 2).data().toString(),
                   QStringLiteral("新文件名已被占用，不改名"));
          QCOMPARE(model.index(1198, 2).data().toString(), QString());
          QTest::keyClick(&table, Qt::Key_PageUp);
          const int page_up = table.currentIndex().row();
          QVERIFY2(
              page_up < 1199 - DetailsView::kShownRows / 2 && page_up > 1199 - 2 * shown_rows(),
              qPrintable(QString::number(page_up)));
          QVERIFY(table.rowAt(0) <= page_up);
          QTest::keyClick(&table, Qt::Key_Home);
          QCOMPARE(table.currentIndex().row(), 0);
          QCOMPARE(table.verticalScrollBar()->value(), 0);
          QTest::keyClick(&table, Qt::Key_Down);
          QCOMPARE(table.currentIndex().row(), 1);
          QTest::keyClick(&table, Qt::Key_PageDown);
          QVERIFY(table.currentIndex().row() > DetailsView::kShownRows / 2);
          // The box can be made larger, and the table with it.
          QVERIFY(box.minimumSize() != box.maximumSize());
          const int rows_before = shown_rows();
          box.resize(box.width() + 100, box.height() + 100);
          QTRY_VERIFY(shown_rows() > rows_before);
        });
    QVERIFY(opened);
    QCOMPARE(folder.Files().count("f0001.txt"), 1u);  // No was answered
  }

  void theQuestionsDetailsSortByAColumnAndShowTheKeptFilesAlone_data() {
    QTest::addColumn<QList<int>>("clicks");  // on the columns' titles, in order
    QTest::addColumn<bool>("kept_only");
    QTest::addColumn<QStringList>("expected");  // the names, from the top
    const QList<int> none;
    QTest::newRow("the batch order")
        << none << false << QStringList{"a.txt", "b.txt", "c_x.txt", "d.txt"};
    QTest::newRow("the new names, a file without one first")
        << QList<int>{1} << false << QStringList{"c_x.txt", "a.txt", "b.txt", "d.txt"};
    QTest::newRow("the new names backwards")
        << QList<int>{1, 1} << false << QStringList{"d.txt", "b.txt", "a.txt", "c_x.txt"};
    QTest::newRow("the reasons backwards, renamed files in the batch order")
        << QList<int>{2, 2} << false << QStringList{"d.txt", "c_x.txt", "a.txt", "b.txt"};
    QTest::newRow("a third click: the batch order again")
        << QList<int>{1, 1, 1} << false << QStringList{"a.txt", "b.txt", "c_x.txt", "d.txt"};
    QTest::newRow("the kept files alone") << none << true << QStringList{"c_x.txt", "d.txt"};
    QTest::newRow("the kept files alone, the reasons backwards")
        << QList<int>{2, 2} << true << QStringList{"d.txt", "c_x.txt"};
  }

  void theQuestionsDetailsSortByAColumnAndShowTheKeptFilesAlone() {
    QFETCH(QList<int>, clicks);
    QFETCH(bool, kept_only);
    QFETCH(QStringList, expected);
    TempFolder folder;
    folder.AddFiles({"b.txt", "d.txt", "a.txt", "c_x.txt"});
    folder.AddFolder("d_x.txt");
    QStringList shown;
    const bool opened =
        InspectQuestionDetails(folder, "a.txt", [&](QMessageBox& box, QTableView& table) {
          if (kept_only) {
            auto* filter = box.findChild<QCheckBox*>(QStringLiteral("keptOnlyBox"));
            QVERIFY(filter != nullptr && filter->isVisible());
            QTest::mouseClick(filter, Qt::LeftButton, {}, QPoint(6, filter->height() / 2));
          }
          QHeaderView* header = table.horizontalHeader();
          for (const int section : clicks) {
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                       header->height() / 2));
          }
          for (int row = 0; row < table.model()->rowCount(); ++row)
            shown << table.model()->index(row, 0).data().toString();
        });
    QVERIFY(opened);
    QCOMPARE(shown, expected);
  }

  // A screen reader finds the table by its name, and each cell with its column's title.
  void theQuestionsDetailsAreReadByAssistiveTechnology() {
    TempFolder folder;
    folder.AddFiles({"a.txt", "b.txt"});
    folder.AddFolder("b_x.txt");
    const bool opened =
        InspectQuestionDetails(folder, "a.txt", [&](QMessageBox&, QTableView& table) {
          QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&table);
          QVERIFY(view != nullptr && view->tableInterface() != nullptr);
          QCOMPARE(view->role(), QAccessible::Table);
          QCOMPARE(view->text(QAccessible::Name), QStringLiteral("各文件的新文件名"));
          QCOMPARE(view->tableInterface()->rowCount(), 2);
          QCOMPARE(view->tableInterface()->columnCount(), 3);
          QStringList cells;
          // The titles are children of the table, before its cells, as a screen reader walks
          // it. (A cell's columnHeaderCells() hands out titles that Qt 6.4 never frees.)
          QStringList titles;
          for (int i = 0; i < view->childCount(); ++i) {
            QAccessibleInterface* child = view->child(i);
            if (child != nullptr && child->role() == QAccessible::ColumnHeader)
              titles << child->text(QAccessible::Name);
          }
          QCOMPARE(titles.size(), 3);
          for (int column = 0; column < 3; ++column) {
            QAccessibleInterface* cell = view->tableInterface()->cellAt(1, column);
            QVERIFY(cell != nullptr);
            cells << titles[column] + ": " + cell->text(QAccessible::Name);
          }
          QCOMPARE(cells, (QStringList{QStringLiteral("文件名: b.txt"),
                                       QStringLiteral("新文件名: b_x.txt"),
                                       QStringLiteral("原因: 新文件名已被占用，不改名")}));
        });
    QVERIFY(opened);
  }

  void theSummaryListsTheFilesThatKeptTheirNamesAndWhy() {
    TempFolder folder;
    folder.AddFiles({"a.txt", "a_x.txt", "b.txt"});
    QVERIFY(Browse(folder.path() + "b.txt"));
    QTest::mouseClick(ui().suffixRadio, Qt::LeftButton, {},
                      QPoint(6, ui().suffixRadio->height() / 2));
    ui().suffixField->setText("_x");
    // Another program takes b.txt's new name while the question is open.
    dialogs_.during_box = [&](const QString& kind) {
      if (kind == "ask") TempFolder::WriteFile(folder.path() + "b_x.txt", "another program's");
    };
    QTest::mouseClick(ui().renameButton, Qt::LeftButton);
    QCOMPARE(dialogs_.calls.size(), 2);
    QCOMPARE(dialogs_.calls[1],
             "inform|" + QCoreApplication::applicationName() + "|已经完成，共 0 个文件被改名!");
    QCOMPARE(dialogs_.details_of_reports,
             QStringList{QStringLiteral(
                 "a.txt（新文件名已被占用，未改名）\nb.txt（新文件名已被占用，未改名）")});
  }

  void theSummaryMakesItsDetailsWhenTheyAreFirstOpened_data() {
    QTest::addColumn<bool>("with_undo");
    QTest::newRow("a batch's summary, with its undo button") << true;
    QTest::newRow("a report without one, as an undo's") << false;
  }

  // A report's details, like the question's, are made when they are first opened, and OK
  // stays the button that Enter presses.
  void theSummaryMakesItsDetailsWhenTheyAreFirstOpened() {
    QFETCH(bool, with_undo);
    TCountedRows rows({dcName, dcReason}, {{"a.txt", "", "没有权限，未改名"}});
    DetailsModel model(rows, texts_, TCodePage::cpUtf8);
    QString shown;
    QStringList headers;
    bool filter_offered = true;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      QCOMPARE(rows.asked, 0);
      QAbstractButton* details_button = DetailsButton(*box);
      QVERIFY(details_button != nullptr);
      QTest::mouseClick(details_button, Qt::LeftButton);
      auto* table = box->findChild<QTableView*>(QStringLiteral("detailsTable"));
      QVERIFY(table != nullptr && table->isVisible());
      shown = RecordingDialogs::Lines(qobject_cast<DetailsModel*>(table->model()));
      for (int section = 0; section < table->model()->columnCount(); ++section)
        headers << table->model()->headerData(section, Qt::Horizontal).toString();
      filter_offered = box->findChild<QCheckBox*>(QStringLiteral("keptOnlyBox")) != nullptr;
      box->button(QMessageBox::Ok)->setFocus();
      QTest::keyClick(box, Qt::Key_Return);
    });
    if (with_undo) {
      QVERIFY(!MessageBoxDialogs().InformWithUndo(main_window_.get(), "tovrel",
                                                  "已经完成，共 1 个文件被改名!",
                                                  QStringLiteral("撤销"), &model));
    } else {
      MessageBoxDialogs().InformWithDetails(
          main_window_.get(), "tovrel", "已经撤销，0 个文件恢复了原名，1 个文件没能恢复", model);
    }
    QCOMPARE(shown, QStringLiteral("a.txt（没有权限，未改名）"));
    // A name and why it kept it: every file of a report kept its name.
    QCOMPARE(headers, (QStringList{QStringLiteral("文件名"), QStringLiteral("原因")}));
    QVERIFY(!filter_offered);
  }

  void theSummaryOffersAnUndoThatEnterAndEscDoNotPress_data() {
    QTest::addColumn<int>("key");  // 0: a click on the undo button
    QTest::addColumn<bool>("undone");
    QTest::newRow("Enter presses OK") << int(Qt::Key_Return) << false;
    QTest::newRow("Esc presses OK") << int(Qt::Key_Escape) << false;
    QTest::newRow("the undo button") << 0 << true;
  }

  void theSummaryOffersAnUndoThatEnterAndEscDoNotPress() {
    QFETCH(int, key);
    QFETCH(bool, undone);
    QStringList buttons;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      for (QAbstractButton* button : box->buttons()) buttons << button->text();
      if (key != 0) {
        QTest::keyClick(box, Qt::Key(key));
      } else {
        box->findChild<QPushButton*>(QStringLiteral("undoButton"))->click();
      }
    });
    QCOMPARE(MessageBoxDialogs().InformWithUndo(main_window_.get(), "tovrel",
                                                "已经完成，共 2 个文件被改名!",
                                                QStringLiteral("撤销"), nullptr),
             undone);
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("撤销")}));
  }

  void theInformationMessageStandsInTheMiddleOfTheScreen() {
    main_window_->move(0, 0);
    QTRY_COMPARE(main_window_->frameGeometry().topLeft(), QPoint(0, 0));
    QPoint box_centre;
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      QVERIFY(box != nullptr);
      box_centre = box->frameGeometry().center();
      QTest::keyClick(box, Qt::Key_Return);
    });
    MessageBoxDialogs().Inform(main_window_.get(), "tovrel", "已经完成，共 12 个文件被改名!");
    const QPoint screen_centre = main_window_->screen()->availableGeometry().center();
    QVERIFY2((box_centre - screen_centre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("box at %1,%2, screen centre %3,%4")
                            .arg(box_centre.x())
                            .arg(box_centre.y())
                            .arg(screen_centre.x())
                            .arg(screen_centre.y())));
    QVERIFY((box_centre - main_window_->frameGeometry().center()).manhattanLength() > 50);
  }

  void qtsOwnTextsFollowTheSystemsLanguage() {
    auto* application = static_cast<TovrelApplication*>(QCoreApplication::instance());
    QVERIFY2(application->TranslatePlatformTexts(QLocale(QLocale::Chinese, QLocale::China)),
             "Qt's Chinese translation (qt6-translations-l10n) is missing");
    QStringList buttons;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      for (QAbstractButton* button : box->buttons()) buttons << button->text();
      box->button(QMessageBox::No)->click();
    });
    MessageBoxDialogs().Ask(main_window_.get(), "确认吗？", "x", {});
    // Back to Qt's English (there is no translation for the C locale) for the other tests.
    QVERIFY(!application->TranslatePlatformTexts(QLocale::c()));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("否(&N)"), QStringLiteral("是(&Y)")}));
  }
};

}  // namespace
}  // namespace tovrel

int main(int argc, char** argv) {
  tovrel::testing::PrepareQtTest();
  tovrel::testing::RecordingDialogs application_dialogs;
  tovrel::g_application_dialogs = &application_dialogs;
  tovrel::TovrelApplication application(argc, argv, application_dialogs);
  tovrel::MainWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "MainWindowTest.moc"
