#pragma once
// Entering a match: the batting and bowling teams' kit materials and colours, loaded into the
// team catalogue's four slots before the match scene loads.
void PrepareMatchKits();
