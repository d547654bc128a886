// TuneHeap: sets the C library's allocator up for a run of the game.
//
// Pictures are large, short-lived buffers (the 540 x 960 frame is 2 MB, a
// screen's panels and their stretched copies 0.1-2 MB each). glibc maps a
// buffer that large on its own, but raises that threshold to the size of each
// one freed, so after the first screen closes the next screens' buffers land
// in the heap, and what they leave when freed stays in the process as holes.
// With a fixed threshold every picture buffer is mapped on its own and handed
// back to the system the moment it is freed. The picture workers share the
// main heap instead of each keeping an arena of its own: what a worker
// allocated and the main thread freed is not kept twice over.
// Nothing changes where the allocator is not glibc's (the web build, a
// sanitizer's).
#pragma once

namespace engine {

void TuneHeap();

}  // namespace engine
