#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "rename/Texts.h"

namespace tovrel {

// The columns a box's details can show of a file.
enum TDetailColumn {
  dcName,     // the name the file has
  dcNewName,  // the name it gets, or would get
  dcReason,   // why it keeps its name
};

// One file of a box's details. Texts are byte strings in the active code page.
struct TDetailRow {
  std::string name;
  // The name the file gets; for a file that keeps its name, the new name that it cannot
  // have, where there is one (taken, or not allowed); empty otherwise.
  std::string new_name;
  // Why the file keeps its name; empty for a file that gets the new one.
  std::string reason;
};

// The files that a box's details show (the batch's plan, the files a report says were not
// renamed), one row a file, in the order of the batch. A window asks for the rows only when
// the user opens the details, and then only for those it shows, in any order: a box merely
// answered costs nothing, and a view of a million files holds none of their names.
class TDetailRows {
 public:
  virtual ~TDetailRows() = default;
  // The columns these rows fill, in the order they are shown.
  virtual std::vector<TDetailColumn> Columns() const = 0;
  virtual std::size_t size() const = 0;
  // The file `i` (from 0).
  virtual TDetailRow Row(std::size_t i) = 0;
};

// `row` as one line of text: "name → new name", or "name（why）" for a file that keeps its
// name.
std::string DetailLine(const TDetailRow& row, const TTexts& texts);

}  // namespace tovrel
