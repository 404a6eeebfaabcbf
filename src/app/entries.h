// The entries of the two registration lists (pens, parameter sets) are lines
// of keyed values, such as "C=3 F=0 S=0 W=25". Both lists are read back by
// the same rule.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The values of `entry` for `keys`, in key order. Each value runs from its
// key to the first following occurrence of the next key; the last value runs
// to the end of the entry, spaces included. A key that does not occur after
// the previous value gives an empty value, and the value before it then runs
// to the next key that does occur, so an entry that lacks keys or has them
// out of order reads the missing ones as empty.
std::vector<std::u16string> SplitEntry(const std::u16string& entry,
                                       std::initializer_list<std::u16string_view> keys);
