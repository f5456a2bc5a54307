#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "rename/BatchRecord.h"
#include "rename/DetailRows.h"
#include "rename/FileSystem.h"
#include "rename/Texts.h"

namespace tovrel {

// Why a file kept its name, in the words of a report's details. `recovery_name` is the name
// the file has now, for rrRecoveryName.
std::string FailureText(TRenameResult result, const std::string& recovery_name,
                        const TTexts& texts);

// The details of a report (a batch's summary, an undo's result): the failures of `record`,
// one row a file, each named by `name_of(index)`, the index the failure was recorded with,
// and why it kept its name.
class TFailureRows : public TDetailRows {
 public:
  using NameOf = std::function<std::string(std::size_t index)>;

  // `record` and `texts` must outlive the rows.
  TFailureRows(const TBatchRecord& record, NameOf name_of, const TTexts& texts);

  std::vector<TDetailColumn> Columns() const override;
  std::size_t size() const override { return record_.failures().size(); }
  TDetailRow Row(std::size_t i) override;

 private:
  const TBatchRecord& record_;
  NameOf name_of_;
  const TTexts& texts_;
};

}  // namespace tovrel
