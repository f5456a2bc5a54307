#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "rename/BatchRecord.h"
#include "rename/FileSystem.h"
#include "rename/Texts.h"

namespace tovrel {

// Why a file kept its name, in the words of the summary's details. `recovery_name` is the
// name the file has now, for rrRecoveryName.
std::string FailureText(TRenameResult result, const std::string& recovery_name,
                        const TTexts& texts);

// The details of a report: one line "name（why）" for each of `count` files, `line(i)` giving
// the i-th file's name and reason, at most `max_lines` lines, then "… 另有 N 个".
// `line_text` is the pattern of a line, with two places (kReportLine or kLeftoverLine).
std::string ReportLines(std::size_t count,
                        const std::function<std::pair<std::string, std::string>(std::size_t)>& line,
                        const TTexts& texts, TTextId line_text = TTextId::kReportLine,
                        std::size_t max_lines = 1000);

// ReportLines of the failures of `record`: each failed file named by `name_of(index)`, the
// index the failure was recorded with, and why it kept its name.
std::string FailureLines(const TBatchRecord& record,
                         const std::function<std::string(std::size_t index)>& name_of,
                         const TTexts& texts);

}  // namespace tovrel
