#include "app/FileNameEdit.h"

#include <QAbstractItemView>
#include <QCollator>
#include <QCompleter>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStringListModel>
#include <algorithm>
#include <utility>

namespace tovrel {
namespace {

// How far the texts of all `candidates` agree from their beginning; never to the middle of
// a character that takes two UTF-16 units.
QString CommonBeginning(const std::vector<const TNameCandidate*>& candidates) {
  QString common = candidates.front()->text;
  for (const TNameCandidate* candidate : candidates) {
    const QString& text = candidate->text;
    qsizetype agree = 0;
    while (agree < common.size() && agree < text.size() && common[agree] == text[agree]) ++agree;
    common.truncate(agree);
  }
  if (!common.isEmpty() && common.back().isHighSurrogate()) common.chop(1);
  return common;
}

}  // namespace

FileNameEdit::FileNameEdit(Lister lister, QWidget* parent)
    : QLineEdit(parent), lister_(std::move(lister)) {
  listed_ = new QStringListModel(this);
  completer_ = new QCompleter(listed_, this);
  // The completer only shows the candidates this box gives it and says which was taken;
  // what the box then holds is the box's to decide.
  completer_->setWidget(this);
  completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  completer_->setMaxVisibleItems(10);
  completer_->popup()->setObjectName(QStringLiteral("completionList"));
  connect(completer_, qOverload<const QString&>(&QCompleter::activated), this, &FileNameEdit::Take);
  connect(this, &QLineEdit::textEdited, this, &FileNameEdit::Narrow);
}

bool FileNameEdit::event(QEvent* event) {
  // Tab reaches the box here also while the candidates are listed: their list hands every
  // key to the box's event() itself, past any event filter.
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool plain_tab =
        key->key() == Qt::Key_Tab && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain_tab && Complete()) {
      event->accept();
      return true;
    }
  }
  return QLineEdit::event(event);
}

// Tab: true when it completed or listed something, false when the focus is to move on.
bool FileNameEdit::Complete() {
  // A candidate chosen in the list with the arrow keys is taken.
  if (Listed()) {
    const QModelIndexList chosen = completer_->popup()->selectionModel()->selectedIndexes();
    if (!chosen.isEmpty()) {
      Take(chosen.front().data().toString());
      return true;
    }
  }
  const QString typed = text();
  if (typed.isEmpty()) return false;
  const qsizetype slash = typed.lastIndexOf(u'/');
  const QString folder_text = typed.left(slash + 1);
  const QString last_part = typed.mid(slash + 1);
  std::optional<std::vector<TNameCandidate>> entries = lister_(folder_text);
  if (!entries) {
    Unlist();
    return false;
  }
  folder_text_ = folder_text;
  entries_ = std::move(*entries);
  const std::vector<const TNameCandidate*> candidates = Matching(last_part);
  if (candidates.empty()) {
    Unlist();
    return false;
  }
  if (candidates.size() == 1) {
    Unlist();
    const TNameCandidate& only = *candidates.front();
    if (only.text == last_part) return false;
    Put(folder_text + only.text, &only.path);
    return true;
  }
  const QString common = CommonBeginning(candidates);
  if (common.size() > last_part.size()) {
    const auto exact = std::find_if(candidates.begin(), candidates.end(),
                                    [&](const TNameCandidate* c) { return c->text == common; });
    Put(folder_text + common, exact != candidates.end() ? &(*exact)->path : nullptr);
  } else if (Listed()) {
    // Listed already, and they agree no further: the user has seen them and moves on.
    Unlist();
    return false;
  }
  List(candidates);
  return true;
}

// The entries whose shown name begins with `last_part`, in the list's order of names.
std::vector<const TNameCandidate*> FileNameEdit::Matching(const QString& last_part) const {
  const bool dotted = last_part.startsWith(u'.');
  std::vector<const TNameCandidate*> matching;
  for (const TNameCandidate& entry : entries_) {
    if ((dotted || !entry.hidden) && entry.text.startsWith(last_part)) matching.push_back(&entry);
  }
  QCollator collator;
  collator.setNumericMode(true);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::sort(matching.begin(), matching.end(),
            [&](const TNameCandidate* a, const TNameCandidate* b) {
              const int order = collator.compare(a->text, b->text);
              return order != 0 ? order < 0 : a->text < b->text;
            });
  return matching;
}

void FileNameEdit::Take(const QString& text) {
  Unlist();
  for (const TNameCandidate& entry : entries_) {
    if (entry.text == text) {
      Put(folder_text_ + entry.text, &entry.path);
      return;
    }
  }
}

void FileNameEdit::Put(const QString& text, const std::string* path) {
  setText(text);
  if (on_completed) on_completed(path);
}

void FileNameEdit::List(const std::vector<const TNameCandidate*>& candidates) {
  QStringList texts;
  for (const TNameCandidate* candidate : candidates) texts << candidate->text;
  listed_->setStringList(texts);
  completer_->complete();
  // Nothing is chosen until the user chooses: Enter then only closes the list.
  completer_->popup()->setCurrentIndex(QModelIndex());
}

void FileNameEdit::Unlist() {
  if (Listed()) completer_->popup()->hide();
}

bool FileNameEdit::Listed() const {
  return completer_->popup()->isVisible();
}

// Typing while the candidates are listed narrows the list to those that still match.
void FileNameEdit::Narrow() {
  if (!Listed()) return;
  const QString typed = text();
  const qsizetype slash = typed.lastIndexOf(u'/');
  if (typed.left(slash + 1) != folder_text_) {
    Unlist();
    return;
  }
  const std::vector<const TNameCandidate*> candidates = Matching(typed.mid(slash + 1));
  if (candidates.empty()) {
    Unlist();
  } else {
    List(candidates);
  }
}

}  // namespace tovrel
