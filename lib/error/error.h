#pragma once

#include <expected>
#include <memory>
#include <string>
#include <string_view>

namespace vortelo {

// A message with an optional chain of causes. Each layer adds a context text
// over the error that caused it; `report` renders the whole chain.
class Error {
 public:
  explicit Error(std::string message) : message_(std::move(message)) {}

  // A context message over `cause`.
  Error(std::string context, Error cause)
      : message_(std::move(context)), cause_(std::make_shared<const Error>(std::move(cause))) {}

  const std::string& message() const { return message_; }
  // The next layer down, or null for a plain message.
  const Error* cause() const { return cause_.get(); }

  // Wraps this error as the cause of a new context message.
  Error context(std::string context) const& { return Error(std::move(context), *this); }
  Error context(std::string context) && { return Error(std::move(context), std::move(*this)); }

  // The outermost message; when there are causes, an empty line, "Caused by:"
  // and one cause per line: indented by four spaces for one cause, numbered
  // from 0 (right-aligned in five columns) for several.
  std::string report() const;

 private:
  std::string message_;
  // Shared so that an Error stays cheap to copy; causes are never changed.
  std::shared_ptr<const Error> cause_;
};

template <class T>
using Result = std::expected<T, Error>;

inline std::unexpected<Error> fail(std::string message) {
  return std::unexpected<Error>(Error(std::move(message)));
}

}  // namespace vortelo
