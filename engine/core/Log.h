#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine log. Every line goes to standard error, to the log file in the data folder and
// to any live LogCapture. Safe to call from any thread.
//
// The log file must be a regular file (a missing one is created, a symlink to one is fine).
// Anything else, a named pipe or a folder, is refused, as is a file that cannot be opened: one
// error line says so, on standard error even when it is silenced, and the file stays off until
// CloseFile or a change of data folder.
struct Debug {
    static void Log(std::string_view message);
    static void Log(std::string_view tag, std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogWarning(std::string_view tag, std::string_view message);
    static void LogError(std::string_view message);
    static void LogError(std::string_view tag, std::string_view message);
    static void LogException(const std::exception& error);

    static void Write(LogLevel level, std::string_view text);

    static void SetStderrEnabled(bool enabled);
    static void SetFileEnabled(bool enabled);
    static bool StderrEnabled();
    static bool FileEnabled();
    // Closes the log file; the next line reopens it in the then-current data folder.
    static void CloseFile();
};

// Records every log line written while it is alive. Captures may nest; each sees every line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    bool Contains(std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    void Clear();

private:
    friend struct Debug;
    std::vector<LogLine> lines_;
};

}  // namespace engine
