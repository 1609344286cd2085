#pragma once
// Every text the player sees, by numeric id, in Korean (column 0) and English (column 1).
// The language follows the device on every lookup.
#include <cstdint>
#include <string>

#include "Tables/SystemLanguage.h"
#include "Tables/TableBase.h"

namespace Tables {

class Lang : public TableBase<Lang, TextDataSet> {
  public:
    static constexpr const char* kName = "Lang";

    // The text in the device's language, or "Wrong Id[<id>]" when the id has no text there.
    static std::string Get(std::int32_t id);
    // Resolves the device language and remembers it.
    static SystemLanguage activatedLanguage();
    // 0 for Korean, 1 for every other language.
    static std::int32_t GetIdx(SystemLanguage language);
    // Remembered until the next lookup resolves the device language again.
    static void SetLanguage(SystemLanguage language) { _selectlanguage = language; }
    static SystemLanguage SelectedLanguage() { return _selectlanguage; }
    // Kept for labels that may switch fonts per language; nothing reads it yet.
    static void SetFont(std::string fontName) { font = std::move(fontName); }

    static inline std::string font;

  private:
    static inline SystemLanguage _selectlanguage = SystemLanguage::English;
};

} // namespace Tables
