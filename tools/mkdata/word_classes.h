#pragma once

#include <string>
#include <vector>

#include "tools/mkdata/voikko_analyzer.h"

namespace vortelo::mkdata {

// The parts of speech (indexes into POS_NAMES) that libvoikko gives the word
// as a base form of its own, in the order of its analyses and without
// repeats; empty for a word it does not know.
std::vector<unsigned> voikko_word_classes(const VoikkoAnalyzer& voikko, const std::string& word);

}  // namespace vortelo::mkdata
