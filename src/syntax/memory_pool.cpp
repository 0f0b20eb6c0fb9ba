#include "syntax/memory_pool.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <new>
#include <type_traits>
#include <utility>

#include "syntax/fault.h"
#include "syntax/outside_buffer.h"

namespace korvel {
namespace {

void free_block(void* block, size_t size) {
  if (size >= MAPPED_BLOCK_MIN) {
    free_outside_buffer(block, size);
  } else {
    std::free(block);
  }
}

// A small unordered set of blocks, searched best-fit.
struct BlockSet {
  static constexpr size_t SLOTS = 128;
  void* blocks[SLOTS] = {};
  size_t sizes[SLOTS] = {};
  size_t count = 0;
  size_t bytes = 0;
};

// What the threads that ended left of one kind of block, for a thread whose
// own pool has none large enough to take before it asks for fresh memory: a
// caller that runs each call on a thread of its own (or on a pool of
// threads that come and go) would otherwise fault in all of a large call's
// memory afresh every time. Capped as a thread's pool is. Never destroyed
// (nothing to destroy): a thread may end while the process exits.
struct LeftBlocks {
  std::mutex lock;
  std::atomic<bool> any{false};  // read without the lock: a thread's first calls ask only where it holds
  BlockSet set;
};
static_assert(std::is_trivially_destructible_v<LeftBlocks>);

constinit LeftBlocks left_arena_blocks;
constinit LeftBlocks left_list_buffers;

// The set's block at least `min_size` large, the smallest such one or the
// largest of all; null when none is that large.
void* take_from(BlockSet& p, size_t min_size, size_t& size, bool largest) {
  size_t best = p.count;
  for (size_t i = 0; i < p.count; ++i) {
    if (p.sizes[i] < min_size) continue;
    if (best == p.count || (largest ? p.sizes[i] > p.sizes[best] : p.sizes[i] < p.sizes[best])) best = i;
  }
  if (best == p.count) return nullptr;
  void* b = p.blocks[best];
  size = p.sizes[best];
  --p.count;
  p.blocks[best] = p.blocks[p.count];
  p.sizes[best] = p.sizes[p.count];
  p.bytes -= size;
  return b;
}

// Whether the set keeps the block (it has a slot for it, within `cap`).
bool keep_in(BlockSet& p, void* block, size_t size, size_t cap) {
  if (p.count == BlockSet::SLOTS || p.bytes + size > cap) return false;
  p.blocks[p.count] = block;
  p.sizes[p.count] = size;
  ++p.count;
  p.bytes += size;
  return true;
}

// The blocks one thread keeps, left to the process's set of their kind when
// the thread ends.
struct BlockPool {
  BlockPool(void (*release)(void*, size_t), size_t cap, LeftBlocks& left) : release(release), cap(cap), left(left) {}

  void (*release)(void*, size_t);  // how a block kept here is given back
  size_t cap;
  LeftBlocks& left;
  BlockSet set;

  bool closed = false;  // the thread is ending: keep nothing more

  // Gives back every block kept.
  void clear() {
    for (size_t i = 0; i < set.count; ++i) release(set.blocks[i], set.sizes[i]);
    set.count = 0;
    set.bytes = 0;
  }

  // Leaves every block kept to the process's set (within its cap).
  void leave() {
    if (set.count == 0) return;
    std::lock_guard<std::mutex> hold(left.lock);
    for (size_t i = 0; i < set.count; ++i) {
      if (!keep_in(left.set, set.blocks[i], set.sizes[i], cap)) release(set.blocks[i], set.sizes[i]);
    }
    left.any.store(left.set.count != 0, std::memory_order_relaxed);
    set.count = 0;
    set.bytes = 0;
  }

  ~BlockPool() {
    leave();
    closed = true;
  }
};

// The output buffer one thread keeps.
struct OutputSlot {
  std::string buffer;
  bool closed = false;

