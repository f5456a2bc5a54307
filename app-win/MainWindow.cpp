#include "app-win/MainWindow.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <utility>

#include "app-win/Dialogs.h"
#include "app-win/DpiScaling.h"
#include "app-win/MainRequestWindow.h"
#include "app-win/WindowPlacement.h"
#include "platform-win/Locale.h"
#include "platform-win/Process.h"
#include "rename/RenameRequest.h"
#include "util/BusyScope.h"
#include "util/MainWindowLayout.h"
#include "util/PathSplit.h"
#include "util/ShellText.h"
#include "util/TextCase.h"

namespace tovrel {
namespace {

// The designed outer rectangle as Windows keeps one, its right and bottom edges just outside.
constexpr RECT kDesignedRect = {kDesignedWindowRect.left, kDesignedWindowRect.top,
                                kDesignedWindowRect.left + kDesignedWindowRect.width,
                                kDesignedWindowRect.top + kDesignedWindowRect.height};

constexpr char kWindowCaptionUtf8[] = "Tovrel -- 批量改名软件";
constexpr char kHintUtf8[] = "选择其中一个要改名的文件";

enum class TKind { kLabel, kEdit, kReadOnlyEdit, kDisplayField, kPushButton, kRadioButton };
enum class TFontKind { kWindow, kHeading, kLink };

struct TControlSpec {
  TControl control;  // the control that the row describes, and so the id it is created with
  TKind kind;
  const char* caption_utf8;
  TFontKind font;
};

// What each control is in Windows, one row per control in the order of TControl, each naming
// its control; where it goes is its row of kMainWindowLayout. The folder and extension
// fields (folderField, extensionField) are display fields: read-only, in the window's
// colour, and passed by Tab.
constexpr TControlSpec kControlSpecs[] = {
    {kSampleLabel, TKind::kLabel, "例子", TFontKind::kWindow},
    {kSampleField, TKind::kReadOnlyEdit, "", TFontKind::kWindow},
    {kBrowseButton, TKind::kPushButton, "浏览", TFontKind::kWindow},
    {kFolderLabel, TKind::kLabel, "目录", TFontKind::kWindow},
    {kFolderField, TKind::kDisplayField, "", TFontKind::kWindow},
    {kExtensionLabel, TKind::kLabel, "扩展名", TFontKind::kWindow},
    {kExtensionField, TKind::kDisplayField, "", TFontKind::kWindow},
    {kModeHeading, TKind::kLabel, "---------------------请选择改名类型-----------------",
     TFontKind::kHeading},
    {kSerialRadio, TKind::kRadioButton, "修改成流水号", TFontKind::kWindow},
    {kPrefixLabel, TKind::kLabel, "前缀", TFontKind::kWindow},
    {kPrefixField, TKind::kEdit, "", TFontKind::kWindow},
    {kSuffixRadio, TKind::kRadioButton, "添加后缀", TFontKind::kWindow},
    {kSuffixLabel, TKind::kLabel, "后缀", TFontKind::kWindow},
    {kSuffixField, TKind::kEdit, "", TFontKind::kWindow},
    {kReplaceRadio, TKind::kRadioButton, "替换文件中的部分内容", TFontKind::kWindow},
    {kFindLabel, TKind::kLabel, "把文件名中的", TFontKind::kWindow},
    {kFindField, TKind::kEdit, "", TFontKind::kWindow},
    {kReplaceLabel, TKind::kLabel, "统一替换为", TFontKind::kWindow},
    {kReplaceField, TKind::kEdit, "", TFontKind::kWindow},
    {kStatusLabel, TKind::kLabel, "statusLabel", TFontKind::kWindow},
    {kRenameButton, TKind::kPushButton, "批量改名", TFontKind::kWindow},
    {kHomepageLink, TKind::kLabel, " Quorvane导购网 ", TFontKind::kLink},
};

// Every control has its row, once, at the place of its control, so that a row can neither
// be missing nor lend its caption or style to the control of another id.
static_assert(EveryControlInItsPlace(kControlSpecs),
              "kControlSpecs must hold a row for every TControl, in the order of TControl");

// The controls in the window's z-order, which is the dialog manager's Tab order and the
// order in which a screen reader meets them: the tab stops in the order of the Linux
// program's window, the link last, and each field's label just before its field, where a
// screen reader looks for the field's name.
constexpr std::array<TControl, kControlCount> kZOrder = {
    kSampleLabel,  kSampleField,  kFolderLabel,  kFolderField,  kExtensionLabel, kExtensionField,
    kRenameButton, kPrefixLabel,  kPrefixField,  kBrowseButton, kModeHeading,    kSerialRadio,
    kSuffixRadio,  kSuffixLabel,  kSuffixField,  kReplaceRadio, kFindLabel,      kFindField,
    kReplaceLabel, kReplaceField, kHomepageLink, kStatusLabel,
};

constexpr bool EveryControlOnce(const std::array<TControl, kControlCount>& order) {
  std::array<bool, kControlCount> seen{};
  for (TControl control : order) {
    if (seen[control]) return false;
    seen[control] = true;
  }
  return true;
}
static_assert(EveryControlOnce(kZOrder), "kZOrder must name every control once");

constexpr std::array<TControl, 3> kRadioButtons = {kSerialRadio, kSuffixRadio, kReplaceRadio};
constexpr COLORREF kLinkColour = RGB(0, 0, 255);
// Scrolling by a line moves the layout by about one row of text.
constexpr int kScrollLine = 12;
// Posted to the window to take the sample handed over from outside.
constexpr UINT kTakeGivenSampleMessage = WM_APP + 0x20;

const char* ClassOf(TKind kind) {
  switch (kind) {
    case TKind::kLabel:
      return WC_STATICA;
    case TKind::kEdit:
    case TKind::kReadOnlyEdit:
    case TKind::kDisplayField:
      return WC_EDITA;
    case TKind::kPushButton:
    case TKind::kRadioButton:
      return WC_BUTTONA;
  }
  return WC_STATICA;
}

DWORD StyleOf(const TControlSpec& spec) {
  // Every control is a group of its own, so that the dialog manager's arrow keys never
  // wander from one control to the next; the mode buttons step among themselves.
  DWORD style = WS_CHILD | WS_GROUP;
  if (spec.control != kStatusLabel) style |= WS_VISIBLE;
  switch (spec.kind) {
    case TKind::kLabel:
      style |= SS_LEFTNOWORDWRAP | SS_NOPREFIX;
      // The link is a tab stop of its own, which Enter and Space open.
      if (spec.control == kHomepageLink) style |= SS_NOTIFY | WS_TABSTOP;
      break;
    case TKind::kEdit:
      style |= WS_TABSTOP | ES_AUTOHSCROLL;
      break;
    case TKind::kReadOnlyEdit:
      style |= WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY;
      break;
    case TKind::kDisplayField:
      style |= ES_AUTOHSCROLL | ES_READONLY;
      break;
    case TKind::kPushButton:
      style |= WS_TABSTOP | BS_PUSHBUTTON;
      break;
    case TKind::kRadioButton:
      style |= BS_RADIOBUTTON;
      break;
  }
  return style;
}

HFONT MakeFont(const wchar_t* face, BYTE charset, bool underline, UINT dpi) {
  LOGFONTW font{};
  font.lfHeight = -ScaleToDpi(12, dpi);
  font.lfWeight = FW_NORMAL;
  font.lfUnderline = underline ? TRUE : FALSE;
  font.lfCharSet = charset;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  // Song-style faces have crisp bitmaps at 12 pixels; smoothing their outlines instead
  // draws thin grey strokes. At a higher DPI the outlines are drawn the same way, so that the
  // window looks the same, only larger.
  font.lfQuality = NONANTIALIASED_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
  return CreateFontIndirectW(&font);
}

std::string WindowText(HWND window) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  const int length = GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(std::max(length, 0)));
  return text;
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, FileSystem& file_system, const TTexts& texts,
                       TCodePage cp, std::string title)
    : instance_(instance),
      file_system_(file_system),
      texts_(texts),
      cp_(cp),
      title_(std::move(title)) {}

