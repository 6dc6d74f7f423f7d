#pragma once
// Skyrel's splash picture: the program's name over a sky gradient.
#include <QImage>

namespace skyrel
{

QImage splashPicture();

} // namespace skyrel
