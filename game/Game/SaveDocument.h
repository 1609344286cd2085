#pragma once
// The save document: the save record as one JSON text, the same under the local key and in
// the cloud saved game.
//
// Writing: one object without whitespace, members in field order, every field present; floats
// in the shortest text that reads back to the same float with ".0" when it would look like an
// integer; enumeration values as integers, except map keys, which are names; maps in
// insertion order; date-times in ISO 8601 with their kind (UTC "Z", local offset, none).
//
// Reading fills a record that starts with its defaults: a member replaces the field, except
// lists (items appended) and maps (entries set key by key), so missing members and keys keep
// their defaults. Map keys are read as names in any letter case or as numbers, enumeration
// values as integers or names. A text the game wrote is read and written again byte for byte.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Game/SaveRecord.h"

// Bounds: a document holds no more than the game can: at most MAX_BYTES, MAX_INVENTORY pieces
// in the list, one worn piece per slot, a key per skill in the skill maps, MAX_ROWS entries in
// a map keyed by table row, MAX_OPTIONS options on a piece. Enumeration values and keys must
// name a value of their type (a rarity past the highest reads as the highest, logged).
class SaveDocument {
  public:
    static constexpr std::size_t MAX_BYTES = std::size_t(1) << 20;
    static constexpr std::size_t MAX_ROWS = 1000;
    static constexpr std::size_t MAX_OPTIONS = 16;

    static std::string Write(const SaveRecord::DATA& data);
    // Fills `data` from the text. On a fault returns false and puts what is wrong, with the
    // member and value, in *error; `data` is then partly filled and should be dropped.
    static bool Read(std::string_view text, SaveRecord::DATA& data, std::string* error);
    // A new record (constructor defaults) filled from the text, or nothing.
    static std::optional<SaveRecord::DATA> Parse(std::string_view text, std::string* error);
};
