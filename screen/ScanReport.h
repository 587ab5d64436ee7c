#pragma once

#include <string>

#include "screen/ScanImage.h"

// What a scan that read nothing trustworthy tells the user: one line, and the places it could
// not read as a JSON list.

// Empty for ScanStatus::Read.
std::string ScanFailureText(ScanStatus status, const ScanReading& reading);
// ["row 7 col 9", "rack slot 2"]
std::string UnreadableJson(const ScanReading& reading);
