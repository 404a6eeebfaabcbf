/*
 * Cuts a line of keyed values into its values from left to right, each search starting where the
 * last value ended.
 */
#include "app/entries.h"

std::vector<std::u16string> SplitEntry(const std::u16string& entry,
                                       std::initializer_list<std::u16string_view> keys) {
  std::vector<std::u16string> values;
  values.reserve(keys.size());
  size_t cursor = 0;  // where the search for the next key begins
  for (auto key = keys.begin(); key != keys.end(); ++key) {
    const size_t at = entry.find(*key, cursor);
    if (at == std::u16string::npos) {
      values.emplace_back();
      continue;
    }
    const size_t start = at + key->size();
    size_t end = entry.size();
    // Absent keys are passed over: "C=3 W=25" read with "C=", " F=", " W=" gives "3", "" and "25".
    for (auto next = key + 1; next != keys.end(); ++next) {
      const size_t found = entry.find(*next, start);
      if (found != std::u16string::npos) {
        end = found;
        break;
      }
    }
    values.push_back(entry.substr(start, end - start));
    cursor = end;
  }
  return values;
}
