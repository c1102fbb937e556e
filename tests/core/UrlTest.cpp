#include "core/Url.h"

#include <gmock/gmock.h>

namespace orvalen {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Url, TellsSchemeHostAndPath) {
    struct Case {
        const char *address, *scheme, *host, *path;
        bool web;
    };
    const Case cases[] = {
        {"https://a.example/x/y?q=/z#/f", "https", "a.example", "/x/y", true},
        {"HTTPS://A.example", "https", "A.example", "/", true},
        {"http://user:secret@a.example:8080/x", "http", "a.example", "/x", true},
        {"http://[::1]:80/x", "http", "[::1]", "/x", true},
        {"http://a.example/@b:c", "http", "a.example", "/@b:c", true},
        {"https:a.example", "https", "", "a.example", false},
        {"javascript:alert(1)", "javascript", "", "alert(1)", false},
        {"//a.example/x", "", "a.example", "/x", false},
        {"a/b:c", "", "", "a/b:c", false},
    };
    for (const Case& c : cases) {
        const auto url = parseUrl(c.address);
        ASSERT_TRUE(url) << c.address;
        EXPECT_EQ(url->scheme, c.scheme) << c.address;
        EXPECT_EQ(url->host, c.host) << c.address;
        EXPECT_EQ(url->path, c.path) << c.address;
        EXPECT_EQ(url->isWeb(), c.web) << c.address;
    }
}

TEST(Url, IsNoneWithACharacterThatNoAddressHolds) {
    for (const std::string text :
         {"", "https://a.example/x ", "https://a.example/x\n", "https://a.example/ü",
          "https://a.example/x\\y", "https://a.example/%4", "https://a.example/%4g", ":x", "1a:x", "%61:x"})
        EXPECT_FALSE(parseUrl(text)) << testing::PrintToString(text);
}

TEST(Url, GivesTheDecodedComponentsOfThePath) {
    const auto components = [](std::string_view address) {
        return pathComponents(parseUrl(address).value());
    };
    EXPECT_THAT(components("https://a.example/intl-de/playlist/ID?si=/x#/y"),
                ElementsAre("intl-de", "playlist", "ID"));
    EXPECT_THAT(components("https://a.example//playlist///ID//"), ElementsAre("playlist", "ID"));
    EXPECT_THAT(components("https://a.example/%49D/a%2fb%20%3F"), ElementsAre("ID", "a/b ?"));
    EXPECT_THAT(components("ID"), ElementsAre("ID"));
    for (const char* without : {"https://a.example", "https://a.example/?x", "#x", "spotify:playlist:ID"})
        EXPECT_THAT(components(without), IsEmpty()) << without;
}

TEST(Url, ASegmentReachesNowhereElse) {
    for (const char* good : {"37i9dQZF1DX", "...", "a%20b", "~-_!$&'()*+,;=:@"})
        EXPECT_TRUE(isPathSegment(good)) << good;
    for (const char* bad :
         {"", ".", "..", "%2e", "%2E.", "a/b", "a%2Fb", "a%5cb", "a?b", "a#b", "a b", "ü", "a%2", "a[b"})
        EXPECT_FALSE(isPathSegment(bad)) << testing::PrintToString(bad);
}

} // namespace
} // namespace orvalen
