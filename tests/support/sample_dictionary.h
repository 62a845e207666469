#pragma once

#include <string>

#include "tests/support/fixture_dictionary.h"
#include "tests/support/owned_dictionary.h"

namespace vortelo::test {

// Three digits, so that numbered words sort by number.
std::string numbered(const std::string& stem, int n, const std::string& tail = "");

// The headwords and forms that the lookups, searches and word resolution are
// tested on: moon (kuu) and six (kuusi, which is also "your moon"), a family
// of keys that differ in their last byte, 150 numbered headwords with 120
// forms for the limits, and every kind of broken record and value. Built
// and loaded once; a failure ends the test program.
const OwnedDictionary& sample_dictionary();

}  // namespace vortelo::test
