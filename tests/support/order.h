// Whether the lines a test wants appear in a log in their order, other lines
// allowed between them.
#ifndef PICTA_ORDER_H
#define PICTA_ORDER_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace picta::test {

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
