#pragma once

namespace velmora::platform {

// The C library gives a thread that allocates while another holds its heap a
// heap of its own, up to eight per processor, and each heap keeps what was
// freed in it. The engine starts reader and decoder threads for every track,
// so over a long session such heaps appear now and then and each stays about
// 10 MB larger for good. A player's few busy threads share two heaps as well.
// A limit the user sets in MALLOC_ARENA_MAX is left alone.
void limitMemoryArenas();

} // namespace velmora::platform
