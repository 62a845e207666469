#include "model/legal.h"
#include "model/legal_texts.h"

namespace vortelo {

const std::array<LegalDocument, 4> LEGAL_DOCUMENTS = {{
    {"Vortelo License Agreement", legal_texts::kLicense, "License"},
    {"Privacy Policy", legal_texts::kPrivacy, "Privacy"},
    {"Attribution and Data Sources", legal_texts::kSources, "Sources"},
    {"Verifying Your Download", legal_texts::kVerify, "Verify"},
}};

}  // namespace vortelo
