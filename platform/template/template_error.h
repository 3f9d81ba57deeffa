#pragma once
// A template that cannot be read or filled: not a zip, a missing part, malformed XML. The message
// names the file and the reason.
#include <stdexcept>

namespace platform::templ {

class Template_Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform::templ
