#include "engine/services/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/datetime/DateTime.h"
#include "engine/log/Log.h"

namespace engine {

void Analytics::logEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    if (_file.empty()) return;
    nlohmann::ordered_json event = {{"time", DateTime::utcNow().toIsoString()}, {"name", std::string(name)}};
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    event["params"] = std::move(params);
    // Invalid UTF-8 in a name is replaced rather than refused: an event is worth keeping.
    std::string line = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    std::error_code ec;
    std::filesystem::create_directories(_file.parent_path(), ec);
    // One write of the whole line in append mode, so lines never interleave or tear.
    int fd = ::open(_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && ::write(fd, line.data(), line.size()) == ssize_t(line.size());
    int err = errno;
    if (fd >= 0) ::close(fd);
    if (!ok) Log::warning("[Analytics] event " + std::string(name) + " dropped: " + std::strerror(err));
}

} // namespace engine
