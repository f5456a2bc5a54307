#include "app/FolderItemModel.h"

#include <QByteArray>
#include <QCollator>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QMimeType>
#include <algorithm>
#include <string>
#include <utility>

#include "app/LinkIcon.h"
#include "platform/Locale.h"
#include "util/NameOrder.h"

namespace tovrel {
namespace {

// Types are compared as Qt's own dialog compares them: in the language's order, letter
// case aside, numbers by their value.
QCollator NaturalOrder() {
  QCollator collator;
  collator.setNumericMode(true);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  return collator;
}

bool IsHidden(const std::string& name) {
  return !name.empty() && name.front() == '.';
}

}  // namespace

FolderItemModel::FolderItemModel(TCodePage cp, QObject* parent)
    : QAbstractTableModel(parent), cp_(cp) {
  kinds_.push_back({QString(), icons_.icon(QFileIconProvider::Folder)});
}

QString FolderItemModel::ShownName(std::string_view bytes, TCodePage cp) {
  // Plain ASCII without a backslash shows as itself in every code page, and most names of
  // a large folder are plain ASCII; they skip the converter.
  const bool plain = std::all_of(bytes.begin(), bytes.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x80 && c != '\\';
  });
  if (plain) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  const std::string utf8 = ToUtf8Escaped(bytes, cp);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

void FolderItemModel::SetItems(std::vector<TFolderItem> items) {
  beginResetModel();
  entries_.clear();
  entries_.reserve(items.size());
  for (TFolderItem& item : items) {
    QString text = ShownName(item.name, cp_);
    const std::size_t kind = item.is_directory ? kFolderKind : KindOf(text);
    std::string name_key;
    AppendNameOrderKey(item.name, cp_, name_key);
    // A link shows where it points after its type, as file managers show it, and its icon
    // is marked.
    QString link_text;
    if (item.is_link) {
      link_text = QStringLiteral(" \u2192 ") + ShownName(item.link_target, cp_);
      if (kinds_[kind].link_icon.isNull()) kinds_[kind].link_icon = LinkIcon(kinds_[kind].icon);
    }
    entries_.push_back(
        {std::move(item), std::move(text), kind, std::move(link_text), std::move(name_key)});
  }
  ChooseRows();
  endResetModel();
}

void FolderItemModel::SetShowHidden(bool show) {
  beginResetModel();
  show_hidden_ = show;
  ChooseRows();
  endResetModel();
}

void FolderItemModel::RetranslateHeaders() {
  emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
}

int FolderItemModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FolderItemModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant FolderItemModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return QVariant();
  const Entry& entry = Shown(index.row());
  const TFolderItem& item = entry.item;
  switch (role) {
    case kBytesRole:
      return QByteArray(item.name.data(), static_cast<qsizetype>(item.name.size()));
    case kIsFolderRole:
      return item.is_directory;
    case kLinkTargetRole:
      if (!item.is_link) break;
      return QByteArray(item.link_target.data(), static_cast<qsizetype>(item.link_target.size()));
    case Qt::DisplayRole:
      switch (index.column()) {
        case kNameColumn:
          return entry.text;
        case kSizeColumn:
          if (item.is_directory || item.size < 0) return QString();
          return QLocale().formattedDataSize(item.size);
        case kTypeColumn:
          return TypeText(entry.kind) + entry.link_text;
        case kModifiedColumn:
          if (item.modified < 0) return QString();
          return QLocale().toString(QDateTime::fromSecsSinceEpoch(item.modified),
                                    QLocale::ShortFormat);
      }
      break;
    case Qt::DecorationRole:
      if (index.column() == kNameColumn) {
        return item.is_link ? kinds_[entry.kind].link_icon : kinds_[entry.kind].icon;
      }
      break;
    case Qt::ToolTipRole:
      // A link's target may be longer than its column.
      if (index.column() == kTypeColumn && item.is_link)
        return TypeText(entry.kind) + entry.link_text;
      break;
    case Qt::TextAlignmentRole:
      if (index.column() == kSizeColumn) return QVariant(Qt::AlignTrailing | Qt::AlignVCenter);
      break;
  }
  return QVariant();
}

QVariant FolderItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  // The source texts of QFileSystemModel, which Qt's translations hold.
  switch (section) {
    case kNameColumn:
      return QCoreApplication::translate("QFileSystemModel", "Name");
    case kSizeColumn:
      return QCoreApplication::translate("QFileSystemModel", "Size");
    case kTypeColumn:
      return QCoreApplication::translate("QFileSystemModel", "Type", "All other platforms");
    case kModifiedColumn:
      return QCoreApplication::translate("QFileSystemModel", "Date Modified");
  }
  return QVariant();
}

