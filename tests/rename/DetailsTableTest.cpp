// The rows of a box's details as a list asks for them: none before they are shown, each when
// it is shown, and each once for a sort or the filter, however many rows there are.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rename/DetailsTable.h"
#include "tests/support/CountedRows.h"

namespace tovrel {
namespace {

using testing::TCountedRows;

// Files f0.txt ... f(n-1).txt, every third kept for a reason of its own, the others renamed
// to r(n-1-i).txt, so that the new names go the other way round from the names.
TCountedRows NumberedRows(int files) {
  std::vector<TDetailRow> rows;
  for (int i = 0; i < files; ++i) {
    const std::string name = "f" + std::to_string(i) + ".txt";
    if (i % 3 == 0) {
      rows.push_back({name, "", "kept"});
    } else {
      rows.push_back({name, "r" + std::to_string(files - 1 - i) + ".txt", ""});
    }
  }
  return TCountedRows({dcName, dcNewName, dcReason}, rows);
}

TEST(DetailsTableTest, AsksForARowOnlyWhenItIsShownAndForEachOnceToSortOrFilter) {
  constexpr int kFiles = 3000;
  TCountedRows rows = NumberedRows(kFiles);
  DetailsTable table(rows, TCodePage::cpGbk);
  EXPECT_TRUE(table.OffersKeptOnly());
  EXPECT_EQ(table.size(), static_cast<std::size_t>(kFiles));
  EXPECT_EQ(rows.asked, 0) << "rows were made before one was shown";
  // A row's cells, one after the other, make the row once.
  EXPECT_EQ(table.Cell(2999, 0), "f2999.txt");
  EXPECT_EQ(table.Cell(2999, 1), "r0.txt");
  EXPECT_EQ(table.Cell(2999, 2), "");
  EXPECT_EQ(rows.asked, 1);

  rows.asked = 0;
  table.ClickColumn(0);
  EXPECT_LE(rows.asked, kFiles + 1) << "a sort made rows more than once";
  // Name order, numbers by their value.
  EXPECT_EQ(table.Cell(0, 0), "f0.txt");
  EXPECT_EQ(table.Cell(1, 0), "f1.txt");
  EXPECT_EQ(table.Cell(10, 0), "f10.txt");
  EXPECT_EQ(table.Cell(kFiles - 1, 0), "f2999.txt");

  rows.asked = 0;
  table.SetKeptOnly(true);
  EXPECT_LE(rows.asked, 2 * kFiles + 1) << "the filter made rows more than twice";
  EXPECT_EQ(table.size(), static_cast<std::size_t>(kFiles / 3));
  for (std::size_t row = 0; row < table.size(); ++row) EXPECT_EQ(table.Cell(row, 2), "kept");
}

// Sorting by the new name: the files that keep their names (no new name) first, in the
// batch order, then the new names in name order; the second click the other way round,
// equal ones still in the batch order; the third click the batch order again.
TEST(DetailsTableTest, ThreeClicksOnAColumnSortItBothWaysThenShowTheBatchOrder) {
  TCountedRows rows = NumberedRows(7);
  DetailsTable table(rows, TCodePage::cpGbk);
  const auto names = [&] {
    std::vector<std::string> shown;
    for (std::size_t row = 0; row < table.size(); ++row) shown.push_back(table.Cell(row, 0));
    return shown;
  };
  const std::vector<std::string> batch = {"f0.txt", "f1.txt", "f2.txt", "f3.txt",
                                          "f4.txt", "f5.txt", "f6.txt"};
  EXPECT_EQ(names(), batch);
  table.ClickColumn(1);
  EXPECT_EQ(table.SortColumn(), 1);
  EXPECT_FALSE(table.Descending());
  EXPECT_EQ(names(), (std::vector<std::string>{"f0.txt", "f3.txt", "f6.txt", "f5.txt", "f4.txt",
                                               "f2.txt", "f1.txt"}));
  table.ClickColumn(1);
  EXPECT_TRUE(table.Descending());
  EXPECT_EQ(names(), (std::vector<std::string>{"f1.txt", "f2.txt", "f4.txt", "f5.txt", "f0.txt",
                                               "f3.txt", "f6.txt"}));
  table.ClickColumn(1);
  EXPECT_EQ(table.SortColumn(), -1);
  EXPECT_EQ(names(), batch);
  // Another column starts at its first click; a column the rows do not have is no click.
  table.ClickColumn(1);
  table.ClickColumn(0);
  EXPECT_EQ(table.SortColumn(), 0);
  EXPECT_FALSE(table.Descending());
  table.ClickColumn(3);
  EXPECT_EQ(table.SortColumn(), 0);
}

}  // namespace
}  // namespace tovrel
