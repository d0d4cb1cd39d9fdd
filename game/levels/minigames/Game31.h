// Number entry against a value set in the template, as the first counting level.
#pragma once

#include "levels/minigames/Game10.h"

class Game31 : public Game10 {};
