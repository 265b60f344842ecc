#pragma once
// The run report kaelun writes at the end of a run (--report), as one JSON object: the
// frames and seed, the scenes in order, one object per battle, the purchases, the
// campaign tables, the profile, the frame times and whether the game was completed.

#include <string>

std::string runReportJson(long long seed, double peakRssMb);
