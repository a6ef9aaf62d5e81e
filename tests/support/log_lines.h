// The lines of a log as tests expect them: host messages and messages sent
// written from their named codes, and whether the lines a test wants appear
// in a log in their order, other lines allowed between them.
#ifndef PICTA_LOG_LINES_H
#define PICTA_LOG_LINES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace picta::test {

// "name(a,b,c)", as the harness and the fake host write a call.
inline std::string logLine(const char* name, std::initializer_list<long long> args)
{
    std::string s = std::string(name) + "(";
    bool first = true;
    for (long long a : args) {
        if (!first)
            s += ",";
        s += std::to_string(a);
        first = false;
    }
    return s + ")";
}

// A host message the engine sent: "hostMessage(msg,w,l)".
inline std::string hostMessageLine(int32_t msg, uint32_t wParam, intptr_t lParam)
{
    return logLine("hostMessage", {msg, wParam, static_cast<long long>(lParam)});
}

// A message the harness sent to the engine: "DEProc(msg,w,l)".
inline std::string sendLine(int32_t msg, uint32_t wParam = 0, intptr_t lParam = 0)
{
    return logLine("DEProc", {msg, wParam, static_cast<long long>(lParam)});
}

inline ::testing::AssertionResult inOrder(const std::vector<std::string>& have, const std::vector<std::string>& want)
{
    size_t i = 0;
    for (const std::string& line : have)
        if (i < want.size() && line == want[i])
            ++i;
    if (i == want.size())
        return ::testing::AssertionSuccess();
    std::string text;
    for (const std::string& line : have)
        text += "  " + line + "\n";
    return ::testing::AssertionFailure() << "missing \"" << want[i] << "\" (in order) in:\n" << text;
}

} // namespace picta::test

#endif
