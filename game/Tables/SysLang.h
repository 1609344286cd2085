#pragma once
// System texts, laid out like Lang. No table kind names it, so nothing loads it: until
// system texts get a document of their own every lookup answers "WrongId:<id>".
#include <cstdint>
#include <string>

#include "Tables/TableBase.h"

namespace Tables {

class SysLang : public TableBase<SysLang, TextDataSet> {
  public:
    static constexpr const char* kName = "SysLang";

    static std::string Get(std::int32_t id);
};

} // namespace Tables
