#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace vortelo {

namespace record_area_detail {

// Areas this large are mapped in whole huge pages.
inline constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;

// A mapping of at least `bytes` bytes; from a huge page up, on a huge page
// boundary with the system asked for huge pages. Null when it cannot be had.
void* map_area(std::size_t bytes) noexcept;
void unmap_area(void* at, std::size_t bytes) noexcept;

}  // namespace record_area_detail

// Memory for the decompressed gloss record area. Decompression writes every
// byte of it, so elements are left uninitialised instead of zero-filled
// first. Every area is mapped on its own, a large one in huge pages where the system
// has them: each first touch then faults in 2 MiB instead of 4 KiB, which
// saves thousands of page faults at start.
template <class T>
struct RecordAreaAllocator {
  using value_type = T;

  RecordAreaAllocator() = default;
  template <class U>
  RecordAreaAllocator(const RecordAreaAllocator<U>& /*other*/) noexcept {}

  T* allocate(std::size_t n) {
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    void* at = record_area_detail::map_area(n * sizeof(T));
    if (at == nullptr) throw std::bad_alloc();
    return static_cast<T*>(at);
  }

  void deallocate(T* at, std::size_t n) noexcept {
    record_area_detail::unmap_area(at, n * sizeof(T));
  }

  // Default-initialised, that is for bytes not initialised at all.
  template <class U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }

  friend bool operator==(const RecordAreaAllocator&, const RecordAreaAllocator&) = default;
};

// The decompressed gloss record area.
using RecordArea = std::vector<uint8_t, RecordAreaAllocator<uint8_t>>;

}  // namespace vortelo
