#pragma once

namespace velmora::platform {

// Keeps the C library's heaps from holding on to what the program freed.
// - Heaps: a thread that allocates while another holds its heap gets a heap
//   of its own, up to eight per processor, and each keeps what was freed in
//   it. The engine starts reader and decoder threads for every track, so a
//   player's few busy threads share two heaps instead.
// - Large blocks: the engine takes a buffer of about 10 MB for every track.
//   Left to itself the C library raises its threshold for mapping large blocks
//   on their own after the first such buffer is freed, so later ones come from
//   a heap and stay there, 10 MB at a time, once something small lands after
//   them. A fixed threshold keeps every block of 1 MB or more mapped on its own
//   and handed back to the system when freed.
// Values the user sets in MALLOC_ARENA_MAX or MALLOC_MMAP_THRESHOLD_ are left
// alone. Called before the first thread starts.
void tuneMemoryAllocator();

} // namespace velmora::platform