MainWindow::~MainWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
  DeleteFonts();
}

bool MainWindow::Create() {
  INITCOMMONCONTROLSEX common_controls{sizeof common_controls,
                                       ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&common_controls);
  WNDCLASSEXA window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance_;
  window_class.hIcon =
      static_cast<HICON>(LoadImageA(instance_, "MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                    GetSystemMetrics(SM_CYICON), 0));
  window_class.hIconSm = static_cast<HICON>(LoadImageA(instance_, "MAINICON", IMAGE_ICON,
                                                       GetSystemMetrics(SM_CXSMICON),
                                                       GetSystemMetrics(SM_CYSMICON), 0));
  window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
  window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  window_class.lpszClassName = kMainWindowClass;
  if (RegisterClassExA(&window_class) == 0) return false;

  const std::string caption = AnsiFromUtf8(kWindowCaptionUtf8);
  // Made at its designed place first: the monitor there tells the DPI that the layout is
  // scaled to, and PlaceOnScreen gives the window its size at that DPI.
  window_ = CreateWindowExA(
      0, kMainWindowClass, caption.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
      kDesignedRect.left, kDesignedRect.top, kDesignedRect.right - kDesignedRect.left,
      kDesignedRect.bottom - kDesignedRect.top, nullptr, nullptr, instance_, this);
  if (window_ == nullptr) return false;
  dpi_ = DpiOfWindow(window_);
  CreateFonts();
  if (!CreateControls()) return false;
  // A file dropped on the window or on any of its controls is the sample.
  DragAcceptFiles(window_, TRUE);
  AddHint();
  UpdateRadioTabStops();
  PlaceOnScreen();
  return true;
}

void MainWindow::CreateFonts() {
  // The fields show file names of every script once the UTF-8 code page reaches them all:
  // the Song face is asked for by its name, not as a font of the GB2312 set, and the system
  // draws what the face lacks from the fonts linked to it.
  window_font_ = MakeFont(L"宋体", DEFAULT_CHARSET, false, dpi_);
  heading_font_ = MakeFont(L"Tahoma", ANSI_CHARSET, false, dpi_);
  link_font_ = MakeFont(L"宋体", DEFAULT_CHARSET, true, dpi_);
}

void MainWindow::DeleteFonts() {
  for (HFONT* font : {&window_font_, &heading_font_, &link_font_}) {
    if (*font != nullptr) DeleteObject(*font);
    *font = nullptr;
  }
}

HFONT MainWindow::FontOf(TControl control) const {
  switch (kControlSpecs[control].font) {
    case TFontKind::kHeading:
      return heading_font_;
    case TFontKind::kLink:
      return link_font_;
    case TFontKind::kWindow:
      break;
  }
  return window_font_;
}

void MainWindow::ApplyDpi(UINT dpi, const RECT& suggested) {
  // The layout is placed anew from its designed rectangles, unscrolled; the scroll bars then
  // follow the window's new size.
  ScrollTo(0, 0);
  dpi_ = dpi;
  const HFONT old_fonts[] = {window_font_, heading_font_, link_font_};
  CreateFonts();
  for (const TControl control : kZOrder) {
    const TLayoutRect rect = ScaleToDpi(DesignedRect(control), dpi_);
    SetWindowPos(controls_[control], nullptr, rect.left, rect.top, rect.width, rect.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageA(controls_[control], WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(control)), TRUE);
    if (kControlSpecs[control].kind == TKind::kLabel) FitLabel(control);
  }
  // The controls hold the new fonts now; the old ones can go.
  for (HFONT font : old_fonts) {
    if (font != nullptr) DeleteObject(font);
  }
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  UpdateScrollBars();
  InvalidateRect(window_, nullptr, TRUE);
}

bool MainWindow::CreateControls() {
  // A child window is created below its siblings, so the creation order is the z-order.
  for (const TControl z_order_control : kZOrder) {
    const TControlSpec& spec = kControlSpecs[z_order_control];
    const TControl control = spec.control;
    const std::string caption = AnsiFromUtf8(spec.caption_utf8);
    const bool edit = spec.kind == TKind::kEdit || spec.kind == TKind::kReadOnlyEdit ||
                      spec.kind == TKind::kDisplayField;
    const DWORD ex_style = edit ? WS_EX_CLIENTEDGE : 0;
    const TLayoutRect rect = ScaleToDpi(DesignedRect(control), dpi_);
    const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(control)));
    // The fields that the user types into are Unicode controls: an ANSI edit control keeps
    // its text in the ANSI code page, where a typed character that the code page lacks would
    // be '?' already, and the request could no longer refuse it.
    HWND handle = spec.kind == TKind::kEdit
                      ? CreateWindowExW(ex_style, WC_EDITW, L"", StyleOf(spec), rect.left, rect.top,
                                        rect.width, rect.height, window_, id, instance_, nullptr)
                      : CreateWindowExA(ex_style, ClassOf(spec.kind), caption.c_str(),
                                        StyleOf(spec), rect.left, rect.top, rect.width, rect.height,
                                        window_, id, instance_, nullptr);
    if (handle == nullptr) return false;
    controls_[control] = handle;
    SendMessageA(handle, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(control)), FALSE);
    if (spec.kind == TKind::kLabel) FitLabel(control);
    if (spec.kind == TKind::kRadioButton || spec.kind == TKind::kPushButton ||
        control == kHomepageLink) {
      SetWindowSubclass(handle, ControlProc, 0, reinterpret_cast<DWORD_PTR>(this));
    }
  }
  return true;
}

