#include "app-win/DetailsDialog.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>

#include "app-win/Dialogs.h"
#include "app-win/WindowPlacement.h"
#include "platform-win/Locale.h"
#include "platform-win/Win32Calls.h"
#include "rename/DetailsTable.h"
#include "util/ShellText.h"

namespace tovrel {
namespace {

constexpr int kMargin = 12;
constexpr int kGap = 8;
// The message's lines are broken at this width, as a message box breaks them.
constexpr int kTextWidth = 520;
constexpr int kLeastButtonWidth = 75;
// The width of a column of names, in average characters: a camera's names and more.
constexpr int kNameCharacters = 26;
// How many rows the list shows when it opens (fewer when there are fewer), and at the least.
constexpr int kShownRows = 20;
constexpr int kFewestRows = 5;

// The captions of the system's message box in Chinese, for a system whose user32 does not
// tell them.
struct TFallbackCaption {
  int id;
  const char* utf8;
};
constexpr TFallbackCaption kFallbackCaptions[] = {
    {IDOK, "确定"},
    {IDYES, "是(&Y)"},
    {IDNO, "否(&N)"},
};

std::wstring Shown(const std::string& ansi) {
  return WideFromAnsi(ansi);
}

SIZE TextSize(HDC dc, const std::wstring& text, int width, UINT flags) {
  RECT rect = {0, 0, width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
            flags | DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
  return SIZE{rect.right, rect.bottom};
}

class DetailsDialog {
 public:
  DetailsDialog(const TDetailsBox& box, const TTexts& texts, TCodePage cp)
      : box_(box), texts_(texts), cp_(cp) {}
  ~DetailsDialog() {
    if (font_ != nullptr) DeleteObject(font_);
  }
  DetailsDialog(const DetailsDialog&) = delete;
  DetailsDialog& operator=(const DetailsDialog&) = delete;

  int Run(HWND owner);

 private:
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
  INT_PTR HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  // A notification's result, as a dialog procedure gives it.
  INT_PTR Result(LONG_PTR result);

  void Create();
  HWND AddControl(const wchar_t* window_class, const std::wstring& text, DWORD style, int id);
  void Measure();
  // The outer size of the dialog with the client size `client`, in its style of now.
  SIZE OuterSize(SIZE client) const;
  void Layout(int width, int height);
  void ToggleDetails();
  void CreateDetails();
  // The client size at which the open details show kShownRows rows of the list.
  SIZE OpenedClientSize() const;
  int DetailsHeightFor(int rows) const;
  // The list after its rows, their order or their number changed.
  void RefreshList();
  void OnCommand(int id, int code);
  LRESULT OnNotify(const NMHDR& header);

  const TDetailsBox& box_;
  const TTexts& texts_;
  TCodePage cp_;
  HWND dialog_ = nullptr;
  HFONT font_ = nullptr;
  HWND icon_ = nullptr;
  HWND message_ = nullptr;
  std::vector<HWND> answers_;
  HWND details_button_ = nullptr;
  HWND kept_only_ = nullptr;
  HWND list_ = nullptr;
  std::unique_ptr<DetailsTable> table_;
  bool open_ = false;

  // Measured once: the font, the message and the buttons, the closed client size.
  int line_height_ = 0;
  int average_width_ = 0;
  SIZE text_size_{};
  int button_height_ = 0;
  std::vector<int> answer_widths_;
  int details_width_ = 0;
  SIZE closed_client_{};
  // The outer size of the dialog while its details are open: the one it opened at, or the
  // user's.
  SIZE open_outer_{};
  std::wstring cell_;  // the text the list was last handed
};

int DetailsDialog::Run(HWND owner) {
  // A template with no controls: they are made from pixels, which a template's dialog units
  // cannot give.
  struct alignas(DWORD) TTemplate {
    DLGTEMPLATE dialog;
    WORD menu = 0;
    WORD window_class = 0;
    WORD title = 0;
  } empty{};
  empty.dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_CLIPCHILDREN;
  const auto result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &empty.dialog, owner,
                                              DialogProc, reinterpret_cast<LPARAM>(this));
  return result > 0 ? static_cast<int>(result) : box_.escape_answer;
}

INT_PTR CALLBACK DetailsDialog::DialogProc(HWND dialog, UINT message, WPARAM wparam,
                                           LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<DetailsDialog*>(lparam);
    self->dialog_ = dialog;
    SetWindowLongPtrW(dialog, GWLP_USERDATA, lparam);
  }
  auto* self = reinterpret_cast<DetailsDialog*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
  if (self == nullptr) return FALSE;
  // An error must not unwind through the system's code: it is shown, and the box stays.
  try {
    return self->HandleMessage(message, wparam, lparam);
  } catch (const std::exception& error) {
    ShowErrorBox(dialog, self->box_.error_caption, ErrorBoxText(error.what()));
  } catch (...) {
    ShowErrorBox(dialog, self->box_.error_caption, ErrorBoxText("Unknown error"));
  }
  return FALSE;
}

INT_PTR DetailsDialog::Result(LONG_PTR result) {
  SetWindowLongPtrW(dialog_, DWLP_MSGRESULT, result);
  return TRUE;
}

INT_PTR DetailsDialog::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      Create();
      // The focus is set here, on the first answer: FALSE keeps the dialog manager's own.
      return FALSE;
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam));
      return TRUE;
    case WM_NOTIFYFORMAT:
      // The list hands the dialog its texts' requests in UTF-16.
      return Result(NFR_UNICODE);
    case WM_NOTIFY:
      return Result(OnNotify(*reinterpret_cast<const NMHDR*>(lparam)));
    case WM_SIZE:
      Layout(LOWORD(lparam), HIWORD(lparam));
      if (open_ && wparam == SIZE_RESTORED) {
        RECT outer;
        GetWindowRect(dialog_, &outer);
        open_outer_ = SIZE{outer.right - outer.left, outer.bottom - outer.top};
      }
      return TRUE;
    case WM_GETMINMAXINFO: {
      auto& limits = *reinterpret_cast<MINMAXINFO*>(lparam);
      if (closed_client_.cx == 0) return FALSE;
      // Closed, the box keeps the size of its message; open, it can grow, and shrinks to
      // the list's fewest rows.
      const SIZE least = OuterSize(
          open_ ? SIZE{closed_client_.cx, closed_client_.cy + DetailsHeightFor(kFewestRows)}
                : closed_client_);
      limits.ptMinTrackSize = POINT{least.cx, least.cy};
      if (!open_) limits.ptMaxTrackSize = limits.ptMinTrackSize;
      return TRUE;
    }
    default:
      break;
  }
  return FALSE;
}

