#include "shell/MatchEntry.h"
void PrepareMatchKits() {}
