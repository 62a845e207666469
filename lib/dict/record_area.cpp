#include "dict/record_area.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define VORTELO_AREA_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORTELO_AREA_ON_HEAP 1
#endif
#endif

namespace vortelo::record_area_detail {

#ifdef VORTELO_AREA_ON_HEAP

// Under the address sanitizer the area stays on its heap, whose guard zones
// catch a read past the area's end.
void* map_area(std::size_t bytes) noexcept {
  return std::malloc(std::max<std::size_t>(bytes, 1));
}

void unmap_area(void* at, std::size_t /*bytes*/) noexcept {
  std::free(at);
}

#else

namespace {

constexpr std::size_t PAGE = 4096;

// The length mapped for an area: whole huge pages for a large one, else
// whole small pages (at least one).
std::size_t mapped_length(std::size_t bytes) {
  const std::size_t unit = bytes < HUGE_PAGE ? PAGE : HUGE_PAGE;
  return (std::max<std::size_t>(bytes, 1) + unit - 1) / unit * unit;
}

}  // namespace

void* map_area(std::size_t bytes) noexcept {
  const std::size_t length = mapped_length(bytes);
  if (length < bytes || length > SIZE_MAX - HUGE_PAGE) return nullptr;  // the size wrapped
  if (bytes < HUGE_PAGE) {
    void* const small =
        mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return small == MAP_FAILED ? nullptr : small;
  }
  // One huge page more than needed, so that a boundary lies inside; the
  // slack on either side goes back at once.
  void* const mapped =
      mmap(nullptr, length + HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
  if (aligned != start) munmap(mapped, aligned - start);
  const std::size_t tail = HUGE_PAGE - (aligned - start);
  if (tail != 0) munmap(reinterpret_cast<void*>(aligned + length), tail);
  // Only advice: without huge pages the area works the same, in small pages.
  (void)madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void unmap_area(void* at, std::size_t bytes) noexcept {
  munmap(at, mapped_length(bytes));
}

#endif

}  // namespace vortelo::record_area_detail
