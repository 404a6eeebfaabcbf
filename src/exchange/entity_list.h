// The growable lists of the exchange model. A list grows by whole blocks that
// never move: growing allocates the new block only and copies nothing that
// the list holds, and an element keeps its address for the list's life. A
// request of a million entities would otherwise copy every list at each
// step and, while it does, hold it twice. Each block is one allocation of
// the heap, so that a small list takes no more than a block.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

template <class T>
class EntityList {
 public:
  // Elements in one block: few enough that a request of a few entities
  // touches a few kilobytes per list, and a million of them take 4,000 blocks.
  static constexpr size_t kBlock = 256;

  EntityList() = default;
  EntityList(EntityList&& other) noexcept { *this = std::move(other); }
  EntityList& operator=(EntityList&& other) noexcept {
    if (this == &other) return *this;
    clear();
    blocks_ = std::move(other.blocks_);
    size_ = std::exchange(other.size_, 0);
    other.blocks_.clear();
    return *this;
  }
  EntityList(const EntityList& other) { *this = other; }
  EntityList& operator=(const EntityList& other) {
    if (this == &other) return *this;
    clear();
    resize(other.size_);
    for (size_t i = 0; i < size_; ++i) (*this)[i] = other[i];
    return *this;
  }
  ~EntityList() { clear(); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return blocks_[i / kBlock][i % kBlock]; }
  const T& operator[](size_t i) const { return blocks_[i / kBlock][i % kBlock]; }

  // Elements beyond the old length are value-initialised; a shorter length
  // resets the elements it drops, so that growing again finds fresh ones.
  void resize(size_t n) {
    for (size_t i = n; i < size_; ++i) (*this)[i] = T{};
    while (blocks_.size() * kBlock < n) AddBlock();
    size_ = n;
  }
  // Length 0, and the memory goes back.
  void clear() {
    std::vector<std::unique_ptr<T[]>>().swap(blocks_);
    size_ = 0;
  }

  template <class List, class Value>
  class Iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = Value*;
    using reference = Value&;
    Iterator() = default;
    Iterator(List* list, size_t i) : list_(list), i_(i) {}
    reference operator*() const { return (*list_)[i_]; }
    pointer operator->() const { return &(*list_)[i_]; }
    reference operator[](difference_type k) const { return (*list_)[i_ + k]; }
    Iterator& operator++() { return ++i_, *this; }
    Iterator operator++(int) { return {list_, i_++}; }
    Iterator& operator--() { return --i_, *this; }
    Iterator operator--(int) { return {list_, i_--}; }
    Iterator& operator+=(difference_type k) { return i_ += k, *this; }
    Iterator& operator-=(difference_type k) { return i_ -= k, *this; }
    friend Iterator operator+(Iterator it, difference_type k) { return it += k; }
    friend Iterator operator+(difference_type k, Iterator it) { return it += k; }
    friend Iterator operator-(Iterator it, difference_type k) { return it -= k; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) {
      return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.i_ == b.i_; }
    friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.i_ <=> b.i_; }

   private:
    List* list_ = nullptr;
    size_t i_ = 0;
  };
  using value_type = T;
  using iterator = Iterator<EntityList, T>;
  using const_iterator = Iterator<const EntityList, const T>;
  iterator begin() { return {this, 0}; }
  iterator end() { return {this, size_}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

 private:
  void AddBlock() { blocks_.push_back(std::make_unique<T[]>(kBlock)); }

  std::vector<std::unique_ptr<T[]>> blocks_;  // each of kBlock elements
  size_t size_ = 0;
};
