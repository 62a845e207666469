#include "error.h"

#include <string>

namespace vortelo {

std::string Error::report() const {
  std::string out = message_;
  if (cause_ == nullptr) return out;
  out += "\n\nCaused by:";
  const bool several = cause_->cause_ != nullptr;
  int n = 0;
  for (const Error* e = cause_.get(); e != nullptr; e = e->cause_.get(), ++n) {
    out += '\n';
    if (several) {
      std::string num = std::to_string(n);
      if (num.size() < 5) out.append(5 - num.size(), ' ');
      out += num;
      out += ": ";
    } else {
      out += "    ";
    }
    out += e->message_;
  }
  return out;
}

}  // namespace vortelo
