#pragma once
// The power-ups the striker's own shot model looks at, read from the running match.
namespace BatsmanPowerUps {
// SUPER_SHOT is in use in the running match (false outside a match).
bool SuperShotActive();
}
