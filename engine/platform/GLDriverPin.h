#pragma once

namespace eng {

// Keeps every shared library loaded now (the GL driver and all it brought with it) in memory until
// the process ends, whoever closes them. Contexts shut their driver down when the last one goes,
// so that none of its threads still runs at exit; its code and thread-local data must stay mapped
// all the same: leak checkers name what it kept by library, and scan the thread-local blocks of
// every library ever loaded. Call it once a context exists; later calls add only new libraries.
void pinGLDriverLibraries();

}  // namespace eng
