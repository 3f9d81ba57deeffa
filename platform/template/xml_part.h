#pragma once
// One XML part of a package parsed into a libxml2 tree and written back, with the few tree walks
// the templates need. Element names are compared by their local name within a namespace URI.
#include <functional>
#include <string>
#include <string_view>

typedef struct _xmlDoc xmlDoc;
typedef struct _xmlNode xmlNode;

namespace platform::templ {

inline constexpr const char* Ns_Sheet = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr const char* Ns_Rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* Ns_Package_Rel = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr const char* Ns_Word = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

class Xml_Part {
public:
    // Template_Error "<file>: <part>: <reason>" when the bytes are not well-formed XML.
    Xml_Part(const std::string& file, const std::string& name, const std::string& bytes);
    ~Xml_Part();
    Xml_Part(const Xml_Part&) = delete;
    Xml_Part& operator=(const Xml_Part&) = delete;

    xmlNode* root() const;
    // The tree as UTF-8 bytes, with its XML declaration.
    std::string bytes() const;

private:
    xmlDoc* doc_ = nullptr;
};

bool is_element(const xmlNode* n, const char* ns, const char* local);
// The first child element of that name, or null.
xmlNode* child(const xmlNode* n, const char* ns, const char* local);
// Every descendant element of that name, in document order, without entering a match.
void each(xmlNode* n, const char* ns, const char* local, const std::function<void(xmlNode*)>& f);
// The attribute's value ("" when absent); with `ns` null an unqualified attribute.
std::string attribute(const xmlNode* n, const char* name, const char* ns = nullptr);
// The text of a node and its descendants.
std::string text_of(const xmlNode* n);
// ASCII letters compared without regard to case, everything else exactly.
bool equal_ascii_ignoring_case(std::string_view a, std::string_view b);

}  // namespace platform::templ
