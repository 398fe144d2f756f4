#pragma once

#include <string>
#include <string_view>

/// Byte-wise codecs for URLs, headers and receipts.
class Encoding {
public:
    /// The form encoding: a space becomes "+".
    static std::string URLEncode(std::string_view text);
    static std::string URLDecode(std::string_view text);

    static std::string base64Encode(std::string_view bytes);
    /// Expects clean Base64: white space is not skipped. An incomplete last group is ignored.
    static std::string base64Decode(std::string_view text);

    static bool isHeaderTrimChar(char c);
};
