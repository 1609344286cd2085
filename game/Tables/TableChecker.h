#pragma once
// The cross-table rules the game relies on but no single document can show: slot names,
// monster ids, odds, option pools, text ids, costs and curves. Works on whatever tables
// are loaded and skips the rules whose tables are not.
#include <string>
#include <vector>

namespace Tables {

class TableMan;

class TableChecker {
  public:
    // One line per problem: "<Table> <row key> <field>: <what is wrong>".
    static std::vector<std::string> Check(const TableMan& tables);
};

} // namespace Tables
