/*
 * Checks plain and keyed MD5 against published digests, given as lowercase hexadecimal text.
 */
#include "host/desktop/Md5.h"

#include <gtest/gtest.h>

// Digests from RFC 1321 and the keyed ones from RFC 2202.
TEST(Md5, MatchesThePublishedDigests)
{
    EXPECT_EQ(host::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(host::md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");

    const struct {
        std::string key, message, digest;
    } keyed[] = {
        {std::string(16, '\x0b'), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
        {"Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
        {std::string(16, '\xaa'), std::string(50, '\xdd'), "56be34521d144c88dbb8c733f0e8b3f6"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
    };
    // The message is added to a failure to tell which case it was.
    for (const auto& c : keyed)
        EXPECT_EQ(host::hmacMd5Hex(c.key, c.message), c.digest) << c.message;
}
