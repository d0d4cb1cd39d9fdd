// A level prop that only follows the finger.
#pragma once

#include "levels/interaction/DragProp.h"

class ImageHair : public DragProp {};
