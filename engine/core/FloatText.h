#pragma once

namespace engine {

// The double whose shortest text is the float's shortest text (0.1f gives 0.1, not
// 0.10000000149011612), so records and dumps show floats as the game does.
double ShortestDouble(float value);

}  // namespace engine
