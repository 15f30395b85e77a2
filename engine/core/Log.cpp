#include "engine/core/Log.h"

#include "engine/core/Paths.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool stderrEnabled = true;
    bool fileEnabled = true;
    bool fileTried = false;  // one attempt per data folder, so a bad folder costs nothing later
    std::ofstream file;
    std::vector<LogCapture*> captures;
};

LogState& State() {
    static LogState state;
    return state;
}

std::string_view Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "W ";
        case LogLevel::Error:
            return "E ";
        case LogLevel::Info:
            break;
    }
    return "";
}

std::string Tagged(std::string_view tag, std::string_view message) {
    std::string text;
    text.reserve(tag.size() + message.size() + 3);
    text += '[';
    text += tag;
    text += "] ";
    text += message;
    return text;
}

// Opens the log file outside the lock: resolving the data folder may itself log.
void OpenFileIfNeeded(LogState& state) {
    {
        std::lock_guard lock(state.mutex);
        if (!state.fileEnabled || state.fileTried) {
            return;
        }
        state.fileTried = true;
    }
    std::ofstream file(DataFolder() / LogFileName(), std::ios::app);
    std::lock_guard lock(state.mutex);
    if (file.is_open()) {
        state.file = std::move(file);
    }
}

}  // namespace

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }

void Debug::Log(std::string_view tag, std::string_view message) {
    Write(LogLevel::Info, Tagged(tag, message));
}

void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }

void Debug::LogWarning(std::string_view tag, std::string_view message) {
    Write(LogLevel::Warning, Tagged(tag, message));
}

void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::LogError(std::string_view tag, std::string_view message) {
    Write(LogLevel::Error, Tagged(tag, message));
}

void Debug::LogException(const std::exception& error) {
    Write(LogLevel::Error, std::string("Exception: ") + error.what());
}

void Debug::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    OpenFileIfNeeded(state);

    std::string line(Prefix(level));
    line += text;
    line += '\n';

    std::lock_guard lock(state.mutex);
    if (state.stderrEnabled) {
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (state.fileEnabled && state.file.is_open()) {
        state.file.write(line.data(), static_cast<std::streamsize>(line.size()));
        state.file.flush();
    }
    for (LogCapture* capture : state.captures) {
        capture->lines_.push_back(LogLine{level, std::string(text)});
    }
}

void Debug::SetStderrEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrEnabled = enabled;
}

void Debug::SetFileEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.fileEnabled = enabled;
}

bool Debug::StderrEnabled() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.stderrEnabled;
}

bool Debug::FileEnabled() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.fileEnabled;
}

void Debug::CloseFile() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.file.close();
    state.file.clear();
    state.fileTried = false;
}

LogCapture::LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.captures, this);
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(State().mutex);
    return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(State().mutex);
    return std::any_of(lines_.begin(), lines_.end(), [text](const LogLine& line) {
        return line.text.find(text) != std::string::npos;
    });
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(State().mutex);
    const auto matches = [level](const LogLine& line) { return line.level == level; };
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), matches));
}

void LogCapture::Clear() {
    std::lock_guard lock(State().mutex);
    lines_.clear();
}

}  // namespace engine
