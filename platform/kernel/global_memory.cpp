// Global memory: blocks behind handles, locked to get at their bytes.
//
// Memory is flat, so a "movable" block never moves and a lock only counts. Every block is
// one contiguous, zero-filled allocation of the exact size asked for; the drawing engine
// asks FindGlobalBlock where a block ends so that it never reads past a picture.
//
// A block is at most 16 MB - 64 KB, as on the classic system in its largest mode. The show
// reads each picture whole into one block on every paint, so this bound is what keeps a
// giant picture from taking gigabytes and seconds per paint: it fails as any allocation does.
//
// A large block begins 64 bytes into a memory page. _lread reads a picture straight into its
// block (opened_file.h), and the OS kernel copies the file's pages out of its page cache with
// `rep movsb` on processors that announce fast short string copies. Some AMD processors (Zen 3
// was measured so: glibc bug 30994) run that instruction many times slower when the
// destination lies less than 16 bytes past its source, or more than about 2400, counted
// modulo the 4096-byte page; the C library's copies of the show's pieces, 14 bytes behind
// their source, met it. (The Zen 4 this was measured on shows none of it.) In a block where
// the C library puts a large allocation, 16 bytes into a page, a show's picture, read from the
// file's 15th byte on, would land 2 bytes past its source; 64 bytes in, it lands 50 past, and a
// file read from its start 64 past.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include "kernel/global.h"
#include "win16.h"

namespace {

constexpr DWORD kLargestBlock = 16 * 1024 * 1024 - 64 * 1024;

// Blocks this large are read into by files; smaller ones stay where the C library puts them.
constexpr DWORD kPlacedFrom = 64 * 1024;
constexpr std::size_t kPageBytes = 4096;
constexpr std::size_t kIntoPage = 64;

struct FreeMemory {
  void operator()(void* p) const { std::free(p); }
};

struct Block {
  std::unique_ptr<void, FreeMemory> memory;  // what was allocated; null for an unused slot
  std::uint8_t* bytes = nullptr;             // the block's first byte, inside `memory`
  DWORD size = 0;
  unsigned locks = 0;
  std::uint64_t serial = 0;
};

struct GlobalHeap {
  std::vector<Block> slots;                          // handle h lives in slots[h - 1]
  std::vector<HGLOBAL> unusedHandles;                // slots freed and ready for reuse
  std::map<const std::uint8_t*, HGLOBAL> byAddress;  // live blocks by first byte
  std::uint64_t lastSerial = 0;
};

GlobalHeap& Heap() {
  static GlobalHeap heap;
  return heap;
}

Block* FindBlock(HGLOBAL handle) {
  GlobalHeap& heap = Heap();
  if (handle == 0 || handle > heap.slots.size()) return nullptr;
  Block& block = heap.slots[handle - 1];
  return block.memory ? &block : nullptr;
}

// `size` zero-filled bytes, 64 bytes into a page when the block is large (see above). One
// byte at least, so that an empty block still has an address of its own.
std::unique_ptr<void, FreeMemory> AllocateZeroed(DWORD size, std::uint8_t** bytes) {
  if (size < kPlacedFrom) {
    // calloc gets fresh zero pages at no extra cost when it can.
    std::unique_ptr<void, FreeMemory> memory(std::calloc(size == 0 ? 1 : std::size_t(size), 1));
    *bytes = static_cast<std::uint8_t*>(memory.get());
    return memory;
  }
  std::size_t whole = (kIntoPage + size + kPageBytes - 1) / kPageBytes * kPageBytes;
  std::unique_ptr<void, FreeMemory> memory(std::aligned_alloc(kPageBytes, whole));
  *bytes = static_cast<std::uint8_t*>(memory.get()) + kIntoPage;
  if (memory) std::memset(*bytes, 0, size);
  return memory;
}

// Files the memory under a handle; 0 when the tables can't grow.
HGLOBAL FileBlock(std::unique_ptr<void, FreeMemory> memory, std::uint8_t* bytes, DWORD size) {
  GlobalHeap& heap = Heap();
  try {
    HGLOBAL handle;
    if (heap.unusedHandles.empty()) {
      heap.slots.emplace_back();
      handle = HGLOBAL(heap.slots.size());
    } else {
      handle = heap.unusedHandles.back();
    }
    heap.byAddress.emplace(bytes, handle);
    if (!heap.unusedHandles.empty()) heap.unusedHandles.pop_back();
    heap.slots[handle - 1] = Block{std::move(memory), bytes, size, 0, ++heap.lastSerial};
    return handle;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

}  // namespace

HGLOBAL GlobalAlloc(UINT /*uFlags*/, DWORD dwBytes) {
  if (dwBytes > kLargestBlock) return 0;
  // Always zero-filled, whatever the flags say.
  std::uint8_t* bytes = nullptr;
  std::unique_ptr<void, FreeMemory> memory = AllocateZeroed(dwBytes, &bytes);
  if (!memory) return 0;
  return FileBlock(std::move(memory), bytes, dwBytes);
}

LPVOID GlobalLock(HGLOBAL hMem) {
  Block* block = FindBlock(hMem);
  if (block == nullptr) return nullptr;
  ++block->locks;
  return block->bytes;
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
  heap.byAddress.erase(block->bytes);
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

bool FindGlobalBlock(const void* p, GlobalBlockSpan* span) {
  const GlobalHeap& heap = Heap();
  auto byte = static_cast<const std::uint8_t*>(p);
  auto after = heap.byAddress.upper_bound(byte);
  if (after == heap.byAddress.begin()) return false;
  auto it = std::prev(after);
  const Block& block = heap.slots[it->second - 1];
  const std::uint8_t* first = block.bytes;
  // Compared as integers: p may belong to no block at all.
  auto address = reinterpret_cast<std::uintptr_t>(byte);
  auto start = reinterpret_cast<std::uintptr_t>(first);
  if (address - start >= block.size) return false;
  *span = GlobalBlockSpan{first, first + block.size, block.serial};
  return true;
}

bool FindGlobalBlock(const void* p, const std::uint8_t** begin, const std::uint8_t** end) {
  GlobalBlockSpan span;
  if (!FindGlobalBlock(p, &span)) return false;
  if (begin != nullptr) *begin = span.begin;
  if (end != nullptr) *end = span.end;
  return true;
}

}  // namespace dovra::kernel
