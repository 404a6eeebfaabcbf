// A text that its copies share. Every text record of a request carries the
// font it was written in, nearly always one of a few names: the records hold
// one copy of each name between them instead of one each.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class SharedText {
 public:
  SharedText() = default;
  explicit SharedText(std::u16string_view text)
      : text_(text.empty() ? nullptr : std::make_shared<const std::u16string>(text)) {}

  const std::u16string& str() const { return text_ ? *text_ : Empty(); }
  operator const std::u16string&() const { return str(); }

  friend bool operator==(const SharedText& a, const SharedText& b) {
    return a.text_ == b.text_ || a.str() == b.str();
  }
  friend bool operator==(const SharedText& a, std::u16string_view b) { return a.str() == b; }
  friend bool operator==(const SharedText& a, const char16_t* b) {
    return a.str() == std::u16string_view(b);
  }

 private:
  static const std::u16string& Empty() {
    static const std::u16string empty;
    return empty;
  }
  std::shared_ptr<const std::u16string> text_;
};