void DetailsDialog::Create() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  // The font of the system's message boxes.
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    font_ = CreateFontIndirectW(&metrics.lfMessageFont);
  }
  SetWindowTextW(dialog_, Shown(box_.caption).c_str());
  if (box_.question) {
    icon_ = AddControl(WC_STATICW, L"", SS_ICON, kDetailsIconId);
    SendMessageW(icon_, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(nullptr, IDI_QUESTION)), 0);
  }
  message_ = AddControl(WC_STATICW, Shown(box_.text), SS_LEFT | SS_NOPREFIX, kDetailsMessageId);
  // The dialog manager's Tab order is the order in which the controls were made: the
  // answers, then the details button and what it opens.
  for (const TAnswerButton& answer : box_.answers) {
    const DWORD kind = answer.id == box_.default_answer ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    answers_.push_back(AddControl(WC_BUTTONW, answer.caption, WS_TABSTOP | kind, answer.id));
  }
  if (box_.details != nullptr) {
    details_button_ = AddControl(WC_BUTTONW, Shown(texts_[TTextId::kDetailsButton]),
                                 WS_TABSTOP | BS_PUSHBUTTON, kDetailsButtonId);
  }
  SendMessageW(dialog_, DM_SETDEFID, static_cast<WPARAM>(box_.default_answer), 0);
  Measure();
  // In the middle of the work area of the owner's screen, as a message box stands.
  const SIZE outer = OuterSize(closed_client_);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  HWND owner = GetWindow(dialog_, GW_OWNER);
  GetMonitorInfoW(MonitorFromWindow(owner != nullptr ? owner : dialog_, MONITOR_DEFAULTTONEAREST),
                  &monitor);
  const RECT& work = monitor.rcWork;
  const RECT wanted = {(work.left + work.right - outer.cx) / 2,
                       (work.top + work.bottom - outer.cy) / 2,
                       (work.left + work.right - outer.cx) / 2 + outer.cx,
                       (work.top + work.bottom - outer.cy) / 2 + outer.cy};
  const RECT placed = FitOnScreen(wanted, work);
  SetWindowPos(dialog_, nullptr, placed.left, placed.top, placed.right - placed.left,
               placed.bottom - placed.top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (!answers_.empty()) SetFocus(answers_.front());
}