void MainWindow::AddHint() {
  tooltip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
  if (tooltip_ == nullptr) return;
  std::string hint = AnsiFromUtf8(kHintUtf8);
  TOOLINFOA tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(controls_[kSampleField]);
  tool.lpszText = hint.data();
  SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageA(tooltip_, TTM_SETDELAYTIME, TTDT_INITIAL, 500);
  SendMessageA(tooltip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, 2500);
}

void MainWindow::FitLabel(TControl control) {
  HWND label = controls_[control];
  const std::string text = WindowText(label);
  HDC dc = GetDC(label);
  HGDIOBJ old_font =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(label, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old_font);
  ReleaseDC(label, dc);
  SetWindowPos(label, nullptr, 0, 0, size.cx, std::max(size.cy, metrics.tmHeight),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::Show(int show_command) {
  ShowWindow(window_, show_command);
  UpdateWindow(window_);
}

int MainWindow::RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(message);
  return static_cast<int>(message.wParam);
}

void MainWindow::ProcessPendingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    Dispatch(message);
  }
}

void MainWindow::Dispatch(MSG& message) {
  // The loop takes the messages in UTF-16, as the controls hold their texts: an ANSI loop
  // would hand a typed double-byte character on as two bytes that no longer decode.
  // The dialog manager moves the focus with Tab and Shift+Tab, as in a dialog.
  if (window_ != nullptr && IsDialogMessageW(window_, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* main_window =
        static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams);
    main_window->window_ = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(main_window));
  }
  auto* main_window = reinterpret_cast<MainWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (main_window == nullptr) return DefWindowProcA(window, message, wparam, lparam);
  // An error must not unwind through the system's code: it is shown, and the program
  // goes on.
  try {
    return main_window->HandleMessage(message, wparam, lparam);
  } catch (const std::exception& error) {
    ShowErrorBox(window, main_window->title_, ErrorBoxText(error.what()));
  } catch (...) {
    ShowErrorBox(window, main_window->title_, ErrorBoxText("Unknown error"));
  }
  return 0;
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam));
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
      return OnControlColour(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wparam) == controls_[kHomepageLink]) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_ACTIVATE:
      // A window gets the focus back on activation, not the control that had it.
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) focus_ = focus;
      } else {
        SetFocus(focus_ != nullptr ? focus_ : controls_[kSampleField]);
      }
      return 0;
    case WM_SIZE:
      UpdateScrollBars();
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      ScrollBy(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wparam), HIWORD(wparam));
      return 0;
    case WM_MOUSEWHEEL: {
      const int notches = GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA;
      ScrollTo(scroll_x_, scroll_y_ - notches * 3 * ScaleToDpi(kScrollLine, dpi_));
      return 0;
    }
    case WM_DPICHANGED:
      // The window moved to a monitor of another DPI, or that monitor's DPI changed: the
      // system suggests the window's new rectangle.
      ApplyDpi(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_DROPFILES:
      FilesDropped(reinterpret_cast<HDROP>(wparam));
      return 0;
    case kTakeGivenSampleMessage:
      TakeGivenSample(std::exchange(given_sample_, TGivenSample{}));
      return 0;
    case WM_CLOSE:
      CloseWhenIdle();
      return 0;
    case WM_ENDSESSION:
      // The session ends once this returns: a running batch stops between two files, and
      // nothing asks the user anything any more.
      if (wparam != FALSE) {
        stop_requested_ = true;
        CloseWhenIdle();
      }
      return 0;
    case WM_DESTROY:
      window_ = nullptr;
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window_, message, wparam, lparam);
}

