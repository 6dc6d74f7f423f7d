#pragma once
// Castiv's own splash picture: the program's title over a field whose rows fan out, as the
// levels of a factor do.
#include <QImage>

namespace castiv::ui
{

QImage splashPicture();

} // namespace castiv::ui
