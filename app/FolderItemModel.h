#pragma once

#include <QAbstractTableModel>
#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FolderItems.h"
#include "util/CodePage.h"

namespace tovrel {

// The listed entries of one folder, each with its exact bytes, in the columns of Qt's own
// file dialog. It holds a vector and the order of the shown rows, so that a folder of
// 100,000 files is one sort and no item objects; it watches nothing. Entries whose name
// begins with '.' are hidden until shown.
class FolderItemModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kNameColumn, kSizeColumn, kTypeColumn, kModifiedColumn, kColumnCount };

  // What a row holds beside what it shows; each answers in every column of the row, so that
  // a click anywhere in the row reaches its entry.
  enum Role {
    // The exact bytes of the entry's name as the kernel gave them, a QByteArray. The shown
    // name is for the eye: it is never read back as the bytes.
    kBytesRole = Qt::UserRole + 1,
    // Whether the entry leads to a folder (a link to one included), a bool.
    kIsFolderRole,
    // For a symbolic link, the exact bytes it holds, a QByteArray (empty when they could not
    // be read); nothing for any other entry.
    kLinkTargetRole,
  };

  explicit FolderItemModel(TCodePage cp, QObject* parent = nullptr);

  // How a name or path `bytes` of the code page `cp` is shown: decoded, each byte that does
  // not decode as \xHH and each backslash as \\, so that no two names look alike.
  static QString ShownName(std::string_view bytes, TCodePage cp);

  // Shows `items` in place of what was shown, in the order of the sorted column.
  void SetItems(std::vector<TFolderItem> items);
  void SetShowHidden(bool show);
  // The column titles follow the loaded translation.
  void RetranslateHeaders();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void sort(int column, Qt::SortOrder order) override;

 private:
  static constexpr std::size_t kFolderKind = 0;

  struct Entry {
    TFolderItem item;
    QString text;
    std::size_t kind;      // index into kinds_
    QString link_text;     // " → target" after a link's type; empty for other entries
    std::string name_key;  // the name's key in the batch's name order (NameOrder)
  };
  struct Kind {
    QString type;  // empty for folders, whose text follows the loaded translation
    QIcon icon;
    QIcon link_icon = QIcon();  // the icon with a link's mark, made for the first link of the kind
  };

  // Qt counts rows in int and qsizetype; the vectors count in size_t.
  template <typename Count>
  static std::size_t Row(Count row) {
    return static_cast<std::size_t>(row);
  }
  const Entry& Shown(int row) const { return entries_[rows_[Row(row)]]; }

  QString TypeText(std::size_t kind) const;
  std::size_t KindOf(const QString& text);
  void ChooseRows();
  std::vector<std::size_t> TypeRanks() const;
  int CompareByColumn(std::size_t a, std::size_t b,
                      const std::vector<std::size_t>& type_rank) const;

  TCodePage cp_;
  std::vector<Entry> entries_;
  std::vector<std::size_t> rows_;  // the shown entries, in their order
  int sort_column_ = kNameColumn;
  Qt::SortOrder sort_order_ = Qt::AscendingOrder;
  bool show_hidden_ = false;
  QFileIconProvider icons_;
  QMimeDatabase mime_;
  std::vector<Kind> kinds_;
  QHash<QString, std::size_t> kind_of_key_;
};

}  // namespace tovrel
