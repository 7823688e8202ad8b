// Global memory: blocks behind handles, locked to get at their bytes.
//
// Memory is flat, so a "movable" block never moves and a lock only counts. Every block is
// one contiguous, zero-filled allocation of the exact size asked for; the drawing engine
// asks FindGlobalBlock where a block ends so that it never reads past a picture.
//
// A block is at most 16 MB - 64 KB, as on the classic system in its largest mode. The show
// reads each picture whole into one block on every paint, so this bound is what keeps a
// giant picture from taking gigabytes and seconds per paint: it fails as any allocation does.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include "kernel/global.h"
#include "win16.h"

namespace {

constexpr DWORD kLargestBlock = 16 * 1024 * 1024 - 64 * 1024;

struct FreeMemory {
  void operator()(std::uint8_t* p) const { std::free(p); }
};

struct Block {
  std::unique_ptr<std::uint8_t, FreeMemory> bytes;  // null for an unused slot
  DWORD size = 0;
  unsigned locks = 0;
};

struct GlobalHeap {
  std::vector<Block> slots;                          // handle h lives in slots[h - 1]
  std::vector<HGLOBAL> unusedHandles;                // slots freed and ready for reuse
  std::map<const std::uint8_t*, HGLOBAL> byAddress;  // live blocks by first byte
};

GlobalHeap& Heap() {
  static GlobalHeap heap;
  return heap;
}

Block* FindBlock(HGLOBAL handle) {
  GlobalHeap& heap = Heap();
  if (handle == 0 || handle > heap.slots.size()) return nullptr;
  Block& block = heap.slots[handle - 1];
  return block.bytes ? &block : nullptr;
}

// Files the bytes under a handle; 0 when the tables can't grow.
HGLOBAL FileBlock(std::unique_ptr<std::uint8_t, FreeMemory> bytes, DWORD size) {
  GlobalHeap& heap = Heap();
  try {
    HGLOBAL handle;
    if (heap.unusedHandles.empty()) {
      heap.slots.emplace_back();
      handle = HGLOBAL(heap.slots.size());
    } else {
      handle = heap.unusedHandles.back();
    }
    heap.byAddress.emplace(bytes.get(), handle);
    if (!heap.unusedHandles.empty()) heap.unusedHandles.pop_back();
    heap.slots[handle - 1] = Block{std::move(bytes), size, 0};
    return handle;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

}  // namespace

HGLOBAL GlobalAlloc(UINT /*uFlags*/, DWORD dwBytes) {
  if (dwBytes > kLargestBlock) return 0;
  // Always zero-filled: calloc gets fresh zero pages for large blocks at no extra cost.
  // One byte at least, so that an empty block still has an address of its own.
  std::unique_ptr<std::uint8_t, FreeMemory> bytes(
      static_cast<std::uint8_t*>(std::calloc(dwBytes == 0 ? 1 : std::size_t(dwBytes), 1)));
  if (!bytes) return 0;
  return FileBlock(std::move(bytes), dwBytes);
}

LPVOID GlobalLock(HGLOBAL hMem) {
  Block* block = FindBlock(hMem);
  if (block == nullptr) return nullptr;
  ++block->locks;
  return block->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL hMem) {
  Block* block = FindBlock(hMem);
  if (block == nullptr) return FALSE;
  if (block->locks > 0) --block->locks;
  return block->locks > 0;
}

// A locked block is freed all the same: nothing can move it, and keeping it would only
// leak it.
HGLOBAL GlobalFree(HGLOBAL hMem) {
  Block* block = FindBlock(hMem);
  if (block == nullptr) return hMem;
  GlobalHeap& heap = Heap();
  heap.byAddress.erase(block->bytes.get());
  *block = Block{};
  // The slot's handle goes back at once; if the list can't take it, the slot stays unused.
  try {
    heap.unusedHandles.push_back(hMem);
  } catch (const std::bad_alloc&) {
  }
  return 0;
}

DWORD GlobalSize(HGLOBAL hMem) {
  Block* block = FindBlock(hMem);
  return block == nullptr ? 0 : block->size;
}

namespace dovra::kernel {

bool FindGlobalBlock(const void* p, const std::uint8_t** begin, const std::uint8_t** end) {
  const GlobalHeap& heap = Heap();
  auto byte = static_cast<const std::uint8_t*>(p);
  auto after = heap.byAddress.upper_bound(byte);
  if (after == heap.byAddress.begin()) return false;
  auto it = std::prev(after);
  const Block& block = heap.slots[it->second - 1];
  const std::uint8_t* first = block.bytes.get();
  // Compared as integers: p may belong to no block at all.
  auto address = reinterpret_cast<std::uintptr_t>(byte);
  auto start = reinterpret_cast<std::uintptr_t>(first);
  if (address - start >= block.size) return false;
  if (begin != nullptr) *begin = first;
  if (end != nullptr) *end = first + block.size;
  return true;
}

}  // namespace dovra::kernel