HWND DetailsDialog::AddControl(const wchar_t* window_class, const std::wstring& text, DWORD style,
                               int id) {
  HWND control = CreateWindowExW(0, window_class, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0,
                                 0, 0, dialog_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
  if (control != nullptr && font_ != nullptr) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  }
  return control;
}

void DetailsDialog::Measure() {
  HDC dc = GetDC(dialog_);
  HGDIOBJ old_font = SelectObject(
      dc, font_ != nullptr ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  line_height_ = metrics.tmHeight;
  average_width_ = std::max(1, static_cast<int>(metrics.tmAveCharWidth));
  text_size_ = TextSize(dc, Shown(box_.text), kTextWidth, DT_WORDBREAK);
  button_height_ = std::max(23, line_height_ + 10);
  const auto button_width = [&](const std::wstring& caption) {
    return std::max(kLeastButtonWidth,
                    static_cast<int>(TextSize(dc, caption, 0, DT_SINGLELINE).cx) + 2 * kGap);
  };
  for (const TAnswerButton& answer : box_.answers)
    answer_widths_.push_back(button_width(answer.caption));
  if (details_button_ != nullptr) {
    details_width_ = button_width(Shown(texts_[TTextId::kDetailsButton]));
  }
  SelectObject(dc, old_font);
  ReleaseDC(dialog_, dc);

  const int icon_width = icon_ != nullptr ? GetSystemMetrics(SM_CXICON) + kMargin : 0;
  const int icon_height = icon_ != nullptr ? GetSystemMetrics(SM_CYICON) : 0;
  int buttons_width = details_width_;
  for (const int width : answer_widths_) buttons_width += width + (buttons_width > 0 ? kGap : 0);
  closed_client_.cx =
      std::max(kMargin + icon_width + static_cast<int>(text_size_.cx), buttons_width) + 2 * kMargin;
  closed_client_.cy = kMargin + std::max(icon_height, static_cast<int>(text_size_.cy)) + 2 * kGap +
                      button_height_ + kMargin;
}

SIZE DetailsDialog::OuterSize(SIZE client) const {
  RECT rect = {0, 0, client.cx, client.cy};
  AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongPtrW(dialog_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(dialog_, GWL_EXSTYLE)));
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

void DetailsDialog::Layout(int width, int height) {
  if (closed_client_.cx == 0) return;
  const int icon_width = icon_ != nullptr ? GetSystemMetrics(SM_CXICON) : 0;
  if (icon_ != nullptr) {
    MoveWindow(icon_, kMargin, kMargin, icon_width, GetSystemMetrics(SM_CYICON), FALSE);
  }
  const int text_left = kMargin + (icon_ != nullptr ? icon_width + kMargin : 0);
  MoveWindow(message_, text_left, kMargin, text_size_.cx, text_size_.cy, FALSE);
  // The answers stand at the right under the message, the details button at the left.
  const int buttons_top = closed_client_.cy - kMargin - button_height_;
  int right = width - kMargin;
  for (std::size_t i = answers_.size(); i-- > 0;) {
    right -= answer_widths_[i];
    MoveWindow(answers_[i], right, buttons_top, answer_widths_[i], button_height_, FALSE);
    right -= kGap;
  }
  if (details_button_ != nullptr) {
    MoveWindow(details_button_, kMargin, buttons_top, details_width_, button_height_, FALSE);
  }
  if (list_ != nullptr && open_) {
    int top = closed_client_.cy;
    if (kept_only_ != nullptr) {
      MoveWindow(kept_only_, kMargin, top, width - 2 * kMargin, line_height_ + 4, FALSE);
      top += line_height_ + 4 + kGap / 2;
    }
    const int list_width = std::max(0, width - 2 * kMargin);
    MoveWindow(list_, kMargin, top, list_width, std::max(0, height - kMargin - top), FALSE);
    // The last column takes the width that the others leave.
    const int columns = static_cast<int>(table_->Columns().size());
    RECT client;
    GetClientRect(list_, &client);
    int others = 0;
    for (int column = 0; column + 1 < columns; ++column) {
      others +=
          static_cast<int>(SendMessageW(list_, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
    }
    SendMessageW(list_, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(columns - 1),
                 MAKELPARAM(std::max(average_width_ * kNameCharacters,
                                     static_cast<int>(client.right) - others),
                            0));
  }
  // The controls were moved without their own repaints: all of them repaint at once.
  RedrawWindow(dialog_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void DetailsDialog::ToggleDetails() {
  if (list_ == nullptr) CreateDetails();
  open_ = !open_;
  // Closed, the list goes before the box shrinks; opened, it shows once the box has grown,
  // so that it never shows in a box too small for it.
  const auto show_list = [this](int show) {
    ShowWindow(list_, show);
    if (kept_only_ != nullptr) ShowWindow(kept_only_, show);
  };
  if (!open_) show_list(SW_HIDE);
  // Open, the box can be resized by its frame.
  auto style = static_cast<DWORD>(GetWindowLongPtrW(dialog_, GWL_STYLE));
  style = open_ ? style | WS_THICKFRAME : style & ~static_cast<DWORD>(WS_THICKFRAME);
  SetWindowLongPtrW(dialog_, GWL_STYLE, static_cast<LONG_PTR>(style));
  RECT outer;
  GetWindowRect(dialog_, &outer);
  SIZE size = OuterSize(closed_client_);
  if (open_) {
    if (open_outer_.cx == 0) open_outer_ = OuterSize(OpenedClientSize());
    size = open_outer_;
  }
  // It grows from where it stands, and all of it on the screen.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(dialog_, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT placed = FitOnScreen(
      RECT{outer.left, outer.top, outer.left + size.cx, outer.top + size.cy}, monitor.rcWork);
  SetWindowPos(dialog_, nullptr, placed.left, placed.top, placed.right - placed.left,
               placed.bottom - placed.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  if (open_) {
    open_outer_ = SIZE{placed.right - placed.left, placed.bottom - placed.top};
    show_list(SW_SHOW);
  } else if (GetFocus() == list_ || (kept_only_ != nullptr && GetFocus() == kept_only_)) {
    SetFocus(details_button_);
  }
}

void DetailsDialog::CreateDetails() {
  INITCOMMONCONTROLSEX common_controls{sizeof common_controls, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&common_controls);
  table_ = std::make_unique<DetailsTable>(*box_.details, cp_);
  if (table_->OffersKeptOnly()) {
    kept_only_ = AddControl(WC_BUTTONW, Shown(texts_[TTextId::kDetailsKeptOnly]),
                            WS_TABSTOP | BS_AUTOCHECKBOX, kKeptOnlyBoxId);
    ShowWindow(kept_only_, SW_HIDE);
  }
  // The list is named for assistive technology by its text, as the Linux program's view is.
  const std::wstring name = Shown(texts_[table_->ListName()]);
  // Owner data: the list asks for a row's texts when it shows the row, and holds none.
  list_ = CreateWindowExW(
      WS_EX_CLIENTEDGE, WC_LISTVIEWW, name.c_str(),
      WS_CHILD | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0,
      0, 0, dialog_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kDetailsListId)),
      GetModuleHandleW(nullptr), nullptr);
  if (font_ != nullptr) SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
  for (std::size_t i = 0; i < table_->Columns().size(); ++i) {
    std::wstring text = Shown(texts_[table_->ColumnTitle(static_cast<int>(i))]);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = text.data();
    column.cx = average_width_ * kNameCharacters;
    column.iSubItem = static_cast<int>(i);
    SendMessageW(list_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
  SendMessageW(list_, LVM_SETITEMCOUNT, table_->size(), 0);
}

SIZE DetailsDialog::OpenedClientSize() const {
  const int columns = static_cast<int>(table_->Columns().size());
  const int list_width = (columns + 1) * average_width_ * kNameCharacters +
                         GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXEDGE);
  const int rows = static_cast<int>(
      std::clamp<std::size_t>(table_->size(), kFewestRows, static_cast<std::size_t>(kShownRows)));
  return SIZE{std::max(static_cast<int>(closed_client_.cx), list_width + 2 * kMargin),
              closed_client_.cy + DetailsHeightFor(rows)};
}

int DetailsDialog::DetailsHeightFor(int rows) const {
  // The list's height for `rows` rows under its titles, as it measures them itself.
  int height = kMargin;
  if (list_ != nullptr) {
    const DWORD view = static_cast<DWORD>(SendMessageW(
        list_, LVM_APPROXIMATEVIEWRECT, static_cast<WPARAM>(rows), MAKELPARAM(-1, -1)));
    height += HIWORD(view) + 2 * GetSystemMetrics(SM_CYEDGE);
  }
  if (kept_only_ != nullptr) height += line_height_ + 4 + kGap / 2;
  return height;
}

void DetailsDialog::RefreshList() {
  // The selection and the rows shown are those of the new order, from its first row.
  SendMessageW(list_, LVM_SETITEMCOUNT, table_->size(), 0);
  LVITEMW none{};
  none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
  if (table_->size() > 0) SendMessageW(list_, LVM_ENSUREVISIBLE, 0, FALSE);
  // The sorted column's title shows its direction.
  HWND header = reinterpret_cast<HWND>(SendMessageW(list_, LVM_GETHEADER, 0, 0));
  for (int i = 0; i < static_cast<int>(table_->Columns().size()); ++i) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (i == table_->SortColumn()) item.fmt |= table_->Descending() ? HDF_SORTDOWN : HDF_SORTUP;
    SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  InvalidateRect(list_, nullptr, TRUE);
}

void DetailsDialog::OnCommand(int id, int code) {
  if (id == kDetailsButtonId) {
    if (code == BN_CLICKED) ToggleDetails();
    return;
  }
  if (id == kKeptOnlyBoxId) {
    if (code == BN_CLICKED) {
      table_->SetKeptOnly(SendMessageW(kept_only_, BM_GETCHECK, 0, 0) == BST_CHECKED);
      RefreshList();
    }
    return;
  }
  // Esc and the close box send IDCANCEL, which no answer has.
  if (id == IDCANCEL) {
    EndDialog(dialog_, box_.escape_answer);
    return;
  }
  for (const TAnswerButton& answer : box_.answers) {
    if (answer.id == id) EndDialog(dialog_, id);
  }
}

LRESULT DetailsDialog::OnNotify(const NMHDR& header) {
  if (header.idFrom != kDetailsListId || table_ == nullptr) return 0;
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header))->item;
      if ((item.mask & LVIF_TEXT) == 0 || item.iItem < 0 ||
          static_cast<std::size_t>(item.iItem) >= table_->size() || item.iSubItem < 0 ||
          item.iSubItem >= static_cast<int>(table_->Columns().size())) {
        return 0;
      }
      cell_ = Shown(table_->Cell(static_cast<std::size_t>(item.iItem), item.iSubItem));
      if (item.pszText != nullptr && static_cast<int>(cell_.size()) < item.cchTextMax) {
        std::copy(cell_.begin(), cell_.end(), item.pszText);
        item.pszText[cell_.size()] = L'\0';
      } else {
        // Longer than the list's buffer: the list reads the text from here.
        item.pszText = cell_.data();
      }
      return 0;
    }
    case LVN_COLUMNCLICK:
      table_->ClickColumn(reinterpret_cast<const NMLISTVIEW*>(&header)->iSubItem);
      RefreshList();
      return 0;
    case LVN_ODFINDITEMW:
      // Typing a name's first letters finds nothing: it would ask for every row.
      return -1;
    default:
      return 0;
  }
}

}  // namespace

