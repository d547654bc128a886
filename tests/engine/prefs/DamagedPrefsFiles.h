// Preference files made for the store's tests: a player's save written
// through the store, raw SQL on a file, and pages damaged in place.
#pragma once

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/WriteBatch.h"

namespace engine::prefs_test {

// The save of a player some way in: a balance, a switch, a date and enough
// other keys to fill several pages of the table.
inline nlohmann::json PlayerSave() {
  nlohmann::json values = nlohmann::json::object();
  values["DiamondsCount"] = 50;
  values["MUSIC_ON"] = 1;
  values["LastGiftDateTime"] = "Wednesday, 1 May 2024";
  char name[32];
  for (int i = 0; i < 200; ++i) {
    std::snprintf(name, sizeof name, "Filler.%03d", i);
    values[name] = std::string("filler ") + std::to_string(i) + std::string(72, '.');
  }
  return values;
}

// Writes `values` through the store itself, as the game would.
inline void WriteStore(const std::string& path, const nlohmann::json& values) {
  auto opened = SqlitePreferenceStore::Open(path);
  ASSERT_NE(opened.store, nullptr) << opened.error;
  WriteBatch batch;
  for (const auto& [key, value] : values.items()) {
    if (value.is_number_integer()) {
      batch.SetInt(key, value.get<int32_t>());
    } else {
      batch.SetString(key, value.get<std::string>());
    }
  }
  ASSERT_TRUE(opened.store->Commit(batch));
}

inline void Exec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << sql;
  sqlite3_free(error);
  sqlite3_close(db);
}

struct LeafPage {
  int page;
  int rows;
};

// The table's leaf pages from its first rows to its last.
inline std::vector<LeafPage> LeafPages(const std::string& path) {
  std::vector<LeafPage> leaves;
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT pageno, ncell FROM dbstat WHERE name = 'prefs' AND pagetype = 'leaf' ORDER BY path",
                     -1, &statement, nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    leaves.push_back({sqlite3_column_int(statement, 0), sqlite3_column_int(statement, 1)});
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return leaves;
}

constexpr int kPageSize = 4096;

// Overwrites one page of the file in place, as a failing disk would.
inline void ZeroPage(const std::string& path, int page) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(static_cast<std::streamoff>(page - 1) * kPageSize);
  const std::string zeros(kPageSize, '\0');
  file.write(zeros.data(), kPageSize);
}

}  // namespace engine::prefs_test
