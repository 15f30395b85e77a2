#include "engine/core/Log.h"

#include "engine/core/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool stderrEnabled = true;
    bool fileEnabled = true;
    bool fileTried = false;  // one attempt per data folder, so a bad folder costs nothing later
    int fd = -1;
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

// What a path that is not a regular file is, for the refusal line.
std::string_view KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "a special file";
}

std::string Refused(const std::string& path, std::string_view kind) {
    return "log file " + path + " is " + std::string(kind) +
           ", not a regular file; the log file is off";
}

// Opens the log file for appending, or says in one line why it cannot. Never blocks: a named
// pipe with no reader would hold an ordinary open for ever, so the open is non-blocking and the
// opened file itself is checked, which also covers one swapped in between.
std::optional<int> OpenLogFile(const std::string& path, std::string& refusal) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            refusal = Refused(path, KindOf(info.st_mode));
        } else {
            refusal = "cannot open log file " + path + ": " + std::strerror(error) +
                      "; the log file is off";
        }
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        refusal = Refused(path, KindOf(info.st_mode));
        ::close(fd);
        return std::nullopt;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

void WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a full disk loses log lines, nothing else
        done += static_cast<size_t>(n);
    }
}

// Opens the log file outside the lock: resolving the data folder may itself log. Returns the
// line that says why there is no log file, or nothing.
std::optional<std::string> OpenFileIfNeeded(LogState& state) {
    {
        std::lock_guard lock(state.mutex);
        if (!state.fileEnabled || state.fileTried) {
            return std::nullopt;
        }
        state.fileTried = true;
    }
    const std::string path = (DataFolder() / LogFileName()).string();
    std::string refusal;
    const std::optional<int> fd = OpenLogFile(path, refusal);
    if (!fd) return refusal;
    std::lock_guard lock(state.mutex);
    if (state.fd >= 0) ::close(state.fd);
    state.fd = *fd;
    return std::nullopt;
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
    const std::optional<std::string> refusal = OpenFileIfNeeded(state);

    std::lock_guard lock(state.mutex);
    const auto emit = [&state](LogLevel lineLevel, std::string_view lineText, bool toStderr) {
        std::string line(Prefix(lineLevel));
        line += lineText;
        line += '\n';
        if (toStderr) std::fwrite(line.data(), 1, line.size(), stderr);
        if (state.fileEnabled && state.fd >= 0) WriteAll(state.fd, line);
        for (LogCapture* capture : state.captures) {
            capture->lines_.push_back(LogLine{lineLevel, std::string(lineText)});
        }
    };
    // Reaches standard error even in quiet mode: with the file off it is the only trace left.
    if (refusal) emit(LogLevel::Error, *refusal, true);
    emit(level, text, state.stderrEnabled);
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
    if (state.fd >= 0) ::close(state.fd);
    state.fd = -1;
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
