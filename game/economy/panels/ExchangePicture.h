// Pictures of the exchange panels: a good's or an order's picture address shown in an image.
#pragma once

#include <string>

#include "engine/ui/image.h"

/// Shows the picture at `url` in `image` once it is loaded (nothing for an empty address or image).
void ShowExchangePicture(engine::Image* image, const std::string& url);
