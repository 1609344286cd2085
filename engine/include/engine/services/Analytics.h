#pragma once
// Analytics events, kept as JSON lines in "<dataDir>/analytics.jsonl": one object per event
// with its UTC time, name and parameters. Events carry game facts only; nothing that names
// the player goes into them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

class Analytics {
  public:
    static constexpr const char* FileName = "analytics.jsonl";

    Analytics() = default;
    explicit Analytics(std::filesystem::path dataDir) : _file(std::move(dataDir) / FileName) {}

    // Appends one line; an event that cannot be written is dropped with a warning, never
    // holding up the game.
    void logEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {});
    const std::filesystem::path& file() const { return _file; }

  private:
    std::filesystem::path _file;
};

} // namespace engine