void MainWindow::CloseWhenIdle() {
  if (!busy_) {
    DestroyWindow(window_);
    return;
  }
  // A running batch stops between two files, as Esc stops it, and the program ends after
  // it; the window is gone for the user already.
  closed_ = true;
  ShowWindow(window_, SW_HIDE);
}

void MainWindow::OnCommand(int id, int code) {
  // The dialog manager turns Esc into IDCANCEL wherever the focus is. It stops a running
  // batch or undo between two files; at any other time it does nothing.
  if (id == IDCANCEL) {
    if (running_) cancel_requested_ = true;
    return;
  }
  const int index = id - kFirstControlId;
  if (index < 0 || index >= kControlCount) return;
  const auto control = static_cast<TControl>(index);
  switch (control) {
    case kRenameButton:
      if (code == BN_CLICKED) RenameClicked();
      break;
    case kBrowseButton:
      if (code == BN_CLICKED) BrowseClicked();
      break;
    case kHomepageLink:
      if (code == STN_CLICKED) HomepageClicked();
      break;
    case kSerialRadio:
    case kSuffixRadio:
    case kReplaceRadio:
      if (code == BN_CLICKED && !focusing_radio_) SelectMode(control);
      break;
    default:
      break;
  }
  if (closed_ && !busy_ && window_ != nullptr) DestroyWindow(window_);
}

