#include "rename/FailureRows.h"

#include <utility>

namespace tovrel {

std::string FailureText(TRenameResult result, const std::string& recovery_name,
                        const TTexts& texts) {
  switch (result) {
    case rrNameTaken:
      return texts[TTextId::kFailedNameTaken];
    case rrCaseTwin:
      return texts[TTextId::kFailedCaseTwin];
    case rrPermission:
      return texts[TTextId::kFailedPermission];
    case rrReadOnly:
      return texts[TTextId::kFailedReadOnly];
    case rrNoSpace:
      return texts[TTextId::kFailedNoSpace];
    case rrGone:
      return texts[TTextId::kFailedGone];
    case rrNotSameFile:
      return texts[TTextId::kFailedNotSameFile];
    case rrRecoveryName:
      return Fill<TTextId::kFailedRecoveryName>(texts, recovery_name);
    case rrNameRefused:
    case rrRenamed:
      break;
  }
  return texts[TTextId::kFailedNameRefused];
}

TFailureRows::TFailureRows(const TBatchRecord& record, NameOf name_of, const TTexts& texts)
    : record_(record), name_of_(std::move(name_of)), texts_(texts) {}

std::vector<TDetailColumn> TFailureRows::Columns() const {
  return {dcName, dcReason};
}

TDetailRow TFailureRows::Row(std::size_t i) {
  const TBatchRecord::TFailure& failure = record_.failures()[i];
  return {name_of_(failure.index), std::string(),
          FailureText(failure.result, record_.recovery_name(failure.index), texts_)};
}

}  // namespace tovrel
