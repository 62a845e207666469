/*
 * Ties each legal text to its title and tab label; reordering the rows changes which document a
 * stored index shows.
 */
#include "model/legal.h"
#include "model/legal_texts.h"

namespace vortelo {

const std::array<LegalDocument, 4> LEGAL_DOCUMENTS = {{
    {"Vortelo License Agreement", legal_texts::LICENSE, "License"},
    {"Privacy Policy", legal_texts::PRIVACY, "Privacy"},
    {"Attribution and Data Sources", legal_texts::SOURCES, "Sources"},
    {"Verifying Your Download", legal_texts::VERIFY, "Verify"},
}};

}  // namespace vortelo
