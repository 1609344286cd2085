#pragma once
// Base of every table class: T is the table class, U its data set. The static In, Db and
// isLoaded are how every lookup reaches the rows.
#include <memory>
#include <string>
#include <string_view>

#include "Tables/TableDocument.h"
#include "Tables/TableInfo.h"
#include "Tables/TableMan.h"
#include "Utils/Dbg.h"
#include "Utils/LogEx.h"

namespace Tables {

template <class T, class U> class TableBase : public ITable, public ILoggable {
  public:
    using DataSet = U;

    U _db;
    bool isReadyToUse = false;
    // The registration this object was filled from (without the instance, which is this).
    TableInfo tableInfo;

    // The loaded object of this class. Bound once, on the first call that finds one, and
    // kept: a forced reload makes new objects but does not move the binding.
    static T* In() {
        if (_instance) return _instance.get();
        _instance = std::dynamic_pointer_cast<T>(TableMan::In().Find(T::kName));
        return _instance.get();
    }
    // The rows. A table that is not loaded reads as an empty one, so its lookups find
    // nothing instead of reaching into nothing.
    static const U& Db() {
        static const U kEmpty{};
        T* in = In();
        return in ? in->_db : kEmpty;
    }
    static bool isLoaded() {
        T* in = In();
        return in && in->isReadyToUse;
    }
    static void Unbind() { _instance.reset(); }

    std::string GetVersion() const override { return _db.version; }
    const DataBase* Rows() const override { return &_db; }
    std::string LogPrefix() const override { return Dbg::Prefix("Table", {T::kName}); }

    LoadResult Init(const TableInfo& info, std::string_view json) override {
        LoadResult result = Deserialize(info.GetDocumentName(), json);
        if (!result.ok()) return result;
        tableInfo = info;
        tableInfo.instance.reset();
        isReadyToUse = true;
        Init();
        return result;
    }

    // Reads the whole document into a fresh data set.
    virtual LoadResult Deserialize(std::string_view documentName, std::string_view json) {
        U fresh{};
        LoadResult result = TableDocument::Read(documentName, json, fresh);
        if (result.ok()) _db = std::move(fresh);
        return result;
    }
    // Runs once the rows are in.
    virtual void Init() {}

  protected:
    // Keyed lookup: the row, or null after reporting the missing key.
    template <class K> static auto GetReported(const K& key) -> decltype(Db().data.find(key)) {
        auto* row = Db().data.find(key);
        if (!row) LogEx::E(Log::Table, "Key Not Found {0}", key);
        return row;
    }
    // The first row in document order that satisfies pred, or null.
    template <class P> static auto FindFirst(P pred) -> decltype(&Db().data.begin()->second) {
        for (const auto& entry : Db().data)
            if (pred(entry.second)) return &entry.second;
        return nullptr;
    }

  private:
    static inline std::shared_ptr<T> _instance;
};

} // namespace Tables
