#pragma once

namespace vortelo {

struct Glosses;
struct Morphology;

// The loaded dictionary as word resolution and the phrase finder see it:
// borrowed, read only.
struct Dictionary {
  const Glosses& glosses;
  const Morphology& morph;
};

}  // namespace vortelo
