#pragma once

namespace eng {

// Keeps every shared library loaded now (the GL driver and all it brought with it) in memory until
// the process ends, whoever closes them. Contexts shut their driver down when the last one goes,
// so that none of its threads still runs at exit; its code must stay mapped all the same: leak
// checkers name what it kept by the library it came from. Call it once a context exists; later
// calls add only new libraries.
void pinGLDriverLibraries();

}  // namespace eng
