#include "rename/BatchReport.h"

#include <algorithm>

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

// The lines of a report have two places: a name, and what is said of it.
static_assert(PlacesOf(TTextId::kReportLine) == 2 && PlacesOf(TTextId::kLeftoverLine) == 2);

std::string ReportLines(std::size_t count,
                        const std::function<std::pair<std::string, std::string>(std::size_t)>& line,
                        const TTexts& texts, TTextId line_text, std::size_t max_lines) {
  std::string text;
  const std::size_t shown = std::min(count, max_lines);
  for (std::size_t i = 0; i < shown; ++i) {
    const auto [name, why] = line(i);
    if (i > 0) text += kLineBreak;
    text += FormatText(texts[line_text], {name, why});
  }
  if (count > shown) {
    text += kLineBreak;
    text += Fill<TTextId::kPreviewMore>(texts, std::to_string(count - shown));
  }
  return text;
}

std::string FailureLines(const TBatchRecord& record,
                         const std::function<std::string(std::size_t index)>& name_of,
                         const TTexts& texts) {
  return ReportLines(
      record.failures().size(),
      [&](std::size_t i) {
        const TBatchRecord::TFailure& failure = record.failures()[i];
        return std::make_pair(
            name_of(failure.index),
            FailureText(failure.result, record.recovery_name(failure.index), texts));
      },
      texts);
}

}  // namespace tovrel
