#include "construction/geometry/geometry.h"
