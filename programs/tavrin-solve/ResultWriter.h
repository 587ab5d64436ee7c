#pragma once

#include <ostream>
#include <vector>

#include "programs/tavrin-solve/SolveOptions.h"

class CBoardCombinationBag;

// Writes the listed records (slots in the order to show) in the chosen format.
void WriteResults(std::ostream& out, const CBoardCombinationBag& bag, const std::vector<int>& slots,
                  OutputFormat format);
