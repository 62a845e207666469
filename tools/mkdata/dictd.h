#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "error/error.h"

namespace vortelo::mkdata {

// The value of an offset or length in a dictd index: base64 digits, most
// significant first. Fails on an empty field, a foreign digit or a value past
// 64 bits.
Result<uint64_t> decode_dictd_number(std::string_view digits);

// Every distinct article of a dictd dictionary, in the order of their
// offsets: the index (one "word TAB offset TAB length" line per headword)
// locates them in the decompressed dictionary text. The database's own
// articles (headwords beginning with "00database") are left out. Fails on a
// malformed index line or an article outside the text.
Result<std::vector<std::string>> split_dictd_articles(std::string_view index,
                                                      std::span<const uint8_t> text);

// The articles of the installed dictionary `<dir>/<name>.index` with its
// `<name>.dict.dz`.
Result<std::vector<std::string>> read_dictd(const std::filesystem::path& dir,
                                            std::string_view name);

}  // namespace vortelo::mkdata