int ShowDetailsDialog(HWND owner, const TDetailsBox& box, const TTexts& texts, TCodePage cp) {
  DetailsDialog dialog(box, texts, cp);
  return dialog.Run(owner);
}

std::wstring SystemButtonCaption(int id) {
  // user32's own table of the message box's captions, which it exports but does not declare:
  // a caption for each button id, from IDOK at 0. Windows keeps each in a short array that
  // ends in a NUL; a system that hands out the string resource itself gives no NUL, and the
  // next resource's length, a small number, follows. Wine has no such table.
  using MbGetString = const wchar_t*(WINAPI*)(UINT);
  constexpr std::size_t kLongestCaption = 16;
  if (HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
    const FARPROC found = GetProcAddress(user32, "MB_GetString");
    if (found != nullptr && id > 0) {
      // Through the generic function type, which the compiler lets a pointer pass.
      const auto get_string = reinterpret_cast<MbGetString>(reinterpret_cast<void (*)()>(found));
      if (const wchar_t* caption = get_string(static_cast<UINT>(id - 1))) {
        std::wstring text;
        for (std::size_t i = 0; i < kLongestCaption && caption[i] >= L' '; ++i) {
          text += caption[i];
        }
        if (!text.empty()) return text;
      }
    }
  }
  for (const TFallbackCaption& fallback : kFallbackCaptions) {
    if (fallback.id != id) continue;
    Win32Calls& calls = Win32Calls::Real();
    const int size = static_cast<int>(std::strlen(fallback.utf8));
    std::wstring caption(static_cast<std::size_t>(calls.MultiByteToWideChar(
                             CP_UTF8, 0, fallback.utf8, size, nullptr, 0)),
                         L'\0');
    calls.MultiByteToWideChar(CP_UTF8, 0, fallback.utf8, size, caption.data(),
                              static_cast<int>(caption.size()));
    return caption;
  }
  return std::wstring();
}

}  // namespace tovrel
