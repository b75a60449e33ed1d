// Errors of the class library: one base type carrying a message for the user.
#pragma once

#include <exception>
#include <string>

namespace forms {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// An operation that the current state does not allow (for example an MDI child without an MDI
// frame).
class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

// A file that could not be created.
class EFCreateError : public Exception {
 public:
  using Exception::Exception;
};

// A form description that cannot be read or names something unknown.
class EFormDescriptionError : public Exception {
 public:
  using Exception::Exception;
};

// Memory that could not be had for an operation, which then changed nothing.
class EOutOfMemory : public Exception {
 public:
  using Exception::Exception;
};

// A value outside the range an operation accepts.
class ERangeError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace forms
