// The byte form of the statutory XML files.
#include "platform/xml/xml_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::xml::Writer;

TEST(XmlWriter, WritesOneElementPerLineWithCrLfAndEscapedText)
{
    std::string out;
    {
        // The sink appends because the output may arrive in several pieces.
        Writer w([&](std::string_view b) { out.append(b); });
        w.declaration();
        // Attributes come out in the order given, so xmlns:def stays ahead of xmlns.
        w.start("JPK", {{"xmlns:def", "http://d/"}, {"xmlns", "http://f/"}});
        w.leaf("KodFormularza", "JPK_KR", {{"kodSystemowy", "JPK_KR (1)"}, {"wersjaSchemy", "1-0"}});
        w.start("Dziennik", {{"typ", "G"}});
        w.leaf("OpisOperacji", "Faktura <EUR> & \"usługi\"");
        // An empty value must give a start and an end tag, not the short <Pusty/> form.
        w.leaf("Pusty", "");
        w.leaf("def:NIP", "5261040828");
        // end() takes no name: it closes the innermost open element, first Dziennik, then JPK.
        w.end();
        w.end();
        w.finish();
    }
    EXPECT_EQ(out,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<JPK xmlns:def=\"http://d/\" xmlns=\"http://f/\">\r\n"
              "<KodFormularza kodSystemowy=\"JPK_KR (1)\" wersjaSchemy=\"1-0\">JPK_KR</KodFormularza>\r\n"
              "<Dziennik typ=\"G\">\r\n"
              "<OpisOperacji>Faktura &lt;EUR&gt; &amp; &quot;usługi&quot;</OpisOperacji>\r\n"
              "<Pusty></Pusty>\r\n"
              "<def:NIP>5261040828</def:NIP>\r\n"
              "</Dziennik>\r\n"
              "</JPK>\r\n");
}

TEST(XmlWriter, CleansValuesXmlCannotHold)
{
    // Pairs of input and cleaned output. A CR LF pair becomes one space, as does either character
    // alone. Each byte of broken UTF-8 gives its own "?", so the surrogate gives three, while
    // U+FFFE is well-formed and gives one.
    struct Przypadek {
        std::string wejscie, wyjscie;
    } przypadki[] = {
        {std::string("a\x01" "b\x1f" "c"), "a?b?c"},
        {"wiersz\r\ndrugi\rtrzeci\nczwarty", "wiersz drugi trzeci czwarty"},
        {"tab\tzostaje", "tab\tzostaje"},
        {"\xff\xfe zle", "?? zle"},
        {"\xc3\x28", "?("},                   // a cut two-byte sequence
        {"\xed\xa0\x80", "???"},              // a surrogate
        {"\xef\xbf\xbe", "?"},                // U+FFFE
        {"Zażółć 𝄞", "Zażółć 𝄞"},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(platform::xml::clean_text(p.wejscie), p.wyjscie) << p.wejscie;

    std::string out;
    Writer w([&](std::string_view b) { out.append(b); });
    // leaf() cleans its value itself, so callers need not call clean_text first.
    w.leaf("A", std::string("x\x01y\r\nz"));
    w.finish();
    EXPECT_EQ(out, "<A>x?y z</A>\r\n");
}

TEST(XmlWriter, ReportsASinkFailureAndAnOpenElement)
{
    Writer w([](std::string_view) { throw std::runtime_error("dysk pełny"); });
    // Outside the try, so these few bytes must not reach the throwing sink yet.
    w.start("JPK");
    try {
        // The failure may surface in leaf, end or finish, but must arrive with the sink's own
        // message.
        w.leaf("A", std::string(100000, 'x'));
        w.end();
        w.finish();
        FAIL() << "the sink's failure was not reported";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "dysk pełny");
    }

    std::string out;
    Writer otwarty([&](std::string_view b) { out.append(b); });
    otwarty.start("JPK");
    // finish() refuses while JPK is still open, and end() below refuses when nothing is.
    EXPECT_THROW(otwarty.finish(), platform::xml::XmlError);
    EXPECT_THROW(Writer([](std::string_view) {}).end(), platform::xml::XmlError);
}

}  // namespace
