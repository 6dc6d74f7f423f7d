#pragma once
// Help > Update CO2 file: downloads the public monthly CO2 record (long work with Cancel) and
// renews the data rows of the standard-data folder's CO2 record file from it.
namespace shell
{

class MenuHost;

void updateCO2Record(MenuHost &host);

} // namespace shell
