/*
 * Picks one column of a text row, chosen by the active language.
 */
#include "Tables/SysLang.h"

#include "Tables/Lang.h"

namespace Tables {

std::string SysLang::Get(std::int32_t id) {
    std::size_t column = std::size_t(Lang::GetIdx(Lang::activatedLanguage()));
    const auto* texts = Db().data.find(id);
    // A negative index, cast to an unsigned size, becomes huge and also ends here.
    if (!texts || texts->size() <= column) return "WrongId:" + std::to_string(id);
    return (*texts)[column];
}

} // namespace Tables
