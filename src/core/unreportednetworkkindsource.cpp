#include "unreportednetworkkindsource.h"
