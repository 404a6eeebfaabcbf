// Where the plain fields of a request's lines stop: the bytes that separate
// fields (space, tab), end lines (CR, LF) or need the full splitting rules
// (a double quote, an equals sign, any other control character). Every other
// byte, those of CP932's and UTF-8's multi-byte characters included, simply
// belongs to its field. The reader asks for the next stop byte instead of
// testing every byte: 64 bytes are classified at once into a bit mask.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TAVIK_STOP_BYTES_SSE2 1
#endif

namespace stop_bytes {

constexpr bool IsStop(uint32_t unit) { return unit < 0x21 || unit == '"' || unit == '='; }

// Bit k set when byte k of the 64 at `p` is a stop byte, one byte at a time.
inline uint64_t MaskOf64Bytewise(const char* p) {
  uint64_t mask = 0;
  for (unsigned k = 0; k < 64; ++k)
    mask |= uint64_t{IsStop(static_cast<unsigned char>(p[k]))} << k;
  return mask;
}

// The same mask, 16 bytes to an instruction where the processor has SSE2
// (every x86-64 processor).
inline uint64_t MaskOf64(const char* p) {
#ifdef TAVIK_STOP_BYTES_SSE2
  const __m128i space = _mm_set1_epi8(' '), quote = _mm_set1_epi8('"');
  const __m128i equals = _mm_set1_epi8('='), control = _mm_set1_epi8(0x1F);
  uint64_t mask = 0;
  for (unsigned k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    // Unsigned v <= 0x1F: the control characters, the tab among them.
    const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(v, control), v);
    const __m128i stop = _mm_or_si128(_mm_or_si128(low, _mm_cmpeq_epi8(v, space)),
                                      _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, equals)));
    mask |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(stop))} << (16 * k);
  }
  return mask;
#else
  return MaskOf64Bytewise(p);
#endif
}

// The stop bytes of one run of bytes, found in order. The mask of the 64
// bytes around the last position asked for is kept, so that the fields of a
// line cost one bit search each.
class Scanner {
 public:
  explicit Scanner(std::string_view bytes) : data_(bytes.data()), size_(bytes.size()) {}

  // The position of the first stop byte at or after `i`; the size of the
  // run when there is none.
  size_t Next(size_t i) {
    while (i < size_) {
      const size_t block = i & ~size_t{63};
      if (block != block_) Load(block);
      const uint64_t ahead = mask_ & (~uint64_t{0} << (i & 63));
      if (ahead != 0) {
        rest_ = ahead & (ahead - 1);
        const size_t stop = block + static_cast<size_t>(std::countr_zero(ahead));
        return stop < size_ ? stop : size_;
      }
      i = block + 64;
    }
    return size_;
  }

  // Next(stop + 1) for the stop byte that Next or Following returned last,
  // below the size: the mask's remaining bits are its following stops, so
  // that stepping through the fields of a line costs a bit search each.
  size_t Following() {
    if (rest_ != 0) {
      const size_t stop = block_ + static_cast<size_t>(std::countr_zero(rest_));
      rest_ &= rest_ - 1;
      return stop < size_ ? stop : size_;
    }
    return Next(block_ + 64);
  }

 private:
  void Load(size_t block) {
    block_ = block;
    if (size_ - block >= 64) {
      mask_ = MaskOf64(data_ + block);
      return;
    }
    // The last bytes of the run, padded with NUL, which is a stop byte.
    std::array<char, 64> tail{};
    std::memcpy(tail.data(), data_ + block, size_ - block);
    mask_ = MaskOf64(tail.data());
  }

  const char* data_;
  size_t size_;
  size_t block_ = ~size_t{0};
  uint64_t mask_ = 0;
  uint64_t rest_ = 0;  // the stops of mask_ after the one returned last
};

// The Scanner's stops among UTF-16 units, tested one by one.
class UnitScanner {
 public:
  explicit UnitScanner(std::u16string_view units) : units_(units) {}

  size_t Next(size_t i) {
    while (i < units_.size() && !IsStop(units_[i])) ++i;
    return last_ = i;
  }
  size_t Following() { return Next(last_ + 1); }

 private:
  std::u16string_view units_;
  size_t last_ = 0;
};

}  // namespace stop_bytes
