#pragma once

#include <string>

// The game's debug log: priority Debug, tag "GXUtils", one line per call.
//   gxLog("addEffect", "loaded")          -> "D/GXUtils: addEffect: loaded"
//   gxLog("onResume", "less than:", 30000) -> "D/GXUtils: onResume: less than: 30000"
void gxLog(const char* op, const std::string& message);
void gxLog(const char* op, const std::string& message, int count);
