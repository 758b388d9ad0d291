/*
 * Feeds literal strings to XmlDocument::parse and inspects ok(), error() and the tree under
 * root(). The tests cover name lookups with decoded attribute values, the lifetime of an element
 * copied out of its document, and a table of rejected inputs, where each must leave an error
 * message and no root.
 */
#include <gtest/gtest.h>

#include "platform/net/XmlDocument.h"

using namespace apex::net;

namespace {

TEST(XmlDocument, ElementsAndAttributesByName) {
    const XmlDocument doc = XmlDocument::parse(
        "<?xml version=\"1.0\"?>\n<Config><IDs a=\"1\" b=\"x&amp;y&#65;&#x42;\"/><Other/><IDs a=\"2\"/></Config>");
    ASSERT_TRUE(doc.ok()) << doc.error();
    EXPECT_EQ(doc.root().name(), "Config");
    const auto ids = doc.root().children("IDs");
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0].attribute("a"), "1");
    EXPECT_EQ(ids[1].attribute("a"), "2");
    // The source value mixes a named, a decimal and a hexadecimal reference: 65 is 'A' and hex 42
    // is 'B', so the whole decodes to x&yAB.
    EXPECT_EQ(ids[0].attribute("b"), "x&yAB");
    EXPECT_EQ(ids[0].attribute("c"), std::nullopt);
    EXPECT_EQ(ids[0].attribute("A"), std::nullopt);  // names are case-sensitive
    EXPECT_TRUE(doc.root().children("ids").empty());
}

TEST(XmlDocument, AnElementOutlivesItsDocumentObject) {
    // Declared outside the inner scope so that it is read after the document is destroyed; the
    // element itself has to keep the parsed data alive.
    XmlElement kept;
    {
        const XmlDocument doc = XmlDocument::parse("<r><IDs k=\"v\"/></r>");
        kept = doc.root();
    }
    ASSERT_EQ(kept.children("IDs").size(), 1u);
    EXPECT_EQ(kept.children("IDs")[0].attribute("k"), "v");
}

TEST(XmlDocument, RefusesWhatIsNotAWellFormedDocument) {
    // Each row pairs an input with a fragment that its error message must contain.
    const std::pair<std::string, std::string> cases[] = {
        {"", "element"},
        {"just text", ""},
        {"<r><IDs a=\"1\"></r>", "line 1"},
        {"<r/><r/>", "more than one root"},
        {"<r a=\"x & y\"/>", "'&'"},
        {"<!DOCTYPE r [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]><r a=\"&xxe;\"/>", "'&'"},
        {"<r a=\"&lol9;\"/>", "'&'"},
        {"<r a=\"\xff\xfe\"/>", "UTF-8"},
        {"<r a=\"\xc0\xaf\"/>", "UTF-8"},       // an overlong '/'
        {"<r a=\"\xed\xa0\x80\"/>", "UTF-8"},   // a lone surrogate
        {"<r a=\"\xe2\x82\"/>", "UTF-8"},       // cut short
        {"<r>\n<IDs a=\"1\"\n</r>", "line"},
    };
    for (const auto& [text, why] : cases) {
        const XmlDocument doc = XmlDocument::parse(text);
        EXPECT_FALSE(doc.ok()) << text;
        EXPECT_FALSE(doc.root().exists()) << text;
        EXPECT_NE(doc.error().find(why), std::string::npos) << text << " -> " << doc.error();
    }
    // An '&' inside a comment or CDATA is text, not a reference.
    EXPECT_TRUE(XmlDocument::parse("<r><!-- a & b --><![CDATA[ & ]]></r>").ok());
    // Well-formed two-byte and four-byte UTF-8 sequences must pass the check that refuses the
    // malformed bytes above.
    EXPECT_TRUE(XmlDocument::parse("<r a=\"caf\xc3\xa9 \xf0\x9f\x90\xba\"/>").ok());
}

}  // namespace
