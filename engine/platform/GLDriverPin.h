#pragma once

namespace eng {

// Keeps the GL driver libraries loaded now in memory until the process ends, whoever closes them.
// Contexts shut their driver down when the last one goes, so that none of its threads still runs
// at exit; the driver's code must stay mapped all the same, for leak checkers name what it kept
// by library. Call it once a context exists (the driver is loaded then); later calls add nothing.
void pinGLDriverLibraries();

}  // namespace eng
