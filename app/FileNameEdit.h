#pragma once

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCompleter;
class QStringListModel;

namespace tovrel {

// An entry that the file-name box may complete to.
struct TNameCandidate {
  QString text;      // the entry's name as the dialog shows it, with a '/' after a folder's
  std::string path;  // the exact bytes of its absolute path
  bool hidden = false;
};

// The open dialog's file-name box. Tab completes what it holds, as a shell does: the last
// part of a typed path (after its last '/') is completed among the entries of the folder the
// path leads to (the shown folder for a bare name). A unique entry is put in the box, with a
// '/' after a folder; several are completed as far as they agree and listed under the box,
// where the arrow keys and Enter, Tab or a click take one. When there is nothing to complete,
// or the candidates are listed already and agree no further, Tab moves the focus on as
// usual, and so does Shift+Tab always. Hidden entries are candidates only when what is
// completed begins with a dot.
class FileNameEdit : public QLineEdit {
  Q_OBJECT

 public:
  // The entries of the folder that `folder_text` (what the box holds up to and including its
  // last '/', empty for the shown folder) leads to; nothing when it leads to none.
  using Lister = std::function<std::optional<std::vector<TNameCandidate>>(const QString&)>;

  FileNameEdit(Lister lister, QWidget* parent);

  // Told, after each completion, the exact bytes of the entry that the box now names (whose
  // shown name, read as typed, might name another entry), or null when it names none yet.
  std::function<void(const std::string* path)> on_completed;

 protected:
  bool event(QEvent* event) override;

 private:
  bool Complete();
  std::vector<const TNameCandidate*> Matching(const QString& last_part) const;
  void Take(const QString& text);
  void Put(const QString& text, const std::string* path);
  void List(const std::vector<const TNameCandidate*>& candidates);
  void Unlist();
  bool Listed() const;
  void Narrow();

  Lister lister_;
  QCompleter* completer_;
  QStringListModel* listed_;
  // What the box held before its last '/' at the last Tab, and that folder's entries.
  QString folder_text_;
  std::vector<TNameCandidate> entries_;
};

}  // namespace tovrel