LRESULT MainWindow::OnControlColour(HDC dc, HWND control) {
  // Read-only fields ask for the colours of a label; the sample field keeps the colour of
  // a field all the same, and the folder and extension fields look like the window.
  const bool field = control == controls_[kSampleField] || control == controls_[kPrefixField] ||
                     control == controls_[kSuffixField] || control == controls_[kFindField] ||
                     control == controls_[kReplaceField];
  const int background = field ? COLOR_WINDOW : COLOR_BTNFACE;
  SetTextColor(dc,
               control == controls_[kHomepageLink] ? kLinkColour : GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(background));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

LRESULT CALLBACK MainWindow::ControlProc(HWND control, UINT message, WPARAM wparam, LPARAM lparam,
                                         UINT_PTR, DWORD_PTR main_window) {
  try {
    return reinterpret_cast<MainWindow*>(main_window)
        ->HandleControlMessage(control, message, wparam, lparam);
  } catch (const std::exception& error) {
    ShowErrorBox(GetParent(control), reinterpret_cast<MainWindow*>(main_window)->title_,
                 ErrorBoxText(error.what()));
  } catch (...) {
    ShowErrorBox(GetParent(control), reinterpret_cast<MainWindow*>(main_window)->title_,
                 ErrorBoxText("Unknown error"));
  }
  return 0;
}

LRESULT MainWindow::HandleControlMessage(HWND control, UINT message, WPARAM wparam, LPARAM lparam) {
  if (control == controls_[kHomepageLink])
    return HandleLinkMessage(control, message, wparam, lparam);
  const bool radio = std::any_of(kRadioButtons.begin(), kRadioButtons.end(),
                                 [&](TControl each) { return controls_[each] == control; });
  const MSG* pending = reinterpret_cast<const MSG*>(lparam);
  switch (message) {
    case WM_GETDLGCODE:
      // Enter presses the focused button, as in a dialog; the arrow keys step through the
      // modes.
      if (pending != nullptr && pending->message == WM_KEYDOWN &&
          ((!radio && pending->wParam == VK_RETURN) ||
           (radio && pending->wParam >= VK_LEFT && pending->wParam <= VK_DOWN))) {
        return DefSubclassProc(control, message, wparam, lparam) | DLGC_WANTMESSAGE;
      }
      break;
    case WM_KEYDOWN:
      if (!radio && wparam == VK_RETURN) {
        SendMessageA(control, BM_CLICK, 0, 0);
        return 0;
      }
      if (radio && (wparam == VK_RIGHT || wparam == VK_DOWN)) {
        StepMode(control, 1);
        return 0;
      }
      if (radio && (wparam == VK_LEFT || wparam == VK_UP)) {
        StepMode(control, -1);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      if (radio) {
        focusing_radio_ = true;
        const LRESULT result = DefSubclassProc(control, message, wparam, lparam);
        focusing_radio_ = false;
        return result;
      }
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(control, ControlProc, 0);
      break;
    default:
      break;
  }
  return DefSubclassProc(control, message, wparam, lparam);
}

LRESULT MainWindow::HandleLinkMessage(HWND link, UINT message, WPARAM wparam, LPARAM lparam) {
  const MSG* pending = reinterpret_cast<const MSG*>(lparam);
  switch (message) {
    case WM_GETDLGCODE:
      // Enter and Space open the link; the dialog manager would take Enter for the window's
      // default button.
      if (pending != nullptr && pending->message == WM_KEYDOWN &&
          (pending->wParam == VK_RETURN || pending->wParam == VK_SPACE)) {
        return DefSubclassProc(link, message, wparam, lparam) | DLGC_WANTMESSAGE;
      }
      break;
    case WM_KEYDOWN:
      if (wparam == VK_RETURN || wparam == VK_SPACE) {
        // A key held down repeats its WM_KEYDOWN with bit 30 set: the page opens once.
        if ((static_cast<DWORD>(lparam) & (1u << 30)) == 0) HomepageClicked();
        return 0;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE: {
      const LRESULT result = DefSubclassProc(link, message, wparam, lparam);
      InvalidateRect(link, nullptr, TRUE);
      return result;
    }
    case WM_PAINT: {
      // A label draws no focus: the link draws its frame over the label's own painting, as a
      // button does, unless the window hides focus frames until the keyboard is used.
      const LRESULT result = DefSubclassProc(link, message, wparam, lparam);
      const auto ui_state = static_cast<DWORD>(SendMessageA(link, WM_QUERYUISTATE, 0, 0));
      if (GetFocus() == link && (ui_state & UISF_HIDEFOCUS) == 0) {
        HDC dc = GetDC(link);
        RECT frame;
        GetClientRect(link, &frame);
        DrawFocusRect(dc, &frame);
        ReleaseDC(link, dc);
      }
      return result;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(link, ControlProc, 0);
      break;
    default:
      break;
  }
  return DefSubclassProc(link, message, wparam, lparam);
}

void MainWindow::SelectMode(TControl radio) {
  for (TControl each : kRadioButtons) {
    SendMessageA(controls_[each], BM_SETCHECK, each == radio ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  UpdateRadioTabStops();
}

void MainWindow::UpdateRadioTabStops() {
  const bool none = std::none_of(kRadioButtons.begin(), kRadioButtons.end(), [this](TControl each) {
    return SendMessageA(controls_[each], BM_GETCHECK, 0, 0) == BST_CHECKED;
  });
  for (TControl each : kRadioButtons) {
    HWND button = controls_[each];
    const bool stop = SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED ||
                      (none && each == kRadioButtons.front());
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(button, GWL_STYLE));
    const DWORD wanted = stop ? style | WS_TABSTOP : style & ~static_cast<DWORD>(WS_TABSTOP);
    if (wanted != style) SetWindowLongPtrA(button, GWL_STYLE, static_cast<LONG_PTR>(wanted));
  }
}

void MainWindow::StepMode(HWND from, int step) {
  const auto at = std::find_if(kRadioButtons.begin(), kRadioButtons.end(),
                               [&](TControl each) { return controls_[each] == from; });
  if (at == kRadioButtons.end()) return;
  const auto index = static_cast<std::size_t>(at - kRadioButtons.begin());
  const std::size_t next =
      (index + (step > 0 ? 1 : kRadioButtons.size() - 1)) % kRadioButtons.size();
  SelectMode(kRadioButtons[next]);
  focusing_radio_ = true;
  SetFocus(controls_[kRadioButtons[next]]);
  focusing_radio_ = false;
}

void MainWindow::SetRunning(bool running) {
  running_ = running;
  // An Esc belongs to the run it was pressed in.
  cancel_requested_ = false;
}

void MainWindow::RenameClicked() {
  if (busy_) return;  // a click during a run would start a second batch inside the first
  const BusyScope busy(busy_);
  const std::unique_ptr<MainRequestWindow> request_window =
      request_window_maker_ ? request_window_maker_(*this)
                            : std::make_unique<MainRequestWindow>(*this);
  RunRenameRequest(*request_window, file_system_, texts_, cp_);
}

void MainWindow::BrowseClicked() {
  // Browsing during a run would change the fields under a running batch.
  if (busy_) return;
  const BusyScope busy(busy_);
  // "*.*" is the one entry, and it lists every file.
  static constexpr char kFilter[] = "*.*\0*.*\0";
  // Room for a path of MAX_PATH characters in any ANSI code page: UTF-8 takes up to three
  // bytes for each UTF-16 unit of a path (four for a pair of them, an emoji).
  char path[3 * MAX_PATH] = {};
  // The dialog opens with the last chosen file in its file-name box.
  last_choice_.copy(path, std::min(last_choice_.size(), sizeof path - 1));
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = window_;
  dialog.lpstrFilter = kFilter;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path;
  dialog.nMaxFile = sizeof path;
  dialog.Flags = OFN_READONLY | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST |
                 OFN_ENABLESIZING | OFN_DONTADDTORECENT | OFN_EXPLORER;
  if (!GetOpenFileNameA(&dialog)) return;
  TakeSample(path);
}

void MainWindow::GiveSample(TGivenSample sample) {
  given_sample_ = std::move(sample);
  PostMessageW(window_, kTakeGivenSampleMessage, 0, 0);
}

void MainWindow::FilesDropped(HDROP drop) {
  // While files are renamed the fields stay as the running batch read them.
  const TGivenSample sample = busy_ ? TGivenSample{} : SampleFromDrop(drop);
  DragFinish(drop);
  TakeGivenSample(sample);
}

void MainWindow::TakeGivenSample(const TGivenSample& sample) {
  // A sample taken during a run would change the fields under a running batch.
  if (busy_ || sample.kind == TGivenSample::TKind::kNone) return;
  const BusyScope busy(busy_);
  if (sample.kind == TGivenSample::TKind::kNotHeld) {
    // Converted, the path would hold a '?' or a look-alike in place of each such character
    // and name another file, or none.
    MainRequestWindow request_window(*this);
    request_window.ShowMessage(texts_[TTextId::kPathNotHeld]);
    return;
  }
  TakeSample(sample.path);
}

void MainWindow::TakeSample(const std::string& path) {
  last_choice_ = path;
  // The fields keep what they had: a hidden file is no sample.
  MainRequestWindow request_window(*this);
  if (!AcceptSample(last_choice_, request_window, file_system_, texts_)) return;
  ChooseSample(last_choice_);
}

void MainWindow::ChooseSample(const std::string& path) {
  const TPathParts parts = SplitPath(path, kWindowsSeparators, cp_);
  // The folder keeps its letter case, as the folder field of the Linux program does, so
  // that what the user sees is the folder that was chosen.
  folder_bytes_ = std::string(parts.folder);
  extension_bytes_ = LowerCase(parts.extension, cp_);
  SetWindowTextA(controls_[kSampleField], path.c_str());
  SetWindowTextA(controls_[kFolderField], folder_bytes_.c_str());
  SetWindowTextA(controls_[kExtensionField], extension_bytes_.c_str());
  // The dialog moves the current directory only when it browsed there itself; a full path
  // typed into its file-name box leaves it where it was.
  ChangeDirectory(folder_bytes_);
}

void MainWindow::HomepageClicked() {
  // A failure to start the browser is not reported.
  ShellExecuteA(nullptr, "open", TOVREL_HOMEPAGE, nullptr, nullptr, SW_SHOWNORMAL);
}

void MainWindow::PlaceOnScreen() {
  // As designed, but never smaller than the layout with its labels sized to this system's
  // fonts; then in the work area, where scroll bars show what a smaller screen cannot.
  const SIZE content = ContentSize();
  // The frame as the window's style makes it, without the scroll bars it may show now.
  const RECT frame = FrameAround(RECT{0, 0, 0, 0}, WS_OVERLAPPEDWINDOW, 0, dpi_);
  // At another DPI than the designed one the place scales with the size, as the system
  // scales the place of a window that knows nothing of DPI.
  RECT wanted = ScaleToDpi(kDesignedRect, dpi_);
  wanted.right = std::max(wanted.right, wanted.left + content.cx + frame.right - frame.left);
  wanted.bottom = std::max(wanted.bottom, wanted.top + content.cy + frame.bottom - frame.top);
  HMONITOR monitor = MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoA(monitor, &info)) return;
  const RECT placed = FitOnScreen(wanted, info.rcWork);
  SetWindowPos(window_, nullptr, placed.left, placed.top, placed.right - placed.left,
               placed.bottom - placed.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE MainWindow::ContentSize() const {
  // The layout's extent: its controls' right and bottom edges, wherever they are scrolled.
  SIZE size{0, 0};
  for (HWND control : controls_) {
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&rect), 2);
    size.cx = std::max(size.cx, rect.right + scroll_x_);
    size.cy = std::max(size.cy, rect.bottom + scroll_y_);
  }
  return size;
}

void MainWindow::UpdateScrollBars() {
  if (updating_scroll_bars_ || controls_[kHomepageLink] == nullptr) return;
  updating_scroll_bars_ = true;
  const SIZE content = ContentSize();
  // The client area without the bars, from the window's outer size: the bars shown for the
  // size before would otherwise keep themselves, as a layout that just fits the window meets
  // one less pixel than it needs.
  const auto style = static_cast<DWORD>(GetWindowLongA(window_, GWL_STYLE));
  const auto ex_style = static_cast<DWORD>(GetWindowLongA(window_, GWL_EXSTYLE));
  const RECT frame = FrameAround(
      RECT{0, 0, 0, 0}, style & ~static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL), ex_style, dpi_);
  RECT outer;
  GetWindowRect(window_, &outer);
  const LONG width = (outer.right - outer.left) - (frame.right - frame.left);
  const LONG height = (outer.bottom - outer.top) - (frame.bottom - frame.top);
  const int bar_width = GetSystemMetrics(SM_CXVSCROLL);
  const int bar_height = GetSystemMetrics(SM_CYHSCROLL);
  // Showing one bar takes room from the other direction.
  bool horizontal = content.cx > width;
  bool vertical = content.cy > height;
  if (horizontal && !vertical) vertical = content.cy > height - bar_height;
  if (vertical && !horizontal) horizontal = content.cx > width - bar_width;
  for (const auto& [bar, extent, page] :
       {std::tuple{SB_HORZ, content.cx, width - (vertical ? bar_width : 0)},
        std::tuple{SB_VERT, content.cy, height - (horizontal ? bar_height : 0)}}) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = static_cast<int>(extent) - 1;
    info.nPage = static_cast<UINT>(std::max(static_cast<LONG>(0), page));
    SetScrollInfo(window_, bar, &info, TRUE);
  }
  updating_scroll_bars_ = false;
  ScrollTo(GetScrollPos(window_, SB_HORZ), GetScrollPos(window_, SB_VERT));
}

void MainWindow::ScrollBy(int bar, int request, int track) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(window_, bar, &info);
  int position = info.nPos;
  switch (request) {
    case SB_LINEUP:
      position -= ScaleToDpi(kScrollLine, dpi_);
      break;
    case SB_LINEDOWN:
      position += ScaleToDpi(kScrollLine, dpi_);
      break;
    case SB_PAGEUP:
      position -= static_cast<int>(info.nPage);
      break;
    case SB_PAGEDOWN:
      position += static_cast<int>(info.nPage);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      position = track;
      break;
    case SB_TOP:
      position = info.nMin;
      break;
    case SB_BOTTOM:
      position = info.nMax;
      break;
    default:
      return;
  }
  if (bar == SB_HORZ) {
    ScrollTo(position, scroll_y_);
  } else {
    ScrollTo(scroll_x_, position);
  }
}

void MainWindow::ScrollTo(int x, int y) {
  // The scroll bars clamp the position to what there is to see.
  SetScrollPos(window_, SB_HORZ, x, TRUE);
  SetScrollPos(window_, SB_VERT, y, TRUE);
  x = GetScrollPos(window_, SB_HORZ);
  y = GetScrollPos(window_, SB_VERT);
  if (x == scroll_x_ && y == scroll_y_) return;
  ScrollWindowEx(window_, scroll_x_ - x, scroll_y_ - y, nullptr, nullptr, nullptr, nullptr,
                 SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
  scroll_x_ = x;
  scroll_y_ = y;
}

}  // namespace tovrel
