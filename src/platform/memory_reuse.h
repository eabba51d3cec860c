#pragma once
// A run makes and drops some megabytes of small pieces, font after font
// (the records of each font's LIGTABLE, its tables, its messages). The C
// library's allocator hands the top of its heap back to the system when
// more than 128 KB of it is free, and takes blocks of 128 KB and more
// straight from the system: each time, the memory is faulted in and
// cleared again by the kernel on its next use. The process is told once,
// at its start, to keep what it frees for reuse (some megabytes at most,
// given back when the process ends).

namespace glymix {

void KeepFreedMemoryForReuse();

}  // namespace glymix
