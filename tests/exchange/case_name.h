// Names each instance of a table of cases after the case's `name`, so that
// the test list and every failure show which case it is.
#pragma once

#include <gtest/gtest.h>

#include <string>

inline constexpr auto CaseName = [](const auto& info) { return std::string(info.param.name); };
