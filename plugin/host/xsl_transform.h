#pragma once
// XSL transformation of a document (libxslt), as a form's data object offers it to scripts.
#include <optional>
#include <string>
#include <string_view>

namespace eqhost {

// The result of `stylesheet` over `document`, as the stylesheet's output instruction serialises it;
// empty when the stylesheet or the transformation fails.
std::optional<std::string> Apply_Stylesheet(std::string_view document, std::string_view stylesheet);

}  // namespace eqhost
