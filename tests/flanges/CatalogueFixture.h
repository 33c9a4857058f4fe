#pragma once
// Test catalogues: the delivered schema with the test rows of data/, or any
// rows a test adds, built into a file of a temporary folder.
#include <filesystem>
#include <string>
#include <vector>

#include "FileSys.h"
#include "UFlangeCatalogue.h"

inline std::string CatalogueSchema() {
  return ReadFileBytes(std::filesystem::path(CATALOGUE_SQL_DIR) / "Flanges.schema.sql");
}
inline std::string TestCatalogueRows() {
  return ReadFileBytes(std::filesystem::path(TEST_DATA_DIR) / "data" / "TestCatalogue.sql");
}
// Chooses the texts in chain order (type, class, face, size, end) as a user would.
inline void Pick(TFlangeCascade& lists, std::initializer_list<const char*> texts) {
  int level = TFlangeCascade::lvType;
  for (const char* t : texts) lists.Choose(static_cast<TFlangeCascade::Level>(level++), t);
}

// The test catalogue (plus extra SQL) as <folder>/Flanges.sqlite.
inline std::filesystem::path MakeTestCatalogue(const std::filesystem::path& folder, const std::string& extraSql = "") {
  const auto file = folder / "Flanges.sqlite";
  std::vector<std::string> scripts{CatalogueSchema(), TestCatalogueRows()};
  if (!extraSql.empty()) scripts.push_back(extraSql);
  CreateCatalogueFile(file, scripts);
  return file;
}