void FolderItemModel::sort(int column, Qt::SortOrder order) {
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList before = persistentIndexList();
  std::vector<std::size_t> kept;
  kept.reserve(static_cast<std::size_t>(before.size()));
  for (const QModelIndex& index : before) kept.push_back(rows_[Row(index.row())]);
  sort_column_ = column;
  sort_order_ = order;
  ChooseRows();
  std::vector<int> row_of(entries_.size(), -1);
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    row_of[rows_[row]] = static_cast<int>(row);
  }
  QModelIndexList after;
  after.reserve(before.size());
  for (qsizetype i = 0; i < before.size(); ++i) {
    const int row = row_of[kept[Row(i)]];
    after.push_back(row < 0 ? QModelIndex() : index(row, before[i].column()));
  }
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QString FolderItemModel::TypeText(std::size_t kind) const {
  if (kind == kFolderKind) {
    return QCoreApplication::translate("QAbstractFileIconProvider", "Folder",
                                       "All other platforms");
  }
  return kinds_[kind].type;
}

// A file's type and icon by its name alone, never by its content: reading 100,000 files
// to show a folder would be slow, and the name is all that decodes for certain. Names
// with one extension share one look-up.
std::size_t FolderItemModel::KindOf(const QString& text) {
  const qsizetype dot = text.lastIndexOf(u'.');
  const QString key = (dot < 0 ? text : text.mid(dot)).toLower();
  const auto known = kind_of_key_.constFind(key);
  if (known != kind_of_key_.constEnd()) return *known;
  const QMimeType mime = mime_.mimeTypeForFile(text, QMimeDatabase::MatchExtension);
  const QIcon fallback = icons_.icon(QFileIconProvider::File);
  kinds_.push_back(
      {mime.comment().isEmpty() ? mime.name() : mime.comment(),
       QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName(), fallback))});
  const std::size_t kind = kinds_.size() - 1;
  kind_of_key_.insert(key, kind);
  return kind;
}

// The shown entries in the order of the sorted column, as Qt's own dialog orders them:
// folders first by name and by size, a descending order the ascending one reversed, and
// ties in the order of the names. Names go in the order the batch is numbered in, so that
// the dialog shows the photos of a folder in the order they will get their numbers; each
// name's key is made once, when the folder is read.
void FolderItemModel::ChooseRows() {
  rows_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (show_hidden_ || !IsHidden(entries_[i].item.name)) rows_.push_back(i);
  }
  const std::vector<std::size_t> type_rank =
      sort_column_ == kTypeColumn ? TypeRanks() : std::vector<std::size_t>(kinds_.size());
  std::sort(rows_.begin(), rows_.end(), [&](std::size_t a, std::size_t b) {
    const int order = CompareByColumn(a, b, type_rank);
    if (order != 0) return order < 0;
    const int by_name = entries_[a].name_key.compare(entries_[b].name_key);
    if (by_name != 0) return by_name < 0;
    return entries_[a].item.name < entries_[b].item.name;
  });
  if (sort_order_ == Qt::DescendingOrder) std::reverse(rows_.begin(), rows_.end());
}

// The types are few: each gets its rank once, and the entries compare ranks. Two
// extensions of one type (.jpg, .jpeg) share a rank, so that their files mix by name.
std::vector<std::size_t> FolderItemModel::TypeRanks() const {
  const QCollator collator = NaturalOrder();
  std::vector<std::size_t> kinds(kinds_.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) kinds[i] = i;
  std::sort(kinds.begin(), kinds.end(), [&](std::size_t a, std::size_t b) {
    return collator.compare(TypeText(a), TypeText(b)) < 0;
  });
  std::vector<std::size_t> rank(kinds_.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (i > 0 && collator.compare(TypeText(kinds[i - 1]), TypeText(kinds[i])) != 0) ++next;
    rank[kinds[i]] = next;
  }
  return rank;
}

// How two entries compare by the sorted column alone (folders first by name and by size);
// 0 leaves it to their names.
int FolderItemModel::CompareByColumn(std::size_t a, std::size_t b,
                                     const std::vector<std::size_t>& type_rank) const {
  const TFolderItem& left = entries_[a].item;
  const TFolderItem& right = entries_[b].item;
  const auto compare = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
  switch (sort_column_) {
    case kSizeColumn:
      if (left.is_directory != right.is_directory) return left.is_directory ? -1 : 1;
      return compare(left.size, right.size);
    case kTypeColumn:
      return compare(type_rank[entries_[a].kind], type_rank[entries_[b].kind]);
    case kModifiedColumn:
      return compare(left.modified, right.modified);
    default:
      if (left.is_directory != right.is_directory) return left.is_directory ? -1 : 1;
      return 0;
  }
}

}  // namespace tovrel
