/*
 * Hands each log line to the registered sinks in the order they were added, on the calling thread,
 * and supplies three sinks: one prints, one keeps the latest lines and one records them all. The
 * sink list is shared by the whole process and holds bare pointers. LogCapture ties its
 * registration to its own lifetime, while the other two are added and removed from outside.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <iostream>

namespace Engine {
namespace {

// Built on first use, so a sink can register from another file's static initialiser.
std::vector<ILogSink*>& Sinks() {
    static std::vector<ILogSink*> sinks;
    return sinks;
}

}  // namespace

void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    // A sink may add or remove sinks while it writes; walk a copy.
    const std::vector<ILogSink*> sinks = Sinks();
    for (ILogSink* sink : sinks) {
        sink->Write(level, text);
    }
}

void Log::AddSink(ILogSink& sink) {
    Sinks().push_back(&sink);
}

// Drops every entry for this sink; one that was never added changes nothing.
void Log::RemoveSink(ILogSink& sink) {
    auto& sinks = Sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), &sink), sinks.end());
}

void ConsoleLogSink::Write(LogLevel level, std::string_view text) {
    std::cerr << (level == LogLevel::Error ? "error: " : "info: ") << text << '\n';
}

void RecentLog::Write(LogLevel level, std::string_view text) {
    const std::lock_guard lock(guard);
    lines.push_back(std::string(level == LogLevel::Error ? "error: " : "info: ").append(text));
    // With keep at 3, a fourth line pushes out the first.
    while (lines.size() > keep) {
        lines.pop_front();
    }
}

std::vector<std::string> RecentLog::Lines() const {
    const std::lock_guard lock(guard);
    // The copy is finished before the lock is released.
    return {lines.begin(), lines.end()};
}

std::string RecentLog::Text() const {
    const std::lock_guard lock(guard);
    std::string text;
    for (const std::string& line : lines) {
        text.append(line).push_back('\n');
    }
    return text;
}

LogCapture::LogCapture() {
    Log::AddSink(*this);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(*this);
}

void LogCapture::Write(LogLevel level, std::string_view text) {
    lines.push_back({level, std::string(text)});
}

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const Line& line) { return line.text == text; }));
}

int LogCapture::CountErrors() const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [](const Line& line) { return line.level == LogLevel::Error; }));
}

}  // namespace Engine
