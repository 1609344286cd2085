#include "Tables/Lang.h"

namespace Tables {

SystemLanguage Lang::activatedLanguage() {
    _selectlanguage =
        DeviceSystemLanguage() == SystemLanguage::Korean ? SystemLanguage::Korean : SystemLanguage::English;
    return _selectlanguage;
}

std::int32_t Lang::GetIdx(SystemLanguage language) {
    return language == SystemLanguage::Korean ? 0 : 1;
}

std::string Lang::Get(std::int32_t id) {
    std::size_t column = std::size_t(GetIdx(activatedLanguage()));
    const auto* texts = Db().data.find(id);
    // A row without the column reads as missing rather than past its end.
    if (!texts || texts->size() <= column) return "Wrong Id[" + std::to_string(id) + "]";
    return (*texts)[column];
}

} // namespace Tables
