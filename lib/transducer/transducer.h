#pragma once

// Everything a user of transducer maps needs: opening, lookup, streams.
#include "transducer/bytes.h"
#include "transducer/key_bound.h"
#include "transducer/key_walk.h"
#include "transducer/lookup.h"
#include "transducer/map.h"
#include "transducer/stream.h"
