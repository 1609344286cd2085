#pragma once
// The data set of a table: its version and its rows. Every table's data set derives from
// DataBase, which also gives the document reader, the TSV path and the checker one way
// into any table's rows without knowing the row type.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Tables/AttackType.h"
#include "Tables/FieldDef.h"
#include "Tables/OrderedMap.h"

namespace Tables {

class DataBase {
  public:
    std::string version;

    virtual ~DataBase() = default;

    // Stores the version, then makes room for dataCount rows (the authoring path).
    void Init(std::string ver, int dataCount) {
        version = std::move(ver);
        Init(dataCount);
    }
    virtual void Init(int dataCount) = 0;

    // The row record's fields; empty for tables whose rows are text arrays (Lang).
    virtual std::span<const FieldDef> RowFields() const = 0;
    bool HasTextRows() const { return RowFields().empty(); }

    // A fresh default row under the key written as text (replacing a row of the same
    // key); null when the text is no key of this table.
    virtual void* AddRow(std::string_view keyText) = 0;
    // For text-array tables: the row under the key; null when the text is no key.
    virtual std::vector<std::string>* AddTextRow(std::string_view keyText) {
        (void)keyText;
        return nullptr;
    }

    virtual std::size_t RowCount() const = 0;
    virtual std::string KeyText(std::size_t position) const = 0;
    virtual const void* RowAt(std::size_t position) const = 0;
    virtual const std::vector<std::string>* TextRowAt(std::size_t position) const {
        (void)position;
        return nullptr;
    }
};

// How a key is written in a document: decimal integers, texts as they stand, and attack
// kinds by name (a decimal value is read as well).
template <class K> struct KeyText;
template <> struct KeyText<std::int32_t> {
    static std::optional<std::int32_t> Parse(std::string_view text);
    static std::string Write(std::int32_t key) { return std::to_string(key); }
};
template <> struct KeyText<std::string> {
    static std::optional<std::string> Parse(std::string_view text) { return std::string(text); }
    static std::string Write(const std::string& key) { return key; }
};
template <> struct KeyText<ATTACK_TYPE> {
    static std::optional<ATTACK_TYPE> Parse(std::string_view text);
    static std::string Write(ATTACK_TYPE key);
};

template <class K, class Row> class RowDataSet : public DataBase {
  public:
    using Key = K;
    OrderedMap<K, Row> data;

    using DataBase::Init;
    void Init(int dataCount) override {
        data.clear();
        data.reserve(dataCount > 0 ? std::size_t(dataCount) : 0);
    }
    std::span<const FieldDef> RowFields() const override { return Row::Fields(); }
    void* AddRow(std::string_view keyText) override {
        auto key = Tables::KeyText<K>::Parse(keyText);
        return key ? &data.insert_or_assign(*key, Row{}) : nullptr;
    }
    std::size_t RowCount() const override { return data.size(); }
    std::string KeyText(std::size_t position) const override {
        return Tables::KeyText<K>::Write(data.at_position(position).first);
    }
    const void* RowAt(std::size_t position) const override { return &data.at_position(position).second; }
};

// Rows of texts, one per language column.
class TextDataSet : public DataBase {
  public:
    OrderedMap<std::int32_t, std::vector<std::string>> data;

    using DataBase::Init;
    void Init(int dataCount) override {
        data.clear();
        data.reserve(dataCount > 0 ? std::size_t(dataCount) : 0);
    }
    std::span<const FieldDef> RowFields() const override { return {}; }
    void* AddRow(std::string_view keyText) override { return AddTextRow(keyText); }
    std::vector<std::string>* AddTextRow(std::string_view keyText) override {
        auto key = Tables::KeyText<std::int32_t>::Parse(keyText);
        return key ? &data.insert_or_assign(*key, {}) : nullptr;
    }
    std::size_t RowCount() const override { return data.size(); }
    std::string KeyText(std::size_t position) const override {
        return std::to_string(data.at_position(position).first);
    }
    const void* RowAt(std::size_t position) const override { return &data.at_position(position).second; }
    const std::vector<std::string>* TextRowAt(std::size_t position) const override {
        return &data.at_position(position).second;
    }
};

} // namespace Tables
