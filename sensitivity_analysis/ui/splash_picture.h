#pragma once
// Castiv's own pictures: a field whose rows fan out, as the levels of a factor do; the splash
// carries the program's title over it, the start page shows it with the responses the levels
// give.
#include <QImage>

namespace castiv::ui
{

QImage splashPicture();
QImage startPagePicture();

} // namespace castiv::ui