  // Leaves the buffer to the process, where it is larger than the one left.
  void leave();
  ~OutputSlot() {
    leave();
    closed = true;
  }
};

// The output buffer the threads that ended left (the largest). Never
// destroyed: a thread may end while the process exits.
struct LeftOutput {
  std::mutex lock;
  std::atomic<bool> any{false};
  std::string buffer;
};

LeftOutput& left_output() {
  static LeftOutput* const left = new LeftOutput;
  return *left;
}

void OutputSlot::leave() {
  if (buffer.capacity() > std::string().capacity()) {
    LeftOutput& left = left_output();
    std::lock_guard<std::mutex> hold(left.lock);
    if (buffer.capacity() > left.buffer.capacity()) left.buffer.swap(buffer);
    left.any.store(true, std::memory_order_relaxed);
  }
  std::string().swap(buffer);
}

thread_local BlockPool block_pool(&free_block, ARENA_POOL_CAP, left_arena_blocks);
thread_local BlockPool list_pool(&free_outside_buffer, LIST_POOL_CAP, left_list_buffers);
thread_local OutputSlot output_slot;

// The thread's block at least `min_size` large (see take_from), else one
// ended threads left.
void* take_pooled(BlockPool& p, size_t min_size, size_t& size, bool largest) {
  if (void* b = take_from(p.set, min_size, size, largest)) return b;
  LeftBlocks& left = p.left;
  if (!left.any.load(std::memory_order_relaxed)) return nullptr;
  std::lock_guard<std::mutex> hold(left.lock);
  void* b = take_from(left.set, min_size, size, largest);
  left.any.store(left.set.count != 0, std::memory_order_relaxed);
  return b;
}

void give_back_to(BlockPool& p, void* block, size_t size) {
  if (p.closed || !keep_in(p.set, block, size, p.cap)) p.release(block, size);
}

size_t page_rounded(size_t size) {
  static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return size > SIZE_MAX - page ? 0 : (size + page - 1) / page * page;
}

// The length a buffer of `size` bytes is mapped at: whole pages, and whole
// huge pages from HUGE_MAPPING_MIN on, so that the system can place it on a
// huge page's boundary and lend it nothing but huge pages.
size_t mapped_length(size_t size) {
  const size_t rounded = page_rounded(size);
  if (rounded < HUGE_MAPPING_MIN) return rounded;
  return rounded > SIZE_MAX - HUGE_PAGE ? 0 : (rounded + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
}

}  // namespace

namespace memory_pool_detail {
namespace {
std::mutex left_shelves_lock;
// The thread's shelves, the one made last first.
constinit thread_local ShelfLink* thread_shelves = nullptr;
}  // namespace
void lock_left_shelves() { left_shelves_lock.lock(); }
void unlock_left_shelves() { left_shelves_lock.unlock(); }
void link_shelf(ShelfLink* shelf) {
  shelf->next = thread_shelves;
  thread_shelves = shelf;
}
void unlink_shelf(ShelfLink* shelf) {
  for (ShelfLink** at = &thread_shelves; *at != nullptr; at = &(*at)->next) {
    if (*at == shelf) {
      *at = shelf->next;
      return;
    }
  }
}
}  // namespace memory_pool_detail

void leave_thread_pools() {
  block_pool.leave();
  list_pool.leave();
  output_slot.leave();
  for (auto* s = memory_pool_detail::thread_shelves; s != nullptr; s = s->next) s->leave(s);
}

void collapse_huge_page(uintptr_t at) {
#if defined(__linux__)
  constexpr int COLLAPSE = 25;  // MADV_COLLAPSE, which older C headers do not name
  madvise(reinterpret_cast<void*>(at), HUGE_PAGE, COLLAPSE);
#else
  (void)at;
#endif
}

namespace {

// Makes the huge page at `at` one now (its pages written so far copied in);
// whether the system did.
bool collapse_made(uintptr_t at) {
#if defined(__linux__)
  constexpr int COLLAPSE = 25;  // MADV_COLLAPSE
  return madvise(reinterpret_cast<void*>(at), HUGE_PAGE, COLLAPSE) == 0;
#else
  (void)at;
  return false;
#endif
}

void* map_pages(size_t size) {
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

bool mapped(size_t size) { return OUTSIDE_BUFFERS_MAPPED && size >= MAPPED_BUFFER_MIN; }

}  // namespace

namespace {

uint64_t now_ns() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<uint64_t>(t.tv_sec) * 1000000000u + static_cast<uint64_t>(t.tv_nsec);
}

size_t small_page() {
  static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return page;
}

// Writes a byte of each small page of [from, to), unchanged, and returns
// the nanoseconds it took: for pages not yet written, what faulting them in
// costs. Every small page is written, not the first of a huge page alone:
// where the system lends a huge page already zeroed, its memory may still be
// cold underneath (a host that backs it only as it is written), and that
// cost comes with the first write of each small page.
uint64_t time_first_writes(uintptr_t from, uintptr_t to) {
  const uint64_t t0 = now_ns();
  for (uintptr_t at = from; at < to; at += small_page())
    __atomic_fetch_or(reinterpret_cast<unsigned char*>(at), 0, __ATOMIC_RELAXED);
  return now_ns() - t0;
}

// Whether huge pages pay on this machine, now. They are not always cheaper:
// where the system hands out a huge page for the first time dearly (a
// virtual machine whose host backs its memory only as it is written, small
// page by small page), a fresh one costs several times the 512 small pages
// of its size, and is cheap only where its memory was used before (by this
// process or one before it). What small pages cost is the machine's, the
// same for every mapping: the process measures it once, when a mapping
// first could ask, on a few small pages mapped for that alone (a probe of
// 33 pages, which the process's first large call pays for: its first page
// written untimed, as it makes the probe's page table, then two runs of 16
// pages, the dearer kept: the system refills its list of free pages some
// 32 pages at a time, and that run holds the refill as 2 MB of small pages
// hold theirs. It reads 1.02-1.14 of what those cost, as four runs of 16
// did, whose 64 pages were a sixth of the first call of a 2 MB result;
// runs of four, the refills left out, read 0.84-0.89),
// rather than on the mapping, whose text would be written in small pages
// until it passed them. Every mapping
// then asks for huge pages at once and times its first whole huge page
// past what was written (the part of a huge page before it is made one
// after, where that page paid). A mapping keeps asking only where that
// page cost no more than as many small ones (in a mapping far larger, a
// dear first page has the one after it tried as well: the system's first
// fresh huge page may be dear where the ones after it are not); its writer
// then faults in each huge page the same way, a page ahead
// (fault_in_huge_page), and stops asking once its huge pages have cost more
// than their small pages would have, the page tried counted: the system's
// warm huge pages may run out within a mapping, and a dear page now and
// then among cheap ones is paid for by them. Every mapping tries, the
// process's first too, whatever the one before found, but for a rest after
// a trial that lost (resting): whether the system's free huge pages are
// warm changes as processes give memory back, and a trial costs at most one
// dear page more than small pages would (two in a mapping far larger).
// The range past a dear first huge page that has the page after it tried
// as well: 32 huge pages, which would repay a second dear one where the
// system's huge pages are cheap but for its first (where every one is dear,
// 4-6 times its small pages, a second costs as much again).
constexpr uintptr_t SECOND_TRIAL_MIN = 32 * HUGE_PAGE;
// What HUGE_PAGE bytes of small pages cost, as measured (ns; 0 before).
std::atomic<uint64_t> small_page_cost{0};

// Where the last page tried after a dear first one was dear too, the
// system's fresh huge pages are all dear then, not its first alone: only
// every SECOND_TRIAL_EVERY-th mapping whose first page is dear tries the
// page after it until one pays again. A caller that keeps its results maps
// afresh on every call, and each such call paid two dear pages (some 10 ms
// where small pages cost 1.7) where one tells.
constexpr unsigned SECOND_TRIAL_EVERY = 8;
std::atomic<bool> second_trials_dear{false};
std::atomic<unsigned> dear_firsts_untried{0};

// Whether a mapping whose first huge page was dear tries the next.
bool second_trial_due() {
  if (!second_trials_dear.load(std::memory_order_relaxed)) return true;
  if (dear_firsts_untried.fetch_add(1, std::memory_order_relaxed) + 1 < SECOND_TRIAL_EVERY) return false;
  dear_firsts_untried.store(0, std::memory_order_relaxed);
  return true;
}

void note_second_trial(bool paid) {
  second_trials_dear.store(!paid, std::memory_order_relaxed);
  dear_firsts_untried.store(0, std::memory_order_relaxed);
}

// Where a mapping's trial found fresh huge pages dear (the system compacting
// its memory to make each one), the mappings after it take small pages
// untried for a while: a caller that keeps its large results maps afresh on
// every call, and paid a dear page (5-14 ms) on each where its small pages
// cost about as much as a call's work. They rest until they have mapped the
// bytes whose small pages cost what the trial lost, REST_FIRST times over,
// twice as long after each dear trial up to REST_MOST times, so that trials
// cost a small share of those pages' cost; a trial that pays cuts that
// multiple to a quarter (the system's huge pages turn
// cheap for a while, then dear again, where other processes compact and
// give back memory). Where huge pages are cheap no trial loses and none
// rests.
constexpr unsigned REST_FIRST = 4, REST_MOST = 64;
std::atomic<uint64_t> rest_bytes{0};  // what mappings may map untried still
std::atomic<unsigned> rest_times{0};  // the last rest's multiple of its trial's loss

// Whether a mapping of `n` bytes rests from trying (counted against the rest).
// One larger than what is left of the rest tries all the same: its trial, a
// page or two, costs a smaller share of its small pages than the rest allows
// the mappings it covers. Rested whole, each result of 200 MB a caller kept
// took small pages, twice the time of its huge ones, after a single page of
// the one before turned dear (a rest of a few megabytes), where huge pages
// were cheap again.
bool resting(size_t n) {
  const uint64_t left = rest_bytes.load(std::memory_order_relaxed);
  if (left < n) return false;
  rest_bytes.store(left - n, std::memory_order_relaxed);
  return true;
}

// Notes a trial's outcome: what its pages cost more than their small pages
// (`lost`, ns; nothing where they paid), small pages costing `small` a huge
// page's size.
void note_trial(int64_t lost, int64_t small) {
  if (small <= 0) return;
  if (lost <= 0) {
    // (what is left of a rest a larger mapping outran ends: huge pages pay again)
    rest_bytes.store(0, std::memory_order_relaxed);
    rest_times.store(rest_times.load(std::memory_order_relaxed) / 4, std::memory_order_relaxed);
    return;
  }
  const unsigned last = rest_times.load(std::memory_order_relaxed);
  const unsigned times = std::clamp(2 * last, REST_FIRST, REST_MOST);
  rest_times.store(times, std::memory_order_relaxed);
  const uint64_t pages = (static_cast<uint64_t>(lost) + static_cast<uint64_t>(small) - 1) / static_cast<uint64_t>(small);
  rest_bytes.store(pages * times * HUGE_PAGE, std::memory_order_relaxed);
}

// What small pages cost now, measured where the process has not.
uint64_t small_page_cost_measured() {
  const uint64_t known = small_page_cost.load(std::memory_order_relaxed);
  if (known != 0) return known;
  constexpr size_t RUNS = 2, RUN_PAGES = 16;
  const size_t page = small_page();
  const size_t size = (1 + RUNS * RUN_PAGES) * page;
  void* probe = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (probe == MAP_FAILED) return 0;
#if defined(MADV_NOHUGEPAGE)
  madvise(probe, size, MADV_NOHUGEPAGE);
#endif
  const uintptr_t timed = reinterpret_cast<uintptr_t>(probe) + page;
  time_first_writes(timed - page, timed);  // (the page table)
  uint64_t runs[RUNS];
  for (size_t i = 0; i < RUNS; ++i) {
    const uintptr_t at = timed + i * RUN_PAGES * page;
    runs[i] = time_first_writes(at, at + RUN_PAGES * page);
  }
  munmap(probe, size);
  std::nth_element(runs, runs + RUNS / 2, runs + RUNS);
  const uint64_t cost = std::max<uint64_t>(runs[RUNS / 2] * (HUGE_PAGE / page) / RUN_PAGES, 1);
  small_page_cost.store(cost, std::memory_order_relaxed);
  return cost;
}

// The whole pages of [p, p + n), its first and last taken whole.
std::pair<uintptr_t, uintptr_t> whole_pages(void* p, size_t n) {
  const uintptr_t page = small_page();
  return {reinterpret_cast<uintptr_t>(p) / page * page, (reinterpret_cast<uintptr_t>(p) + n + page - 1) / page * page};
}

}  // namespace

// The bytes written in the page (a str's fields and its text's first bytes)
// hold its small pages in a table of their own, so that no fault there
// makes it huge: mapped anew, the range gives the table up, and the bytes
// written back fault in the huge page. Made one where it lies
// (MADV_COLLAPSE), the page cost 0.3-0.5 ms, and 1-8 ms in half of 40
// processes while the other processors were busy (the system waits on each
// of them); this way it costs 0.1-0.2 ms, as a fault of a huge page does.
uint64_t fault_in_huge_page_afresh(uintptr_t at, uintptr_t written_end) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  const uint64_t t0 = now_ns();
  void* const range = reinterpret_cast<void*>(at);
  const size_t n = written_end > at ? written_end - at : 0;
  std::unique_ptr<char[]> aside(n != 0 ? new (std::nothrow) char[n] : nullptr);
  if (n != 0) {
    if (aside == nullptr) return 0;
    std::memcpy(aside.get(), range, n);
    if (mmap(range, HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED) {
      unsigned char resident;
      if (mincore(range, small_page(), &resident) == 0) return 0;
      // (a system that leaves the range unmapped where mapping it anew failed)
      if (mmap(range, HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED)
        internal_fault("a huge page's range could not be mapped again");
    }
  }
  // (the new range joins the rest of its mapping, which asked before)
  madvise(range, HUGE_PAGE, MADV_HUGEPAGE);
  if (n != 0) std::memcpy(range, aside.get(), n);
  time_first_writes(at, at + HUGE_PAGE);
  return std::max<uint64_t>(now_ns() - t0, 1);
#else
  (void)at;
  (void)written_end;
  return 0;
#endif
}


uintptr_t advise_huge_range(void* p, size_t n, size_t written, int64_t* saved, size_t held) {
#if defined(MADV_HUGEPAGE) && defined(MADV_NOHUGEPAGE)
  if (n < HUGE_MAPPING_MIN || written >= n) return 0;
  const auto [from, to] = whole_pages(p, n);
  const uintptr_t page = small_page();
  // the first page nothing was written in
  const uintptr_t first = (reinterpret_cast<uintptr_t>(p) + written + page - 1) / page * page;
  const int64_t small = static_cast<int64_t>(small_page_cost_measured());
  if (small == 0) return 0;
  auto small_pages = [&] {
    madvise(reinterpret_cast<void*>(from), to - from, MADV_NOHUGEPAGE);
    return uintptr_t{0};
  };
  if (resting(to - from)) return small_pages();
  int64_t lost = 0;  // what the pages tried cost more than their small pages
  // (after a trial that did not pay)
  auto take_back = [&] {
    note_trial(lost, small);
    return small_pages();
  };
  // What the huge page at `at` saved against its small pages, faulted in
  // now (ns; less than nothing where it cost more).
  auto paid_at = [&](uintptr_t at) {
    const int64_t paid = small - static_cast<int64_t>(time_first_writes(at, at + HUGE_PAGE));
    lost -= std::min<int64_t>(paid, 0);
    return paid;
  };
  // Whether the pages tried have paid: they cost no more than their small
  // pages.
  auto pays = [](int64_t paid) { return paid >= 0; };
  auto kept = [&](int64_t paid, uintptr_t end) {
    note_trial(0, small);
    if (saved != nullptr) *saved = paid;
    return end;
  };
  // The page after the dear one at `dear` decides, faulted in, where the
  // range holds it: the advice stands where that one paid.
  auto judged_on_next = [&](uintptr_t dear) {
    const uintptr_t next = dear + HUGE_PAGE;
    if (next + HUGE_PAGE > to) return take_back();
    const int64_t paid = paid_at(next);
    note_second_trial(pays(paid));
    return pays(paid) ? kept(paid, next + HUGE_PAGE) : take_back();
  };
  // A first page far dearer than its small pages may be the system making
  // one at once (compacting its memory for it), which the pages after it do
  // not pay: in a range large enough that its huge pages would repay a
  // second dear one many times over, the page after it decides.
  auto after_a_dear_one = [&](uintptr_t dear) {
    return to - (dear + HUGE_PAGE) < SECOND_TRIAL_MIN || !second_trial_due() ? take_back() : judged_on_next(dear);
  };
  // A mapping holding no more than its str's fields and its text's first
  // small pages (HUGE_ASKED_AFTER) is tried on the huge page its writer
  // starts in, made one now, timed: one further on may lie
  // past the end of its text (a mapping is made at an estimate of about
  // twice it), a page faulted in for nothing. The page is faulted in afresh
  // with what was written in it (fault_in_huge_page_afresh), or, where it cannot be
  // mapped anew, made one where it lies, which costs several times a fault
  // (a copy, and the page found and made at once); where it cost more than
  // small pages the page after it, faulted in, decides (where such pages
  // tried lately paid: second_trial_due).
  const uintptr_t own = first / HUGE_PAGE * HUGE_PAGE;
  if (written <= HUGE_ASKED_AFTER && own >= from && own + HUGE_PAGE <= to) {
    if (madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) != 0) return 0;
    uint64_t cost = fault_in_huge_page_afresh(own, reinterpret_cast<uintptr_t>(p) + std::min(written, held));
    const uint64_t t0 = now_ns();
    if (cost == 0 && collapse_made(own)) cost = std::max<uint64_t>(now_ns() - t0, 1);
    if (cost != 0) {
      const int64_t paid = small - static_cast<int64_t>(cost);
      if (pays(paid)) return kept(paid, own + HUGE_PAGE);
      lost -= paid;
      return second_trial_due() ? judged_on_next(own) : take_back();
    }
    // (a system that makes none at once: tried on the page after it)
  }
  // the first whole huge page from there
  const uintptr_t trial = (first + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
  if (trial + HUGE_PAGE > to) return 0;
  if (madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) != 0) return 0;
  const int64_t paid = paid_at(trial);
  const uintptr_t end = pays(paid) ? kept(paid, trial + HUGE_PAGE) : after_a_dear_one(trial);
  if (end == 0) return 0;
  // the huge page before it, where something was written, made one now:
  // else the rest of it is faulted in 4 KB at a time
  if (first < trial && trial - HUGE_PAGE >= from) collapse_huge_page(trial - HUGE_PAGE);
  return end;
#else
  (void)p;
  (void)n;
  (void)written;
  (void)saved;
  (void)held;
  return 0;
#endif
}

// Less than a huge page's size of small pages costs on any machine: a
// fault and a page zeroed each, 200 ns at the least. A huge page faulted in
// for less has paid, whatever small pages cost here.
constexpr uint64_t SMALL_PAGES_LEAST_NS = 200 * (HUGE_PAGE / 4096);

bool stack_takes_huge_pages(uintptr_t low, uintptr_t high) {
#if defined(MADV_HUGEPAGE) && defined(MADV_NOHUGEPAGE)
  low = (low + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
  high = high / HUGE_PAGE * HUGE_PAGE;
  if (high < low + 2 * HUGE_PAGE) return false;
  if (madvise(reinterpret_cast<void*>(low), high - low, MADV_HUGEPAGE) != 0) return false;
  // (the page first: where it was cheap, the probe of small pages is left
  // to a mapping that needs it)
  const uint64_t huge = time_first_writes(high - HUGE_PAGE, high);
  if (huge <= SMALL_PAGES_LEAST_NS) return true;
  const uint64_t small = small_page_cost_measured();
  if (small != 0 && huge <= small) return true;
  madvise(reinterpret_cast<void*>(low), high - low, MADV_NOHUGEPAGE);
#else
  (void)low;
  (void)high;
#endif
  return false;
}

bool fault_in_huge_page(void* p, size_t n, uintptr_t at, int64_t& saved) {
#if defined(MADV_NOHUGEPAGE)
  const uint64_t cost = time_first_writes(at, at + HUGE_PAGE);
  const int64_t small = static_cast<int64_t>(small_page_cost.load(std::memory_order_relaxed));
  saved += small - static_cast<int64_t>(cost);
  if (saved >= 0) return true;
  // (its huge pages turned dear: the mappings after it rest as after a trial)
  note_trial(-saved, small);
  const auto [from, to] = whole_pages(p, n);
  madvise(reinterpret_cast<void*>(from), to - from, MADV_NOHUGEPAGE);
#else
  (void)p;
  (void)n;
  (void)at;
  (void)saved;
#endif
  return false;
}

void* allocate_outside_buffer(size_t& size) {
  if (!mapped(size)) return std::malloc(size);
  const size_t rounded = mapped_length(size);
  void* p = rounded == 0 ? nullptr : map_pages(rounded);
  if (p == nullptr) return nullptr;
  // (nothing is written yet: no huge page needs making at once)
  if (rounded >= HUGE_MAPPING_MIN) advise_huge_range(p, rounded, 0);
  size = rounded;
  return p;
}

void* reallocate_outside_buffer(void* p, size_t old_size, size_t& size) {
  if (size <= old_size) {
    size = old_size;
    return p;
  }
  if (!mapped(size)) return std::realloc(p, size);
  if (!mapped(old_size)) {
    void* n = allocate_outside_buffer(size);
    if (n == nullptr) return nullptr;
    std::memcpy(n, p, old_size);
    std::free(p);
    return n;
  }
  const size_t rounded = mapped_length(size);
  if (rounded == 0) return nullptr;
  // (the length as mapped: a vector's allocator names the size it asked for)
  const size_t old_length = mapped_length(old_size);
#if defined(__linux__)
  void* n = mremap(p, old_length, rounded, MREMAP_MAYMOVE);
  if (n == MAP_FAILED) return nullptr;
#else
  void* n = map_pages(rounded);
  if (n == nullptr) return nullptr;
  std::memcpy(n, p, old_size);
  munmap(p, old_length);
#endif
  // a mapping that grew past the size that asks for huge pages asks now
  if (rounded >= HUGE_MAPPING_MIN && old_length < HUGE_MAPPING_MIN) advise_huge_range(n, rounded, old_length);
  size = rounded;
  return n;
}

void free_outside_buffer(void* p, size_t size) {
  if (p == nullptr) return;
  if (!mapped(size)) {
    std::free(p);
  } else {
    const size_t length = mapped_length(size);
    munmap(p, length);
  }
}

bool outside_buffer_mapped(size_t size) { return mapped(size); }

void give_back_outside_pages(void* p, size_t size, size_t from, size_t to) {
  static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  if (!mapped(size)) return;
  const size_t first = from / page * page, end = std::min(to, size) / page * page;
  if (first < end) madvise(static_cast<char*>(p) + first, end - first, MADV_DONTNEED);
}

namespace {

// Calls f(first, count, resident) for each run of whole pages of
// [p, p + n), from the page after the one p lies in, with whether each page
// is resident, a batch of pages at a time; stops where f returns false.
template <class F>
void for_resident_pages(const void* p, size_t n, F&& f) {
#if defined(__linux__)
  static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  constexpr size_t BATCH = 1024;
  unsigned char resident[BATCH];
  uintptr_t at = (reinterpret_cast<uintptr_t>(p) / page + 1) * page;
  const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + n) / page * page;
  while (at < end) {
    const size_t count = std::min<size_t>(BATCH, (end - at) / page);
    if (mincore(reinterpret_cast<void*>(at), count * page, resident) != 0) return;
    if (!f(at, count, resident)) return;
    at += count * page;
  }
#else
  (void)p;
  (void)n;
  (void)f;
#endif
}

}  // namespace

bool pages_fresh(const void* p, size_t n) {
  // (the first batch tells: a block written before is written from its start)
  size_t seen = 0, resident = 0;
  for_resident_pages(p, n, [&](uintptr_t, size_t count, const unsigned char* r) {
    for (size_t i = 0; i < count; ++i) resident += r[i] & 1;
    seen = count;
    return false;
  });
  return seen != 0 && resident < seen / 2;
}

void zero_written_pages(void* p, size_t n) {
  static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  char* const begin = static_cast<char*>(p);
  char* const end = begin + n;
  // the part of the first page, which the batches leave out
  const uintptr_t first_end = (reinterpret_cast<uintptr_t>(p) / page + 1) * page;
  std::memset(begin, 0, std::min<size_t>(n, first_end - reinterpret_cast<uintptr_t>(p)));
  uintptr_t covered = first_end;
  for_resident_pages(p, n, [&](uintptr_t at, size_t count, const unsigned char* r) {
    for (size_t i = 0; i < count; ++i) {
      if (r[i] & 1) std::memset(reinterpret_cast<void*>(at + i * page), 0, page);
    }
    covered = at + count * page;
    return true;
  });
  // the part of the last page, and all of the range where residency is unknown
  if (reinterpret_cast<uintptr_t>(end) > covered) std::memset(reinterpret_cast<void*>(covered), 0, reinterpret_cast<uintptr_t>(end) - covered);
}

void* allocate_block(size_t& size) {
  return size >= MAPPED_BLOCK_MIN ? allocate_outside_buffer(size) : std::malloc(size);
}

void* take_pooled_block(size_t min_size, size_t& size) { return take_pooled(block_pool, min_size, size, false); }

void give_back_block(void* block, size_t size) { give_back_to(block_pool, block, size); }

void release_pooled_blocks() {
  block_pool.clear();
  list_pool.clear();
}

void* take_pooled_list_buffer(size_t min_size, size_t& size) { return take_pooled(list_pool, min_size, size, true); }

void give_back_list_buffer(void* buffer, size_t size) { give_back_to(list_pool, buffer, size); }

// (the slot's address is taken once a call: each naming of a thread's
// variable from a shared library may be a call of its own)
std::string take_output_buffer() {
  OutputSlot& slot = output_slot;
  if (slot.closed) return std::string();
  std::string s = std::move(slot.buffer);
  slot.buffer = std::string();
  s.clear();
  if (s.capacity() <= slot.buffer.capacity()) {
    LeftOutput& left = left_output();
    if (left.any.load(std::memory_order_relaxed)) {
      std::lock_guard<std::mutex> hold(left.lock);
      s.swap(left.buffer);
      left.any.store(false, std::memory_order_relaxed);
    }
  }
  return s;
}

void give_back_output_buffer(std::string&& s) {
  OutputSlot& slot = output_slot;
  if (slot.closed || s.capacity() > OUTPUT_POOL_CAP) {
    std::string().swap(s);
    return;
  }
  if (s.capacity() > slot.buffer.capacity()) slot.buffer = std::move(s);
}

}  // namespace korvel
