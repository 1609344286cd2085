#pragma once
// A loaded table as the registry sees it, and the outcome of filling one.
#include <string>
#include <string_view>

namespace Tables {

struct TableInfo;
class DataBase;

// Why a table document did not load: the document, the member at fault (empty when the
// fault is the document as a whole) and what is wrong.
struct LoadResult {
    std::string document;
    std::string member;
    std::string message;

    bool ok() const { return message.empty(); }
    // "Tables/Monster: member \"hpp\" of row \"3\": matches no field"
    std::string Text() const;
    static LoadResult Success() { return {}; }
    static LoadResult Fail(std::string document, std::string member, std::string message) {
        return {std::move(document), std::move(member), std::move(message)};
    }
};

class ITable {
  public:
    virtual ~ITable() = default;
    virtual std::string GetVersion() const = 0;
    virtual LoadResult Init(const TableInfo& info, std::string_view json) = 0;
    // The rows, for tools that handle every table alike.
    virtual const DataBase* Rows() const = 0;
};

} // namespace Tables
