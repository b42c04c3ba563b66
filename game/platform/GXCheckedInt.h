#pragma once

// An int from a real number that may be NaN or beyond int's range (a number read from a file, a
// size scaled to device pixels). Reals inside the range truncate toward zero; others give the
// nearest end of the range (0 for NaN) and one log line under `op`:
//   gxCheckedInt("playVideo", 1e30)  -> 2147483647, "D/GXUtils: playVideo: 1e+30 is beyond the integer range; read as 2147483647"
int gxCheckedInt(const char* op, double value);
