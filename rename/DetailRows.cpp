#include "rename/DetailRows.h"

namespace tovrel {

std::string DetailLine(const TDetailRow& row, const TTexts& texts) {
  if (!row.reason.empty()) return Fill<TTextId::kPreviewKept>(texts, row.name, row.reason);
  return Fill<TTextId::kPreviewRename>(texts, row.name, row.new_name);
}

}  // namespace tovrel
