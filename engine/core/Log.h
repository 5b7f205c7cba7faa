// The runtime's log: error and information lines sent to replaceable sinks.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Error };

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
public:
    static void Error(std::string_view text);
    static void Info(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Sinks are not owned; each one removes itself before it goes away.
    static void AddSink(ILogSink& sink);
    static void RemoveSink(ILogSink& sink);
};

// Writes "error: …" and "info: …" lines to standard error.
class ConsoleLogSink final : public ILogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
};

// Records every line while it lives, so tests can assert on the system's own messages.
class LogCapture final : public ILogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view text) override;

    const std::vector<Line>& Lines() const { return lines; }
    int Count(std::string_view text) const;
    int CountErrors() const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear() { lines.clear(); }

private:
    std::vector<Line> lines;
};

// The latest lines, as the console shows them, for a problem report; lines may come from any thread.
class RecentLog final : public ILogSink {
public:
    explicit RecentLog(std::size_t keep) : keep(keep) {}

    void Write(LogLevel level, std::string_view text) override;
    // The lines kept, oldest first.
    std::vector<std::string> Lines() const;
    // The same, each ending in a line break.
    std::string Text() const;

private:
    std::size_t keep;
    mutable std::mutex guard;
    std::deque<std::string> lines;
};

}  // namespace Engine
