#pragma once

#include <cerrno>
#include <cstring>
#include <string>

namespace vortelo::term {

// "WHAT: " followed by the system's text for the current errno.
inline std::string os_error(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace vortelo::term
