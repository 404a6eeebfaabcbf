// The output buffer: the command lines for the host, in call order, in one
// byte buffer, each line followed by CR LF, so that saving writes the buffer
// as it stands. The bytes are UTF-8 (a lone surrogate, which a text may hold,
// kept as its own three bytes so that nothing is lost before saving); the
// save turns them into the answer's encoding, touching only the lines that
// are not ASCII. The lines read back as UTF-16 texts, one per position.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

class OutputLines {
 public:
  // Appends a line given as text.
  void Add(std::u16string_view line) {
    AppendText(line);
    Close();
  }
  // Appends text to the line being written.
  void AppendText(std::u16string_view text);
  // Appends a line written straight into the buffer: Open returns the
  // buffer to append the line's ASCII bytes to, Close ends the line.
  std::string& Open() {
    if (bytes_.empty()) bytes_ = kSignature;
    return bytes_;
  }
  void Close() {
    bytes_ += "\r\n";
    ends_.push_back(bytes_.size());
  }

  // Room for `lines` more lines of about `bytes` bytes in all. Room that is
  // never written costs no memory, so a generous guess is cheap, while
  // growing the buffer copies it.
  void Reserve(size_t lines, size_t bytes) {
    ends_.reserve(ends_.size() + lines);
    bytes_.reserve(std::max(bytes_.size(), kSignature.size()) + bytes);
  }

  size_t count() const { return ends_.size(); }
  // The length of the list as the exchange model's list rule has it: grown
  // in steps of 1000 lines.
  size_t size() const { return (count() + 999) / 1000 * 1000; }
  std::u16string operator[](size_t i) const;
  void clear();

  // Appends the first `n` lines with their line ends to `out`, in UTF-8 or in
  // the ANSI code page.
  void AppendUtf8(std::string& out, size_t n) const;
  void AppendAnsi(std::string& out, size_t n) const;
  // The bytes of the answer file of the first n lines (n at least 1): the
  // UTF-8 signature and the lines in UTF-8, or the lines in the ANSI code
  // page. Where the buffer already holds these bytes, the view is into the
  // buffer itself; otherwise they are made in `scratch`.
  std::string_view AnswerBytes(bool utf8, size_t n, std::string& scratch) const;

  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::u16string;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::u16string;
    Iterator(const OutputLines* lines, size_t i) : lines_(lines), i_(i) {}
    std::u16string operator*() const { return (*lines_)[i_]; }
    Iterator& operator++() { return ++i_, *this; }
    Iterator operator++(int) { return {lines_, i_++}; }
    Iterator operator+(difference_type k) const { return {lines_, i_ + static_cast<size_t>(k)}; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) {
      return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.i_ == b.i_; }

   private:
    const OutputLines* lines_;
    size_t i_;
  };
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, count()}; }

 private:
  std::string_view Line(size_t i) const;
  std::string_view Lines(size_t n) const;
  // The buffer begins with the UTF-8 signature, so that a UTF-8 answer is the
  // buffer as it stands.
  static constexpr std::string_view kSignature = "\xEF\xBB\xBF";
  std::string bytes_;
  std::vector<size_t> ends_;  // where each line's CR LF ends
  bool loneSurrogates_ = false;
  bool ascii_ = true;  // every line is ASCII
};
