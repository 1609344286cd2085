#pragma once
// The engine log: three severities, an optional context (the name of the scene object a
// message is about), a break request for debuggers, and a capture for tests.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogSeverity { Info, Warning, Error };

struct LogRecord {
    LogSeverity severity;
    std::string text;
    std::string context;
};

class Log {
  public:
    static void info(std::string_view text, std::string_view context = {});
    static void warning(std::string_view text, std::string_view context = {});
    static void error(std::string_view text, std::string_view context = {});
    static void write(LogSeverity severity, std::string_view text, std::string_view context = {});
    // Pauses under a debugger in debug builds; does nothing otherwise.
    static void breakRequest();
    // Messages below this severity are not printed (they still reach captures).
    static void setPrintThreshold(LogSeverity severity);
};

// While a capture is alive every record goes to it (and is not printed). Captures nest;
// the innermost one receives.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<LogRecord>& records() const { return _records; }
    bool contains(std::string_view fragment) const;
    bool contains(LogSeverity severity, std::string_view fragment) const;
    void clear() { _records.clear(); }

  private:
    friend class Log;
    std::vector<LogRecord> _records;
    LogCapture* _outer = nullptr;
};

} // namespace engine
