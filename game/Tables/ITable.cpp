/*
 * Joins a failed load's document and message into one line.
 */
#include "Tables/ITable.h"

namespace Tables {

std::string LoadResult::Text() const {
    if (ok()) return {};
    return document + ": " + message;
}

} // namespace Tables
